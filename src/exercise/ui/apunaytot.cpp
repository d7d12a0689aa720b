/*
 * Opens the item help, gap help and status report windows one at a time over the window in front.
 * Each opener turns the call down while the modal flag is set, takes the modal guard, creates its
 * window, fills the document, then sizes and centres the window. A shared template finishes the
 * job: it draws the background, locks the controls, shows the window and deletes it. The guard
 * lives in the opener, so the controls are unlocked only after the window is gone.
 */
#include "exercise/ui/apunaytot.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/ui/modaalinen.h"
#include "help/apunaytto.h"
#include "help/aputila.h"
#include "help/ikkunat.h"
#include "help/raportti.h"
#include "help/ui/frmapu.h"
#include "help/ui/frmraportti.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QScrollBar>

#include <algorithm>

namespace help::ui {

namespace {

using exercise::Suojattu_vaihe;

using platform::twips;

// Shared by the item help and the gap help, since the modal flag lets only one of them stand at a
// time. Nothing clears it by hand: a QPointer turns null when its window is deleted.
QPointer<FrmApu> apuikkuna;
QPointer<FrmRaportti> raporttiikkuna;

// The screen is measured in twips and the widget in pixels, so the screen is converted first: 1920
// pixels across and a window of 1152 give x = 384. Call it after the final size is set, as a later
// resize would leave the window off centre.
void keskitä(QWidget& w) {
    const Näytön_koko n = Anna_näytön_koko();
    w.move((n.leveys / twips - w.width()) / 2, (n.korkeus / twips - w.height()) / 2);
}

// The background picture, the strip and the window shown modally with the
// controls of the window in front locked; the window is gone afterwards.
template <class Ikkuna>
void näytä_ja_hävitä(exercise::ui::Modaalinen_näyttö& suoja, QPointer<Ikkuna>& ikkuna,
                     const char* menettely) {
    Suojattu_vaihe(menettely, 15, [&] {
        media::Näytä_kuva(ikkuna->IM_TAUSTA, startup::Paketit().PalPin_paketti, 2, QString(),
                          media::Laji_jpg);
    });
    // Locking records the state of each control, which the guard's destructor later puts back, so
    // it has to come before the window is shown.
    Suojattu_vaihe(menettely, 16, [&] { suoja.Lukitse(); });
    // Done before the modal loop, which does not return until the window closes; the busy pointer
    // would otherwise stay over the open window.
    startup::Vaihda_hiiren_osoitin(0);
    Suojattu_vaihe(menettely, 16, [&] {
        if (ikkuna) suoja.Näytä(*ikkuna);
    });
    // The window may already have been destroyed while it was shown; the QPointer is then null and
    // nothing is deleted twice.
    if (ikkuna) delete ikkuna.data();
}

// The item's picture in the corner of the text, or none.
void näytä_kohteen_kuva(FrmApu& ikkuna, std::int16_t numero) {
    platform::ImageBox& kuva = *ikkuna.Kuva;
    if (numero == 0) {
        kuva.hide();
        return;
    }
    media::Näytä_kuva(&kuva, startup::Paketit().Harjoituskuvapaketti, numero, QString(),
                      media::Laji_jpg);
    // Without a picture there is no size to scale, so the control is left as it is.
    if (kuva.Picture().isNull()) return;
    // Fits the picture into 160 by 120 pixels without distorting it: 400 by 400 becomes 120 by
    // 120, and a small 80 by 60 grows to 160 by 120.
    const QSize koko = kuva.Picture().size().scaled(160, 120, Qt::KeepAspectRatio);
    kuva.Stretch = true;
    kuva.resize(koko);
    // The text stays hidden until the screen's timer shows it, so its
    // viewport has not been laid out yet: the control's own width counts
    // (it has no frame and no scroll bars of its own), up to the window's
    // scroll bar that stands over its right edge.
    const platform::RichTextView& teksti = *ikkuna.TXapunäyttö;
    const int oikea = std::min(teksti.width(), ikkuna.VScroll1->x() - teksti.x());
    // Leaves 8 pixels at the right: a usable width of 580 and a picture 160 wide give x = 412. In
    // a very narrow window the position stops at 0 instead of going negative.
    kuva.move(std::max(0, oikea - koko.width() - 8), 8);
    kuva.show();
}

} // namespace

QPointer<FrmApu> Avoin_apuikkuna() {
    return apuikkuna;
}

QPointer<FrmRaportti> Avoin_raporttiikkuna() {
    return raporttiikkuna;
}

bool Näytä_apunäyttö(const Apunäytön_tiedot_t& tiedot) {
    static const char* const menettely = "Näytä_apunäyttö";
    // Tested before the pointer changes, so a call refused here leaves no trace.
    if (exercise::Harjoitusten_tila().Modaalinäyttö_auki != 0) return false;
    startup::Vaihda_hiiren_osoitin(11);
    exercise::ui::Modaalinen_näyttö suoja;
    if (!suoja.Avattu()) return false;
    apuikkuna = new FrmApu;
    QPointer<FrmApu> ikkuna = apuikkuna;
    platform::RichTextView& t = *ikkuna->TXapunäyttö;
    Rakenna_apunäyttö(t.document(), exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi,
                      tiedot);
    ikkuna->Aseta_leveys(int(0.6 * Anna_näytön_koko().leveys));
    keskitä(*ikkuna);
    t.document().select(0, 0);
    // Placed only after the width is set, because the position is worked out from the text control
    // and the window's scroll bar.
    Suojattu_vaihe(menettely, 12, [&] { näytä_kohteen_kuva(*ikkuna, tiedot.Kuvanumero); });
    näytä_ja_hävitä(suoja, ikkuna, menettely);
    // Reached when the modal loop has ended and the window is deleted, so true means the screen
    // has been opened and closed.
    return true;
}

// Differs from the item help in that the builder also gets the exercise's subtype and no picture
// is placed.
bool Näytä_aukkoapu(const Aukkoavun_tiedot& tiedot) {
    static const char* const menettely = "Näytä_aukkoapu";
    if (exercise::Harjoitusten_tila().Modaalinäyttö_auki != 0) return false;
    startup::Vaihda_hiiren_osoitin(11);
    exercise::ui::Modaalinen_näyttö suoja;
    if (!suoja.Avattu()) return false;
    apuikkuna = new FrmApu;
    QPointer<FrmApu> ikkuna = apuikkuna;
    platform::RichTextView& t = *ikkuna->TXapunäyttö;
    const auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    Suojattu_vaihe(menettely, 2, [&] {
        Rakenna_aukkoapu(t.document(), tiedot, h.Harjoituksen_tyyppi, h.Harjoituksen_alalaji);
    });
    // Laid out at 40 % first and then at the width it is shown at.
    ikkuna->Aseta_leveys(int(0.4 * Anna_näytön_koko().leveys));
    ikkuna->Aseta_leveys(int(0.6 * Anna_näytön_koko().leveys));
    keskitä(*ikkuna);
    t.document().select(0, 0);
    ikkuna->Kuva->hide();
    näytä_ja_hävitä(suoja, ikkuna, menettely);
    return true;
}

bool Näytä_tilanneraportti() {
    static const char* const menettely = "Näytä_tilanneraportti";
    if (exercise::Harjoitusten_tila().Modaalinäyttö_auki != 0) return false;
    exercise::ui::Modaalinen_näyttö suoja;
    if (!suoja.Avattu()) return false;
    startup::Vaihda_hiiren_osoitin(11);
    raporttiikkuna = new FrmRaportti;
    QPointer<FrmRaportti> ikkuna = raporttiikkuna;
    const Näytön_koko näyttö = Anna_näytön_koko();
    help::Ohita_seuraava_raportin_asettelu();
    ikkuna->Aseta_koko(ikkuna->Leveys(), int(0.9 * näyttö.korkeus));
    help::Ohita_seuraava_raportin_asettelu();
    // The width follows from the height just set, so the two calls cannot change places: a screen
    // 16200 twips high gives a height of 14580 and then a width of 13122.
    ikkuna->Aseta_koko(int(0.9 * ikkuna->Korkeus()), ikkuna->Korkeus());
    keskitä(*ikkuna);
    platform::RichTextView& t = *ikkuna->TXraportti;
    t.setGeometry(t.x(), 0, (ikkuna->Leveys() - 900) / twips, (ikkuna->Korkeus() - 500) / twips);

    // Declared outside the stages because one stage fills it and the next one reads it.
    Raportin_luvut luvut;
    Suojattu_vaihe(menettely, 8, [&] { luvut = Laske_raporttitiedot(); });
    Suojattu_vaihe(menettely, 9, [&] {
        Rakenna_raportti(t.document(), luvut, exercise::Harjoitusten_tila().Aiheluettelo);
    });
    Suojattu_vaihe(menettely, 3, [&] {
        // Works on a copy of the page, so settings other than width and height keep their values
        // when it is put back.
        platform::PageSetup sivu = t.document().page();
        sivu.width = 11907;
        sivu.height = 15309;
        t.document().setPage(sivu);
    });
    Suojattu_vaihe(menettely, 7, [&] {
        ikkuna->IM_TAUSTA->setSizeTwips(ikkuna->Leveys(), ikkuna->IM_TAUSTA->Height());
    });
    näytä_ja_hävitä(suoja, ikkuna, menettely);
    return true;
}

} // namespace help::ui
