/*
 * Traces words of a German text back to the headwords of a vocabulary. The constructor turns the
 * vocabulary into two maps, one of whole forms and one of stems that regular endings may follow,
 * each pointing to sets of headwords. A lookup joins the exact matches with the matches left after
 * cutting an ending, so one word can yield several headwords or none. Text is first split into
 * words that remember whether they open a sentence, because German capitals carry meaning and only
 * there may the capital be ignored. A further lookup disregards the first letter's case
 * everywhere.
 */
#include "builder/word_forms.h"

#include "platform/cp1252.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace builder {
namespace {

// Words of an inflection text that name a word class or a grammar term, not a form.
const QStringList kKielioppitermit = {
    QStringLiteral("adverbi"),      QStringLiteral("konjunktio"),  QStringLiteral("sivulause"),
    QStringLiteral("pronomini"),    QStringLiteral("lukusana"),    QStringLiteral("kysymyssana"),
    QStringLiteral("etuliite"),     QStringLiteral("artikkeli"),   QStringLiteral("prepositio"),
    QStringLiteral("monikko"),      QStringLiteral("imperfekti"),  QStringLiteral("preesens"),
    QStringLiteral("perfektin"),    QStringLiteral("partisiippi"), QStringLiteral("komparatiivi"),
    QStringLiteral("superlatiivi"), QStringLiteral("maskuliini"),  QStringLiteral("feminiini"),
    QStringLiteral("neutri"),       QStringLiteral("yksikkö"),     QStringLiteral("possessiivi"),
    QStringLiteral("akk"),          QStringLiteral("dat"),         QStringLiteral("gen"),
    QStringLiteral("nom")};

// The regular endings of German words: a verb's person and past endings on
// its stem, a noun's and adjective's case and number endings, superlatives.
const QStringList kPäätteet = {
    QStringLiteral("e"),   QStringLiteral("en"),  QStringLiteral("em"),   QStringLiteral("er"),
    QStringLiteral("es"),  QStringLiteral("n"),   QStringLiteral("s"),    QStringLiteral("ns"),
    QStringLiteral("nen"), QStringLiteral("st"),  QStringLiteral("t"),    QStringLiteral("et"),
    QStringLiteral("est"), QStringLiteral("te"),  QStringLiteral("test"), QStringLiteral("ten"),
    QStringLiteral("tet"), QStringLiteral("end"), QStringLiteral("ste"),  QStringLiteral("sten"),
    QStringLiteral("ern")};

// A word is a run of letters, joined inside by apostrophes or hyphens: "geht's" is one word, while
// "Haupt-" yields "Haupt". Tekstin_sanat repeats this pattern in its own expression; the two must
// stay alike, or text words would be cut differently from vocabulary words.
const QRegularExpression& sanaLauseke() {
    static const QRegularExpression s(QStringLiteral("\\p{L}+(?:['’\\-]\\p{L}+)*"));
    return s;
}

QStringList sanat(const QString& teksti) {
    QStringList tulos;
    for (auto it = sanaLauseke().globalMatch(teksti); it.hasNext();)
        tulos << it.next().captured(0);
    return tulos;
}

QString ensimmäinenPieneksi(const QString& s) {
    return s.isEmpty() ? s : platform::lower1252(s.left(1)) + s.mid(1);
}

QString ensimmäinenIsoksi(const QString& s) {
    return s.isEmpty() ? s : QString(platform::upper1252(s.front())) + s.mid(1);
}

} // namespace

// The flag starts true and is raised again by each mark in the pattern; the next word takes it and
// clears it. "Er kommt. Sie geht" flags "Er" and "Sie". Commas and digits do not match at all, so
// in "3 Äpfel" the word still counts as the opening one.
std::vector<Tekstin_sana> Tekstin_sanat(const QString& teksti) {
    static const QRegularExpression osa(QStringLiteral("\\p{L}+(?:['’\\-]\\p{L}+)*|[.!?:„«]"));
    std::vector<Tekstin_sana> tulos;
    bool alussa = true;
    for (auto it = osa.globalMatch(teksti); it.hasNext();) {
        const QString t = it.next().captured(0);
        // The first character tells which half of the pattern matched, since a word always begins
        // with a letter.
        if (!t.front().isLetter()) {
            alussa = true;
            continue;
        }
        tulos.push_back({t, alussa});
        alussa = false;
    }
    return tulos;
}

// Records the form as it stands and also as a stem, so that endings can follow the whole word.
// Sets hold the headwords, so adding the same pair twice changes nothing.
void Sanamuodot::lisää(const QString& muoto, const QString& perusmuoto, bool taivutuksesta) {
    if (muoto.isEmpty()) return;
    muodot_[muoto].insert(perusmuoto);
    vartalot_[muoto].insert(perusmuoto);
    // The stem an ending goes on: an infinitive without "-en" or "-n", a
    // word without its final "-e", a listed person form without its "-t"
    // (er fährt, du fährst).
    const auto vartalo = [&](const QString& pääte) {
        // At least two letters must remain: "den" gives no stem, as cutting "en" would leave "d",
        // which would match far too much.
        if (muoto.size() - pääte.size() >= 2 && muoto.endsWith(pääte))
            vartalot_[muoto.chopped(pääte.size())].insert(perusmuoto);
    };
    vartalo(QStringLiteral("en"));
    // For verbs such as "sammeln" and "wandern", whose stems are "sammel" and "wander". Other
    // words in "-n" are left whole.
    if (muoto.endsWith(QStringLiteral("ln")) || muoto.endsWith(QStringLiteral("rn")))
        vartalo(QStringLiteral("n"));
    vartalo(QStringLiteral("e"));
    // Limited to forms from inflection data, because a headword's own "t" usually belongs to it:
    // "Brot" would otherwise leave "Bro".
    if (taivutuksesta) vartalo(QStringLiteral("t"));
}

Sanamuodot::Sanamuodot(const QJsonArray& sanasto) {
    for (const QJsonValue arvo : sanasto) {
        const QJsonObject o = arvo.toObject();
        const QString vieras = o.value(QStringLiteral("vieras")).toString().trimmed();
        const QString perus = o.value(QStringLiteral("perusmuoto")).toString().trimmed();
        // An entry without a "perusmuoto" is its own headword.
        const QString perusmuoto = perus.isEmpty() ? vieras : perus;
        for (const QString& s : sanat(vieras))
            lisää(s, perusmuoto, false);
        // A form of its own names its headword; its inflection text is a term.
        if (!perus.isEmpty()) continue;
        const QString taivutus = o.value(QStringLiteral("taivutus")).toString();
        static const QRegularExpression suku(QStringLiteral("^(der|die|das)\\s*(,|$)"));
        // The capital is required along with the gender, so an entry in lower case falls through
        // to the plain word list below.
        if (suku.match(taivutus).hasMatch() && !vieras.isEmpty() && vieras.front().isUpper()) {
            // A noun: the gender, then its genitive and plural as endings
            // ("-s", "-(e)s", "-en") or whole ("Äpfel").
            const QStringList osat = taivutus.split(u',');
            // Starts at 1 because part 0 is the gender.
            for (qsizetype i = 1; i < osat.size(); ++i) {
                const QString osa = osat[i].trimmed();
                if (osa.startsWith(u'-')) {
                    QString pääte = osa.mid(1);
                    if (pääte.startsWith(QStringLiteral("(e)"))) {
                        // An optional "e" yields both forms: "Tag" with "-(e)s" gives "Tages" here
                        // and "Tags" below. An ending that is only "-" adds the unchanged word
                        // again, which has no effect.
                        pääte = pääte.mid(3);
                        lisää(vieras + u'e' + pääte, perusmuoto, true);
                    }
                    lisää(vieras + pääte, perusmuoto, true);
                } else {
                    for (const QString& s : sanat(osa))
                        lisää(s, perusmuoto, true);
                }
            }
            continue;
        }
        // Everything that is not a grammar term counts as a form. The terms are listed in lower
        // case, hence the conversion before the comparison.
        for (const QString& s : sanat(taivutus))
            if (!kKielioppitermit.contains(platform::lower1252(s))) lisää(s, perusmuoto, true);
    }
}

// Tries every ending, not just the longest, and joins the results: "sagst" is cut to "sag" by
// "st", which finds "sagen", and to "sags" by "t", which finds nothing there. The comparison is
// case sensitive.
std::set<QString> Sanamuodot::perusmuodot(const QString& sana) const {
    std::set<QString> tulos;
    if (const auto it = muodot_.find(sana); it != muodot_.end())
        tulos.insert(it->second.begin(), it->second.end());
    for (const QString& pääte : kPäätteet) {
        // The word must be longer than the ending, so something is left to look up.
        if (sana.size() <= pääte.size() || !sana.endsWith(pääte)) continue;
        if (const auto it = vartalot_.find(sana.chopped(pääte.size())); it != vartalot_.end())
            tulos.insert(it->second.begin(), it->second.end());
    }
    return tulos;
}

// At a sentence start the capital may come from the position alone, so both readings are kept: an
// opening "Essen" finds the noun and the verb "essen". Elsewhere the word is looked up only as
// written.
std::set<QString> Sanamuodot::perusmuodot(const Tekstin_sana& sana) const {
    std::set<QString> tulos = perusmuodot(sana.sana);
    if (sana.lauseenAlussa) {
        const std::set<QString> pienellä = perusmuodot(ensimmäinenPieneksi(sana.sana));
        tulos.insert(pienellä.begin(), pienellä.end());
    }
    return tulos;
}

// Tries the word as written, then with its first letter lowered and raised, whatever its position.
// The remaining letters are untouched, so "ESSEN" is tried as "eSSEN", not as "essen".
std::set<QString> Sanamuodot::perusmuodotKirjainkoosta(const QString& sana) const {
    std::set<QString> tulos = perusmuodot(sana);
    for (const QString& muoto : {ensimmäinenPieneksi(sana), ensimmäinenIsoksi(sana)}) {
        const std::set<QString> toinen = perusmuodot(muoto);
        tulos.insert(toinen.begin(), toinen.end());
    }
    return tulos;
}

} // namespace builder
