/*
 * Drives the program's windows from tests: clicks are sent to toolbar and caption buttons, and
 * screens that open meanwhile are handed to handlers the test has registered. Button positions
 * come from the shared state behind menu::Valikon_tila(), so that state must already describe the
 * bar being clicked. A press may open a screen before the click function returns, which is why
 * handlers have to be in place beforehand.
 */
#include "oppija.h"

#include "menu/palkkimalli.h"
#include "menu/palkkisyote.h"
#include "menu/valikkotila.h"
#include "startup/konteksti.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace kokonaisuus {

Modaalit::Modaalit() {
    // The hook captures this, so the object must stay at its address for as long as ajuri_ can
    // call it.
    ajuri_.onShow = [this](QWidget& ikkuna) { käsittele(ikkuna); };
}

void Modaalit::käsittele(QWidget& ikkuna) {
    näytetyt << QString::fromLatin1(ikkuna.metaObject()->className());
    if (näytettäessä) näytettäessä(ikkuna);
    // The newest first: a screen opened from a screen goes to the inner step.
    for (auto it = käsittelijät_.rbegin(); it != käsittelijät_.rend(); ++it) {
        // A copy keeps the callable alive if running it changes the list, for instance through
        // poista.
        const Käsittelijä käsittelijä = it->second;
        if (käsittelijä(ikkuna)) return;
    }
    // The failure is non-fatal, so execution goes on to close the unclaimed screen.
    ADD_FAILURE() << "a screen nobody waited for: " << ikkuna.metaObject()->className();
    ikkuna.close();
}

void Modaalit::poista(int id) {
    // An id that matches no entry leaves the list as it was.
    käsittelijät_.erase(std::remove_if(käsittelijät_.begin(), käsittelijät_.end(),
                                       [id](const auto& k) { return k.first == id; }),
                        käsittelijät_.end());
}

namespace {

QWidget* palkkiruutu(QWidget& ikkuna, const char* nimi) {
    auto* ruutu = ikkuna.findChild<QWidget*>(QString::fromLatin1(nimi));
    // The expectation only records the failure; the null is still returned, and paina then does
    // nothing.
    EXPECT_NE(ruutu, nullptr) << nimi << " of " << ikkuna.objectName().toStdString();
    return ruutu;
}

void paina(QWidget* ruutu, const menu::Palkkipainike& b, int y) {
    if (!ruutu) return;
    EXPECT_NE(b.Tila, -1) << "the button is off: " << b.Nimi.toStdString();
    const QPoint p((b.Alku + b.Loppu) / 2, y);
    QTest::mousePress(ruutu, Qt::LeftButton, Qt::NoModifier, p);
    // The command may close the window and the bar with it.
    QPointer<QWidget> seuraaja(ruutu);
    if (seuraaja) QTest::mouseRelease(ruutu, Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace

void Paina_palkin_nappia(QWidget& ikkuna, int nappi) {
    paina(palkkiruutu(ikkuna, "picPalkki"),
          menu::Valikon_tila().Palkkipainikkeet.at(std::size_t(nappi)),
          menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna +
              menu::Valikon_tila().Palkin_mitat.Pääpalkin_korkeus / 2);
}

// The click height is midway between 13 and the main bar's top edge: an edge at 33 gives 23.
void Paina_infonappia(QWidget& ikkuna, int nappi) {
    paina(palkkiruutu(ikkuna, "picPalkki"),
          menu::Valikon_tila().Infopainikkeet.at(std::size_t(nappi)),
          (13 + menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna) / 2);
}

void Paina_otsikkonappia(QWidget& ikkuna, int nappi) {
    paina(palkkiruutu(ikkuna, "picCaptionBar"),
          menu::Valikon_tila().Otsikkopainikkeet.at(std::size_t(nappi)),
          menu::Valikon_tila().Palkin_mitat.Otsikkopalkin_korkeus / 2);
}

// Calls the mouse handlers directly, with no Qt event sent. The form must outlive the first call,
// since the second uses it too.
void Paina_palkin_nappia_ohi_tapahtumien(menu::Palkkilomake& lomake, int nappi) {
    const menu::Palkkipainike& b = menu::Valikon_tila().Palkkipainikkeet.at(std::size_t(nappi));
    EXPECT_NE(b.Tila, -1) << "the button is off: " << b.Nimi.toStdString();
    const double x = (b.Alku + b.Loppu) / 2.0;
    const double y = menu::Valikon_tila().Palkin_mitat.Pääpalkin_yläreuna +
                     menu::Valikon_tila().Palkin_mitat.Pääpalkin_korkeus / 2;
    menu::Palkki_MouseDown(menu::picPalkki_nimi, lomake, 1, 0, x, y);
    menu::Palkki_MouseUp(menu::picPalkki_nimi, lomake, 1, 0, x, y);
}

void Napsauta(QWidget* kohde) {
    ASSERT_NE(kohde, nullptr);
    const QPoint keski(kohde->width() / 2, kohde->height() / 2);
    // Taken before the press, so it turns null if the press deletes the widget, and the release is
    // then skipped.
    QPointer<QWidget> seuraaja(kohde);
    QTest::mousePress(kohde, Qt::LeftButton, Qt::NoModifier, keski);
    if (seuraaja) QTest::mouseRelease(kohde, Qt::LeftButton, Qt::NoModifier, keski);
}

void Odota_taustatyöt() {
    // Waiting comes first, so that events the finished work has queued for this thread are
    // delivered by the call below.
    startup::Konteksti().Taustatyöt.waitForDone();
    QCoreApplication::processEvents();
}

} // namespace kokonaisuus
