// Writer of the gap-fill exercise files. The source is JSON:
//   "aaninumero": the exercise's sound-text number (first digits of its gaps' sounds)
//   "kirjasin": [font, size] of the text; "otsikko": a heading line above it
//   "teksti": paragraphs, "[k:text]" marking gap k with the text it shows
//             when it is not a gap of the subtype being played
//   "riviväli": 2 puts an empty line between the paragraphs (room for cue labels)
//   "numerointi": {"aukko": [v1, v2, v3], "cloze": [...], "valinta": [...]}
//   "valintatila", "pykalat" [[reference, caption]], "lisasanat" [[word, text]]
//   "alkuteksti": a line above the instruction; "lisaohje": the additional hint;
//             "{linkki:shown|data}" in either is a link field (a textbook link
//             "id=", or a sound link "ääninumero")
//   "ohjeet": [[keyword, instruction, with sound link]]: the exercise's own instructions
//   "jaksot": the sentences of the text, in order (text segments and sentences);
//             a sentence spoken in parts is a list of its parts
//   "aihevalit": [[sentence, value, text]]: grammar-topic passages
//   "aukot": per gap "numero", "vastaukset" (text, or [text, state, answer
//   sound, context sound]), "vihje", "cloze" [3], "lisavihje", "suomennos",
//   "aiheet" [[key, caption]], "lajit" (the subtypes it is a gap in),
//   "vaihtoehdot" [[text, sound]], "vari" [before, after], "konteksti"
//   ([before, after]; by default its sentence), "siirto", "rajaus" [1, 2],
//   "poistettu".
// Pictures: "{kuva:name}" in a paragraph is an inline picture object of that
//   name; "{ankkuri:name}" marks (taking no character) the anchor of the fixed
//   picture of that name. "kiinteat": [{"nimi", "x" (pixels from the page's
//   left), "siirto" (pixels below the anchor's line at 100 %), "skaala"}]: the
//   fixed pictures, in the control's order. The pictures they show:
//   "objektit" [[name, picture]] for the inline ones, "objektitiedot"
//   [[name, picture]] for the fixed ones; a picture is a member number of the
//   exercise picture package, "opettaja", or a member name of VJ_paketti.
#include "builder/gap_writers.h"

#include "builder/builder.h"
#include "platform/cp1252.h"
#include "platform/record.h"
#include "platform/richtext_format.h"
#include "platform/twips.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>

namespace builder {

namespace {

using namespace gapfill;

QString teksti(const QJsonObject& o, const char* avain) {
    return o.value(QLatin1String(avain)).toString();
}

std::int32_t i32(const QJsonValue& v) {
    return std::int32_t(v.toDouble(0));
}

void tarkista1252(const QString& t, const char* missä) {
    for (QChar c : t)
        if (platform::cp1252Code(c) < 0)
            throw BuildError(std::string(missä) +
                             ": character outside code page 1252: " + QString(c).toStdString());
}

Vb_taulukko<Tekstipari> parit(const QJsonValue& v, bool tyhjä_ensin) {
    std::vector<Tekstipari> p;
    if (tyhjä_ensin) p.emplace_back();
    for (const QJsonValue x : v.toArray()) {
        const QJsonArray a = x.toArray();
        p.push_back({a.at(0).toString(), a.at(1).toString()});
    }
    return Vb_taulukko<Tekstipari>::alkaen(0, std::move(p));
}

// A formatted fragment in the stored format, as the record's strings hold it.
QString katkelma(const platform::RichContent& c) {
    return platform::fromCp1252(platform::writeRichText(c));
}

platform::RichRun ajo(const QString& t, const QString& fontti, double koko, bool lihava = false) {
    platform::RichRun r;
    r.text = t;
    r.font = fontti;
    r.size = koko;
    r.bold = lihava;
    return r;
}

platform::RichParagraph kappale(std::vector<platform::RichRun> ajot) {
    platform::RichParagraph p;
    p.runs = std::move(ajot);
    return p;
}

// A line of text; "{linkki:shown|data}" in it is a link field with that data.
QString rivi_katkelmana(const QString& t, const QString& fontti, double koko, bool lihava) {
    static const QRegularExpression linkkimerkki(QStringLiteral("\\{linkki:([^|}]*)\\|([^}]*)\\}"));
    platform::RichContent c;
    c.fragment = true;
    std::vector<platform::RichRun> ajot;
    qsizetype kohta = 0;
    int kenttä = 1;
    for (auto it = linkkimerkki.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() > kohta)
            ajot.push_back(ajo(t.mid(kohta, m.capturedStart() - kohta), fontti, koko, lihava));
        kohta = m.capturedEnd();
        platform::RichRun linkki = ajo(m.captured(1), fontti, koko, lihava);
        linkki.color = 0xFF0000;
        linkki.underline = platform::Underline::Single;
        linkki.field = kenttä;
        c.fields.push_back({kenttä, 2, m.captured(2)});
        ++kenttä;
        ajot.push_back(linkki);
    }
    if (kohta < t.size() || ajot.empty()) ajot.push_back(ajo(t.mid(kohta), fontti, koko, lihava));
    c.blocks.emplace_back(kappale(std::move(ajot)));
    return katkelma(c);
}

// The instruction table: keyword in the first cell, the instruction (with a
// sound link when asked) in the second.
QString ohjetaulu(const QJsonArray& rivit) {
    platform::RichTable taulu;
    taulu.columns = 2;
    platform::RichContent c;
    c.fragment = true;
    int kenttä = 1;
    for (const QJsonValue v : rivit) {
        const QJsonArray r = v.toArray();
        platform::RichCell avain;
        avain.paragraphs.push_back(kappale({ajo(r.at(0).toString(), QStringLiteral("Arial"), 8)}));
        std::vector<platform::RichRun> ajot{
            ajo(r.at(1).toString() + QStringLiteral(" "), QStringLiteral("Times New Roman"), 14)};
        if (r.at(2).toBool()) {
            platform::RichRun linkki =
                ajo(QStringLiteral("Kuuntele ohje"), QStringLiteral("Times New Roman"), 12);
            linkki.color = 0xFF0000;
            linkki.underline = platform::Underline::Single;
            linkki.field = kenttä;
            c.fields.push_back({kenttä, 2, QStringLiteral("Ääninumero")});
            ++kenttä;
            ajot.push_back(linkki);
        }
        platform::RichCell ohje;
        ohje.paragraphs.push_back(kappale(std::move(ajot)));
        taulu.rows.push_back({avain, ohje});
    }
    c.blocks.emplace_back(taulu);
    return katkelma(c);
}

struct Aukon_paikka {
    int alku = 0;
    int loppu = 0; // after its last character
};

// Rows of picture texts: [name, picture]; each must name a picture of the text.
template <class Rivi>
Vb_taulukko<Rivi> kuvarivit(const QJsonValue& v, const std::vector<QString>& nimet,
                            const char* mikä) {
    std::vector<Rivi> rivit;
    for (const QJsonValue x : v.toArray()) {
        const QJsonArray a = x.toArray();
        Rivi r;
        r.Nimi = a.at(0).toString();
        r.Kuva = a.at(1).toString();
        // Named as the program matches them: in lower case, blanks and all.
        const QString nimi = platform::lower1252(r.Nimi);
        if (std::none_of(nimet.begin(), nimet.end(),
                         [&](const QString& n) { return platform::lower1252(n) == nimi; }))
            throw BuildError(std::string(mikä) + ": the row \"" + r.Nimi.toStdString() +
                             "\" names no picture of the text");
        rivit.push_back(r);
    }
    if (rivit.empty()) return {};
    return Vb_taulukko<Rivi>::alkaen(0, std::move(rivit));
}

// The fixed pictures of the page and the record's three picture lists.
void lisää_kuvat(const QJsonObject& o, platform::RichContent& doc, Aukkoharjoituksen_otsikko& h,
                 std::map<QString, std::vector<int>> ankkurit,
                 const std::vector<QString>& tekstikuvat) {
    std::vector<QString> kiinteät;
    std::vector<Tekstikuva> rivit(1); // row 0 is no picture
    for (const QJsonValue v : o.value(QStringLiteral("kiinteat")).toArray()) {
        const QJsonObject k = v.toObject();
        platform::RichFixedPicture f;
        f.name = k.value(QStringLiteral("nimi")).toString().trimmed();
        if (f.name.isEmpty()) throw BuildError("a fixed picture without a name");
        f.group = platform::fixedPictureGroup;
        f.x = k.value(QStringLiteral("x")).toInt() * platform::kTwipsPerPixel;
        f.scale = k.value(QStringLiteral("skaala")).toInt(100);
        if (f.x < 0 || f.scale < 1 || f.scale > 1000)
            throw BuildError("a bad place or scale of the fixed picture " + f.name.toStdString());
        Tekstikuva r;
        r.Pystysiirto = i32(k.value(QStringLiteral("siirto")));
        std::vector<int>& omat = ankkurit[f.name];
        r.Ankkuri = omat.empty() ? -1 : omat.front();
        if (!omat.empty()) omat.erase(omat.begin());
        doc.fixedPictures.push_back(f);
        kiinteät.push_back(f.name);
        rivit.push_back(r);
    }
    for (const auto& [nimi, jäljellä] : ankkurit)
        if (!jäljellä.empty())
            throw BuildError("an anchor of no fixed picture: " + nimi.toStdString());
    if (!kiinteät.empty()) h.Tekstikuvat = Vb_taulukko<Tekstikuva>::alkaen(0, std::move(rivit));
    h.Objektit = kuvarivit<Objekti>(o.value(QStringLiteral("objektit")), tekstikuvat, "objektit");
    h.Objektitiedot = kuvarivit<Objektitieto>(o.value(QStringLiteral("objektitiedot")), kiinteät,
                                              "objektitiedot");
}

} // namespace

gapfill::Harjoitustietue gapExerciseFromJson(const QJsonObject& o) {
    Harjoitustietue t;
    auto& h = t.Otsikko;
    h.Ääninumero = jsonInt16(o.value(QStringLiteral("aaninumero")), "aaninumero");
    const QJsonObject numerointi = o.value(QStringLiteral("numerointi")).toObject();
    const char* const osiot[] = {"aukko", "cloze", "valinta"};
    for (int i = 0; i < 3; ++i) {
        const QJsonArray n = numerointi.value(QLatin1String(osiot[i])).toArray();
        h.Osiot[std::size_t(i)].Numerointi_1 = jsonInt16(n.at(0), "numerointi");
        h.Osiot[std::size_t(i)].Numerointi_2 = jsonInt16(n.at(1), "numerointi");
        h.Osiot[std::size_t(i)].Numerointi_3 = jsonInt16(n.at(2), "numerointi");
    }
    h.Osiot[1].Valintatila = teksti(o, "valintatila");
    h.Pykälät = parit(o.value(QStringLiteral("pykalat")), true);
    h.Lisäsanat = parit(o.value(QStringLiteral("lisasanat")), false);

    const QJsonArray kirjasin = o.value(QStringLiteral("kirjasin")).toArray();
    const QString fontti = kirjasin.at(0).toString(QStringLiteral("Times New Roman"));
    const double koko = kirjasin.at(1).toDouble(14);
    if (const QString a = teksti(o, "alkuteksti"); !a.isEmpty())
        h.Alkuteksti = rivi_katkelmana(a, QStringLiteral("Arial"), 12, true);
    if (const QString l = teksti(o, "lisaohje"); !l.isEmpty())
        h.Toinen_teksti = rivi_katkelmana(l, fontti, 12, false);
    if (const QJsonArray ohjeet = o.value(QStringLiteral("ohjeet")).toArray(); !ohjeet.isEmpty())
        h.Ohjeteksti = ohjetaulu(ohjeet);

    // The document: a heading, then the paragraphs with their gaps.
    platform::RichContent doc;
    QString tavallinen; // the document's text as the control counts it
    std::map<int, Aukon_paikka> paikat;
    const auto lisää_kappale = [&](platform::RichParagraph p, const QString& näkyvä) {
        if (!doc.blocks.empty()) tavallinen += u'\n';
        tavallinen += näkyvä;
        doc.blocks.emplace_back(std::move(p));
    };
    if (const QString otsikko = teksti(o, "otsikko"); !otsikko.isEmpty()) {
        lisää_kappale(kappale({ajo(otsikko, fontti, koko + 2, true)}), otsikko);
        lisää_kappale(kappale({}), QString());
    }
    static const QRegularExpression aukkomerkki(
        QStringLiteral("\\[(\\d+):([^\\]]*)\\]|\\{(kuva|ankkuri):([^}]*)\\}"));
    // Anchors by fixed picture name, in text order: the k-th anchor of a name
    // belongs to the k-th fixed picture of that name.
    std::map<QString, std::vector<int>> ankkurit;
    std::vector<QString> tekstikuvat; // names of the inline pictures
    const bool väli = o.value(QStringLiteral("riviväli")).toInt(1) >= 2;
    bool ensimmäinen = true;
    for (const QJsonValue v : o.value(QStringLiteral("teksti")).toArray()) {
        if (väli && !ensimmäinen) lisää_kappale(kappale({}), QString());
        ensimmäinen = false;
        const QString lähde = v.toString();
        platform::RichParagraph p;
        QString näkyvä;
        const int kappaleen_alku = int(tavallinen.size()) + (doc.blocks.empty() ? 0 : 1);
        qsizetype kohta = 0;
        for (auto it = aukkomerkki.globalMatch(lähde); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedStart() > kohta) {
                const QString osa = lähde.mid(kohta, m.capturedStart() - kohta);
                p.runs.push_back(ajo(osa, fontti, koko));
                näkyvä += osa;
            }
            kohta = m.capturedEnd();
            if (m.capturedLength(3) > 0) {
                const QString nimi = m.captured(4).trimmed();
                if (nimi.isEmpty())
                    throw BuildError("a picture without a name: " + lähde.toStdString());
                if (m.captured(3) == QLatin1String("ankkuri")) {
                    ankkurit[nimi].push_back(kappaleen_alku + int(näkyvä.size()));
                    continue;
                }
                platform::RichRun kuva;
                kuva.picture = true;
                kuva.name = nimi;
                kuva.group = platform::inlinePictureGroup;
                p.runs.push_back(kuva);
                tekstikuvat.push_back(nimi);
                näkyvä += QChar(QChar::ObjectReplacementCharacter);
                continue;
            }
            const int k = m.captured(1).toInt();
            const QString sana = m.captured(2);
            if (sana.isEmpty()) throw BuildError("a gap without text: " + lähde.toStdString());
            if (k < 1 || k > kSuurinAukko || paikat.count(k))
                throw BuildError("a bad or repeated gap number: " + lähde.toStdString());
            platform::RichRun aukko = ajo(sana, fontti, koko);
            aukko.field = k;
            p.runs.push_back(aukko);
            paikat[k] = {kappaleen_alku + int(näkyvä.size()),
                         kappaleen_alku + int(näkyvä.size() + sana.size())};
            doc.fields.push_back({k, 0, QString()});
            näkyvä += sana;
        }
        if (kohta < lähde.size()) {
            p.runs.push_back(ajo(lähde.mid(kohta), fontti, koko));
            näkyvä += lähde.mid(kohta);
        }
        lisää_kappale(std::move(p), näkyvä);
    }
    lisää_kuvat(o, doc, h, ankkurit, tekstikuvat);
    QByteArray xml = platform::writeRichText(doc);
    t.Asiakirja = Vb_tavut{true, 0, xml};

    // Sentences: the text segments, and the sentences of the listening menus.
    // A sentence given as a list of stretches is spoken in parts: each part
    // but the last goes on in the next, each but the first joins the one before.
    std::vector<Tekstijakso> jaksot;
    std::vector<Virke> virkkeet;
    qsizetype haku = 0;
    for (const QJsonValue v : o.value(QStringLiteral("jaksot")).toArray()) {
        const QJsonArray osat = v.isArray() ? v.toArray() : QJsonArray{v};
        if (osat.isEmpty()) throw BuildError("a sentence without parts");
        for (qsizetype i = 0; i < osat.size(); ++i) {
            const QString osa = osat.at(i).toString();
            if (osa.isEmpty()) throw BuildError("an empty sentence part");
            const qsizetype p = tavallinen.indexOf(osa, haku);
            if (p < 0) throw BuildError("sentence not in the text: " + osa.toStdString());
            const Tekstijakso j{std::int32_t(p), std::int32_t(p + osa.size() - 1),
                                QByteArray(4, '\0')};
            jaksot.push_back(j);
            virkkeet.push_back({j.Alku, j.Loppu, std::int16_t(i > 0 ? 1 : 0),
                                std::int16_t(i + 1 < osat.size() ? -1 : 0)});
            haku = p + osa.size();
        }
    }
    auto& ä = t.Äänitiedot;
    ä.Tekstijaksot = Vb_taulukko<Tekstijakso>::alkaen(1, jaksot);
    ä.Tekstijaksoja = std::int32_t(jaksot.size());
    ä.Virkkeet = Vb_taulukko<Virke>::alkaen(1, std::move(virkkeet));
    std::vector<Aiheväli> välit;
    for (const QJsonValue v : o.value(QStringLiteral("aihevalit")).toArray()) {
        const QJsonArray a = v.toArray();
        const qsizetype p = tavallinen.indexOf(a.at(0).toString());
        if (p < 0) throw BuildError("passage not in the text: " + a.at(0).toString().toStdString());
        välit.push_back({std::int32_t(p), std::int32_t(p + a.at(0).toString().size() - 1),
                         i32(a.at(1)), a.at(2).toString()});
    }
    ä.Aihevälejä = std::int32_t(välit.size());
    ä.Aihevälit = Vb_taulukko<Aiheväli>::alkaen(1, std::move(välit));

    // The gaps, element k for gap k.
    std::vector<Aukkotietue> aukot(1);
    for (const QJsonValue v : o.value(QStringLiteral("aukot")).toArray()) {
        const QJsonObject g = v.toObject();
        const int k = g.value(QStringLiteral("numero")).toInt();
        if (!paikat.count(k))
            throw BuildError("a gap the text does not have: " + std::to_string(k));
        if (std::size_t(k) >= aukot.size()) aukot.resize(std::size_t(k) + 1);
        Aukkotietue& a = aukot[std::size_t(k)];
        a.Poistettu = jsonInt16(g.value(QStringLiteral("poistettu")), "poistettu");
        std::vector<Vastausrivi> vastaukset;
        for (const QJsonValue x : g.value(QStringLiteral("vastaukset")).toArray()) {
            if (x.isString()) {
                vastaukset.push_back({x.toString(), 0, 0, 0});
            } else {
                const QJsonArray r = x.toArray();
                vastaukset.push_back({r.at(0).toString(), jsonInt16(r.at(1), "vastaus"),
                                      i32(r.at(2)), i32(r.at(3))});
            }
        }
        if (vastaukset.empty()) throw BuildError("a gap without answers: " + std::to_string(k));
        a.Vastaukset = Vb_taulukko<Vastausrivi>::alkaen(0, std::move(vastaukset));
        if (const QString s = teksti(g, "suomennos"); !s.isEmpty())
            a.Suomennokset = Vb_taulukko<QString>::alkaen(0, {s});
        std::vector<Vaihtoehtorivi> vaihtoehdot;
        for (const QJsonValue x : g.value(QStringLiteral("vaihtoehdot")).toArray())
            vaihtoehdot.push_back({x.toArray().at(0).toString(), i32(x.toArray().at(1))});
        if (!vaihtoehdot.empty())
            a.Vaihtoehdot = Vb_taulukko<Vaihtoehtorivi>::alkaen(1, std::move(vaihtoehdot));
        a.Lisävihje = teksti(g, "lisavihje");
        a.Vihje = teksti(g, "vihje");
        const QJsonArray cloze = g.value(QStringLiteral("cloze")).toArray();
        for (int i = 0; i < 3; ++i)
            a.Cloze_vihjeet[std::size_t(i)] = cloze.at(i).toString();
        const QJsonArray rajaus = g.value(QStringLiteral("rajaus")).toArray();
        a.Rajaus_1 = jsonInt16(rajaus.at(0), "rajaus");
        a.Rajaus_2 = jsonInt16(rajaus.at(1), "rajaus");
        a.Aiheet = parit(g.value(QStringLiteral("aiheet")), true);
        for (const QJsonValue x : g.value(QStringLiteral("lajit")).toArray()) {
            const int laji = x.toInt(-1);
            if (laji < 0 || laji >= kAlalajeja) throw BuildError("a bad subtype in lajit");
            a.Käytössä[std::size_t(laji)] = 1;
        }
        const QJsonArray väri = g.value(QStringLiteral("vari")).toArray();
        a.Väritys_ennen = i32(väri.at(0));
        a.Väritys_jälkeen = i32(väri.at(1));
        const Aukon_paikka paikka = paikat[k];
        if (const QJsonValue kt = g.value(QStringLiteral("konteksti")); kt.isArray()) {
            a.Konteksti_ennen = i32(kt.toArray().at(0));
            a.Konteksti_jälkeen = i32(kt.toArray().at(1));
        } else {
            // By default the context is the sentence that holds the gap.
            for (const Tekstijakso& j : jaksot) {
                if (j.Alku <= paikka.alku && paikka.loppu - 1 <= j.Loppu) {
                    a.Konteksti_ennen = paikka.alku - j.Alku;
                    a.Konteksti_jälkeen = std::max(0, j.Loppu - paikka.loppu);
                    break;
                }
            }
        }
        a.Sanalapun_siirto = i32(g.value(QStringLiteral("siirto")));
    }
    for (const auto& [k, p] : paikat)
        if (std::size_t(k) >= aukot.size() || aukot[std::size_t(k)].Vastaukset.alkiot.empty())
            throw BuildError("a gap of the text without its record: " + std::to_string(k));
    t.Aukot = Vb_taulukko<Aukkotietue>::alkaen(0, std::move(aukot));
    tarkista1252(QString::fromUtf8(QJsonDocument(o).toJson()), "gap exercise");
    return t;
}

QByteArray gapExerciseFileBytes(gapfill::Harjoitustietue tietue) {
    try {
        gapfill::Salaa_harjoitustietue(tietue);
        return gapfill::Kirjoita_harjoitustietue(tietue);
    } catch (const platform::RecordError& e) {
        throw BuildError(e.what());
    }
}

void addGapWriters(WriterTable& table) {
    // One gap-fill exercise, ".tht".
    table[QStringLiteral("gap-exercise")] = [](const Context& c) {
        QJsonParseError virhe{};
        const QJsonDocument doc = QJsonDocument::fromJson(readSource(c.source()), &virhe);
        if (!doc.isObject())
            throw BuildError(c.source().toStdString() + ": " + virhe.errorString().toStdString());
        try {
            writeTarget(c.target(), gapExerciseFileBytes(gapExerciseFromJson(doc.object())));
        } catch (const BuildError& e) {
            throw BuildError(c.source().toStdString() + ": " + e.what());
        }
    };
}

} // namespace builder
