/*
 * Builds the window of screen instructions for the current exercise, fits its font to the longest
 * word, then shows it modally and destroys it. Most steps run inside Suojattu_vaihe with a step
 * number. The order matters: the text box gets its size first, since the font choice reads its
 * width, and the text is fitted once the font is known. The guard object spans the whole routine,
 * so its closing work runs last.
 */
#include "exercise/ui/naytonohje_ikkuna.h"

#include "exercise/harjoitustila.h"
#include "exercise/loppupalaute.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/ui/frmpalaute.h"
#include "exercise/ui/modaalinen.h"
#include "help/naytonohje.h"
#include "help/tekstipohjat.h"
#include "help/ui/tekstin_sovitus.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

namespace help::ui {

namespace {
using platform::twips;
} // namespace

// Splits at CRLF before single CR or LF, so a Windows line end counts as one break, and keeps the
// largest line advance. The pixel result is turned into twips to match the box width it is
// compared with.
double Tekstin_leveys(const QFont& fontti, const QString& teksti, int koko) {
    QFont f = fontti;
    f.setPointSize(koko);
    const QFontMetricsF mitat(f);
    double leveys = 0;
    for (const QString& rivi : teksti.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        leveys = std::max(leveys, mitat.horizontalAdvance(rivi));
    return leveys * twips;
}

void Näytä_näytön_ohje() {
    using exercise::Suojattu_vaihe;
    static const char* const menettely = "Näytä_näytön_ohje";
    // Tested before the mouse pointer is changed, so a call made while another modal screen is
    // open alters nothing.
    if (exercise::Harjoitusten_tila().Modaalinäyttö_auki != 0) return;
    startup::Vaihda_hiiren_osoitin(11);
    exercise::ui::Modaalinen_näyttö suoja;
    if (!suoja.Avattu()) return;

    // The weak pointer turns null if the window is destroyed during the nested show, which is why
    // it is tested before showing and before deleting.
    QPointer<exercise::ui::FrmPalaute> ikkuna = new exercise::ui::FrmPalaute;
    platform::RichTextView& t = *ikkuna->TXohje;
    Suojattu_vaihe(menettely, 2, [&] {
        t.document().clear();
        const QScreen* s = QGuiApplication::primaryScreen();
        const QSize näyttö = s ? s->size() : QSize(800, 600);
        // The product is cut to whole pixels before it is converted to twips: the 800 x 600
        // fallback gives a window of 480 x 360 pixels.
        ikkuna->Aseta_koko(static_cast<int>(0.6 * näyttö.width()) * twips,
                           static_cast<int>(0.6 * näyttö.height()) * twips);
        ikkuna->move((näyttö.width() - ikkuna->width()) / 2,
                     (näyttö.height() - ikkuna->height()) / 2);
        ikkuna->IM_TAUSTA->setSizeTwips(ikkuna->Leveys(), ikkuna->IM_TAUSTA->Height());
        ikkuna->setWindowTitle(QStringLiteral("Näytön ohje"));
        ikkuna->TXpalaute->hide();
        t.show();
        t.document().formatSelection = false;
        t.document().setFontSize(40);
        t.document().formatSelection = true;
        t.resize((ikkuna->Leveys() - 1200) / twips,
                 (ikkuna->IM_TAUSTA->Height() - t.y() * twips) / twips);
        exercise::ui::FrmPalaute::Aseta_asettelu(t);
    });
    const auto& h = exercise::Nykyinen_ajo().Nykyinen_harjoitus;
    const QString teksti = Näytön_ohjeen_teksti(h.Harjoituksen_tyyppi, h.Harjoituksen_alalaji);
    Suojattu_vaihe(menettely, 5, [&] {
        const QString sana = Pisin_sana(teksti);
        ikkuna->Label1->setText(sana);
        const QFont fontti = ikkuna->Label1->font();
        // The box width and the measured widths are both in twips. The callback measures with the
        // label's own font, changing just the point size being tried.
        const int koko = Ohjeen_fonttikoko(sana, t.width() * twips, [&](const QString& s, int k) {
            return Tekstin_leveys(fontti, s, k);
        });
        QFont f = fontti;
        f.setPointSize(koko);
        ikkuna->Label1->setFont(f);
        t.document().formatSelection = false;
        t.document().setFontSize(koko);
        t.document().formatSelection = true;
    });
    Suojattu_vaihe(menettely, 6, [&] { Sovita_teksti(t, teksti); });
    Suojattu_vaihe(menettely, 7, [&] {
        media::Näytä_kuva(ikkuna->IM_TAUSTA, startup::Paketit().PalPin_paketti, 2, QString(),
                          media::Laji_jpg);
    });
    Suojattu_vaihe(menettely, 8, [&] { suoja.Lukitse(); });
    // The pointer goes back before the show, because the show does not return until the window has
    // closed.
    startup::Vaihda_hiiren_osoitin(0);
    Suojattu_vaihe(menettely, 8, [&] {
        if (ikkuna) suoja.Näytä(*ikkuna);
    });
    // Runs before the guard's destructor, so the window is gone by the time the locked controls
    // are restored.
    if (ikkuna) delete ikkuna.data();
}

} // namespace help::ui
