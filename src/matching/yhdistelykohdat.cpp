/*
 * Builds the matching exercise's own items from the loaded exercise material and shares the score
 * out among them. Loading clears the old data, filters the items by mode and converts each one,
 * deriving its gapped sentence and its joined gap words from the template's markers (1), (2) and
 * so on. Item lists are counted from 1, with a blank entry 0 that also answers for item numbers
 * out of range. A separate check lists the faults of the material without changing it.
 */
#include "matching/yhdistelykohdat.h"

#include "exercise/pisteytys.h"
#include "platform/cp1252.h"

#include <limits>

namespace matching {

namespace {

QString merkki(int i) {
    return QStringLiteral("(%1)").arg(i);
}

// Practice mode leaves out test items, test mode the items not answerable.
bool pidetään(const exercise::HarjoitusKohta& k, std::int16_t tila) {
    // The two modes look at different flags, and a mode other than -1 and 0 keeps each item.
    if (tila == -1) return k.Ei_vastattava != 1;
    if (tila == 0) return k.Testikohta != 1;
    return true;
}

std::int16_t luku(const QString& t) {
    // Text that is no number in range becomes 0 here without notice; the material check is what
    // reports it.
    return Numeroteksti(t).value_or(0);
}

Yhdistelykohta kohdaksi(const exercise::HarjoitusKohta& k) {
    Yhdistelykohta y;
    y.Lause = k.Lauseteksti;
    y.Malli = k.Näyttömalli;
    y.Vihje = k.Lauseen_vihje;
    y.Suomennos = k.Suomennos;
    y.Lauseen_ääni = luku(k.Lauseen_äänenumero);
    for (const exercise::Sanaosa& s : k.Sanaosat)
        y.Sanaosat.push_back({s.Sanateksti, QString(), s.Perusmuoto, s.Vihje, luku(s.Äänenumero)});
    y.Aiheet = k.Aiheet;
    // The count, the gap words and the gapped sentence are derived from the word parts, so those
    // must be filled in first.
    y.Osien_määrä = static_cast<std::int16_t>(y.Sanaosat.size());
    y.Aukkosanat = Kokoa_aukkosanat(y.Malli, y.Sanaosat);
    y.Aukkolause = Muodosta_aukkolause(y.Malli, y.Osien_määrä);
    y.Ei_vastattava = k.Ei_vastattava;
    y.Harjoitus_testi = k.Testikohta;
    y.Kuvanumero = k.Kuvanumero;
    return y;
}

} // namespace

std::optional<std::int16_t> Numeroteksti(const QString& teksti) {
    // Blanks around the number are accepted, so " 12 " gives 12, while an empty text, "12a" and
    // "40000" give no value.
    const QString t = teksti.trimmed();
    bool ok = false;
    const int arvo = t.toInt(&ok, 10);
    if (!ok || arvo < std::numeric_limits<std::int16_t>::min() ||
        arvo > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(arvo);
}

const Yhdistelykohta& Yhdistelytiedot::kohta(int k) const {
    // The fallback needs entry 0 to exist, which is why clearing leaves one blank entry instead of
    // an empty list.
    if (k < 0 || k >= static_cast<int>(Yhdistelykohdat.size())) return Yhdistelykohdat.front();
    return Yhdistelykohdat[static_cast<size_t>(k)];
}

void Tyhjennä_yhdistelyt(Yhdistelytiedot& y) {
    y.Yhdistelyn_aiheet.assign(1, {});
    y.Yhdistelykohdat.assign(1, {});
    y.Yhdistelyn_aiheteksti.clear();
}

bool Hae_yhdistelytehtävä(Yhdistelytiedot& y, const exercise::Harjoitusaineisto& a,
                          exercise::Pisteytys& pisteet, std::int16_t tila) {
    // Clearing comes before the type test, so a refused exercise leaves no items of the previous
    // one behind.
    Tyhjennä_yhdistelyt(y);
    if (platform::lower1252(a.Tyyppi) != QLatin1String("yhdistely")) return false;
    y.Yhdistelyn_aiheet = a.Aiheet;
    if (y.Yhdistelyn_aiheet.empty()) y.Yhdistelyn_aiheet.resize(1);
    y.Yhdistelyn_aiheteksti = a.Aiheteksti;
    // Kept items are renumbered without holes: when item 2 is left out, item 3 of the material
    // becomes item 2 here.
    for (size_t i = 1; i < a.Kohdat.size(); ++i)
        if (pidetään(a.Kohdat[i], tila)) y.Yhdistelykohdat.push_back(kohdaksi(a.Kohdat[i]));
    // Entry 0 is not counted. The count sets the weight of each result below, so 8 items give 12.5
    // points each.
    y.Yhdistelykohtien_määrä = static_cast<std::int16_t>(y.Yhdistelykohdat.size() - 1);
    // With no item there is nothing to weigh; the window refuses such an exercise.
    if (y.Yhdistelykohtien_määrä > 0)
        for (exercise::KohtaTulos& t : pisteet.Kohtatulokset)
            t.Jäljellä_olevat_pisteet =
                static_cast<float>(100.0 / static_cast<double>(y.Yhdistelykohtien_määrä));
    return true;
}

QString Muodosta_aukkolause(const QString& malli, int osia) {
    QString s = malli;
    for (int i = 1; i <= osia; ++i) {
        const QString m = merkki(i);
        // With "Hän (1) (2) kotiin" the first pass gives "Hän _____ (2) kotiin". Then p is 11 and
        // s.at(7) is an underscore, so (2) is removed rather than made a second gap. The length
        // test keeps the index from going below zero and rules out an absent marker.
        const qsizetype p = s.indexOf(m) + 1; // from 1; 0 when absent
        // A marker one blank after a gap joins that gap.
        const bool liittyy = p > m.size() + 1 && s.at(p - 4) == u'_';
        s.replace(m, liittyy ? QString() : QStringLiteral("_____"));
        QString ennen;
        do {
            // One replace pass turns three blanks into two, so it is repeated until the text no
            // longer changes.
            ennen = s;
            s.replace(QStringLiteral("  "), QStringLiteral(" "));
        } while (s != ennen);
    }
    return s;
}

QString Kokoa_aukkosanat(const QString& malli, const std::vector<Yhdistelyn_sanaosa>& osat) {
    const int n = static_cast<int>(osat.size());
    if (n == 1) return osat[0].Sana;
    QString r;
    qsizetype p = 0;
    for (int i = 1; i <= n; ++i) {
        // p counts from 1, so p - 1 is the index of the previous marker and the search goes on
        // from there; after an absent marker it starts from the beginning.
        const qsizetype alku = p < 1 ? 0 : p - 1;
        p = malli.indexOf(merkki(i), alku) + 1;
        // A marker beyond position 4 adds its word after a blank; one nearer the start, or absent,
        // starts the text over with its word. For "(1) ei (2)" with the words a and b, p is 1 and
        // then 8, which gives "a b".
        if (p > 4)
            r += u' ' + osat[static_cast<size_t>(i - 1)].Sana;
        else
            r = osat[static_cast<size_t>(i - 1)].Sana;
    }
    return r;
}

// The caller's own text is shortened too, and by one mark at most: "Mitä?!" becomes "Mitä?".
QString Poista_loppumerkki(QString& teksti) {
    if (!teksti.isEmpty()) {
        const QChar c = teksti.back();
        if (c == u'?' || c == u'!' || c == u'.' || c == u',') teksti.chop(1);
    }
    return teksti;
}

// Goes through the whole material and gathers each problem it finds instead of stopping at the
// first; an empty list means that none was found.
QStringList Tarkista_yhdistelyaineisto(const exercise::Harjoitusaineisto& a) {
    QStringList ongelmat;
    if (platform::lower1252(a.Tyyppi) != QLatin1String("yhdistely"))
        ongelmat << QStringLiteral("the type is \"%1\", not \"yhdistely\"").arg(a.Tyyppi);
    int harjoituksessa = 0;
    for (size_t i = 1; i < a.Kohdat.size(); ++i) {
        const exercise::HarjoitusKohta& k = a.Kohdat[i];
        const QString kohta = QStringLiteral("item %1: ").arg(i);
        // The scoring counts the answerable items and the window plays the
        // practice items: the two must be the same items.
        if ((k.Testikohta == 1) != (k.Ei_vastattava == 1))
            ongelmat << kohta + QStringLiteral("the test flag and the not-answerable flag differ");
        // The same rule by which loading picks the items of practice mode, so a count of zero
        // means that mode would have nothing to show.
        if (k.Testikohta != 1) ++harjoituksessa;
        if (!Numeroteksti(k.Lauseen_äänenumero))
            ongelmat << kohta + QStringLiteral("sound number \"%1\" is no whole number")
                                    .arg(k.Lauseen_äänenumero);
        if (k.Sanaosat.empty()) ongelmat << kohta + QStringLiteral("no word part");
        for (size_t j = 0; j < k.Sanaosat.size(); ++j) {
            const QString& ääni = k.Sanaosat[j].Äänenumero;
            if (!Numeroteksti(ääni))
                ongelmat << kohta + QStringLiteral("word part %1: sound number \"%2\" is no "
                                                   "whole number")
                                        .arg(j + 1)
                                        .arg(ääni);
            // Word parts are stored from 0 but their markers count from 1, so part 0 needs (1) in
            // the template.
            if (!k.Näyttömalli.contains(merkki(static_cast<int>(j) + 1)))
                ongelmat << kohta + QStringLiteral("the template has no marker %1")
                                        .arg(merkki(static_cast<int>(j) + 1));
        }
    }
    if (harjoituksessa == 0) ongelmat << QStringLiteral("no item to play in practice mode");
    return ongelmat;
}

QString Yhdistely_ei_avaudu_viesti() {
    return QStringLiteral("Yhdistelyharjoitusta ei voi avata, koska sen tiedosto on virheellinen.");
}

} // namespace matching
