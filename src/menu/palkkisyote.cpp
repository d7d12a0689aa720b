/*
 * Turns mouse events on the button bar, the info strip and the caption bar into pressed looks,
 * hover texts and commands. A press finds the element under the pointer and stores its bar (1 main
 * band, 2 info strip, 3 caption bar) and its index in the shared menu state. Moves drop and
 * restore the pressed look from that pair. A release runs the command only when it lands on the
 * same element, and then zeroes the index. A command may run an event loop or destroy the window,
 * so re-entry flags and a life token guard what follows it.
 */
#include "menu/palkkisyote.h"

#include "exercise/infotekstit.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <array>

namespace menu {

namespace {

// The number field is an entry of Infoobjektit, not of Infopainikkeet, so its press is stored
// under a number of its own and is not taken for an info button's index.
constexpr std::int16_t kNumerokenttä = 1001;
// The info strip's buttons lie below this line.
constexpr double kInfonappien_yläraja = 13;

// The last element whose extent holds X strictly; disabled ones take part
// only when `kaikki` is set (the caller then tests the winner's state).
template <size_t N> int osuma(const std::array<Palkkipainike, N>& taulu, double X, bool kaikki) {
    // Entry 0 is never tested, which lets 0 mean that nothing was hit.
    int löytyi = 0;
    for (size_t n = 1; n < N; ++n) {
        // Skipping a disabled entry lets an enabled one beneath it win. With entry 1 at 10 to 50
        // and a disabled entry 2 at 40 to 80, X = 45 gives 1 here, but 2 when `kaikki` is set, and
        // the callers then reject it.
        if (!kaikki && taulu[n].Tila == -1) continue;
        // There is no early exit, because a later entry overrides an earlier one where extents
        // overlap.
        if (taulu[n].Alku < X && X < taulu[n].Loppu) löytyi = static_cast<int>(n);
    }
    return löytyi;
}

// The limits are strict here and in infopalkissa, so a Y equal to Pääpalkin_yläreuna belongs to
// neither the main band nor the info strip.
bool pääpalkissa(double Y) {
    return menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna < Y &&
           Y < menu::Valikon_tila().Palkin_mitat.Palkin_korkeus;
}
bool infopalkissa(double Y) {
    return kInfonappien_yläraja < Y && Y < menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna;
}
bool otsikkopalkissa(double Y) {
    return 0 < Y && Y < menu::Valikon_tila().Palkin_mitat.Otsikkopalkin_korkeus;
}

// With a value other than 1 the balloons stay away, but the info line still shows the hover texts.
bool painikevihjeet() {
    return startup::Käyttäjäasetukset().Painikevihjeet == 1;
}

// Sets a command's re-entry flag while it runs and clears it however the
// command ends.
class Vartija {
  public:
    // The flag is held by reference and must outlive the guard. The command flags live in the
    // shared menu state, not in the window, so the clearing still works after a command has
    // destroyed its window.
    explicit Vartija(std::int16_t& lippu) : lippu_(lippu) { lippu_ = -1; }
    ~Vartija() { lippu_ = 0; }
    // A copy would clear the flag when it ends, possibly while the command is still running.
    Vartija(const Vartija&) = delete;
    Vartija& operator=(const Vartija&) = delete;

  private:
    std::int16_t& lippu_;
};

// A call that arrives while the flag is set is dropped, not queued.
template <typename F> void vartioiden(std::int16_t& lippu, F&& komento) {
    if (lippu != 0) return;
    Vartija v(lippu);
    komento();
}

// The practice/test button rests at 2 or 4 and is pressed at 5 or 3 respectively, so the pressed
// state remembers which rest state it came from. A state that is already pressed stays as it is.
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
            // Disabled buttons are left out, so a press that meets only those records nothing and
            // paints nothing.
            const int n = osuma(menu::Valikon_tila().Palkkipainikkeet, X, false);
            if (n != 0) {
                menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)].Tila = 1;
                menu::Valikon_tila().Painettu_kohta = static_cast<std::int16_t>(n);
                menu::Valikon_tila().Painettu_palkki = 1;
                Piirrä_palkki(lomake);
            }
        } else if (infopalkissa(Y)) {
            const int n = osuma(menu::Valikon_tila().Infopainikkeet, X, false);
            if (n != 0) {
                menu::Valikon_tila().Painettu_kohta = static_cast<std::int16_t>(n);
                menu::Valikon_tila().Painettu_palkki = 2;
                painettu_näkyviin(menu::Valikon_tila().Infopainikkeet[static_cast<size_t>(n)], n);
                Piirrä_palkki(lomake);
            }
            // Tested after the buttons and apart from them: where both hold X, 1001 replaces the
            // button's index and the release runs the field alone. The field's own state does not
            // change, so nothing is painted for it.
            const Palkkipainike& numero = menu::Valikon_tila().Infoobjektit[Numerokenttä];
            if (numero.Alku < X && X < numero.Loppu && numero.Tila != -1) {
                menu::Valikon_tila().Painettu_kohta = kNumerokenttä;
                menu::Valikon_tila().Painettu_palkki = 2;
            }
        }
    } else if (kontrolli == picCaptionBar_nimi && otsikkopalkissa(Y)) {
        // On this bar a disabled button still covers what lies under it: the winner is found first
        // and its state is tested after.
        const int n = osuma(menu::Valikon_tila().Otsikkopainikkeet, X, true);
        if (n != 0 && menu::Valikon_tila().Otsikkopainikkeet[static_cast<size_t>(n)].Tila != -1) {
            menu::Valikon_tila().Otsikkopainikkeet[static_cast<size_t>(n)].Tila = 1;
            menu::Valikon_tila().Painettu_palkki = 3;
            menu::Valikon_tila().Painettu_kohta = static_cast<std::int16_t>(n);
            Piirrä_otsikkopalkki(lomake);
        }
    }
}

void Palkki_MouseUp(const QString& kontrolli, Palkkilomake& lomake, int, int, double X, double Y) {
    // Pressed looks are cleared on all three bars before any command runs, so that a repaint
    // during the command does not show a button held down. The practice/test button does not use
    // state 1 and is settled further below.
    for (auto& b : menu::Valikon_tila().Palkkipainikkeet)
        if (b.Tila == 1) b.Tila = 0;
    for (auto& b : menu::Valikon_tila().Infopainikkeet)
        if (b.Tila == 1) b.Tila = 0;
    for (auto& b : menu::Valikon_tila().Otsikkopainikkeet)
        if (b.Tila == 1) b.Tila = 0;

    // The command may unload the window, or destroy it outright.
    const std::weak_ptr<const int> elossa = lomake.Elossa();
    // The place, the pressed bar and the index must all match the press, so sliding off a button
    // before letting go cancels its command.
    if (kontrolli == picPalkki_nimi && pääpalkissa(Y) &&
        menu::Valikon_tila().Painettu_palkki == 1) {
        const int n = osuma(menu::Valikon_tila().Palkkipainikkeet, X, false);
        if (n != 0 && n == menu::Valikon_tila().Painettu_kohta) {
            menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)].Tila = 0;
            Suorita_palkkikomento(QStringLiteral("palkki"), n, lomake);
        }
    } else if (kontrolli == picPalkki_nimi && infopalkissa(Y) &&
               menu::Valikon_tila().Painettu_palkki == 2) {
        const int n = osuma(menu::Valikon_tila().Infopainikkeet, X, false);
        if (n != 0 && n == menu::Valikon_tila().Painettu_kohta) {
            Palkkipainike& b = menu::Valikon_tila().Infopainikkeet[static_cast<size_t>(n)];
            if (n == Harjoitustila) {
                // A pressed 3 came from 4 and now becomes 2 with command 1002; a pressed 5 came
                // from 2 and becomes 4 with command 1004. The new state is set before the command,
                // so a repaint during it already shows the change.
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
        const Palkkipainike& numero = menu::Valikon_tila().Infoobjektit[Numerokenttä];
        // The button command just above may have destroyed the window, so the life token is asked
        // before `lomake` is handed on.
        if (!elossa.expired() && numero.Alku < X && X < numero.Loppu &&
            menu::Valikon_tila().Painettu_kohta == kNumerokenttä)
            Suorita_palkkikomento(QStringLiteral("infobar"), kNumerokenttä, lomake);
    } else if (kontrolli == picCaptionBar_nimi && otsikkopalkissa(Y) &&
               menu::Valikon_tila().Painettu_palkki == 3) {
        const int n = osuma(menu::Valikon_tila().Otsikkopainikkeet, X, true);
        if (n != 0 && n == menu::Valikon_tila().Painettu_kohta) {
            menu::Valikon_tila().Otsikkopainikkeet[static_cast<size_t>(n)].Tila = 0;
            Suorita_palkkikomento(QStringLiteral("captionbar"), n, lomake);
        }
    }
    // A release anywhere else leaves the practice/test button unpressed too.
    Palkkipainike& vaihto = menu::Valikon_tila().Infopainikkeet[Harjoitustila];
    // A completed click has already moved the state to 2 or 4. A 3 or 5 still here is a cancelled
    // press and returns to where it started.
    if (vaihto.Tila == 3)
        vaihto.Tila = 4;
    else if (vaihto.Tila == 5)
        vaihto.Tila = 2;
    // Only the index is cleared. Painettu_palkki may keep its old value, because hits start at 1
    // and none can equal 0.
    menu::Valikon_tila().Painettu_kohta = 0;
    // The steps above touch only shared state. From here on the window itself is needed, so a
    // closed or destroyed one ends the call.
    if (menu::Valikon_tila().Lomake_suljettu == -1 || elossa.expired()) return;
    if (kontrolli == picPalkki_nimi)
        Piirrä_palkki(lomake);
    else if (kontrolli == picCaptionBar_nimi)
        Piirrä_otsikkopalkki(lomake);
}

void Palkki_MouseMove(const QString& kontrolli, Palkkilomake& lomake, int Button, int, double X,
                      double Y, QPoint näyttöpiste) {
    menu::Valikon_tila().Hiiren_sijainnit.Nykyinen = näyttöpiste;
    // Everything below resets texts and balloons, which a repeated event from a resting pointer
    // must not do again.
    if (menu::Valikon_tila().Hiiren_sijainnit.Nykyinen ==
        menu::Valikon_tila().Hiiren_sijainnit.Edellinen)
        return;
    menu::Valikon_tila().Hiiren_sijainnit.Edellinen =
        menu::Valikon_tila().Hiiren_sijainnit.Nykyinen;

    // The default text is put back first and the hits below replace it. It is painted at the end
    // only if none of them set another text.
    menu::Valikon_tila().Infoteksti = menu::Valikon_tila().Perusinfoteksti;
    // This name is what the balloon shows over the info line, so it has to follow the reset too.
    menu::Valikon_tila().Infoobjektit[Inforivi].Nimi =
        Riisu_muotoilu(menu::Valikon_tila().Perusinfoteksti);
    exercise::Tyhjennä_inforivin_muisti();
    lomake.picPalkki().Aseta_tooltip(QString());
    lomake.picCaptionBar().Aseta_tooltip(QString());

    // The pressed element shows unpressed unless the pointer is still on it.
    const auto kohta = static_cast<size_t>(menu::Valikon_tila().Painettu_kohta);
    // The size test matters because Painettu_kohta can be 1001, which is no index into the button
    // tables.
    if (menu::Valikon_tila().Painettu_palkki == 1 &&
        kohta < menu::Valikon_tila().Palkkipainikkeet.size()) {
        if (menu::Valikon_tila().Palkkipainikkeet[kohta].Tila == 1)
            menu::Valikon_tila().Palkkipainikkeet[kohta].Tila = 0;
    } else if (menu::Valikon_tila().Painettu_palkki == 2 &&
               kohta < menu::Valikon_tila().Infopainikkeet.size()) {
        Palkkipainike& b = menu::Valikon_tila().Infopainikkeet[kohta];
        if (menu::Valikon_tila().Painettu_kohta == Harjoitustila) {
            // Undoes painettu_näkyviin: 3 goes back to 4 and 5 to 2. If the pointer is still on
            // the button, the hit below presses it again.
            if (b.Tila == 3)
                b.Tila = 4;
            else if (b.Tila == 5)
                b.Tila = 2;
        } else if (b.Tila == 1) {
            b.Tila = 0;
        }
    } else if (menu::Valikon_tila().Painettu_palkki == 3 &&
               kohta < menu::Valikon_tila().Otsikkopainikkeet.size()) {
        if (menu::Valikon_tila().Otsikkopainikkeet[kohta].Tila == 1)
            menu::Valikon_tila().Otsikkopainikkeet[kohta].Tila = 0;
    }

    bool infoteksti = false;
    bool vihje = false;
    // Records what was shown, so that the end of the move knows whether to paint the default info
    // line and whether to take the balloons away.
    const auto näytä = [&](Palkkipainike& b, Palkkipinta& pinta) {
        Aseta_infoteksti(b.Kuvaus, lomake);
        if (painikevihjeet()) {
            pinta.Aseta_vihje(b.Nimi);
            vihje = true;
        }
        infoteksti = true;
    };
    if (kontrolli == picPalkki_nimi && pääpalkissa(Y)) {
        const int n = osuma(menu::Valikon_tila().Palkkipainikkeet, X, false);
        if (n != 0) {
            Palkkipainike& b = menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)];
            näytä(b, lomake.picPalkki());
            if (menu::Valikon_tila().Painettu_palkki == 1 &&
                n == menu::Valikon_tila().Painettu_kohta)
                b.Tila = 1;
        }
    } else if (kontrolli == picPalkki_nimi && infopalkissa(Y)) {
        const int n = osuma(menu::Valikon_tila().Infopainikkeet, X, false);
        if (n != 0) {
            Palkkipainike& b = menu::Valikon_tila().Infopainikkeet[static_cast<size_t>(n)];
            näytä(b, lomake.picPalkki());
            if (menu::Valikon_tila().Painettu_palkki == 2 &&
                n == menu::Valikon_tila().Painettu_kohta)
                painettu_näkyviin(b, n);
        }
        // Looked up in addition to the buttons: where an info object and a button share a spot,
        // the object's text and balloon are set last and stay.
        const int k = osuma(menu::Valikon_tila().Infoobjektit, X, true);
        if (k != 0 && menu::Valikon_tila().Infoobjektit[static_cast<size_t>(k)].Tila != -1) {
            const Palkkipainike& b = menu::Valikon_tila().Infoobjektit[static_cast<size_t>(k)];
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
        const int n = osuma(menu::Valikon_tila().Otsikkopainikkeet, X, true);
        if (n != 0 && menu::Valikon_tila().Otsikkopainikkeet[static_cast<size_t>(n)].Tila != -1) {
            Palkkipainike& b = menu::Valikon_tila().Otsikkopainikkeet[static_cast<size_t>(n)];
            näytä(b, lomake.picCaptionBar());
            if (menu::Valikon_tila().Painettu_palkki == 3 &&
                n == menu::Valikon_tila().Painettu_kohta)
                b.Tila = 1;
        }
    }

    // After a release the stored index is 0 and a move changes no pressed look, so the whole bar
    // is repainted only while the left button is held.
    if (Button == 1) {
        if (kontrolli == picPalkki_nimi)
            Piirrä_palkki(lomake);
        else if (kontrolli == picCaptionBar_nimi)
            Piirrä_otsikkopalkki(lomake);
    }
    if (!infoteksti) Piirrä_infoalue(lomake);
    // Reached also when the balloons are switched off in the settings, so one left from before is
    // removed from both boxes.
    if (!vihje) {
        lomake.picPalkki().Aseta_vihje(QString());
        lomake.picCaptionBar().Aseta_vihje(QString());
    }
}

// Elements are table indexes, except 1001, 1002 and 1004 of the info strip. An unknown bar or
// element does nothing. The state of the element is not checked here, so the caller has to do
// that, and `lomake` may be gone when the call returns.
void Suorita_palkkikomento(const QString& palkki, std::int32_t elementti, Palkkilomake& lomake) {
    auto& k = menu::Valikon_tila().Käynnissä;
    if (palkki == QStringLiteral("palkki")) {
        switch (elementti) {
        case Palaa:
            // The same button serves as back or exit, and the icon it shows at the moment decides
            // which. With another icon the click does nothing.
            if (menu::Valikon_tila().Palkkipainikkeet[Palaa].Kuvake == Kuvake_palaa)
                lomake.ppPalaa();
            else if (menu::Valikon_tila().Palkkipainikkeet[Palaa].Kuvake == Kuvake_poistu)
                lomake.ppPoistu();
            break;
        case Näytönohje:
            // Guarded commands are those that must not start again from a click handled while they
            // are still open.
            vartioiden(k.Näytönohje_käynnissä,
                       [] { menu::Valikon_tila().Palkkikomennot->Komento_Näytönohje(); });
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
            // The icon stands for the state here too: the record icon starts a recording and the
            // stop icon ends it. Soitto works the same way for playback.
            if (menu::Valikon_tila().Palkkipainikkeet[Äänitys].Kuvake == Kuvake_äänitä)
                menu::Valikon_tila().Palkkikomennot->Komento_Aloita_äänitys();
            else if (menu::Valikon_tila().Palkkipainikkeet[Äänitys].Kuvake == Kuvake_pysäytä)
                menu::Valikon_tila().Palkkikomennot->Komento_Lopeta_äänitys();
            break;
        case Soitto:
            if (menu::Valikon_tila().Palkkipainikkeet[Soitto].Kuvake == Kuvake_soita)
                menu::Valikon_tila().Palkkikomennot->Komento_Soita_äänitys();
            else if (menu::Valikon_tila().Palkkipainikkeet[Soitto].Kuvake == Kuvake_pysäytä)
                menu::Valikon_tila().Palkkikomennot->Komento_Pysäytä_soitto();
            break;
        case Tulostus:
            lomake.ppTulosta();
            break;
        case Raportti:
            vartioiden(k.Raportti_käynnissä,
                       [] { menu::Valikon_tila().Palkkikomennot->Komento_Raportti(); });
            break;
        case Asetukset:
            vartioiden(k.Asetukset_käynnissä,
                       [] { menu::Valikon_tila().Palkkikomennot->Komento_Asetukset(); });
            break;
        case Ohjekirja:
            menu::Valikon_tila().Palkkikomennot->Komento_Ohjekirja();
            break;
        default:
            break;
        }
    } else if (palkki == QStringLiteral("infobar")) {
        switch (elementti) {
        case Erikoismerkit:
            vartioiden(k.Erikoismerkit_käynnissä,
                       [] { menu::Valikon_tila().Palkkikomennot->Komento_Erikoismerkit(); });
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
        // 1002 and 1004 are not table entries: Palkki_MouseUp sends them for the two directions of
        // the practice/test button.
        case 1002:
            menu::Valikon_tila().Palkkikomennot->Komento_Harjoitustila();
            break;
        case 1004:
            menu::Valikon_tila().Palkkikomennot->Komento_Testitila();
            break;
        default:
            break;
        }
    } else if (palkki == QStringLiteral("captionbar")) {
        switch (elementti) {
        case Tietoja:
            vartioiden(k.Tietoja_käynnissä,
                       [] { menu::Valikon_tila().Palkkikomennot->Komento_Tietoja(); });
            break;
        case Pienennä:
            // Only the main menu window is minimised from here. Both sides are compared as
            // Palkkilomake pointers, since an object's address can differ between its base
            // classes.
            if (menu::Valikon_tila().Päävalikkolomake &&
                static_cast<Palkkilomake*>(menu::Valikon_tila().Päävalikkolomake) == &lomake)
                menu::Valikon_tila().Päävalikkolomake->Pienennä();
            break;
        case Sulje:
            // While an exercise runs, closing means going back from it; otherwise it is the
            // window's exit.
            if (menu::Valikon_tila().HarjoitusKäynnissä == -1)
                lomake.ppPalaa();
            else
                lomake.ppExit();
            break;
        default:
            break;
        }
    }
}

// Forgets a press in progress, the pointer positions and the re-entry flags. Button states are not
// touched. Called while a guarded command runs, it would let that command start a second time.
void Nollaa_palkkisyote() {
    menu::Valikon_tila().Painettu_palkki = 0;
    menu::Valikon_tila().Painettu_kohta = 0;
    menu::Valikon_tila().Hiiren_sijainnit = Hiiren_sijainnit_t{};
    menu::Valikon_tila().Käynnissä = Käynnissä_t{};
}

} // namespace menu
