/*
 * Composes the final feedback of the current run, fits it into a FrmPalaute and shows it modally,
 * once per run. The window gets its size first, because the text is fitted to the control; links
 * are then made by replacing fields in the finished text, and the need for a scroll bar is
 * measured last. Two guard objects put back the mouse pointer and the modal state on every way
 * out. An object at the end connects all this to the exercise state, which calls it through an
 * interface.
 */
#include "exercise/ui/loppupalaute_ikkuna.h"

#include "exercise/aihepalaute.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/modaalinen.h"
#include "help/tekstipohjat.h"
#include "help/ui/tekstin_sovitus.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/clock.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QGuiApplication>
#include <QScreen>

namespace exercise::ui {

namespace {

constexpr std::uint32_t tummanvihreä = 0x008000; // red 0, green 128, blue 0
constexpr std::uint32_t sininen = 0xFF0000;      // red 0, green 0, blue 255
using platform::twips;

QPointer<FrmPalaute> avoin;

// The hourglass while the feedback is built, the default pointer again
// before it is shown or should anything fail.
struct Odotusosoitin {
    Odotusosoitin() { startup::Vaihda_hiiren_osoitin(11); }
    ~Odotusosoitin() { palauta(); }
    // Acts once: after the explicit call the destructor finds the flag down and leaves the pointer
    // alone, whatever it has become since.
    void palauta() {
        if (päällä) startup::Vaihda_hiiren_osoitin(0);
        päällä = false;
    }
    bool päällä = true;
};

QSize näytön_koko() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen the layout still gets a usable size, in pixels.
    return s ? s->size() : QSize(800, 600);
}

} // namespace

QPointer<FrmPalaute> Avoin_palauteikkuna() {
    return avoin;
}

void Näytä_loppupalaute(int) {
    static const char* const menettely = "Näytä_loppupalaute";
    // The feedback is the run's the menu keeps: the one open or just left.
    Harjoitusajo& ajo = Nykyinen_ajo();
    if (Harjoitusten_tila().Modaalinäyttö_auki != 0 || ajo.Pisteet.Loppupalaute_näytetty != 0)
        return;
    // Declared before the guard, so it also covers the early return below and is destroyed after
    // the guard.
    Odotusosoitin osoitin;
    Modaalinen_näyttö suoja;
    if (!suoja.Avattu()) return;
    // Has to precede the window: its constructor draws the voice, 7 or 8, from this generator.
    platform::seedRandomFromClock();

    QPointer<FrmPalaute> ikkuna = new FrmPalaute;
    avoin = ikkuna;
    Suojattu_vaihe(menettely, 3, [&] {
        ikkuna->setWindowTitle(QStringLiteral("Loppupalaute"));
        const QSize näyttö = näytön_koko();
        // Cut to whole pixels before the conversion to twips, so dividing back loses nothing: a
        // 1366 pixel screen gives 819 pixels.
        ikkuna->Aseta_koko(static_cast<int>(0.6 * näyttö.width()) * twips,
                           static_cast<int>(0.5 * näyttö.height()) * twips);
        ikkuna->move((näyttö.width() - ikkuna->width()) / 2,
                     (näyttö.height() - ikkuna->height()) / 2);
        platform::RichTextView& t = *ikkuna->TXpalaute;
        t.show();
        ikkuna->TXohje->hide();
        t.document().clear();
        t.document().formatSelection = false;
        t.document().setFontSize(40);
        t.document().formatSelection = true;
        ikkuna->IM_TAUSTA->setSizeTwips(ikkuna->Leveys(), ikkuna->IM_TAUSTA->Height());
        // The text box runs from its own top to the lower edge of the background. Resize it before
        // Aseta_asettelu, which takes the page width from the control.
        t.resize((ikkuna->Leveys() - 500) / twips,
                 (ikkuna->IM_TAUSTA->Height() - t.y() * twips) / twips);
        FrmPalaute::Aseta_asettelu(t);
    });

    const Loppupalautteen_sisältö sisältö = Muodosta_loppupalaute(ajo);
    platform::RichTextView& t = *ikkuna->TXpalaute;
    platform::RichDocument& d = t.document();
    Suojattu_vaihe(menettely, 11, [&] { help::Sovita_teksti(t, sisältö.teksti); });
    Suojattu_vaihe(menettely, 12, [&] {
        // Feedback without encouragement gets no heading link.
        if (!sisältö.kannustus) return;
        const Palauteteksti& k = *sisältö.kannustus;
        // The heading is replaced by itself, so the wording stays and only its look and link data
        // change. The data is the sound's number as text, which the window turns back into a
        // number when a sound link is clicked.
        help::Korvaa_kenttä(d, k.Otsikko, k.Otsikko, -1, 0, -1, tummanvihreä, 0,
                            QString::number(k.Kannustusääni), 0, 0);
    });
    for (const int i : sisältö.vastatut_aiheet) {
        Suojattu_vaihe(menettely, 13, [&] {
            // Each topic starts again from the beginning of the text with an empty colour setting
            // of 0, whatever the previous round left selected.
            d.setSelStart(0);
            d.setForeColor(0);
            const QString otsikko = Aiheen_otsikko(i);
            const QString koodi = Aiheluettelon_koodi(i);
            // Looks for the title together with its marker and puts back the title alone, so the
            // marker disappears from the visible text. The topic's code becomes the link data.
            help::Korvaa_kenttä(d, otsikko + Aiheotsikon_merkki, otsikko, -1, 0, 0, sininen, -1,
                                koodi, 0, 0);
            d.setSelLength(0);
        });
    }
    Suojattu_vaihe(menettely, 14, [&] {
        d.setSelLength(0);
        // Measured after the replacements, since removing the markers can change how the lines
        // wrap.
        FrmPalaute::Vieritä_tarvittaessa(t);
        media::Näytä_kuva(ikkuna->IM_TAUSTA, startup::Paketit().PalPin_paketti, 0, QString(),
                          media::Laji_jpg);
        ikkuna->update();
    });

    // Set before the modal loop, so the run counts as shown however the window closes.
    ajo.Pisteet.Loppupalaute_näytetty = -1;
    // The end timer only leads here: shown now, it is not counting any more,
    // and the screen's closing does not start it again.
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(false);
    // Must follow the stopping of the end timer: Lukitse notes whether that timer is running, and
    // the guard's destructor restarts it if it was.
    Suojattu_vaihe(menettely, 15, [&] { suoja.Lukitse(); });
    osoitin.palauta();
    Suojattu_vaihe(menettely, 16, [&] {
        if (ikkuna) suoja.Näytä(*ikkuna);
    });
    // FrmPalaute deletes itself on close, so the pointer may be null by now; a window that was
    // only hidden is deleted here.
    if (ikkuna) delete ikkuna.data();
    avoin = nullptr;
    // Closing the guard restores the controls, the bar's preset and the flag.
}

namespace {
class Loppupalauteikkuna final : public Loppupalautteen_näyttäjä_t {
  public:
    // The qualifier is needed: the bare name would find this member first and call itself without
    // end.
    void Näytä_loppupalaute(int tila) override { ui::Näytä_loppupalaute(tila); }
};
// Has static lifetime because the exercise state is given its address.
Loppupalauteikkuna loppupalauteikkuna;
} // namespace

void Asenna_loppupalaute() {
    Harjoitusten_tila().Loppupalautteen_näyttäjä.Asenna(&loppupalauteikkuna);
}

} // namespace exercise::ui
