/*
 * Shows an information window with four text tabs over a background picture. Näytä_tietoja builds
 * and loads it on first use and shows the same instance again until Pura_tietoja drops it; closing
 * only hides it. Loading fetches two pictures of the whole window, then the texts. A button's
 * normal or pressed look is cut from one of these pictures at the button's own rectangle. Tab
 * clicks, dragging and the closing keys pressed in the children come through one event filter.
 */
#include "help/ui/tietoja_ikkuna.h"

#include "help/tietoja.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/kuvakontrollit.h"
#include "platform/process.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <memory>

namespace help::ui {

namespace {

// The one instance is held in the program context; the reference lets callers fill or reset it in
// place.
std::unique_ptr<frmTietoja_ohjelmasta_t>& tietojaikkuna() {
    return startup::Konteksti().Tietoja_ikkuna.Anna().ikkuna;
}

QRect twipsit(int x, int y, int w, int h) {
    return {platform::twipsToPixels(x), platform::twipsToPixels(y), platform::twipsToPixels(w),
            platform::twipsToPixels(h)};
}

} // namespace

// Makes the window without pictures or texts, which Lataa brings. Buttons and panes are children
// of PicTausta, so their geometry is also a place in the background picture.
FrmTietoja::FrmTietoja() : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmTietoja_ohjelmasta"));
    setWindowTitle(QStringLiteral("Tietoja ohjelmasta"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    setPalette(p);
    setFixedSize(platform::twipsToPixels(7200), platform::twipsToPixels(5385));

    PicTausta = new platform::PictureBox(this);
    PicTausta2 = new platform::PictureBox(this);
    for (auto* t : {PicTausta, PicTausta2}) {
        t->ScaleMode = 3;
        t->setGeometry(twipsit(0, 0, 7200, 5400));
    }
    // Stays hidden: it serves only as the source of the pressed button looks.
    PicTausta2->hide();
    const QRect napit[] = {twipsit(90, 360, 1800, 495), twipsit(1920, 360, 1815, 495),
                           twipsit(3795, 360, 1200, 495), twipsit(5040, 360, 1020, 495)};
    for (int i = 0; i < 4; ++i) {
        PicNappi[i] = new platform::PictureBox(PicTausta);
        PicNappi[i]->ScaleMode = 3;
        PicNappi[i]->setGeometry(napit[i]);
        PicNappi[i]->installEventFilter(this);
    }
    PicExit = new platform::PictureBox(PicTausta);
    PicExit->ScaleMode = 3;
    PicExit->setGeometry(twipsit(6765, 0, 375, 330));
    PicExit->installEventFilter(this);
    PicTausta->installEventFilter(this);
    // Only the first pane is made here; Hae_tekstit adds the other three.
    TX[0] = new platform::RichTextView(PicTausta);
    TX[0]->installEventFilter(this);
}

FrmTietoja::~FrmTietoja() = default;

void FrmTietoja::Hae_kuvat() {
    const QString& paketti = startup::Paketit().Tietojapaketti;
    media::Näytä_kuva(PicTausta, paketti, 0, QStringLiteral("tietoja_a.jpg"), media::Laji_jpg);
    media::Näytä_kuva(PicTausta2, paketti, 0, QStringLiteral("tietoja_b.jpg"), media::Laji_jpg);
}

void FrmTietoja::TX_asetukset() {
    platform::PageSetup sivu;
    sivu.height = 16840;
    sivu.width = 6804;
    sivu.left = 284;
    sivu.right = 284;
    sivu.top = 284;
    sivu.bottom = 851;
    for (auto* tx : TX) {
        if (!tx) continue;
        tx->document().setPage(sivu);
        tx->setEditMode(2);
        tx->setCaretVisible(false);
    }
}

// Fills the panes while a progress dialog shows: three steps of 10 for the panes and four for the
// texts bring it to 70, then it is set to 100. Returns false when the texts cannot be read; the
// dialog is hidden in either case.
bool FrmTietoja::Hae_tekstit() {
    auto& odotus = startup::Käyttöliittymän_tila().OdotusDlg;
    odotus.Min(0);
    odotus.Max(100);
    odotus.arvo(0);
    odotus.Kehote(QStringLiteral("Odota hetki..."));
    odotus.Selite(QStringLiteral("Luetaan tiedot"));
    odotus.Näytä();
    // Lets the dialog paint before the loading keeps the event loop busy.
    QApplication::processEvents();
    platform::continueEnd();
    for (int i = 1; i < 4; ++i) {
        // A repeated call keeps the panes already made.
        if (!TX[i]) {
            TX[i] = new platform::RichTextView(PicTausta);
            TX[i]->installEventFilter(this);
        }
        odotus.arvo(odotus.arvo() + 10);
    }
    TX_asetukset();
    const auto tekstit = Lue_tietojatekstit(startup::Ohjelma_asetukset().Kieli);
    bool ok = tekstit.has_value();
    if (ok) {
        for (int i = 0; i < 4; ++i) {
            odotus.arvo(odotus.arvo() + 10);
            TX[i]->load((*tekstit)[static_cast<std::size_t>(i)]);
            TX[i]->hide();
            TX[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // The pane scrolls up and down only, as the other text windows do.
            TX[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }
    odotus.arvo(100);
    TX[0]->show();
    TX[0]->raise();
    odotus.Näkyvissä(0);
    return ok;
}

// The button's geometry is used directly as a rectangle in picture pixels, so the pictures must
// match the window in scale. State 1 cuts from PicTausta2, other values from PicTausta; before the
// pictures are loaded nothing is drawn.
void FrmTietoja::Piirrä_nappi(platform::PictureBox* nappi, int tila) {
    const QImage& lähde = (tila == 1 ? PicTausta2 : PicTausta)->Picture();
    if (lähde.isNull()) return;
    nappi->setPicture(lähde.copy(nappi->geometry()));
    nappi->update();
}

void FrmTietoja::Piirrä_napit() {
    for (auto* n : PicNappi)
        Piirrä_nappi(n, 0);
    Piirrä_nappi(PicExit, 0);
}

// An index outside 0 to 3 is ignored. The old button is drawn normal before the new one is
// pressed, so choosing the current tab again leaves it pressed. All panes share one place, so
// raising the chosen one covers the others, which need not be hidden.
void FrmTietoja::Valitse_välilehti(int välilehti) {
    if (välilehti < 0 || välilehti > 3) return;
    Piirrä_nappi(PicNappi[static_cast<std::size_t>(valittu_)], 0);
    Piirrä_nappi(PicNappi[static_cast<std::size_t>(välilehti)], 1);
    valittu_ = välilehti;
    auto* tx = TX[static_cast<std::size_t>(välilehti)];
    tx->show();
    tx->raise();
}

// The order matters: the button looks are cut from the pictures of Hae_kuvat, and choosing a tab
// uses panes made by Hae_tekstit.
bool FrmTietoja::Lataa() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Hae_kuvat();
    const bool ok = Hae_tekstit();
    if (ok) {
        Piirrä_napit();
        Valitse_välilehti(0);
    }
    QGuiApplication::restoreOverrideCursor();
    // Called directly to lay out the panes made during the load; the null event makes it skip the
    // base class.
    resizeEvent(nullptr);
    return ok;
}

void FrmTietoja::resizeEvent(QResizeEvent* e) {
    if (e) QWidget::resizeEvent(e);
    PicTausta->resize(size());
    PicTausta2->resize(size());
    const QRect n0 = PicNappi[0]->geometry();
    for (auto* tx : TX) {
        if (!tx) continue;
        // The panes begin right below the tab buttons. Adding y and height gives that row, while
        // QRect::bottom() would be one pixel less. A window 480 wide gets panes 460 wide, with 10
        // free on both sides.
        tx->setGeometry(10, n0.y() + n0.height(), width() - 20, height() - 70);
        tx->setZoom(100);
    }
}

// The close button is drawn normal first, because the same window is shown again later.
void FrmTietoja::sulje() {
    Piirrä_nappi(PicExit, 0);
    hide();
}

// eventFilter holds the same list of closing keys for the children, so a change here belongs there
// too.
void FrmTietoja::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        sulje();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

bool FrmTietoja::eventFilter(QObject* kohde, QEvent* e) {
    // The window sees the keys before the panes.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space ||
            k == Qt::Key_Escape) {
            sulje();
            return true;
        }
        // Other keys go on to the child they were meant for.
        return false;
    }
    const auto tyyppi = e->type();
    if (tyyppi != QEvent::MouseButtonPress && tyyppi != QEvent::MouseButtonRelease &&
        tyyppi != QEvent::MouseMove)
        return false;
    // The test above lets only mouse events through, which this cast relies on.
    auto* m = static_cast<QMouseEvent*>(e);
    for (int i = 0; i < 4; ++i)
        if (kohde == PicNappi[static_cast<std::size_t>(i)]) {
            // Tabs change on the press; the release and moves are swallowed without effect.
            if (tyyppi == QEvent::MouseButtonPress) Valitse_välilehti(i);
            return true;
        }
    if (kohde == PicExit) {
        if (tyyppi == QEvent::MouseButtonPress) {
            Piirrä_nappi(PicExit, 1);
        } else if (tyyppi == QEvent::MouseButtonRelease) {
            Piirrä_nappi(PicExit, 0);
            const QPointF p = m->position();
            // The window hides only if the release still hits the button, so sliding off it
            // cancels. Rounding down keeps -0.4 outside as -1, where a plain cast would make it 0.
            if (Sulkunapin_osuma(int(std::floor(p.x())), int(std::floor(p.y())), PicExit->width(),
                                 PicExit->height()))
                hide();
        }
        return true;
    }
    if (kohde == PicTausta) {
        // The point is relative to the picture, which moves with the window. Gripped at x 100 and
        // now at 130, the window is asked to shift by 30, which brings the grip back under the
        // pointer, so the stored point stays valid for the next move. A value of -1 means no drag.
        const QPoint p = m->position().toPoint();
        if (tyyppi == QEvent::MouseButtonPress) {
            if (m->buttons() == Qt::LeftButton) {
                dragX_ = p.x();
                dragY_ = p.y();
            }
        } else if (tyyppi == QEvent::MouseButtonRelease) {
            dragX_ = -1;
            dragY_ = -1;
        } else if (m->buttons() == Qt::LeftButton && dragX_ > 0 && dragY_ > 0) {
            const QScreen* s = screen();
            const QSize näyttö = s ? s->geometry().size() : QSize(1024, 768);
            move(Tutki_formin_sijainti(geometry(), {p.x() - dragX_, p.y() - dragY_}, näyttö));
        }
        return true;
    }
    return false;
}

void Näytä_tietoja(const Modaalinäyttäjä& näytä) {
    if (!tietojaikkuna()) {
        tietojaikkuna() = std::make_unique<frmTietoja_ohjelmasta_t>();
        if (!tietojaikkuna()->Lataa()) {
            // It never shows; the next opening loads it afresh.
            tietojaikkuna().reset();
            return;
        }
        // Only a newly made window is centred on the active one; later openings leave it where it
        // was. With the other's centre at x 600 and a width of 480, rect().center() is 239 and the
        // left edge lands at 361.
        if (QWidget* eteinen = QApplication::activeWindow())
            tietojaikkuna()->move(eteinen->geometry().center() - tietojaikkuna()->rect().center());
    }
    näytä(*tietojaikkuna());
}

// Gives nullptr before the first opening and after Pura_tietoja; a pointer kept from earlier
// dangles once the window is dropped.
frmTietoja_ohjelmasta_t* Tietojaikkuna() {
    return tietojaikkuna().get();
}

void Pura_tietoja() {
    tietojaikkuna().reset();
}

} // namespace help::ui
