#include "gapfill/ui/frmaukko.h"

#include "exercise/ui/aanivalmistelu.h"
#include "gapfill/aanikohdat.h"
#include "gapfill/aukkonakyma.h"
#include "help/ui/saanto_ikkuna.h"
#include "media/aani.h"
#include "media/muistikuva.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "platform/colors.h"
#include "platform/pointer.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWindow>

#include <cmath>
#include <utility>

namespace gapfill::ui {

namespace {

QFont kirjasin(const Fontti& f) {
    QFont q(f.Nimi);
    q.setPointSizeF(f.Koko > 0 ? f.Koko : 8.25);
    q.setBold(f.Lihava);
    q.setItalic(f.Kursiivi);
    return q;
}

void aseta_tausta(QWidget& w, const QColor& väri) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, väri);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

// The subtypes with a label column beside the text.
bool sarakkeellinen(std::int16_t tyyppi) {
    return tyyppi == Aukko2 || tyyppi == Cloze2 || tyyppi == Valinta2;
}

} // namespace

// ---- The text control ----

platform::RichDocument& Tekstinäkymä::asiakirja() {
    return näkymä_.document();
}
int Tekstinäkymä::zoom() const {
    return näkymä_.zoom();
}
void Tekstinäkymä::setZoom(int percent) {
    näkymä_.setZoom(percent);
}
int Tekstinäkymä::scrollTop() const {
    return näkymä_.scrollTop();
}
void Tekstinäkymä::setScrollTop(int twips) {
    näkymä_.setScrollTop(twips);
}
int Tekstinäkymä::scrollLeft() const {
    return näkymä_.scrollLeft();
}
void Tekstinäkymä::setScrollLeft(int twips) {
    näkymä_.setScrollLeft(twips);
}
int Tekstinäkymä::editMode() const {
    return näkymä_.editMode();
}
void Tekstinäkymä::setEditMode(int mode) {
    näkymä_.setEditMode(mode);
}
bool Tekstinäkymä::hideSelection() const {
    return näkymä_.hideSelection();
}
void Tekstinäkymä::setHideSelection(bool hide) {
    näkymä_.setHideSelection(hide);
}
bool Tekstinäkymä::redrawLocked() const {
    return näkymä_.redrawLocked();
}
void Tekstinäkymä::setRedrawLocked(bool locked) {
    näkymä_.setRedrawLocked(locked);
}
void Tekstinäkymä::refresh() {
    näkymä_.refresh();
}
QPoint Tekstinäkymä::caretPoint(int pos) const {
    return näkymä_.caretPoint(pos);
}
int Tekstinäkymä::lineTop(int pos) const {
    return näkymä_.lineTop(pos);
}
int Tekstinäkymä::lineHeight(int pos) const {
    return näkymä_.lineHeight(pos);
}
int Tekstinäkymä::documentHeight() const {
    return näkymä_.documentHeight();
}
int Tekstinäkymä::height() const {
    return platform::pixelsToTwips(näkymä_.viewport()->height());
}
int Tekstinäkymä::width() const {
    return platform::pixelsToTwips(näkymä_.viewport()->width());
}
int Tekstinäkymä::hitTest(QPoint twips) const {
    return näkymä_.hitTest(twips);
}
QRect Tekstinäkymä::objectRect(int object) const {
    return näkymä_.objectRect(object);
}
void Tekstinäkymä::setObjectPosition(int object, QPoint twips) {
    näkymä_.setObjectPosition(object, twips);
}

// ---- The window ----

FrmAukko::FrmAukko(std::shared_ptr<exercise::Harjoitusajo> ajo, Aukkonäytön_ajotila& ajotila,
                   QWidget* parent)
    : Harjoitusikkuna(std::move(ajo), parent), TXa_(new platform::RichTextView),
      tekstikontrolli_(*TXa_), malli_(*this, ajotila, Ajo(), this) {
    setObjectName(QStringLiteral("FrmAukko"));
    setWindowFlag(Qt::FramelessWindowHint);
    aseta_tausta(*this, Qt::black);

    fA_ = new QWidget(this);
    fA_->setObjectName(QStringLiteral("fA"));
    aseta_tausta(*fA_, Qt::white);
    fA_->setMouseTracking(true);
    fA_->installEventFilter(this);

    TXa_->setParent(fA_);
    TXa_->setObjectName(QStringLiteral("TXa"));
    TXa_->setFrameShape(QFrame::NoFrame);
    // The text scrolls by the window's own scroll bar.
    TXa_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TXa_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TXa_->hide();

    Pic_TX_Temp_ = new QLabel(fA_);
    Pic_TX_Temp_->setObjectName(QStringLiteral("Pic_TX_Temp"));
    aseta_tausta(*Pic_TX_Temp_, Qt::white);
    Pic_TX_Temp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Pic_TX_Temp_->hide();

    TX_Scrolli_ = new QScrollBar(Qt::Vertical, this);
    TX_Scrolli_->setObjectName(QStringLiteral("TX_Scrolli"));
    TX_Scrolli_->setFocusPolicy(Qt::NoFocus);
    TX_Scrolli_->setRange(0, 0);
    TX_Scrolli_->hide();
    connect(TX_Scrolli_, &QScrollBar::valueChanged, this, [this] { malli_.TX_Scrolli_Change(); });

    fC_ = new QWidget(this);
    fC_->setObjectName(QStringLiteral("fC"));
    aseta_tausta(*fC_, platform::colorFromBgr(0xE0E0E0));
    fC_->setMouseTracking(true);
    fC_->installEventFilter(this);
    fC_->hide();

    lbl_Sana_.emplace_back(nullptr); // element 0 is the hidden template
    vihjelaput_.emplace_back(nullptr);
    SANA_.emplace_back(nullptr);
    luo_sääntönappi();
    kytke_ilmoitukset();
    kytke_raahaus();
    kytke_valintojen_pudotus();
}

FrmAukko::~FrmAukko() {
    // The rule viewer belongs to this exercise while it is open.
    if (!suljettu_) help::ui::Pura_sääntö();
    // The text control outlives the exercise by a moment: it notifies no one now.
    TXa_->events = {};
}

void FrmAukko::kytke_ilmoitukset() {
    auto& e = TXa_->events;
    Aukkoharjoitus& m = malli_;
    e.keyDown = [&m](int& näppäin, int& vaihto) { m.TXa_KeyDown(näppäin, vaihto); };
    e.keyPress = [&m](int& merkki) {
        m.TXa_KeyPress(merkki);
        if (m.AukkoTyyppi == Aukko2) m.Sijoita_sanalaput();
    };
    e.change = [&m] { m.TXa_Change(); };
    e.selChange = [&m] { m.TXa_SelChange(); };
    e.click = [&m] { m.TXa_Click(); };
    e.dblClick = [&m] { m.TXa_DblClick(); };
    e.objectClicked = [&m](int objekti) { m.TXa_ObjectClick(objekti); };
    e.mouseMove = [this](int, int, int x, int y) {
        malli_.TXa_MouseMove(TXa_->hitTest(QPoint(x, y)));
    };
    e.fieldHover = [&m](int kenttä, int& osoitin) { m.TXa_FieldMouseMove(kenttä, osoitin); };
    e.scrolled = [&m] { m.TXa_Scroll(); };
    e.mouseDown = [this](int nappi, int, int x, int y) {
        malli_.TXa_MouseDown(nappi, TXa_->hitTest(QPoint(x, y)));
    };
    e.fieldClicked = [&m](int kenttä) { m.TXa_FieldClick(kenttä); };
    e.error = [&m](int numero, const QString& kuvaus, bool& ei_näytetä) {
        m.TXa_Error(numero, kuvaus, ei_näytetä);
    };
}

bool FrmAukko::Lataa_ikkuna() {
    // Every button stays off while the exercise loads.
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    auto& odotus = startup::Käyttöliittymän_tila().OdotusDlg;
    const bool avattiin =
        odotus.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."),
                    odotus.arvo(), odotus.Tyyli(), odotus.Käyttäjä());
    platform::setMousePointer(platform::kPointerHourglass);
    odotus.Vaihda(5, QStringLiteral("-1"));
    // The columns are laid out before the subtype's labels are built in them.
    malli_.AukkoTyyppi = Hae_aukkotyyppi(Ajo().Nykyinen_harjoitus);
    Skaalaa_AukkoNäyttö();
    malli_.Lataa_aukkoharjoitus_ikkunaan();
    odotus.Vaihda(65, QStringLiteral("-1"));
    Skaalaa_AukkoNäyttö();
    // The layout is final: the column's picture is drawn once, for the last draw.
    piirrä_sarakkeen_kuva();
    odotus.Vaihda(100, QStringLiteral("-1"));
    if (avattiin) odotus.Sulje(1);
    platform::setMousePointer(platform::kPointerDefault);
    if (malli_.AukkoTyyppi == Ei_harjoitusta) piilota_kansi();
    // Without gaps the loaded text, or the missing-file text, is shown as it is.
    TXa_->show();
    Aseta_ladatuksi();
    return true;
}

void FrmAukko::arvo_sarakkeen_kuva() {
    // Every layout before the first activation draws the column's picture
    // from the program's random source, and the last one is what shows: the
    // draws are made as they come, so the random numbers after them stay
    // the same, but only the last picture is decoded and drawn.
    sarakkeen_kuva_ = media::Arvo_pintakuva(startup::Paketit().AukPin_paketti);
    sarakkeen_kuva_odottaa_ = true;
}

void FrmAukko::piirrä_sarakkeen_kuva() {
    if (!std::exchange(sarakkeen_kuva_odottaa_, false)) return;
    // The column's picture from the gap-screen package, lightened over its
    // whole width so the labels stay readable on it.
    // Stretched to the column before it is lightened: the same pixels, the
    // work at the column's size instead of the picture's.
    const QImage kuva = media::Pura_jpg_jäsen(startup::Paketit().AukPin_paketti, sarakkeen_kuva_);
    if (kuva.isNull()) return;
    media::Näytä_ikkunan_taustana(*fC_, media::Venytetty_korostus(kuva, fC_->size(), 0.2f));
}

void FrmAukko::Skaalaa_AukkoNäyttö() {
    const bool alustettu = malli_.Näytön_tila.Näyttö_alustettu != 0;
    const bool sarake = sarakkeellinen(malli_.AukkoTyyppi);
    const int teksti_pros = sarake ? 77 : 97;
    const int palkki_pros = 2;
    const int sarake_pros = sarake ? 20 : 0;
    if (!alustettu && screen()) setGeometry(screen()->geometry());
    Sijoita_palkit();
    const int leveys = width();
    const QWidget& otsikko = Palkkiruutu_otsikko();
    const int ylä = otsikko.geometry().bottom() + 1;
    const int korkeus = std::max(0, height() - otsikko.height() - Palkkiruutu_palkki().height());
    if (!sarake) {
        fC_->hide();
        // A hidden column's picture is not drawn.
        sarakkeen_kuva_odottaa_ = false;
    } else if (!alustettu) {
        fC_->setGeometry(fC_->x(), ylä, leveys * sarake_pros / 100, korkeus);
        arvo_sarakkeen_kuva();
        fC_->show();
    }
    if (!alustettu) {
        fA_->setGeometry(fA_->x(), ylä, leveys * teksti_pros / 100, korkeus);
        TX_Scrolli_->setGeometry(TX_Scrolli_->x(), ylä, leveys * palkki_pros / 100, korkeus);
    }
    const int reuna = leveys / 200;
    if (startup::Käyttäjäasetukset().Tekstisarake_vasemmalla == 0 && sarake) {
        fC_->move(reuna, fC_->y());
        fA_->move(fC_->geometry().right() + 1, fA_->y());
    } else {
        fA_->move(reuna, fA_->y());
        if (sarake) fC_->move(fA_->geometry().right() + 1 + TX_Scrolli_->width(), fC_->y());
    }
    TX_Scrolli_->move(fA_->geometry().right() + 1, TX_Scrolli_->y());
    if (alustettu) return;
    const platform::PageSetup sivu = TXa_->document().page();
    const int vasen = platform::twipsToPixels(sivu.left * TXa_->zoom() / 100);
    TXa_->setGeometry(vasen, 0, std::max(0, fA_->width() - vasen), fA_->height());
    if (sivu.width - sivu.left - sivu.right > 0)
        TXa_->setZoom(Tekstin_zoomi(platform::pixelsToTwips(fA_->width()),
                                    platform::pixelsToTwips(TXa_->width()), sivu.width, sivu.left,
                                    sivu.right));
    Pic_TX_Temp_->setGeometry(TXa_->geometry());
    sijoita_sääntönappi();
}

void FrmAukko::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The bar's own show handling is not wanted here, but the sounds are
    // made ready as in every exercise window, and the snapshot's picture too.
    exercise::ui::Valmistele_äänet_piirrettyä(*this);
    exercise::ui::Piirron_jälkeen(*this, "opsaro_kansikuva", [this] { valmistele_kansikuva(); });
    // The first sound is most often that of the first right answer.
    exercise::ui::Äänitiedosto_piirron_jälkeen(*this, "opsaro_vastausaanet",
                                               [] { Valmistele_ratkaistun_kohdan_ääni(); });
    platform::setMousePointer(platform::kPointerDefault);
    if (!Ladattu() || malli_.Näytön_tila.Näyttö_alustettu != 0) return;
    piirrä_sarakkeen_kuva();
    // Another exercise's sound file is let go of before the window is first
    // drawn; a later showing (a restore) cuts no sound of this exercise's.
    media::Sulje_vieras_äänitiedosto(2);
    malli_.Ensimmäinen_aktivointi();
    // The bar shows the standing line from the start.
    if (malli_.AukkoTyyppi != Ei_harjoitusta) malli_.AsetaINFO();
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
    TXa_->show();
    TX_Scrolli_->setVisible(true);
    if (sarakkeellinen(malli_.AukkoTyyppi)) fC_->show();
    TXa_->setFocus();
    avaa_sääntö_automaattisesti();
}

void FrmAukko::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        platform::setMousePointer(platform::kPointerDefault);
}

bool FrmAukko::eventFilter(QObject* kohde, QEvent* e) {
    if (valintalapun_tapahtuma(kohde, e) || sanalapun_tapahtuma(kohde, e) ||
        sääntönapin_tapahtuma(kohde, e))
        return true;
    if (e->type() == QEvent::MouseMove && (kohde == fA_ || kohde == fC_) &&
        malli_.AukkoTyyppi != Ei_harjoitusta)
        malli_.Sarake_MouseMove();
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove) {
        for (std::size_t i = 1; i < lbl_Sana_.size(); ++i) {
            if (kohde != lbl_Sana_[i].data()) continue;
            if (e->type() != QEvent::MouseMove) {
                malli_.lbl_Sana_Click(int(i));
                break;
            }
            // The text under the label must not take the move over.
            malli_.lbl_Sana_MouseMove(int(i));
            return true;
        }
    }
    return QWidget::eventFilter(kohde, e);
}

// ---- Bar commands ----

void FrmAukko::ppPalaa() {
    lopeta_ja_sulje();
}

void FrmAukko::ppExit() {
    lopeta_ja_sulje();
    startup::Lopeta_ohjelma(this);
}

void FrmAukko::ppSanakirja() {
    malli_.Avaa_sanakirja_palkista();
    TXa_->setFocus();
}

void FrmAukko::lopeta_ja_sulje() {
    // The bar's mouse-up that ran the command must not redraw a window that is gone.
    menu::Merkitse_lomake_suljetuksi();
    malli_.Lopeta_aukkoharjoitus();
    help::ui::Pura_sääntö();
    sulje_ikkuna();
}

void FrmAukko::sulje_ikkuna() {
    suljettu_ = true;
    malli_.SammutaAukkoTimerit();
    malli_.Aukkoajastimet.TimerInfoPois.setEnabled(false);
    // Unloading: the modal show returns, and the object goes once the
    // handler that closed it has returned.
    hide();
    deleteLater();
}

// ---- What the engine shows ----

bool FrmAukko::kansi_näkyvissä() const {
    return Pic_TX_Temp_->isVisible();
}

QPixmap& FrmAukko::kansikuva() {
    const qreal suhde = TXa_->devicePixelRatioF();
    const QSize koko = TXa_->size() * suhde;
    if (kansikuva_.size() != koko || kansikuva_.devicePixelRatio() != suhde) {
        kansikuva_ = QPixmap(koko);
        kansikuva_.setDevicePixelRatio(suhde);
        // Filled now, in the format every snapshot is drawn in.
        kansikuva_.fill(Qt::transparent);
    }
    return kansikuva_;
}

void FrmAukko::valmistele_kansikuva() {
    const qreal suhde = TXa_->devicePixelRatioF();
    const QSize koko = TXa_->size() * suhde;
    // One of this size stands already: a snapshot made it.
    if (koko.isEmpty() || (kansikuva_.size() == koko && kansikuva_.devicePixelRatio() == suhde))
        return;
    // The guard is only moved on the worker and read on the window's thread.
    startup::Konteksti().Taustatyöt.start(
        [ikkuna = QPointer<FrmAukko>(this), koko, suhde]() mutable {
            // In the format every snapshot is drawn in, its pages written here.
            QImage kuva(koko, QImage::Format_ARGB32_Premultiplied);
            kuva.fill(Qt::transparent);
            if (QCoreApplication* sovellus = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    sovellus,
                    [ikkuna = std::move(ikkuna), kuva = std::move(kuva), suhde]() mutable {
                        if (ikkuna) ikkuna->ota_kansikuva(std::move(kuva), suhde);
                    },
                    Qt::QueuedConnection);
        });
}

void FrmAukko::ota_kansikuva(QImage kuva, qreal suhde) {
    const QSize koko = TXa_->size() * TXa_->devicePixelRatioF();
    if (kuva.size() != koko || suhde != TXa_->devicePixelRatioF()) return;
    if (kansikuva_.size() == koko && kansikuva_.devicePixelRatio() == suhde) return;
    kansikuva_ =
        QPixmap::fromImage(std::move(kuva), Qt::NoOpaqueDetection | Qt::NoFormatConversion);
    kansikuva_.setDevicePixelRatio(suhde);
}

void FrmAukko::näytä_kansi() {
    Pic_TX_Temp_->setGeometry(TXa_->geometry());
    // Until the window is first on the screen nothing of it can be seen
    // changing, so the box covers without a snapshot of the text.
    const QWindow* ruutu = window()->windowHandle();
    if (TXa_->isVisible() && ruutu && ruutu->isExposed()) {
        // The text as it stands, drawn as a grab of it would be; the box held
        // the picture last, and hiding it let go, so nothing is copied.
        QPixmap& kuva = kansikuva();
        kuva.fill(Qt::transparent);
        TXa_->render(&kuva, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
        Pic_TX_Temp_->setPixmap(kuva);
    } else {
        Pic_TX_Temp_->setPixmap(QPixmap());
    }
    Pic_TX_Temp_->show();
    Pic_TX_Temp_->raise();
}

void FrmAukko::piilota_kansi() {
    Pic_TX_Temp_->hide();
    Pic_TX_Temp_->setPixmap(QPixmap());
}

bool FrmAukko::vierityspalkki_näkyvissä() const {
    return TX_Scrolli_->isVisibleTo(this);
}

int FrmAukko::vierityspalkin_arvo() const {
    return TX_Scrolli_->value();
}

void FrmAukko::aseta_vierityspalkin_arvo(int arvo) {
    const QSignalBlocker hiljaa(TX_Scrolli_);
    TX_Scrolli_->setValue(arvo);
}

int FrmAukko::vierityspalkin_max() const {
    return TX_Scrolli_->maximum();
}

void FrmAukko::aseta_vierityspalkin_rajat(int max, int pieni_askel, int suuri_askel) {
    const QSignalBlocker hiljaa(TX_Scrolli_);
    TX_Scrolli_->setRange(0, std::max(0, max));
    TX_Scrolli_->setSingleStep(pieni_askel);
    TX_Scrolli_->setPageStep(suuri_askel);
}

void FrmAukko::näytä_vihjelaput(const std::vector<Vihjelappu>& laput) {
    QWidget* alusta = TXa_->viewport();
    while (lbl_Sana_.size() < laput.size()) {
        auto* l = new QLabel(alusta);
        l->setObjectName(QStringLiteral("lbl_Sana"));
        l->setAlignment(Qt::AlignCenter);
        aseta_tausta(*l, Qt::white);
        // On the text's viewport a label would take the text's roles, whose
        // colours fade while a modal screen locks the window: it keeps its own.
        l->setBackgroundRole(QPalette::Window);
        l->setForegroundRole(QPalette::WindowText);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, platform::colorFromBgr(0xFF0000));
        l->setPalette(p);
        l->installEventFilter(this);
        l->setMouseTracking(true);
        l->hide();
        lbl_Sana_.emplace_back(l);
    }
    for (std::size_t i = 1; i < lbl_Sana_.size(); ++i) {
        QLabel* l = lbl_Sana_[i];
        if (!l) continue;
        if (i >= laput.size() || !laput[i].Näkyvissä) {
            l->hide();
            continue;
        }
        const Vihjelappu& v = laput[i];
        l->setFont(kirjasin(v.Kirjasin));
        l->setText(v.Teksti);
        l->setGeometry(platform::twipsRect(v.Vasen, v.Ylä, v.Leveys, v.Korkeus));
        l->show();
        l->raise();
    }
}

QSize FrmAukko::mittaa(const QString& teksti, const Fontti& f) {
    const QFontMetrics m(kirjasin(f));
    return QSize(platform::pixelsToTwips(m.horizontalAdvance(teksti)),
                 platform::pixelsToTwips(m.height()));
}

void FrmAukko::aseta_perusinfoteksti(const QString& teksti) {
    perusinfo_ = teksti;
    info_ = teksti;
    menu::Aseta_perusinfoteksti(teksti, *this);
}

void FrmAukko::aseta_infoteksti(const QString& teksti) {
    info_ = teksti;
    menu::Aseta_infoteksti(teksti, *this);
}

void FrmAukko::aseta_työkaluvihje(const QString& teksti) {
    TXa_->setToolTipText(teksti);
}

void FrmAukko::aseta_osoitin(int muoto) {
    // 12 marks a clickable place; 0 is the text's own pointer.
    TXa_->setMousePointer(muoto == 12 ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void FrmAukko::aseta_edistyminen(float jäljellä, float kohdan_arvo) {
    edistyminen_ = {jäljellä, kohdan_arvo};
    menu::Aseta_edistyminen(this, jäljellä, kohdan_arvo);
}

// ---- The window open ----

FrmAukko* Aukkoikkuna_auki() {
    // A window that unloaded itself waits only for its deletion.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* ikkuna = qobject_cast<FrmAukko*>(w); ikkuna && !ikkuna->Suljettu()) return ikkuna;
    return nullptr;
}

FrmAukko& Luo_aukkoikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                          Aukkonäytön_ajotila& ajotila) {
    Pura_aukkoikkuna();
    auto* ikkuna = new FrmAukko(std::move(ajo), ajotila);
    ikkuna->Lataa();
    return *ikkuna;
}

std::unique_ptr<FrmAukko> Avaa_aukkoikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                                           Aukkonäytön_ajotila& ajotila) {
    Pura_aukkoikkuna();
    auto ikkuna = std::make_unique<FrmAukko>(std::move(ajo), ajotila);
    ikkuna->Lataa();
    return ikkuna;
}

void Pura_aukkoikkuna() {
    delete Aukkoikkuna_auki();
}

} // namespace gapfill::ui
