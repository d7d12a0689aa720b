/*
 * Turns a loaded exercise record into dictation items, shuffles them and fills one round of rows
 * from them, then answers questions about that round. Hae_sanelutehtävä drives the work: it
 * empties the old list, refuses records it can't use, copies the items of the mode, shuffles,
 * picks rows and measures the widest text. The state lives in the Sanelun_tiedot passed in. Rows
 * refer to items by index into Sanelulista, where element 0 is a blank filler, so the list must
 * keep its order once the round is filled.
 */
#include "dictation/sanelu.h"

#include "platform/clock.h"
#include "platform/vb.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dictation {

namespace {

// The whole-number value of a sound number text.
std::int16_t luku(const QString& teksti) {
    return platform::CIntClamped(platform::Val(teksti));
}

// Case doesn't matter, and a subtype other than this one is handled as word dictation.
bool lausesanelu(const exercise::Harjoitusaineisto& a) {
    return a.Alatyyppi.toLower() == QStringLiteral("lausesanelu");
}

} // namespace

std::pair<int, int> Fonttimitta(const QString& teksti, float koko) {
    // Qt takes only point sizes above 0, hence the floor of 1. The factor 15 is 1440 twips to the
    // inch over 96 pixels to the inch: a width of 40.5 pixels gives 607.5, rounded to 608 twips.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(std::max(1.0f, koko));
    f.setBold(true);
    const QFontMetricsF m(f);
    return {static_cast<int>(std::lround(m.horizontalAdvance(teksti) * 15)),
            static_cast<int>(std::lround(m.height() * 15))};
}

// Leaves Sanelukierros alone. Rows of an earlier round then hold indexes outside the one-element
// list, and Rivin_kohta answers nullptr for them.
void Tyhjennä_sanelut(Sanelun_tiedot& s) {
    s.Sanelun_aiheet.assign(1, {});
    s.Sanelulista.assign(1, {});
    s.Sanelun_aiheteksti.clear();
}

void Sekoita_sanelut(Sanelun_tiedot& s) {
    auto& r = platform::rng();
    // Fisher-Yates over elements 1..n; element 0 stays.
    for (size_t k = s.Sanelulista.size(); k > 2; --k) {
        // Place k - 1 is settled in this pass. The lower bound 1 keeps the filler in place. With
        // three items the size is 4, so places 3 and 2 are settled and place 1 takes what is left.
        const auto j = static_cast<size_t>(r.between(1, static_cast<int>(k) - 1));
        std::swap(s.Sanelulista[k - 1], s.Sanelulista[j]);
    }
}

std::vector<int> Vastauksettomat_sanelukohdat(const exercise::Harjoitusaineisto& a) {
    std::vector<int> kohdat;
    const bool lauseet = lausesanelu(a);
    for (size_t k = 1; k < a.Kohdat.size(); ++k) {
        const exercise::HarjoitusKohta& h = a.Kohdat[k];
        // These must be the same fields that Hae_sanelutehtävä copies into Oikea_teksti, or an
        // unsolvable row could get through. In word dictation only the first word part counts, and
        // an item without parts is reported as empty.
        const QString oikea = lauseet              ? h.Lauseteksti
                              : h.Sanaosat.empty() ? QString()
                                                   : h.Sanaosat[0].Sanateksti;
        if (platform::Trim(oikea).isEmpty()) kohdat.push_back(static_cast<int>(k));
    }
    return kohdat;
}

QString Vastauksettomien_ilmoitus(const std::vector<int>& kohdat) {
    QStringList numerot;
    for (int k : kohdat)
        numerot << QString::number(k);
    return QStringLiteral("Sanelukohdalla ei ole oikeaa vastausta (kohta %1). "
                          "Harjoitusta ei voi tehdä.")
        .arg(numerot.join(QStringLiteral(", ")));
}

Sanelumuunnos Hae_sanelutehtävä(Sanelun_tiedot& s, const exercise::Harjoitusaineisto& a,
                                std::int16_t tila, const Sanelumittari& mittari) {
    // Done before the checks, so a refused exercise leaves no items of the previous one behind.
    Tyhjennä_sanelut(s);
    if (a.Tyyppi.toLower() != QStringLiteral("sanelu")) return Sanelumuunnos::Ei_sanelu;
    // A row without a right text could never be solved, and the round never end.
    if (!Vastauksettomat_sanelukohdat(a).empty()) return Sanelumuunnos::Ei_vastausta;
    s.Sanelun_aiheet = a.Aiheet;
    if (s.Sanelun_aiheet.empty()) s.Sanelun_aiheet.resize(1);
    s.Sanelun_aiheteksti = a.Aiheteksti;
    const bool lauseet = lausesanelu(a);
    for (size_t k = 1; k < a.Kohdat.size(); ++k) {
        const exercise::HarjoitusKohta& h = a.Kohdat[k];
        // Testikohta is compared with one value for each mode, so an item holding neither 0 nor 1
        // stays in the list; the row loop below passes it over.
        if (tila == -1 && h.Testikohta == 0) continue;
        if (tila == 0 && h.Testikohta == 1) continue;
        Sanelukohta uusi;
        if (lauseet) {
            uusi.Oikea_teksti = h.Lauseteksti;
            uusi.Äänenumero = luku(h.Lauseen_äänenumero);
            uusi.Vihje = h.Lauseen_vihje;
        } else if (!h.Sanaosat.empty()) {
            uusi.Oikea_teksti = h.Sanaosat[0].Sanateksti;
            uusi.Äänenumero = luku(h.Sanaosat[0].Äänenumero);
            uusi.Vihje = h.Sanaosat[0].Vihje;
        }
        uusi.Hakusana = h.Suomennos;
        uusi.Vaihtoehdot = h.Vaihtoehdot;
        uusi.Aiheet = h.Aiheet;
        uusi.Ei_vastattava = h.Ei_vastattava;
        uusi.Kuvanumero = h.Kuvanumero;
        uusi.Testikohta = h.Testikohta;
        s.Sanelulista.push_back(std::move(uusi));
    }
    // Shuffling comes before the rows are picked, so a list longer than the limit gives a random
    // selection: of 25 words, 18 make the round. Kohdan_indeksi is taken from the shuffled order.
    Sekoita_sanelut(s);

    int raja = kSanojaKierroksella;
    if (lauseet) {
        s.Tehtävälaji = 16;
        s.Sanelutyyppi = 2;
        raja = kLauseitaKierroksella;
    } else {
        s.Tehtävälaji = 15;
        s.Sanelutyyppi = 1;
    }
    s.Kierroksen_koko = raja;

    // The round starts with one blank row, which the first item fills in place; later items append
    // theirs. The size is therefore the number of rows filled, except before the first item.
    s.Sanelukierros.assign(1, {});
    const std::int16_t haluttu = tila != 0 ? 1 : 0;
    const int n = static_cast<int>(s.Sanelulista.size()) - 1;
    int i = 1;
    while (static_cast<int>(s.Sanelukierros.size()) < raja) {
        while (i <= n && s.Sanelulista[static_cast<size_t>(i)].Testikohta != haluttu)
            ++i;
        if (i > n) break;
        const Sanelukohta& kohta = s.Sanelulista[static_cast<size_t>(i)];
        // An empty right text on row 0 gives way to the next item.
        if (!s.Sanelukierros[0].Oikea_teksti.isEmpty()) s.Sanelukierros.emplace_back();
        Sanelurivi& r = s.Sanelukierros.back();
        r.Kohdan_indeksi = i;
        r.Oikea_teksti = platform::Trim(kohta.Oikea_teksti);
        r.Hakusana = platform::Trim(kohta.Hakusana);
        r.Vihje = platform::Trim(kohta.Vihje);
        r.Kuvanumero = kohta.Kuvanumero;
        r.Äänenumero = kohta.Äänenumero;
        ++i;
    }
    // Nothing to dictate: no kept item, or none of the mode.
    if (s.Sanelukierros[0].Kohdan_indeksi == 0) {
        // One blank row stays in the vector although Kierroksen_koko is 0, so the vector's size
        // alone doesn't tell that there is nothing to dictate.
        s.Sanelukierros.assign(1, {});
        s.Kierroksen_koko = 0;
        return Sanelumuunnos::Tyhjä;
    }

    int levein = 0;
    size_t leveimmän = 0;
    for (size_t r = 0; r < s.Sanelukierros.size(); ++r) {
        // Only a strictly greater width replaces the widest so far, so the first of equals wins,
        // and row 0 stands if every width is 0.
        const int w = mittari(platform::Trim(s.Sanelukierros[r].Oikea_teksti), 8.25f).first;
        if (w > levein) {
            levein = w;
            leveimmän = r;
        }
    }
    s.Levein_teksti = s.Sanelukierros[leveimmän].Oikea_teksti;
    // The limit set earlier gives way to the real number of rows, which is smaller when the items
    // run out.
    s.Kierroksen_koko = static_cast<int>(s.Sanelukierros.size());
    return Sanelumuunnos::Muunnettu;
}

const Sanelukohta* Rivin_kohta(const Sanelun_tiedot& s, int rivi) {
    if (rivi < 0 || rivi >= static_cast<int>(s.Sanelukierros.size())) return nullptr;
    const int k = s.Sanelukierros[static_cast<size_t>(rivi)].Kohdan_indeksi;
    // Index 0 is the filler, so a blank row has no item. The pointer returned lasts only until
    // Sanelulista is rebuilt.
    if (k < 1 || k >= static_cast<int>(s.Sanelulista.size())) return nullptr;
    return &s.Sanelulista[static_cast<size_t>(k)];
}

std::vector<QString> Kierroksen_aiheavaimet(const Sanelun_tiedot& s) {
    std::vector<QString> avaimet(1);
    const QString oletus = s.Sanelun_aiheet.empty() ? QString() : s.Sanelun_aiheet[0].Avain;
    for (int r = 0; r < static_cast<int>(s.Sanelukierros.size()); ++r) {
        const Sanelukohta* k = Rivin_kohta(s, r);
        const QString oma = k && !k->Aiheet.empty() ? k->Aiheet[0].Avain : QString();
        // Row r lands at element r + 1, the number Rivin_tulos gives it. Three rows make five
        // elements, with row 0's key at 1 and the closing blank at 4.
        avaimet.push_back(oma.isEmpty() ? oletus : oma);
    }
    avaimet.emplace_back();
    return avaimet;
}

int Pisin_vastaus(const Sanelun_tiedot& s) {
    qsizetype pisin = 0;
    for (int r = 0; r < static_cast<int>(s.Sanelukierros.size()); ++r) {
        // Lengths of alternatives are taken untrimmed, so blanks round them count too.
        pisin = std::max(pisin, s.Sanelukierros[static_cast<size_t>(r)].Oikea_teksti.size());
        if (const Sanelukohta* k = Rivin_kohta(s, r))
            for (const auto& v : k->Vaihtoehdot)
                pisin = std::max(pisin, v.Vastaus.size());
    }
    return static_cast<int>(pisin);
}

const std::vector<exercise::Aihepari>* Sanelun_aihelista(const Sanelun_tiedot& s, int kohta) {
    // Item 0 is within range and gives the filler's own topic list, not nullptr.
    if (kohta < 0) return &s.Sanelun_aiheet;
    if (kohta >= static_cast<int>(s.Sanelulista.size())) return nullptr;
    return &s.Sanelulista[static_cast<size_t>(kohta)].Aiheet;
}

} // namespace dictation
