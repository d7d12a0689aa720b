#include "dictation/sanelu.h"

#include "platform/clock.h"
#include "platform/vb.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dictation {

std::vector<Sanelukohta> Sanelulista(1);
std::vector<Sanelurivi> Sanelukierros(1);
int Kierroksen_koko = 0;
std::int16_t Sanelutyyppi = 0;
std::vector<exercise::Aihepari> Sanelun_aiheet(1);
QString Sanelun_aiheteksti;
std::int16_t Sanelun_harjoitusnumero = 0;
std::int16_t Tehtävälaji = 0;
QString Levein_teksti;

namespace {

std::pair<int, int> mittaaFontilla(const QString& teksti, float koko) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(std::max(1.0f, koko));
    f.setBold(true);
    const QFontMetricsF m(f);
    return {static_cast<int>(std::lround(m.horizontalAdvance(teksti) * 15)),
            static_cast<int>(std::lround(m.height() * 15))};
}

Sanelumittari mittari = mittaaFontilla;

// The whole-number value of a sound number text.
std::int16_t luku(const QString& teksti) {
    return platform::CIntClamped(platform::Val(teksti));
}

bool lausesanelu(const exercise::Harjoitusaineisto& a) {
    return a.Alatyyppi.toLower() == QStringLiteral("lausesanelu");
}

} // namespace

void Aseta_sanelumittari(Sanelumittari m) {
    mittari = m ? std::move(m) : Sanelumittari(mittaaFontilla);
}

std::pair<int, int> Mittaa_sanelu(const QString& teksti, float koko) {
    return mittari(teksti, koko);
}

void Tyhjennä_sanelut() {
    Sanelun_aiheet.assign(1, {});
    Sanelulista.assign(1, {});
    Sanelun_aiheteksti.clear();
}

void Sekoita_sanelut() {
    auto& r = platform::rng();
    // Fisher-Yates over elements 1..n; element 0 stays.
    for (size_t k = Sanelulista.size(); k > 2; --k) {
        const auto j = static_cast<size_t>(r.between(1, static_cast<int>(k) - 1));
        std::swap(Sanelulista[k - 1], Sanelulista[j]);
    }
}

std::vector<int> Vastauksettomat_sanelukohdat(const exercise::Harjoitusaineisto& a) {
    std::vector<int> kohdat;
    const bool lauseet = lausesanelu(a);
    for (size_t k = 1; k < a.Kohdat.size(); ++k) {
        const exercise::HarjoitusKohta& h = a.Kohdat[k];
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

Sanelumuunnos Hae_sanelutehtävä(std::int16_t, std::int16_t tila) {
    Tyhjennä_sanelut();
    const exercise::Harjoitusaineisto& a = exercise::Ladattu_harjoitus;
    if (a.Tyyppi.toLower() != QStringLiteral("sanelu")) return Sanelumuunnos::Ei_sanelu;
    // A row without a right text could never be solved, and the round never end.
    if (!Vastauksettomat_sanelukohdat(a).empty()) return Sanelumuunnos::Ei_vastausta;
    Sanelun_aiheet = a.Aiheet;
    if (Sanelun_aiheet.empty()) Sanelun_aiheet.resize(1);
    Sanelun_aiheteksti = a.Aiheteksti;
    const bool lauseet = lausesanelu(a);
    for (size_t k = 1; k < a.Kohdat.size(); ++k) {
        const exercise::HarjoitusKohta& h = a.Kohdat[k];
        if (tila == -1 && h.Testikohta == 0) continue;
        if (tila == 0 && h.Testikohta == 1) continue;
        Sanelukohta s;
        if (lauseet) {
            s.Oikea_teksti = h.Lauseteksti;
            s.Äänenumero = luku(h.Lauseen_äänenumero);
            s.Vihje = h.Lauseen_vihje;
        } else if (!h.Sanaosat.empty()) {
            s.Oikea_teksti = h.Sanaosat[0].Sanateksti;
            s.Äänenumero = luku(h.Sanaosat[0].Äänenumero);
            s.Vihje = h.Sanaosat[0].Vihje;
        }
        s.Hakusana = h.Suomennos;
        s.Vaihtoehdot = h.Vaihtoehdot;
        s.Aiheet = h.Aiheet;
        s.Ei_vastattava = h.Ei_vastattava;
        s.Kuvanumero = h.Kuvanumero;
        s.Testikohta = h.Testikohta;
        Sanelulista.push_back(std::move(s));
    }
    Sekoita_sanelut();

    int raja = kSanojaKierroksella;
    if (lauseet) {
        Tehtävälaji = 16;
        Sanelutyyppi = 2;
        raja = kLauseitaKierroksella;
    } else {
        Tehtävälaji = 15;
        Sanelutyyppi = 1;
    }
    Kierroksen_koko = raja;

    Sanelukierros.assign(1, {});
    const std::int16_t haluttu = tila != 0 ? 1 : 0;
    const int n = static_cast<int>(Sanelulista.size()) - 1;
    int i = 1;
    while (static_cast<int>(Sanelukierros.size()) < raja) {
        while (i <= n && Sanelulista[static_cast<size_t>(i)].Testikohta != haluttu)
            ++i;
        if (i > n) break;
        const Sanelukohta& s = Sanelulista[static_cast<size_t>(i)];
        // An empty right text on row 0 gives way to the next item.
        if (!Sanelukierros[0].Oikea_teksti.isEmpty()) Sanelukierros.emplace_back();
        Sanelurivi& r = Sanelukierros.back();
        r.Kohdan_indeksi = i;
        r.Oikea_teksti = platform::Trim(s.Oikea_teksti);
        r.Hakusana = platform::Trim(s.Hakusana);
        r.Vihje = platform::Trim(s.Vihje);
        r.Kuvanumero = s.Kuvanumero;
        r.Äänenumero = s.Äänenumero;
        ++i;
    }
    // Nothing to dictate: no kept item, or none of the mode.
    if (Sanelukierros[0].Kohdan_indeksi == 0) {
        Sanelukierros.assign(1, {});
        Kierroksen_koko = 0;
        return Sanelumuunnos::Tyhjä;
    }

    int levein = 0;
    size_t leveimmän = 0;
    for (size_t r = 0; r < Sanelukierros.size(); ++r) {
        const int w = Mittaa_sanelu(platform::Trim(Sanelukierros[r].Oikea_teksti), 8.25f).first;
        if (w > levein) {
            levein = w;
            leveimmän = r;
        }
    }
    Levein_teksti = Sanelukierros[leveimmän].Oikea_teksti;
    Kierroksen_koko = static_cast<int>(Sanelukierros.size());
    return Sanelumuunnos::Muunnettu;
}

const Sanelukohta* Rivin_kohta(int rivi) {
    if (rivi < 0 || rivi >= static_cast<int>(Sanelukierros.size())) return nullptr;
    const int k = Sanelukierros[static_cast<size_t>(rivi)].Kohdan_indeksi;
    if (k < 1 || k >= static_cast<int>(Sanelulista.size())) return nullptr;
    return &Sanelulista[static_cast<size_t>(k)];
}

std::vector<QString> Kierroksen_aiheavaimet() {
    std::vector<QString> avaimet(1);
    const QString oletus = Sanelun_aiheet.empty() ? QString() : Sanelun_aiheet[0].Avain;
    for (int r = 0; r < static_cast<int>(Sanelukierros.size()); ++r) {
        const Sanelukohta* k = Rivin_kohta(r);
        const QString oma = k && !k->Aiheet.empty() ? k->Aiheet[0].Avain : QString();
        avaimet.push_back(oma.isEmpty() ? oletus : oma);
    }
    avaimet.emplace_back();
    return avaimet;
}

int Pisin_vastaus() {
    qsizetype pisin = 0;
    for (int r = 0; r < static_cast<int>(Sanelukierros.size()); ++r) {
        pisin = std::max(pisin, Sanelukierros[static_cast<size_t>(r)].Oikea_teksti.size());
        if (const Sanelukohta* k = Rivin_kohta(r))
            for (const auto& v : k->Vaihtoehdot)
                pisin = std::max(pisin, v.Vastaus.size());
    }
    return static_cast<int>(pisin);
}

const std::vector<exercise::Aihepari>* Sanelun_aihelista(int kohta) {
    if (kohta < 0) return &Sanelun_aiheet;
    if (kohta >= static_cast<int>(Sanelulista.size())) return nullptr;
    return &Sanelulista[static_cast<size_t>(kohta)].Aiheet;
}

void Nollaa_sanelu() {
    Sanelulista.assign(1, {});
    Sanelukierros.assign(1, {});
    Kierroksen_koko = 0;
    Sanelutyyppi = 0;
    Sanelun_aiheet.assign(1, {});
    Sanelun_aiheteksti.clear();
    Sanelun_harjoitusnumero = 0;
    Tehtävälaji = 0;
    Levein_teksti.clear();
    mittari = mittaaFontilla;
}

} // namespace dictation
