#include "menu/palkkisyote.h"

#include "exercise/infotekstit.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "startup/kayttajaasetukset.h"

#include <array>

namespace menu {

std::int32_t Painettu_palkki = 0;
std::int16_t Painettu_kohta = 0;
Hiiren_sijainnit_t Hiiren_sijainnit;
Käynnissä_t Käynnissä;

namespace {

constexpr std::int16_t kNumerokenttä = 1001;
// The info strip's buttons lie below this line.
constexpr double kInfonappien_yläraja = 13;

// The last element whose extent holds X strictly; disabled ones take part
// only when `kaikki` is set (the caller then tests the winner's state).
template <size_t N> int osuma(const std::array<Palkkipainike, N>& taulu, double X, bool kaikki) {
    int löytyi = 0;
    for (size_t n = 1; n < N; ++n) {
        if (!kaikki && taulu[n].Tila == -1) continue;
        if (taulu[n].Alku < X && X < taulu[n].Loppu) löytyi = static_cast<int>(n);
    }
    return löytyi;
}

bool pääpalkissa(double Y) {
    return Palkin_mitat.Pääpalkin_yläreuna < Y && Y < Palkin_mitat.Palkin_korkeus;
}
bool infopalkissa(double Y) {
    return kInfonappien_yläraja < Y && Y < Palkin_mitat.Pääpalkin_yläreuna;
}
bool otsikkopalkissa(double Y) {
    return 0 < Y && Y < Palkin_mitat.Otsikkopalkin_korkeus;
}

bool painikevihjeet() {
    return startup::Käyttäjäasetukset.Painikevihjeet == 1;
}

// Sets a command's re-entry flag while it runs and clears it however the
// command ends.
class Vartija {
  public:
    explicit Vartija(std::int16_t& lippu) : lippu_(lippu) { lippu_ = -1; }
    ~Vartija() { lippu_ = 0; }
    Vartija(const Vartija&) = delete;
    Vartija& operator=(const Vartija&) = delete;

  private:
    std::int16_t& lippu_;
};

template <typename F> void vartioiden(std::int16_t& lippu, F&& komento) {
    if (lippu != 0) return;
    Vartija v(lippu);
    komento();
}

void painettu_näkyviin(Palkkipainike& b, int n) {
    if (n == Harjoitustila) {
        if (b.Tila == 2)
            b.Tila = 5;
        else if (b.Tila == 4)
            b.Tila = 3;
    } else {
        b.Tila = 1;
    }
}

} // namespace

void Palkki_MouseDown(const QString& kontrolli, Palkkilomake& lomake, int, int, double X,
                      double Y) {
    if (kontrolli == picPalkki_nimi) {
        if (pääpalkissa(Y)) {
            const int n = osuma(Palkkipainikkeet, X, false);
            if (n != 0) {
                Palkkipainikkeet[static_cast<size_t>(n)].Tila = 1;
                Painettu_kohta = static_cast<std::int16_t>(n);
                Painettu_palkki = 1;
                Piirrä_palkki(lomake);
            }
        } else if (infopalkissa(Y)) {
            const int n = osuma(Infopainikkeet, X, false);
            if (n != 0) {
                Painettu_kohta = static_cast<std::int16_t>(n);
                Painettu_palkki = 2;
                painettu_näkyviin(Infopainikkeet[static_cast<size_t>(n)], n);
                Piirrä_palkki(lomake);
            }
            const Palkkipainike& numero = Infoobjektit[Numerokenttä];
            if (numero.Alku < X && X < numero.Loppu && numero.Tila != -1) {
                Painettu_kohta = kNumerokenttä;
                Painettu_palkki = 2;
            }
        }
    } else if (kontrolli == picCaptionBar_nimi && otsikkopalkissa(Y)) {
        const int n = osuma(Otsikkopainikkeet, X, true);
        if (n != 0 && Otsikkopainikkeet[static_cast<size_t>(n)].Tila != -1) {
            Otsikkopainikkeet[static_cast<size_t>(n)].Tila = 1;
            Painettu_palkki = 3;
            Painettu_kohta = static_cast<std::int16_t>(n);
            Piirrä_otsikkopalkki(lomake);
        }
    }
}

void Palkki_MouseUp(const QString& kontrolli, Palkkilomake& lomake, int, int, double X, double Y) {
    for (auto& b : Palkkipainikkeet)
        if (b.Tila == 1) b.Tila = 0;
    for (auto& b : Infopainikkeet)
        if (b.Tila == 1) b.Tila = 0;
    for (auto& b : Otsikkopainikkeet)
        if (b.Tila == 1) b.Tila = 0;

    // The command may unload the window, or destroy it outright.
    const std::weak_ptr<const int> elossa = lomake.Elossa();
    if (kontrolli == picPalkki_nimi && pääpalkissa(Y) && Painettu_palkki == 1) {
        const int n = osuma(Palkkipainikkeet, X, false);
        if (n != 0 && n == Painettu_kohta) {
            Palkkipainikkeet[static_cast<size_t>(n)].Tila = 0;
            Suorita_palkkikomento(QStringLiteral("palkki"), n, lomake);
        }
    } else if (kontrolli == picPalkki_nimi && infopalkissa(Y) && Painettu_palkki == 2) {
        const int n = osuma(Infopainikkeet, X, false);
        if (n != 0 && n == Painettu_kohta) {
            Palkkipainike& b = Infopainikkeet[static_cast<size_t>(n)];
            if (n == Harjoitustila) {
                if (b.Tila == 3) {
                    b.Tila = 2;
                    Suorita_palkkikomento(QStringLiteral("infobar"), 1002, lomake);
                } else if (b.Tila == 5) {
                    b.Tila = 4;
                    Suorita_palkkikomento(QStringLiteral("infobar"), 1004, lomake);
                }
            } else {
                b.Tila = 0;
                Suorita_palkkikomento(QStringLiteral("infobar"), n, lomake);
            }
        }
        const Palkkipainike& numero = Infoobjektit[Numerokenttä];
        if (!elossa.expired() && numero.Alku < X && X < numero.Loppu &&
            Painettu_kohta == kNumerokenttä)
            Suorita_palkkikomento(QStringLiteral("infobar"), kNumerokenttä, lomake);
    } else if (kontrolli == picCaptionBar_nimi && otsikkopalkissa(Y) && Painettu_palkki == 3) {
        const int n = osuma(Otsikkopainikkeet, X, true);
        if (n != 0 && n == Painettu_kohta) {
            Otsikkopainikkeet[static_cast<size_t>(n)].Tila = 0;
            Suorita_palkkikomento(QStringLiteral("captionbar"), n, lomake);
        }
    }
    // A release anywhere else leaves the practice/test button unpressed too.
    Palkkipainike& vaihto = Infopainikkeet[Harjoitustila];
    if (vaihto.Tila == 3)
        vaihto.Tila = 4;
    else if (vaihto.Tila == 5)
        vaihto.Tila = 2;
    Painettu_kohta = 0;
    if (Lomake_suljettu == -1 || elossa.expired()) return;
    if (kontrolli == picPalkki_nimi)
        Piirrä_palkki(lomake);
    else if (kontrolli == picCaptionBar_nimi)
        Piirrä_otsikkopalkki(lomake);
}

void Palkki_MouseMove(const QString& kontrolli, Palkkilomake& lomake, int Button, int, double X,
                      double Y, QPoint näyttöpiste) {
    Hiiren_sijainnit.Nykyinen = näyttöpiste;
    if (Hiiren_sijainnit.Nykyinen == Hiiren_sijainnit.Edellinen) return;
    Hiiren_sijainnit.Edellinen = Hiiren_sijainnit.Nykyinen;

    Infoteksti = Perusinfoteksti;
    Infoobjektit[Inforivi].Nimi = Riisu_muotoilu(Perusinfoteksti);
    exercise::Tyhjennä_inforivin_muisti();
    lomake.picPalkki().Aseta_tooltip(QString());
    lomake.picCaptionBar().Aseta_tooltip(QString());

    // The pressed element shows unpressed unless the pointer is still on it.
    const auto kohta = static_cast<size_t>(Painettu_kohta);
    if (Painettu_palkki == 1 && kohta < Palkkipainikkeet.size()) {
        if (Palkkipainikkeet[kohta].Tila == 1) Palkkipainikkeet[kohta].Tila = 0;
    } else if (Painettu_palkki == 2 && kohta < Infopainikkeet.size()) {
        Palkkipainike& b = Infopainikkeet[kohta];
        if (Painettu_kohta == Harjoitustila) {
            if (b.Tila == 3)
                b.Tila = 4;
            else if (b.Tila == 5)
                b.Tila = 2;
        } else if (b.Tila == 1) {
            b.Tila = 0;
        }
    } else if (Painettu_palkki == 3 && kohta < Otsikkopainikkeet.size()) {
        if (Otsikkopainikkeet[kohta].Tila == 1) Otsikkopainikkeet[kohta].Tila = 0;
    }

    bool infoteksti = false;
    bool vihje = false;
    const auto näytä = [&](Palkkipainike& b, Palkkipinta& pinta) {
        Aseta_infoteksti(b.Kuvaus, lomake);
        if (painikevihjeet()) {
            pinta.Aseta_vihje(b.Nimi);
            vihje = true;
        }
        infoteksti = true;
    };
    if (kontrolli == picPalkki_nimi && pääpalkissa(Y)) {
        const int n = osuma(Palkkipainikkeet, X, false);
        if (n != 0) {
            Palkkipainike& b = Palkkipainikkeet[static_cast<size_t>(n)];
            näytä(b, lomake.picPalkki());
            if (Painettu_palkki == 1 && n == Painettu_kohta) b.Tila = 1;
        }
    } else if (kontrolli == picPalkki_nimi && infopalkissa(Y)) {
        const int n = osuma(Infopainikkeet, X, false);
        if (n != 0) {
            Palkkipainike& b = Infopainikkeet[static_cast<size_t>(n)];
            näytä(b, lomake.picPalkki());
            if (Painettu_palkki == 2 && n == Painettu_kohta) painettu_näkyviin(b, n);
        }
        const int k = osuma(Infoobjektit, X, true);
        if (k != 0 && Infoobjektit[static_cast<size_t>(k)].Tila != -1) {
            const Palkkipainike& b = Infoobjektit[static_cast<size_t>(k)];
            // Over the info line the balloon shows the whole current text.
            if (k != Inforivi) {
                Aseta_infoteksti(b.Kuvaus, lomake);
                infoteksti = true;
            }
            if (painikevihjeet()) {
                lomake.picPalkki().Aseta_vihje(b.Nimi);
                vihje = true;
            }
        }
    } else if (kontrolli == picCaptionBar_nimi && otsikkopalkissa(Y)) {
        const int n = osuma(Otsikkopainikkeet, X, true);
        if (n != 0 && Otsikkopainikkeet[static_cast<size_t>(n)].Tila != -1) {
            Palkkipainike& b = Otsikkopainikkeet[static_cast<size_t>(n)];
            näytä(b, lomake.picCaptionBar());
            if (Painettu_palkki == 3 && n == Painettu_kohta) b.Tila = 1;
        }
    }

    if (Button == 1) {
        if (kontrolli == picPalkki_nimi)
            Piirrä_palkki(lomake);
        else if (kontrolli == picCaptionBar_nimi)
            Piirrä_otsikkopalkki(lomake);
    }
    if (!infoteksti) Piirrä_infoalue(lomake);
    if (!vihje) {
        lomake.picPalkki().Aseta_vihje(QString());
        lomake.picCaptionBar().Aseta_vihje(QString());
    }
}

void Suorita_palkkikomento(const QString& palkki, std::int32_t elementti, Palkkilomake& lomake) {
    auto& k = Käynnissä;
    if (palkki == QStringLiteral("palkki")) {
        switch (elementti) {
        case Palaa:
            if (Palkkipainikkeet[Palaa].Kuvake == Kuvake_palaa)
                lomake.ppPalaa();
            else if (Palkkipainikkeet[Palaa].Kuvake == Kuvake_poistu)
                lomake.ppPoistu();
            break;
        case Näytönohje:
            vartioiden(k.Näytönohje_käynnissä, [] { Palkkikomennot->Komento_Näytönohje(); });
            break;
        case Tekstora:
            lomake.ppTekstora();
            break;
        case Sanakirja:
            vartioiden(k.Sanakirja_käynnissä, [&] { lomake.ppSanakirja(); });
            break;
        case Apunäyttö:
            vartioiden(k.Apunäyttö_käynnissä, [&] { lomake.ppApunäyttö(); });
            break;
        case Kuuntelu:
            lomake.ppKuuntelu();
            break;
        case Äänitys:
            if (Palkkipainikkeet[Äänitys].Kuvake == Kuvake_äänitä)
                Palkkikomennot->Komento_Aloita_äänitys();
            else if (Palkkipainikkeet[Äänitys].Kuvake == Kuvake_pysäytä)
                Palkkikomennot->Komento_Lopeta_äänitys();
            break;
        case Soitto:
            if (Palkkipainikkeet[Soitto].Kuvake == Kuvake_soita)
                Palkkikomennot->Komento_Soita_äänitys();
            else if (Palkkipainikkeet[Soitto].Kuvake == Kuvake_pysäytä)
                Palkkikomennot->Komento_Pysäytä_soitto();
            break;
        case Tulostus:
            lomake.ppTulosta();
            break;
        case Raportti:
            vartioiden(k.Raportti_käynnissä, [] { Palkkikomennot->Komento_Raportti(); });
            break;
        case Asetukset:
            vartioiden(k.Asetukset_käynnissä, [] { Palkkikomennot->Komento_Asetukset(); });
            break;
        case Ohjekirja:
            Palkkikomennot->Komento_Ohjekirja();
            break;
        default:
            break;
        }
    } else if (palkki == QStringLiteral("infobar")) {
        switch (elementti) {
        case Erikoismerkit:
            vartioiden(k.Erikoismerkit_käynnissä, [] { Palkkikomennot->Komento_Erikoismerkit(); });
            break;
        case Edellinen:
            lomake.ppEdellinenharjoitus();
            break;
        case Seuraava:
            lomake.ppSeuraavaharjoitus();
            break;
        case kNumerokenttä:
            Aloita_numeron_syöttö();
            break;
        case 1002:
            Palkkikomennot->Komento_Harjoitustila();
            break;
        case 1004:
            Palkkikomennot->Komento_Testitila();
            break;
        default:
            break;
        }
    } else if (palkki == QStringLiteral("captionbar")) {
        switch (elementti) {
        case Tietoja:
            vartioiden(k.Tietoja_käynnissä, [] { Palkkikomennot->Komento_Tietoja(); });
            break;
        case Pienennä:
            if (Päävalikkolomake && static_cast<Palkkilomake*>(Päävalikkolomake) == &lomake)
                Päävalikkolomake->Pienennä();
            break;
        case Sulje:
            if (HarjoitusKäynnissä == -1)
                lomake.ppPalaa();
            else
                lomake.ppExit();
            break;
        default:
            break;
        }
    }
}

void Nollaa_palkkisyote() {
    Painettu_palkki = 0;
    Painettu_kohta = 0;
    Hiiren_sijainnit = Hiiren_sijainnit_t{};
    Käynnissä = Käynnissä_t{};
}

} // namespace menu
