/*
 * Turns a stored layout text into placed words checked against the exercise's word list, and uses
 * it as the fallback when the generator fails. Lue_tallennettu_asettelu works in two passes: it
 * first parses each line into a placed word, then, with the leftmost column known, checks bounds
 * and crossings on the display grid. The first error ends the reading. Valmistele_asettelu calls
 * it when a crossword is prepared and Tarkista_ristikkoaineisto when an exercise record is
 * checked, so both apply the same rules.
 */
#include "crossword/tallennettu_asettelu.h"

#include "crossword/ruudukko.h"
#include "platform/cp1252.h"
#include "platform/vb.h"

#include <QRegularExpression>

#include <limits>
#include <map>

namespace crossword {

namespace {

// Outer blanks are trimmed first, so a carriage return after the last field does no harm. The
// pattern refuses an empty field and 1.5; the range check refuses 32768, which would not fit the
// 16-bit fields of a placed word.
std::optional<std::int16_t> kokonaisluku(const QString& kenttä) {
    static const QRegularExpression muoto(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = kenttä.trimmed();
    if (!muoto.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}

// Words read before the error are dropped: a refusal carries the unused element 0 alone.
Tallennettu_tulos hylätty(int rivi, Asetteluvirhe laji) {
    return {Sijoitetut_sanat(1), Asettelun_virhe{rivi, laji}};
}

} // namespace

Tallennettu_tulos Lue_tallennettu_asettelu(const QString& teksti,
                                           const std::vector<Ristikkosana>& sanat) {
    QStringList rivit = teksti.split(u'\n');
    // The split gives at least one part, even for an empty text, so there is one to remove. An
    // unfinished last line is dropped here too, without an error.
    rivit.removeLast(); // the text after the last line feed is not a line
    Sijoitetut_sanat tulos(1);
    const int n = static_cast<int>(sanat.size()) - 1;
    for (qsizetype r = 0; r < rivit.size(); ++r) {
        const int nro = static_cast<int>(r) + 1;
        const QStringList kentät = rivit[r].split(u';');
        if (kentät.size() < 8) return hylätty(nro, Asetteluvirhe::Liian_vähän_kenttiä);
        const auto sarake = kokonaisluku(kentät[3]);
        const auto rivi = kokonaisluku(kentät[4]);
        const auto koodi = kokonaisluku(kentät[5]);
        const auto numero = kokonaisluku(kentät[7]);
        if (!sarake || !rivi || !koodi || !numero) return hylätty(nro, Asetteluvirhe::Ei_luku);
        // Stored numbers count from 0 and the list from 1: 0 names sanat[1], while -1 gives 0 and
        // is refused. An empty list makes n -1, so no number passes.
        const int k = *numero + 1;
        if (k < 1 || k > n) return hylätty(nro, Asetteluvirhe::Ei_sanaa);
        const Ristikkosana& sana = sanat[static_cast<size_t>(k)];
        // After a change in the word list the number alone could still point at some word;
        // comparing the text catches that. Case and outer blanks do not count.
        if (platform::lower1252(platform::Trim(kentät[1])) !=
            platform::lower1252(platform::Trim(sana.Sana)))
            return hylätty(nro, Asetteluvirhe::Sana_ei_täsmää);
        const auto suunta = Suunta_asettelukoodista(*koodi);
        if (!suunta) return hylätty(nro, Asetteluvirhe::Tuntematon_suunta);
        // The letters are those the generator would lay out: no note, no outer blanks.
        const QString kirjaimet = platform::upper1252(Ristikon_sana(sana.Sana));
        if (kirjaimet.isEmpty() || kirjaimet.size() > 25)
            return hylätty(nro, Asetteluvirhe::Kelvoton_sana);
        // Only the lower bounds can be checked here; the right edge depends on the leftmost column
        // of all the words.
        if (*sarake < 1 || *rivi < 1) return hylätty(nro, Asetteluvirhe::Ruudukon_ulkopuolella);
        Sijoitettu_sana s;
        s.Sananumero = static_cast<std::int16_t>(k);
        s.Sarake = *sarake;
        s.Rivi = *rivi;
        s.Pituus = static_cast<std::int16_t>(kirjaimet.size());
        s.Suunta = *suunta;
        s.Kirjaimet = kirjaimet;
        s.Sana = sana.Sana;
        s.Vihje = platform::Trim(sana.Vihje);
        s.Kuvanumero = sana.Kuvanumero;
        s.Äänenumero = sana.Äänenumero;
        tulos.push_back(s);
    }
    const int määrä = static_cast<int>(tulos.size()) - 1;
    if (määrä == 0) return hylätty(0, Asetteluvirhe::Ei_rivejä);
    if (määrä > Vihjerivejä - 1) return hylätty(0, Asetteluvirhe::Liikaa_sanoja);

    // The clue list moves the columns to start at 1; the rows stay.
    int pienin = std::numeric_limits<int>::max();
    for (size_t i = 1; i < tulos.size(); ++i)
        pienin = std::min<int>(pienin, tulos[i].Sarake);
    std::map<std::pair<int, int>, QChar> solut;
    for (size_t i = 1; i < tulos.size(); ++i) {
        const Sijoitettu_sana& s = tulos[i];
        // Each line gave exactly one word, so the element's index is also its line number.
        const int nro = static_cast<int>(i);
        const bool vaaka = s.Suunta == Sanan_suunta::Vaaka;
        const int L = static_cast<int>(s.Kirjaimet.size());
        // With the leftmost word at column 3, a word at column 5 starts at index 2. Neither index
        // can be negative, as pienin is the smallest column and rows below 1 were refused.
        const int sarake = s.Sarake - pienin; // grid index of the first letter
        const int rivi = s.Rivi - 1;
        // Seven letters across from index 20 end at 26, the last column; from 21 they end at 27
        // and are refused.
        const int viim_sarake = sarake + (vaaka ? L - 1 : 0);
        const int viim_rivi = rivi + (vaaka ? 0 : L - 1);
        if (viim_sarake >= Ruudukon_sarakkeet || viim_rivi >= Ruudukon_rivit)
            return hylätty(nro, Asetteluvirhe::Ruudukon_ulkopuolella);
        for (int j = 0; j < L; ++j) {
            const std::pair<int, int> paikka{vaaka ? sarake + j : sarake, vaaka ? rivi : rivi + j};
            // emplace keeps the letter already there, so a crossing passes only when both words
            // agree on it.
            const auto [it, uusi] = solut.emplace(paikka, s.Kirjaimet[j]);
            if (!uusi && it->second != s.Kirjaimet[j])
                return hylätty(nro, Asetteluvirhe::Ristiriitainen_risteys);
        }
    }
    return {std::move(tulos), std::nullopt};
}

QString Asettelun_virheteksti(const Asettelun_virhe& v) {
    QString syy;
    switch (v.laji) {
    case Asetteluvirhe::Ei_rivejä:
        syy = QStringLiteral("no complete line");
        break;
    case Asetteluvirhe::Liian_vähän_kenttiä:
        syy = QStringLiteral("fewer than eight fields");
        break;
    case Asetteluvirhe::Ei_luku:
        syy = QStringLiteral("a number field is not a whole number");
        break;
    case Asetteluvirhe::Ei_sanaa:
        syy = QStringLiteral("the word number names no word");
        break;
    case Asetteluvirhe::Sana_ei_täsmää:
        syy = QStringLiteral("the word differs from the numbered word");
        break;
    case Asetteluvirhe::Tuntematon_suunta:
        syy = QStringLiteral("direction is neither 1 nor 2");
        break;
    case Asetteluvirhe::Kelvoton_sana:
        syy = QStringLiteral("the word has no letters or over 25");
        break;
    case Asetteluvirhe::Ruudukon_ulkopuolella:
        syy = QStringLiteral("a letter lies outside the 27 x 25 grid");
        break;
    case Asetteluvirhe::Ristiriitainen_risteys:
        syy = QStringLiteral("two words put different letters into one cell");
        break;
    case Asetteluvirhe::Liikaa_sanoja:
        syy = QStringLiteral("more than 100 words");
        break;
    }
    return v.rivi > 0 ? QStringLiteral("stored layout, line %1: %2").arg(v.rivi).arg(syy)
                      : QStringLiteral("stored layout: %1").arg(syy);
}

// Each round tries the generator first. After the first failure the stored layout is read, and
// returned if valid; if not, the remaining rounds rest on the generator alone. With 10 rounds that
// is up to ten generator runs and one reading. Zero rounds give nothing, without a look at the
// stored layout.
std::optional<Valmis_asettelu> Valmistele_asettelu(const std::vector<Ristikkosana>& sanat,
                                                   const QString& tallennettu,
                                                   platform::Random& satunnainen, int kierroksia) {
    Ristikkogeneraattori generaattori(sanat, satunnainen);
    bool tallennettu_luettu = false;
    for (int kierros = 0; kierros < kierroksia; ++kierros) {
        if (generaattori.Luo_ristikko()) return Valmis_asettelu{generaattori.Sijoitetut(), false};
        // The stored layout never changes, so it is read once.
        if (!tallennettu_luettu) {
            tallennettu_luettu = true;
            Tallennettu_tulos t = Lue_tallennettu_asettelu(tallennettu, sanat);
            if (!t.virhe) return Valmis_asettelu{std::move(t.sanat), true};
        }
    }
    return std::nullopt;
}

QString Ristikko_ei_valmistu_viesti() {
    return QStringLiteral("Ristikkoa ei saatu muodostettua tämän harjoituksen sanoista.");
}

// Collects the problems instead of stopping at the first, though a faulty stored layout adds only
// the first error its reader meets.
QStringList Tarkista_ristikkoaineisto(const exercise::Harjoitusaineisto& aineisto) {
    QStringList ongelmat;
    for (size_t i = 1; i < aineisto.Kohdat.size(); ++i)
        if (aineisto.Kohdat[i].Sanaosat.empty())
            ongelmat << QStringLiteral("item %1 has no word part").arg(i);
    const std::vector<Ristikkosana> sanat = Ristikkosanat_aineistosta(aineisto, 0);
    bool sijoitettava = false;
    for (size_t i = 1; i < sanat.size(); ++i) {
        const qsizetype L = Ristikon_sana(sanat[i].Sana).size();
        if (L >= 2 && L <= Generaattorin_rajat::Pisin_sana) sijoitettava = true;
    }
    if (!sijoitettava) ongelmat << QStringLiteral("no word of 2 to 24 letters to lay out");
    if (!aineisto.Asetteluteksti.isEmpty()) {
        const Tallennettu_tulos t = Lue_tallennettu_asettelu(aineisto.Asetteluteksti, sanat);
        if (t.virhe) ongelmat << Asettelun_virheteksti(*t.virhe);
    }
    return ongelmat;
}

} // namespace crossword
