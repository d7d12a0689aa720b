// Cross-checks between the sources of a course. An exercise or a dictionary
// entry names a clip by its sound number, a picture by its member number and
// a grammar topic by its key; the program plays silence, shows nothing or
// scores under no topic when the thing named is missing, and says nothing.
// The builder refuses such a course instead, before it writes anything.
#include "builder/builder.h"
#include "builder/gap_writers.h"
#include "builder/picture_scenes.h"
#include "builder/sound_writers.h"
#include "builder/word_forms.h"

#include "exercise/aiheluettelo.h"
#include "gapfill/aukkotyyppi.h"
#include "media/ikkunakuvat.h"
#include "platform/cp1252.h"
#include "platform/vb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace builder {
namespace {

// The names the program finds these files by.
const QString kHarjoitusleikkeet = QStringLiteral("_easy"); // clips of exercise items
const QString kSanakirjaleikkeet = QStringLiteral("_sk");   // clips of dictionary entries
const QString kHarjoituskuvapaketti = QStringLiteral("PW.QVZ");
const QString kOpettajapaketti = QStringLiteral("Optt.QVZ");
// The window pictures of the language: "VJ", the language code, ".QVZ".
const QRegularExpression kIkkunakuvapaketti(QStringLiteral("^VJ[A-Za-z]+\\.QVZ$"),
                                            QRegularExpression::CaseInsensitiveOption);

// Clip texts by sound number, per sound file.
using Leikkeet = std::map<int, QString>;

struct Viitteet {
    std::optional<std::map<QString, Leikkeet>> äänitiedostot;
    QString äänilähde;
    std::optional<std::set<int>> kuvat;
    QString kuvalähde;
    // The texts written on the drawn item pictures, by member number.
    std::map<int, QStringList> kuvienTekstit;
    std::optional<std::set<QString>> aiheet;
    QString aihelähde;
    // Window pictures by name (lower case, without the extension), and
    // whether the teacher's picture is there.
    std::optional<std::set<QString>> ikkunakuvat;
    QString ikkunakuvalähde;
    std::optional<bool> opettaja;
    // The level letters and main topic of each exercise of the exercise
    // table, and the chapter number of each main topic of the menu tree.
    std::optional<std::map<int, std::pair<QString, QString>>> harjoitusrivit;
    QString harjoituslähde;
    std::optional<std::map<QString, int>> luvut;
    // The words of the dictionary, as they are looked up, and every form it knows.
    std::optional<std::set<QString>> sanat;
    std::optional<Sanamuodot> muodot;
    QString sanalähde;
    // The names of people the texts use, which no dictionary lists.
    std::set<QString> nimet;
    // Faults found while collecting: pictures described only by a caption.
    QStringList virheet;
};

// A word as the dictionary is searched for it: without a prefix's hyphen,
// in lower case.
QString hakumuoto(const QString& sana) {
    QString s = sana.trimmed();
    if (s.endsWith(u'-')) s.chop(1);
    return s.toLower();
}

// The picture members of a package source that show nothing but a caption:
// an item picture needs the thing itself, an emoji or a drawing of its own.
void kuvatKuvattuina(const QString& polku, QStringList& virheet) {
    for (const QJsonValue m : readJsonObject(polku).value(QStringLiteral("members")).toArray()) {
        const QJsonObject o = m.toObject();
        if (o.value(QStringLiteral("draw")).toString() != QStringLiteral("item")) continue;
        if (!o.value(QStringLiteral("emoji")).toString().trimmed().isEmpty()) continue;
        virheet << polku +
                       QStringLiteral(": member %1 (%2): ")
                           .arg(o.value(QStringLiteral("number")).toInt())
                           .arg(o.value(QStringLiteral("path")).toString()) +
                       QStringLiteral("an item picture shows only its caption; give it an emoji "
                                      "or a drawing");
    }
}

QString kohde(const QJsonObject& e) {
    return e.value(QStringLiteral("target")).toString();
}

QString lähde(const QJsonObject& e) {
    return e.value(QStringLiteral("source")).toString();
}

Viitteet kerääViitteet(const QString& sourceDir, const QJsonArray& tiedostot) {
    Viitteet v;
    for (const QJsonValue arvo : tiedostot) {
        const QJsonObject e = arvo.toObject();
        const QString laji = e.value(QStringLiteral("kind")).toString();
        const QString polku = sourceDir + lähde(e);
        if (laji == QStringLiteral("sounds")) {
            if (!v.äänitiedostot) v.äänitiedostot.emplace();
            // One source file, or a list of them; the first names the sounds.
            const QJsonValue lähteet = e.value(QStringLiteral("source"));
            v.äänilähde = sourceDir + (lähteet.isArray() ? lähteet[0] : lähteet).toString();
            for (const auto& t : Lue_äänilähteet(sourceDir, e))
                for (const auto& leike : t.leikkeet)
                    (*v.äänitiedostot)[t.nimi][leike.numero] = leike.teksti;
        } else if (laji == QStringLiteral("package") &&
                   kohde(e).section(u'/', -1).compare(kHarjoituskuvapaketti, Qt::CaseInsensitive) ==
                       0) {
            if (!v.kuvat) v.kuvat.emplace();
            v.kuvalähde = polku;
            const std::vector<int> numerot = paketinJäsennumerot(Context{sourceDir, QString(), e});
            const QJsonArray jäsenet =
                readJsonObject(polku).value(QStringLiteral("members")).toArray();
            for (std::size_t i = 0; i < numerot.size(); ++i) {
                v.kuvat->insert(numerot[i]);
                if (i < std::size_t(jäsenet.size()))
                    v.kuvienTekstit[numerot[i]] = näkymänTekstit(jäsenet.at(qsizetype(i))
                                                                     .toObject()
                                                                     .value(QStringLiteral("draw"))
                                                                     .toString());
            }
            kuvatKuvattuina(polku, v.virheet);
        } else if (laji == QStringLiteral("package") &&
                   kIkkunakuvapaketti.match(kohde(e).section(u'/', -1)).hasMatch()) {
            if (!v.ikkunakuvat) v.ikkunakuvat.emplace();
            v.ikkunakuvalähde = polku;
            for (const QString& p : paketinJäsenpolut(Context{sourceDir, QString(), e})) {
                const QString tiedosto = p.section(u'\\', -1);
                v.ikkunakuvat->insert(platform::lower1252(tiedosto.left(tiedosto.size() - 4)));
            }
            kuvatKuvattuina(polku, v.virheet);
        } else if (laji == QStringLiteral("package") &&
                   kohde(e).section(u'/', -1).compare(kOpettajapaketti, Qt::CaseInsensitive) == 0) {
            const auto n = paketinJäsennumerot(Context{sourceDir, QString(), e});
            v.opettaja = std::find(n.begin(), n.end(), 1) != n.end();
        } else if (laji == QStringLiteral("exercise-table")) {
            v.harjoitusrivit.emplace();
            v.harjoituslähde = polku;
            for (const auto& r : exerciseTableFromJson(readJsonObject(polku)))
                if (r.Numero > 0) (*v.harjoitusrivit)[r.Numero] = {r.Tasokoodi, r.Pääaihe};
        } else if (laji == QStringLiteral("menu-tree") && !v.luvut) {
            v.luvut.emplace();
            for (const QJsonValue l :
                 readJsonObject(polku).value(QStringLiteral("luvut")).toArray())
                (*v.luvut)[l.toObject().value(QStringLiteral("teksti")).toString()] =
                    l.toObject().value(QStringLiteral("paaaihe")).toInt();
        } else if (laji == QStringLiteral("dictionary")) {
            const QJsonDocument doc = QJsonDocument::fromJson(readSource(polku));
            v.sanat.emplace();
            v.sanalähde = polku;
            for (const QJsonValue s : doc.array())
                v.sanat->insert(hakumuoto(s.toObject().value(QStringLiteral("vieras")).toString()));
            v.muodot.emplace(doc.array());
            if (const QString nimet = e.value(QStringLiteral("names")).toString(); !nimet.isEmpty())
                for (const QString& rivi : readSourceText(sourceDir + nimet).split(u'\n')) {
                    const QString nimi = rivi.trimmed();
                    if (!nimi.isEmpty() && !nimi.startsWith(u'#')) v.nimet.insert(nimi);
                }
        } else if (laji == QStringLiteral("topic-index")) {
            if (!v.aiheet) v.aiheet.emplace();
            v.aihelähde = polku;
            for (const auto& aihe : exercise::Lue_aiheluettelo_tekstistä(readSourceText(polku)))
                if (!aihe.koodi.isEmpty()) v.aiheet->insert(aihe.koodi);
        }
    }
    return v;
}

// The topic code a key names, as the program resolves it: the part before
// "#", without NULs and surrounding blanks, and a leading "key" dropped.
QString aiheenKoodi(const QString& avain) {
    QString k = avain.section(u'#', 0, 0);
    k.remove(QChar(0));
    k = k.trimmed();
    if (avain.startsWith(QStringLiteral("key"))) k = k.mid(3);
    return k;
}

// A sound or picture number as the sources write it: decimal digits, empty for none.
std::optional<int> numeroTekstistä(const QString& teksti) {
    const QString t = teksti.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return n;
}

// The exercise number a target file is named by ("Tehtavat/GER012.tht": 12).
int tiedostonNumero(const QString& kohde) {
    static const QRegularExpression numero(QStringLiteral("(\\d+)\\.[^./]*$"));
    const auto m = numero.match(kohde);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class Tarkistus {
  public:
    explicit Tarkistus(const Viitteet& v) : v_(v) {}

    void harjoitus(const QString& polku) {
        const exercise::Harjoitusaineisto a = exerciseFromJson(readJsonObject(polku));
        const QString tyyppi = a.Tyyppi.toLower();
        const QString alatyyppi = a.Alatyyppi.toLower();
        // The types whose items are played: a listening hit and a dictation
        // are nothing without the sound, and a hit item nothing without its picture.
        const bool osuma = tyyppi == QStringLiteral("osuma");
        const bool sanelu = tyyppi == QStringLiteral("sanelu");
        const bool lauseet = (osuma && alatyyppi == QStringLiteral("lauseosuma")) ||
                             (sanelu && alatyyppi == QStringLiteral("lausesanelu"));
        // The types that teach words: the learner looks an answer up in the dictionary.
        const bool sanasto = tyyppi == QStringLiteral("ristikko") ||
                             (osuma && alatyyppi == QStringLiteral("sanaosuma")) ||
                             (sanelu && alatyyppi == QStringLiteral("sanasanelu"));

        for (std::size_t i = 0; i < a.Aiheet.size(); ++i)
            aihe(polku, QStringLiteral("exercise topic %1").arg(i), a.Aiheet[i].Avain);
        for (std::size_t k = 1; k < a.Kohdat.size(); ++k) {
            const exercise::HarjoitusKohta& kohta = a.Kohdat[k];
            const QString missä = QStringLiteral("item %1").arg(k);
            for (const auto& pari : kohta.Aiheet)
                aihe(polku, missä, pari.Avain);

            if (v_.kuvat) {
                if (kohta.Kuvanumero != 0)
                    kuva(polku, missä, kohta.Kuvanumero);
                else if (osuma)
                    virhe(polku, missä, QStringLiteral("a hit item needs a picture"));
            }

            // A crossword shows the first hint on the info line as soon as the
            // cursor enters the word: it must not give the word away.
            if (tyyppi == QStringLiteral("ristikko") && !kohta.Sanaosat.empty()) {
                const exercise::Sanaosa& o = kohta.Sanaosat[0];
                const QString vastaus = o.Sanateksti.section(u'(', 0, 0).trimmed();
                if (!vastaus.isEmpty() && o.Vihje.contains(vastaus, Qt::CaseInsensitive))
                    virhe(polku, missä,
                          QStringLiteral("the hint \"%1\" shows the answer \"%2\" on the info "
                                         "line; keep the answer for the help screen")
                              .arg(o.Vihje, vastaus));
            }
            if (sanasto && v_.sanat && !kohta.Sanaosat.empty()) {
                const exercise::Sanaosa& o = kohta.Sanaosat[0];
                // A noun shown with its article is looked up without it.
                static const QRegularExpression artikkeli(QStringLiteral("^(der|die|das) "));
                const QString sana = o.Perusmuoto.trimmed().isEmpty()
                                         ? o.Sanateksti.trimmed().remove(artikkeli)
                                         : o.Perusmuoto;
                if (!v_.sanat->count(hakumuoto(sana)))
                    virhe(polku, missä,
                          QStringLiteral("answer \"%1\" has no entry in the dictionary %2")
                              .arg(sana.trimmed(), v_.sanalähde));
            }

            // Every word the item shows or takes is one the learner can look up.
            sanakirjassa(polku, missä, kohta.Lauseteksti);
            erotettavat(polku, missä, kohta.Lauseteksti);
            // A crossword's alternatives are its look-alikes, stored in lower case.
            for (std::size_t j = 1; j < kohta.Vaihtoehdot.size(); ++j)
                sanakirjassa(polku, missä, kohta.Vaihtoehdot[j].Vastaus,
                             tyyppi == QStringLiteral("ristikko"));
            for (const exercise::Sanaosa& o : kohta.Sanaosat) {
                sanakirjassa(polku, missä, o.Sanateksti);
                // A vocabulary exercise's base form has its check above.
                if (!sanasto) sanakirjassa(polku, missä, o.Perusmuoto);
            }
            if (sanelu) {
                sanelunVihje(polku, missä, kohta, lauseet);
                testatutMerkit(polku, missä, kohta, lauseet);
                if (lauseet) luvutNumeroin(polku, missä, kohta);
            }
            // Where the learner writes the answer, its picture stands beside
            // the empty row.
            if (sanelu || tyyppi == QStringLiteral("ristikko"))
                kuvanTekstit(polku, missä, kohta, lauseet);

            const auto lauseenÄäni = ääni(polku, missä, kohta.Lauseen_äänenumero);
            std::optional<int> sananÄäni;
            for (std::size_t s = 0; s < kohta.Sanaosat.size(); ++s) {
                const auto n = ääni(polku, missä, kohta.Sanaosat[s].Äänenumero);
                if (s == 0) sananÄäni = n;
            }
            // An alternative answer's number is a sound number too.
            for (std::size_t j = 0; j < kohta.Vaihtoehdot.size(); ++j)
                ääni(polku, missä, QString::number(kohta.Vaihtoehdot[j].Arvo));
            if (!osuma && !sanelu) continue;
            const QString teksti =
                lauseet ? kohta.Lauseteksti
                        : (kohta.Sanaosat.empty() ? QString() : kohta.Sanaosat[0].Sanateksti);
            const std::optional<int> soitettava = lauseet ? lauseenÄäni : sananÄäni;
            if (soitettava) puhuttu(polku, missä, *soitettava, teksti.trimmed());
        }
        // A crossword's alternatives are the look-alikes that share its clue
        // (the grid pre-fills the letter that tells them apart): they are
        // other items' answers by design.
        if (tyyppi != QStringLiteral("ristikko")) muidenVastaukset(polku, a);
    }

    void sanakirja(const QString& polku) {
        QJsonParseError jäsennys{};
        const QJsonDocument doc = QJsonDocument::fromJson(readSource(polku), &jäsennys);
        // The dictionary writer reports a source that is not a list.
        if (!doc.isArray()) return;
        int rivi = 0;
        for (const QJsonValue arvo : doc.array()) {
            const QJsonObject o = arvo.toObject();
            const QString sana = o.value(QStringLiteral("vieras")).toString().trimmed();
            const QString missä =
                QStringLiteral("entry %1 (%2)").arg(QString::number(++rivi), sana);
            const auto n = numeroTekstistä(o.value(QStringLiteral("ääni")).toString());
            // Every entry is spoken when the course has sounds.
            if (n && *n == 0 && v_.äänitiedostot)
                virhe(polku, missä, QStringLiteral("no sound for the entry (sound number 0)"));
            if (n && *n != 0 && v_.äänitiedostot) {
                const auto leike = leikkeenTeksti(polku, missä, kSanakirjaleikkeet, *n);
                // A noun's clip may say its article too.
                if (leike && *leike != sana &&
                    !(leike->section(u' ', 1) == sana &&
                      QStringList{"der", "die", "das"}.contains(leike->section(u' ', 0, 0))))
                    virhe(polku, missä,
                          QStringLiteral("the clip of sound number %1 says \"%2\"")
                              .arg(*n)
                              .arg(*leike));
            }
            const auto kuvanumero = numeroTekstistä(o.value(QStringLiteral("kuva")).toString());
            // 0 and 9999 stand for no picture.
            if (kuvanumero && *kuvanumero != 0 && *kuvanumero != 9999 && v_.kuvat)
                kuva(polku, missä, *kuvanumero);
        }
        perusmuotojenHomonyymit(polku, doc.array());
    }

    // A form leads to its base form by the word alone, and the lookup settles
    // on the first headword of that word; the window lists the translations
    // of the homonyms that inflect as that one. A base form whose headwords
    // inflect differently (a verb and a possessive "sein") would show a form
    // the meaning of another word.
    void perusmuotojenHomonyymit(const QString& polku, const QJsonArray& sanasto) {
        std::map<QString, QStringList> taivutukset;
        for (const QJsonValue arvo : sanasto) {
            const QJsonObject o = arvo.toObject();
            if (!o.value(QStringLiteral("hakusana")).toBool(true)) continue;
            QStringList& t = taivutukset[o.value(QStringLiteral("vieras")).toString().trimmed()];
            const QString taivutus = o.value(QStringLiteral("taivutus")).toString();
            if (!t.contains(taivutus)) t << taivutus;
        }
        std::set<QString> nähdyt;
        int rivi = 0;
        for (const QJsonValue arvo : sanasto) {
            const QJsonObject o = arvo.toObject();
            ++rivi;
            const QString perus = o.value(QStringLiteral("perusmuoto")).toString().trimmed();
            const auto t = taivutukset.find(perus);
            if (perus.isEmpty() || t == taivutukset.end() || t->second.size() < 2 ||
                !nähdyt.insert(perus).second)
                continue;
            virhe(polku,
                  QStringLiteral("entry %1 (%2)")
                      .arg(rivi)
                      .arg(o.value(QStringLiteral("vieras")).toString().trimmed()),
                  QStringLiteral("its base form \"%1\" is the word of headwords that inflect "
                                 "differently (\"%2\"); the lookup from a form settles on the "
                                 "first of them, so give the others a word of their own")
                      .arg(perus, t->second.join(QStringLiteral("\", \""))));
        }
    }

    // A gap exercise's topic keys: its paragraphs and every gap's topics.
    void aukkoharjoitus(const QString& polku, int numero) {
        const QJsonObject o = readJsonObject(polku);
        valinnat(polku, o);
        vihjelaput(polku, o);
        aukkoäänet(polku, o, numero);
        aukkosanasto(polku, o);
        for (const QJsonValue p : o.value(QStringLiteral("pykalat")).toArray())
            aihe(polku, QStringLiteral("paragraph"), p.toArray().at(0).toString());
        for (const QJsonValue g : o.value(QStringLiteral("aukot")).toArray()) {
            const QString missä =
                QStringLiteral("gap %1").arg(g.toObject().value(QStringLiteral("numero")).toInt());
            for (const QJsonValue a : g.toObject().value(QStringLiteral("aiheet")).toArray())
                aihe(polku, missä, a.toArray().at(0).toString());
        }
        // The pictures of the text: the inline ones take "opettaja" in any
        // case and anywhere in the text, the fixed ones only as it stands.
        for (const QJsonValue r : o.value(QStringLiteral("objektit")).toArray())
            tekstikuva(polku, r.toArray(), true);
        for (const QJsonValue r : o.value(QStringLiteral("objektitiedot")).toArray())
            tekstikuva(polku, r.toArray(), false);
    }

    const QStringList& virheet() const { return virheet_; }

  private:
    // The words of a text that the dictionary does not know, nor any form of them.
    void sanakirjassa(const QString& polku, const QString& missä, const QString& teksti,
                      bool kirjainkoosta = false) {
        if (!v_.muodot) return;
        for (const Tekstin_sana& s : Tekstin_sanat(teksti)) {
            // A name, or its genitive (Annas Woche).
            if (v_.nimet.count(s.sana) ||
                (s.sana.endsWith(u's') && v_.nimet.count(s.sana.chopped(1))))
                continue;
            if (!(kirjainkoosta ? v_.muodot->perusmuodotKirjainkoosta(s.sana)
                                : v_.muodot->perusmuodot(s))
                     .empty())
                continue;
            // One line for a word of a source, however often it stands there.
            if (!puuttuvat_[polku].insert(s.sana).second) continue;
            virhe(polku, missä,
                  QStringLiteral("\"%1\" has no entry in the dictionary %2, nor is it a form "
                                 "that an entry lists")
                      .arg(s.sana, v_.sanalähde));
        }
    }

    // A separable verb's particle closes its clause ("Sie bringt ihm einen
    // Kuchen mit."): the verb the learner looks up is the particle verb, so
    // the dictionary lists it.
    void erotettavat(const QString& polku, const QString& missä, const QString& teksti) {
        if (!v_.muodot || !v_.sanat) return;
        static const QStringList partikkelit = {
            QStringLiteral("ab"),  QStringLiteral("an"),     QStringLiteral("auf"),
            QStringLiteral("aus"), QStringLiteral("ein"),    QStringLiteral("fern"),
            QStringLiteral("los"), QStringLiteral("mit"),    QStringLiteral("vor"),
            QStringLiteral("weg"), QStringLiteral("zurück"), QStringLiteral("zu")};
        static const QRegularExpression lauseke(QStringLiteral("[^.!?;:,–“”„\"]+"));
        for (auto it = lauseke.globalMatch(teksti); it.hasNext();) {
            const QString osa = it.next().captured(0);
            const std::vector<Tekstin_sana> sanat = Tekstin_sanat(osa);
            if (sanat.size() < 3 || !partikkelit.contains(sanat.back().sana)) continue;
            const QString partikkeli = sanat.back().sana;
            QStringList ehdokkaat;
            bool listattu = false;
            for (std::size_t i = 0; i + 1 < sanat.size(); ++i)
                for (const QString& perus : v_.muodot->perusmuodot(sanat[i])) {
                    const bool verbi = perus.size() >= 4 && perus.front().isLower() &&
                                       !perus.contains(u' ') &&
                                       (perus.endsWith(QStringLiteral("en")) ||
                                        perus.endsWith(QStringLiteral("rn")) ||
                                        perus.endsWith(QStringLiteral("ln")));
                    // A particle verb takes no second particle: "einen"
                    // is no form of "einkaufen" here.
                    if (!verbi ||
                        std::any_of(partikkelit.begin(), partikkelit.end(),
                                    [&](const QString& p) { return perus.startsWith(p); }))
                        continue;
                    const QString yhdessä = partikkeli + perus;
                    if (!ehdokkaat.contains(yhdessä)) ehdokkaat << yhdessä;
                    listattu = listattu || v_.sanat->count(hakumuoto(yhdessä)) > 0;
                }
            if (listattu || ehdokkaat.isEmpty()) continue;
            virhe(polku, missä,
                  QStringLiteral("\"%1\" ends in the particle \"%2\" of a separable verb that the "
                                 "dictionary %3 does not list (%4)")
                      .arg(osa.trimmed(), partikkeli, v_.sanalähde,
                           ehdokkaat.join(QStringLiteral(", "))));
        }
    }

    // A gap exercise's words: its heading and text with the answers in
    // place, every answer, every option and every extra word of its word bank.
    void aukkosanasto(const QString& polku, const QJsonObject& o) {
        static const QRegularExpression aukko(QStringLiteral("\\[\\d+:([^\\]]*)\\]"));
        static const QRegularExpression kuva(QStringLiteral("\\{[^}]*\\}"));
        sanakirjassa(polku, QStringLiteral("heading"),
                     o.value(QStringLiteral("otsikko")).toString());
        for (const QJsonValue t : o.value(QStringLiteral("teksti")).toArray()) {
            const QString teksti = t.toString().remove(kuva).replace(aukko, QStringLiteral("\\1"));
            sanakirjassa(polku, QStringLiteral("text"), teksti);
            erotettavat(polku, QStringLiteral("text"), teksti);
        }
        for (const QJsonValue g : o.value(QStringLiteral("aukot")).toArray()) {
            const QJsonObject a = g.toObject();
            const QString missä =
                QStringLiteral("gap %1").arg(a.value(QStringLiteral("numero")).toInt());
            for (const QJsonValue v : a.value(QStringLiteral("vastaukset")).toArray())
                sanakirjassa(polku, missä, (v.isArray() ? v.toArray().at(0) : v).toString());
            for (const QJsonValue v : a.value(QStringLiteral("vaihtoehdot")).toArray())
                sanakirjassa(polku, missä, v.toArray().at(0).toString());
        }
        const QJsonArray lisäsanat = o.value(QStringLiteral("lisasanat")).toArray();
        for (qsizetype e = 0; e < lisäsanat.size(); ++e) {
            const QString sana = lisäsanat[e].toArray().at(0).toString();
            // An empty extra word is a word forgotten, a tile with nothing to say.
            if (sana.trimmed().isEmpty())
                virhe(polku, QStringLiteral("word bank"),
                      QStringLiteral("extra word %1 is empty").arg(e + 1));
            sanakirjassa(polku, QStringLiteral("word bank"), sana);
        }
    }

    // The answer of an item and its alternatives, each a text the learner may write.
    static QStringList vastaukset(const exercise::HarjoitusKohta& kohta, bool lauseet) {
        QStringList tulos{
            lauseet ? kohta.Lauseteksti
                    : (kohta.Sanaosat.empty() ? QString() : kohta.Sanaosat[0].Sanateksti)};
        for (std::size_t j = 1; j < kohta.Vaihtoehdot.size(); ++j)
            tulos << kohta.Vaihtoehdot[j].Vastaus;
        return tulos;
    }

    static QStringList sanoina(const QStringList& tekstit) {
        QStringList sanat;
        for (const QString& t : tekstit)
            for (const Tekstin_sana& s : Tekstin_sanat(t))
                sanat << s.sana;
        return sanat;
    }

    // The word of the answer that a word shown before the answer gives away:
    // the word itself, a word built of it or into it, or another form of it
    // (its dictionary form aside, which a grammar point may name).
    std::optional<QString> annettuSana(const QString& sana,
                                       const QStringList& vastauksenSanat) const {
        if (sana.size() < 2) return std::nullopt;
        const QString pieni = platform::lower1252(sana);
        for (const QString& a : vastauksenSanat) {
            const QString vastaus = platform::lower1252(a);
            bool antaa =
                pieni == vastaus ||
                (pieni.size() >= 4 && vastaus.size() > pieni.size() && vastaus.contains(pieni)) ||
                (vastaus.size() >= 4 && pieni.size() > vastaus.size() && pieni.contains(vastaus));
            if (!antaa && v_.muodot) {
                std::set<QString> yhteiset;
                const std::set<QString> h1 = v_.muodot->perusmuodotKirjainkoosta(sana);
                const std::set<QString> a1 = v_.muodot->perusmuodotKirjainkoosta(a);
                std::set_intersection(h1.begin(), h1.end(), a1.begin(), a1.end(),
                                      std::inserter(yhteiset, yhteiset.end()));
                antaa = !yhteiset.empty() &&
                        std::none_of(yhteiset.begin(), yhteiset.end(), [&](const QString& p) {
                            return platform::lower1252(p) == pieni;
                        });
            }
            if (antaa) return a;
        }
        return std::nullopt;
    }

    // A dictation hint stands on the info line and in the tooltip while the
    // row is still empty: it gives the meaning or a grammar point, never a
    // word of the answer, a form of one, or a word the answer is made of.
    void sanelunVihje(const QString& polku, const QString& missä,
                      const exercise::HarjoitusKohta& kohta, bool lauseet) {
        const QString vihje = lauseet
                                  ? kohta.Lauseen_vihje
                                  : (kohta.Sanaosat.empty() ? QString() : kohta.Sanaosat[0].Vihje);
        const QStringList vastauksenSanat = sanoina(vastaukset(kohta, lauseet));
        for (const Tekstin_sana& h : Tekstin_sanat(vihje)) {
            if (const auto a = annettuSana(h.sana, vastauksenSanat)) {
                virhe(polku, missä,
                      QStringLiteral("the hint \"%1\" gives away \"%2\" of the answer; a "
                                     "dictation hint gives the meaning or a grammar point")
                          .arg(vihje, *a));
                return;
            }
        }
    }

    // What a dictation tests beyond the sounds a Finnish learner already
    // writes: ß, the umlauts and other letters of their own, and the hyphen.
    // The hint names none of them that the answer has, neither the mark nor
    // its Finnish name: said before the answer, it would write the word.
    void testatutMerkit(const QString& polku, const QString& missä,
                        const exercise::HarjoitusKohta& kohta, bool lauseet) {
        const QString vihje = lauseet
                                  ? kohta.Lauseen_vihje
                                  : (kohta.Sanaosat.empty() ? QString() : kohta.Sanaosat[0].Vihje);
        if (vihje.trimmed().isEmpty()) return;
        const QString vastaus = vastaukset(kohta, lauseet).join(u' ');
        const QString pieni = platform::lower1252(vihje);
        // A mark of Finnish spelling stands in a Finnish hint as a letter of a
        // word; it names the mark only alone or before "-" or ":" ("ä-kirjain", "ö:n").
        static const QRegularExpression erillinen(
            QStringLiteral("(?:^|[^\\p{L}])([äöå])(?:$|[^\\p{L}])"),
            QRegularExpression::UseUnicodePropertiesOption);
        QSet<QChar> nimetyt;
        for (auto it = erillinen.globalMatch(pieni); it.hasNext();)
            nimetyt.insert(it.next().captured(1).front());
        const auto nimeää = [&](QChar merkki) {
            const QChar m = platform::lower1252(merkki);
            static const QString suomen = QStringLiteral("abcdefghijklmnopqrstuvwxyzåäö");
            return suomen.contains(m) ? nimetyt.contains(m) : pieni.contains(m);
        };
        QString syy;
        for (const QChar c : vastaus) {
            if (!c.isLetter() || (c.unicode() < 128)) continue;
            if (nimeää(c)) {
                syy = QString(c);
                break;
            }
        }
        static const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜ]"));
        if (syy.isEmpty() && vastaus.contains(umlaut) && pieni.contains(QStringLiteral("umlaut")))
            syy = QStringLiteral("umlaut");
        if (syy.isEmpty() && vastaus.contains(u'ß') &&
            (pieni.contains(QStringLiteral("eszett")) ||
             pieni.contains(QStringLiteral("kaksois-s"))))
            syy = QStringLiteral("ß");
        static const QRegularExpression yhdysmerkki(QStringLiteral("\\p{L}-\\p{L}"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
        if (syy.isEmpty() && vastaus.contains(yhdysmerkki) &&
            (pieni.contains(QStringLiteral("yhdysmerk")) ||
             pieni.contains(QStringLiteral("tavuviiva"))))
            syy = QStringLiteral("-");
        if (syy.isEmpty()) return;
        virhe(polku, missä,
              QStringLiteral("the hint \"%1\" names the \"%2\" that the answer \"%3\" is tested "
                             "on; shown before the answer, a dictation hint gives the meaning")
                  .arg(vihje, syy, vastaukset(kohta, lauseet).first()));
    }

    // A sentence said aloud does not say how its numbers are written: a
    // number word of a dictated sentence is right in figures too.
    void luvutNumeroin(const QString& polku, const QString& missä,
                       const exercise::HarjoitusKohta& kohta) {
        static const std::map<QString, QString> luvut = {
            {QStringLiteral("null"), QStringLiteral("0")},
            {QStringLiteral("eins"), QStringLiteral("1")},
            {QStringLiteral("zwei"), QStringLiteral("2")},
            {QStringLiteral("drei"), QStringLiteral("3")},
            {QStringLiteral("vier"), QStringLiteral("4")},
            {QStringLiteral("fünf"), QStringLiteral("5")},
            {QStringLiteral("sechs"), QStringLiteral("6")},
            {QStringLiteral("sieben"), QStringLiteral("7")},
            {QStringLiteral("acht"), QStringLiteral("8")},
            {QStringLiteral("neun"), QStringLiteral("9")},
            {QStringLiteral("zehn"), QStringLiteral("10")},
            {QStringLiteral("elf"), QStringLiteral("11")},
            {QStringLiteral("zwölf"), QStringLiteral("12")},
            {QStringLiteral("zwanzig"), QStringLiteral("20")},
            {QStringLiteral("dreißig"), QStringLiteral("30")},
            {QStringLiteral("vierzig"), QStringLiteral("40")},
            {QStringLiteral("fünfzig"), QStringLiteral("50")},
            {QStringLiteral("sechzig"), QStringLiteral("60")},
            {QStringLiteral("siebzig"), QStringLiteral("70")},
            {QStringLiteral("achtzig"), QStringLiteral("80")},
            {QStringLiteral("neunzig"), QStringLiteral("90")},
            {QStringLiteral("hundert"), QStringLiteral("100")}};
        static const QRegularExpression sana(QStringLiteral("\\p{L}+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
        const QStringList hyväksytyt = vastaukset(kohta, true);
        QStringList trimmatut;
        for (const QString& h : hyväksytyt)
            trimmatut << h.trimmed();
        for (const QString& lause : hyväksytyt) {
            QString numeroin;
            qsizetype loppu = 0;
            bool luku = false;
            for (auto it = sana.globalMatch(lause); it.hasNext();) {
                const auto m = it.next();
                const auto l = luvut.find(platform::lower1252(m.captured(0)));
                if (l == luvut.end()) continue;
                numeroin += lause.mid(loppu, m.capturedStart(0) - loppu) + l->second;
                loppu = m.capturedEnd(0);
                luku = true;
            }
            if (!luku) continue;
            numeroin = (numeroin + lause.mid(loppu)).trimmed();
            if (trimmatut.contains(numeroin)) continue;
            virhe(polku, missä,
                  QStringLiteral("\"%1\" says a number in words, and a learner who writes it in "
                                 "figures is refused; add \"%2\" to the alternatives")
                      .arg(lause.trimmed(), numeroin));
        }
    }

    // A picture beside a row the learner writes shows no word of the answer.
    void kuvanTekstit(const QString& polku, const QString& missä,
                      const exercise::HarjoitusKohta& kohta, bool lauseet) {
        const auto t = v_.kuvienTekstit.find(kohta.Kuvanumero);
        if (kohta.Kuvanumero == 0 || t == v_.kuvienTekstit.end()) return;
        const QStringList vastauksenSanat = sanoina(vastaukset(kohta, lauseet));
        for (const QString& teksti : t->second)
            for (const Tekstin_sana& s : Tekstin_sanat(teksti))
                if (const auto a = annettuSana(s.sana, vastauksenSanat)) {
                    virhe(polku, missä,
                          QStringLiteral("picture %1 shows \"%2\", which gives away \"%3\" of "
                                         "the answer")
                              .arg(kohta.Kuvanumero)
                              .arg(teksti, *a));
                    return;
                }
    }

    // Outside the crossword an alternative is another right answer of its
    // own item: one that is the answer of another item of the exercise would
    // take that item's answer as right here too, and the help screen would
    // list it.
    void muidenVastaukset(const QString& polku, const exercise::Harjoitusaineisto& a) {
        const auto vastausKohdasta = [](const exercise::HarjoitusKohta& k) {
            return platform::lower1252(
                (!k.Lauseteksti.trimmed().isEmpty()
                     ? k.Lauseteksti
                     : (k.Sanaosat.empty() ? QString() : k.Sanaosat[0].Sanateksti))
                    .trimmed());
        };
        for (std::size_t k = 1; k < a.Kohdat.size(); ++k) {
            const QString oma = vastausKohdasta(a.Kohdat[k]);
            for (std::size_t j = 1; j < a.Kohdat[k].Vaihtoehdot.size(); ++j) {
                const QString vaihtoehto = a.Kohdat[k].Vaihtoehdot[j].Vastaus.trimmed();
                const QString pieni = platform::lower1252(vaihtoehto);
                if (pieni.isEmpty() || pieni == oma) continue;
                for (std::size_t m = 1; m < a.Kohdat.size(); ++m) {
                    if (m == k || vastausKohdasta(a.Kohdat[m]) != pieni) continue;
                    virhe(polku, QStringLiteral("item %1").arg(k),
                          QStringLiteral("alternative \"%1\" is the answer of item %2; an "
                                         "alternative is another right answer of this item")
                              .arg(vaihtoehto)
                              .arg(m));
                    break;
                }
            }
        }
    }

    // A cue label is placed one line below the gap's top, less the gap's
    // offset ("siirto", twips at full size): without an offset the label
    // stands under its gap, over the next line, not above it.
    void vihjelaput(const QString& polku, const QJsonObject& o) {
        using namespace gapfill;
        for (const QJsonValue g : o.value(QStringLiteral("aukot")).toArray()) {
            const QJsonObject aukko = g.toObject();
            if (aukko.contains(QStringLiteral("siirto"))) continue;
            const QJsonArray cloze = aukko.value(QStringLiteral("cloze")).toArray();
            for (const QJsonValue l : aukko.value(QStringLiteral("lajit")).toArray()) {
                const int laji = l.toInt(-1);
                const QString vihje =
                    laji == Aukko1 ? aukko.value(QStringLiteral("vihje")).toString()
                    : laji >= Cloze1 && laji <= Cloze3 ? cloze.at(laji - Cloze1).toString()
                                                       : QString();
                if (vihje.trimmed().isEmpty()) continue;
                virhe(polku,
                      QStringLiteral("gap %1").arg(aukko.value(QStringLiteral("numero")).toInt()),
                      QStringLiteral("the cue label \"%1\" has no \"siirto\" (how far above the "
                                     "gap it stands, in twips); without it the label stands "
                                     "below its gap")
                          .arg(vihje.trimmed()));
                break;
            }
        }
    }

    // A choice gap lists its right answer once: shown twice, one of the two
    // copies would be counted wrong.
    void valinnat(const QString& polku, const QJsonObject& o) {
        for (const QJsonValue g : o.value(QStringLiteral("aukot")).toArray()) {
            const QJsonObject aukko = g.toObject();
            QStringList oikeat;
            for (const QJsonValue v : aukko.value(QStringLiteral("vastaukset")).toArray())
                oikeat << (v.isArray() ? v.toArray().at(0) : v).toString().trimmed();
            for (const QJsonValue v : aukko.value(QStringLiteral("vaihtoehdot")).toArray()) {
                const QString vaihtoehto = v.toArray().at(0).toString().trimmed();
                if (!vaihtoehto.isEmpty() && oikeat.contains(vaihtoehto))
                    virhe(
                        polku,
                        QStringLiteral("gap %1").arg(aukko.value(QStringLiteral("numero")).toInt()),
                        QStringLiteral("option \"%1\" is an answer of the gap; the options "
                                       "list the wrong choices only")
                            .arg(vaihtoehto));
            }
        }
    }

    // The sound files the program opens for a gap exercise are those of its
    // level and chapter: the level the exercise table gives (A before K
    // before E), the chapter the menu tree numbers its main topic with.
    // They must hold the exercise's text segments, answers and instruction.
    void aukkoäänet(const QString& polku, const QJsonObject& o, int numero) {
        if (!v_.äänitiedostot || !v_.harjoitusrivit || !v_.luvut) return;
        const auto rivi = v_.harjoitusrivit->find(numero);
        if (rivi == v_.harjoitusrivit->end()) return;
        const QString& taso = rivi->second.first;
        const QString kirjain = taso.contains(u'A')   ? QStringLiteral("_a")
                                : taso.contains(u'K') ? QStringLiteral("_k")
                                : taso.contains(u'E') ? QStringLiteral("_e")
                                                      : QString();
        const auto luku = v_.luvut->find(rivi->second.second);
        if (kirjain.isEmpty() || luku == v_.luvut->end()) return;
        const QString alku =
            kirjain + QStringLiteral("%1").arg(luku->second, 2, 10, QLatin1Char('0'));
        const int ääni = o.value(QStringLiteral("aaninumero")).toInt(numero);
        const auto puuttuu = [&](const QString& osa, qint64 n, const QString& mikä) {
            const auto t = v_.äänitiedostot->find(alku + osa);
            if (t != v_.äänitiedostot->end() && t->second.count(int(n))) return;
            virhe(polku, mikä,
                  QStringLiteral("sound number %1 has no clip in the sound file %2 that the "
                                 "exercise's level \"%3\" opens (%4)")
                      .arg(n)
                      .arg(alku + osa, taso, v_.äänilähde));
        };
        const int jaksot = int(o.value(QStringLiteral("jaksot")).toArray().size());
        for (int i = 1; i <= jaksot; ++i)
            puuttuu(QStringLiteral("_tekstit"), qint64(ääni) * 10000 + i,
                    QStringLiteral("text segment %1").arg(i));
        for (const QJsonValue g : o.value(QStringLiteral("aukot")).toArray()) {
            const QJsonObject aukko = g.toObject();
            const int k = aukko.value(QStringLiteral("numero")).toInt();
            const QJsonArray vastaukset = aukko.value(QStringLiteral("vastaukset")).toArray();
            // Answers right only in principle are not spoken.
            for (int a = 0; a < int(vastaukset.size()); ++a)
                if (vastaukset.at(a).isString())
                    puuttuu(QStringLiteral("_aukot"), (qint64(ääni) * 1000 + k) * 1000 + a + 1,
                            QStringLiteral("gap %1").arg(k));
        }
        kuunneltavat(o, ääni, puuttuu);
        // The instruction: the language number, the exercise, 1 and 000.
        const auto ohjeet = v_.äänitiedostot->find(alku + QStringLiteral("_ohje"));
        bool ohje = false;
        if (ohjeet != v_.äänitiedostot->end())
            for (const auto& [n, teksti] : ohjeet->second)
                ohje = ohje || n % 10000000 == numero * 10000 + 1000;
        if (!ohje)
            virhe(polku, QStringLiteral("instruction"),
                  QStringLiteral("no spoken instruction in the sound file %1 that the exercise's "
                                 "level \"%2\" opens (%3)")
                      .arg(alku + QStringLiteral("_ohje"), taso, v_.äänilähde));
    }

    // What else the listening menus of the exercise offer: the context of a
    // gap that has one (for each spoken answer), each option of a choice gap
    // and each extra word of the word bank. An entry without its clip would
    // play nothing.
    template <class Puuttuu>
    void kuunneltavat(const QJsonObject& o, int ääni, const Puuttuu& puuttuu) {
        using namespace gapfill;
        Harjoitustietue t;
        try {
            t = gapExerciseFromJson(o);
        } catch (const BuildError&) {
            return; // the gap writer reports the source
        }
        bool sanapankki = false;
        for (std::int64_t k = 1; k <= t.Aukot.ylä(); ++k) {
            const Aukkotietue* a = t.Aukot.hae(k);
            if (!a || a->Vastaukset.alkiot.empty() || a->Poistettu != 0) continue;
            sanapankki = sanapankki || a->Käytössä[Cloze2] != 0;
            const qint64 pohja = (qint64(ääni) * 1000 + k) * 1000;
            const QString missä = QStringLiteral("gap %1").arg(k);
            if (a->Konteksti_ennen != 0 || a->Konteksti_jälkeen != 0)
                for (std::size_t i = 0; i < a->Vastaukset.alkiot.size(); ++i) {
                    const Vastausrivi& v = a->Vastaukset.alkiot[i];
                    if (v.Vastauksen_tila != 0) continue;
                    puuttuu(QStringLiteral("_bg"),
                            v.Kontekstin_ääni != 0 ? v.Kontekstin_ääni : pohja + qint64(i) + 1,
                            missä + QStringLiteral(" (its context)"));
                }
            if (a->Käytössä[Valinta1] == 0 && a->Käytössä[Valinta2] == 0) continue;
            for (std::size_t j = 0; j < a->Vaihtoehdot.alkiot.size(); ++j) {
                const Vaihtoehtorivi& v = a->Vaihtoehdot.alkiot[j];
                puuttuu(QStringLiteral("_aukot"),
                        v.Vaihtoehdon_ääni != 0 ? v.Vaihtoehdon_ääni : pohja + 200 + qint64(j) + 1,
                        missä + QStringLiteral(" (option \"%1\")").arg(v.Vaihtoehtoteksti));
            }
        }
        if (!sanapankki) return;
        const auto& lisäsanat = t.Otsikko.Lisäsanat.alkiot;
        for (std::size_t e = 0; e < lisäsanat.size(); ++e) {
            const QString sana = lisäsanat[e].Ensimmäinen.trimmed();
            if (sana.isEmpty()) continue;
            puuttuu(QStringLiteral("_aukot"), qint64(ääni) * 1000000 + qint64(e),
                    QStringLiteral("word bank (\"%1\")").arg(sana));
        }
    }

    void tekstikuva(const QString& polku, const QJsonArray& rivi, bool tekstissä) {
        const QString missä = QStringLiteral("picture of \"%1\"").arg(rivi.at(0).toString());
        const QString kuva = rivi.at(1).toString().trimmed();
        if (kuva.isEmpty()) return;
        const bool opettaja = tekstissä
                                  ? platform::lower1252(kuva).contains(QLatin1String("opettaja"))
                                  : kuva == QLatin1String("opettaja");
        if (opettaja) {
            if (v_.opettaja && !*v_.opettaja)
                virhe(polku, missä,
                      QStringLiteral("the teacher's picture is not member 1 of %1")
                          .arg(kOpettajapaketti));
            return;
        }
        if (const double n = platform::Val(kuva); n != 0) {
            if (v_.kuvat) this->kuva(polku, missä, platform::CInt(n));
            return;
        }
        if (v_.ikkunakuvat &&
            !v_.ikkunakuvat->count(platform::lower1252(media::Ikkunakuvan_nimi(kuva))))
            virhe(polku, missä,
                  QStringLiteral("picture \"%1\" is not a member of the window pictures (%2)")
                      .arg(kuva, v_.ikkunakuvalähde));
    }

    void virhe(const QString& polku, const QString& missä, const QString& mikä) {
        virheet_ << polku + QStringLiteral(": ") + missä + QStringLiteral(": ") + mikä;
    }

    void aihe(const QString& polku, const QString& missä, const QString& avain) {
        if (!v_.aiheet) return;
        const QString koodi = aiheenKoodi(avain);
        if (koodi.isEmpty() || v_.aiheet->count(koodi)) return;
        virhe(polku, missä,
              QStringLiteral("topic key \"%1\" is not in the topic index %2")
                  .arg(avain, v_.aihelähde));
    }

    void kuva(const QString& polku, const QString& missä, int numero) {
        if (v_.kuvat->count(numero)) return;
        virhe(polku, missä,
              QStringLiteral("picture number %1 is not a member of %2 (%3)")
                  .arg(numero)
                  .arg(kHarjoituskuvapaketti, v_.kuvalähde));
    }

    // The text of a clip, or nothing (and a fault) when the sound file lacks it.
    std::optional<QString> leikkeenTeksti(const QString& polku, const QString& missä,
                                          const QString& tiedosto, int numero) {
        const auto t = v_.äänitiedostot->find(tiedosto);
        if (t != v_.äänitiedostot->end()) {
            const auto l = t->second.find(numero);
            if (l != t->second.end()) return l->second;
        }
        virhe(polku, missä,
              QStringLiteral("sound number %1 has no clip in the sound file %2 of %3")
                  .arg(numero)
                  .arg(tiedosto, v_.äänilähde));
        return std::nullopt;
    }

    // Checks one sound number of an exercise; gives its value when it is one.
    std::optional<int> ääni(const QString& polku, const QString& missä, const QString& teksti) {
        const auto n = numeroTekstistä(teksti);
        if (!n)
            virhe(polku, missä, QStringLiteral("sound number \"%1\" is not a number").arg(teksti));
        else if (*n != 0 && v_.äänitiedostot)
            leikkeenTeksti(polku, missä, kHarjoitusleikkeet, *n);
        return n;
    }

    // The sound an item is played with must be there and say the item's text.
    void puhuttu(const QString& polku, const QString& missä, int numero, const QString& teksti) {
        if (!v_.äänitiedostot) return;
        if (numero == 0) {
            virhe(polku, missä, QStringLiteral("no sound for \"%1\" (sound number 0)").arg(teksti));
            return;
        }
        const auto t = v_.äänitiedostot->find(kHarjoitusleikkeet);
        if (t == v_.äänitiedostot->end()) return;
        const auto l = t->second.find(numero);
        if (l != t->second.end() && l->second != teksti)
            virhe(polku, missä,
                  QStringLiteral("the clip of sound number %1 says \"%2\", not \"%3\"")
                      .arg(numero)
                      .arg(l->second, teksti));
    }

    const Viitteet& v_;
    QStringList virheet_;
    std::map<QString, std::set<QString>> puuttuvat_;
};

} // namespace

void tarkistaViittaukset(const QString& sourceDir, const QJsonObject& manifest) {
    const QJsonArray tiedostot = manifest.value(QStringLiteral("files")).toArray();
    const Viitteet v = kerääViitteet(sourceDir, tiedostot);
    Tarkistus t(v);
    for (const QJsonValue arvo : tiedostot) {
        const QJsonObject e = arvo.toObject();
        const QString laji = e.value(QStringLiteral("kind")).toString();
        if (laji == QStringLiteral("exercise"))
            t.harjoitus(sourceDir + lähde(e));
        else if (laji == QStringLiteral("dictionary"))
            t.sanakirja(sourceDir + lähde(e));
        else if (laji == QStringLiteral("gap-exercise"))
            t.aukkoharjoitus(sourceDir + lähde(e), tiedostonNumero(kohde(e)));
    }
    const QStringList virheet = v.virheet + t.virheet();
    if (!virheet.isEmpty()) throw BuildError(virheet.join(u'\n').toStdString());
}

} // namespace builder
