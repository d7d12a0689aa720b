#include "startup/ui/odotusdlg.h"

#include "platform/twips.h"
#include "startup/ui/kayttoliittymatila.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMetaObject>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace startup {

namespace {

const QString kEiMuutosta = QStringLiteral("-1");

// A number held at the 16-bit limits.
std::int16_t rajaa(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, -32768, 32767));
}

// Twips of the design to pixels.
constexpr int pikseleinä(int twips) {
    return platform::twipsToPixels(twips);
}

// The window's fixed size.
QSize ikkunanKoko() {
    return {pikseleinä(4980), pikseleinä(1995)};
}

QPixmap piirräTausta(QSize koko) {
    QPixmap kuva(koko);
    QPainter p(&kuva);
    QLinearGradient liuku(0, 0, 0, koko.height());
    liuku.setColorAt(0, QColor(0xF4, 0xF7, 0xFC));
    liuku.setColorAt(1, QColor(0xC9, 0xD8, 0xEE));
    p.fillRect(kuva.rect(), liuku);
    p.setPen(QPen(QColor(0x3A, 0x5A, 0x8C), 2));
    p.drawRect(kuva.rect().adjusted(1, 1, -1, -1));
    return kuva;
}

// Eight cells of a turning ring of dots, the bright dot moving one step a cell.
QPixmap piirräKehykset() {
    const int w = FrmOdotusProgress::kSoluLeveys;
    const int h = FrmOdotusProgress::kSoluKorkeus;
    QPixmap kuva(w * FrmOdotusProgress::kSoluja, h);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int solu = 0; solu < FrmOdotusProgress::kSoluja; ++solu) {
        const QPointF keski(solu * w + w / 2.0, h / 2.0);
        for (int i = 0; i < 8; ++i) {
            const double kulma = (i * 45.0 - 90.0) * M_PI / 180.0;
            const QPointF kohta = keski + QPointF(std::cos(kulma), std::sin(kulma)) * 26.0;
            // The dot of this cell is brightest, the ones behind it fade.
            const int ikä = (solu - i + 8) % 8;
            const int vaaleus = std::min(255, 60 + ikä * 28);
            p.setBrush(QColor(vaaleus / 3, vaaleus / 2 + 40, 200));
            const double säde = ikä == 0 ? 8.0 : 6.0 - ikä * 0.4;
            p.drawEllipse(kohta, säde, säde);
        }
    }
    return kuva;
}

} // namespace

// ---- The window ----

FrmOdotusProgress::FrmOdotusProgress(clOdotusDlg& omistaja) : omistaja_(omistaja) {
    setWindowTitle(QStringLiteral("Odota hetki..."));
    // Borderless, no task-bar entry, and so not movable by the learner.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(ikkunanKoko());
    if (omistaja_.tausta_.size() != size()) omistaja_.tausta_ = piirräTausta(size());
    tausta_ = omistaja_.tausta_;

    lbKehoite = new QLabel(this);
    lbKehoite->setGeometry(pikseleinä(2070), pikseleinä(270), pikseleinä(2865), pikseleinä(465));
    QFont lihava(QStringLiteral("MS Sans Serif"));
    lihava.setPointSizeF(9.75);
    lihava.setBold(true);
    lbKehoite->setFont(lihava);
    lbKehoite->setAttribute(Qt::WA_TranslucentBackground);

    pbAika = new QProgressBar(this);
    pbAika->setGeometry(pikseleinä(2070), pikseleinä(750), pikseleinä(2565), pikseleinä(465));
    pbAika->setTextVisible(false);

    lbSelite = new QLabel(this);
    lbSelite->setGeometry(pikseleinä(2040), pikseleinä(1320), pikseleinä(2775), pikseleinä(525));
    lbSelite->setWordWrap(true);
    lbSelite->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbSelite->setAttribute(Qt::WA_TranslucentBackground);

    if (omistaja_.kehykset_.isNull()) omistaja_.kehykset_ = piirräKehykset();
    pcFrames = omistaja_.kehykset_;
    pbAni = new QLabel(this);
    pbAni->move(pikseleinä(240), pikseleinä(360));
    pbAni->resize(kSoluLeveys, kSoluKorkeus);
    pbAni->setAttribute(Qt::WA_TranslucentBackground);

    päivitäPalkki();

    // The load step.
    Kehyslaskuri = 0;
    omistaja_.suljeLopuksi_ = -1;
    näytäSolu(0);

    if (const QScreen* näyttö = QGuiApplication::primaryScreen()) {
        const QRect alue = näyttö->availableGeometry();
        move(alue.center() - rect().center());
    }
}

void FrmOdotusProgress::näytäSolu(int solu) {
    näkyväSolu_ = solu;
    pbAni->setPixmap(pcFrames.copy(solu * kSoluLeveys, 0, kSoluLeveys, kSoluKorkeus));
}

void FrmOdotusProgress::KuvaTimer() {
    if (omistaja_.Auki() != -1) return;
    const std::int16_t aiempi = Kehyslaskuri;
    Kehyslaskuri = aiempi == 8 ? 1 : static_cast<std::int16_t>(aiempi + 1);
    näytäSolu(Kehyslaskuri - 1);
    pbAni->repaint();
    repaint();
}

void FrmOdotusProgress::päivitäPalkki() {
    // The bar control needs max >= min; an inverted range shows as empty.
    pbAika->setRange(palkinMin_, std::max(palkinMin_, palkinMax_));
    pbAika->setValue(std::clamp(palkinArvo_, palkinMin_, std::max(palkinMin_, palkinMax_)));
    // Style 0 draws the bar in blocks, style 1 smooth. A style sheet set
    // again polishes the bar anew, at every step of a long piece of work.
    if (palkinTyyli_ == näytettyTyyli_) return;
    näytettyTyyli_ = palkinTyyli_;
    pbAika->setStyleSheet(
        palkinTyyli_ == 0
            ? QStringLiteral(
                  "QProgressBar { border: 1px solid #6b7fa3; background: white; }"
                  "QProgressBar::chunk { background: #2f5fa8; width: 9px; margin: 1px; }")
            : QStringLiteral("QProgressBar { border: 1px solid #6b7fa3; background: white; }"
                             "QProgressBar::chunk { background: #2f5fa8; }"));
}

void FrmOdotusProgress::asetaPalkinMin(std::int16_t v) {
    palkinMin_ = v;
    päivitäPalkki();
}

void FrmOdotusProgress::asetaPalkinMax(std::int16_t v) {
    palkinMax_ = v;
    päivitäPalkki();
}

void FrmOdotusProgress::asetaPalkinArvo(std::int16_t v) {
    palkinArvo_ = v;
    päivitäPalkki();
    pbAika->repaint();
}

void FrmOdotusProgress::asetaPalkinTyyli(std::int16_t v) {
    palkinTyyli_ = v;
    päivitäPalkki();
}

void FrmOdotusProgress::näytäKehote(const QString& teksti) {
    lbKehoite->setText(teksti);
}
void FrmOdotusProgress::näytäSelite(const QString& teksti) {
    lbSelite->setText(teksti);
}

void FrmOdotusProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, tausta_);
}

void FrmOdotusProgress::resizeEvent(QResizeEvent*) {
    update();
}

// ---- The dialog object ----

clOdotusDlg::~clOdotusDlg() {
    // A window still loaded when the program ends after the application
    // object is gone cannot be deleted any more; the process is ending.
    if (!QCoreApplication::instance()) {
        (void)ikkuna_.release();
        (void)suljettu_.release();
    }
}

FrmOdotusProgress& clOdotusDlg::lataa() {
    if (!ikkuna_) ikkuna_ = std::make_unique<FrmOdotusProgress>(*this);
    return *ikkuna_;
}

void clOdotusDlg::poista_suljettu(int yrityksiä) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QWindow* ikkuna = w->windowHandle();
        if (yrityksiä > 0 && w->isVisible() && ikkuna && !ikkuna->isExposed()) {
            QTimer::singleShot(2, suljettu_.get(),
                               [this, yrityksiä] { poista_suljettu(yrityksiä - 1); });
            return;
        }
    }
    suljettu_.reset();
}

bool clOdotusDlg::Valmistele() {
    // Open already: its window stands.
    if (auki_ == -1) return false;
    // A piece at a time, each a few milliseconds at most, so that a key
    // typed meanwhile waits for none of it: the pictures one by one, the
    // window, then its window in the display server (the opening only maps
    // it).
    if (tausta_.size() != ikkunanKoko()) {
        tausta_ = piirräTausta(ikkunanKoko());
        return true;
    }
    if (kehykset_.isNull()) {
        kehykset_ = piirräKehykset();
        return true;
    }
    if (!ikkuna_) {
        lataa();
        return true;
    }
    if (!ikkuna_->testAttribute(Qt::WA_WState_Created)) (void)ikkuna_->winId();
    return false;
}

void clOdotusDlg::Nollaa_tiedot() {
    kehote_.clear();
    selite_.clear();
    arvo_ = 0;
}

void clOdotusDlg::Auki(std::int16_t lippu) {
    if (lippu != 0)
        (void)Avaa(kEiMuutosta, kEiMuutosta, -1, -1, kEiMuutosta);
    else
        (void)Sulje(1);
}

void clOdotusDlg::Näkyvissä(std::int16_t lippu) {
    if (lippu != 0)
        Näytä();
    else
        Piilota();
}

bool clOdotusDlg::Avaa(const QString& kehote, const QString& selite, int arvo, int tyyli,
                       const QString& käyttäjä) {
    if (auki_ == -1) return false;
    lataa();
    if (selite != kEiMuutosta) VaihdaSelite(selite);
    if (kehote != kEiMuutosta) VaihdaKehote(kehote);
    if (arvo != -1) (void)VaihdaArvo(arvo);
    if (käyttäjä != kEiMuutosta) VaihdaKäyttäjä(käyttäjä);
    if (tyyli != -1) VaihdaTyyli(tyyli);
    Näytä();
    auki_ = -1;
    return true;
}

bool clOdotusDlg::Sulje(int tila) {
    if (tila == 1) tila = nollaaLopuksi_;
    if (auki_ != -1) return false;
    if (tila == -1) Nollaa_tiedot();
    if (ikkuna_) {
        ikkuna_->hide();
        suljettu_ = std::move(ikkuna_);
        QTimer::singleShot(0, suljettu_.get(), [this] { poista_suljettu(250); });
    }
    käyttäjä_ = QStringLiteral("Ei käyttäjää");
    auki_ = 0;
    return true;
}

bool clOdotusDlg::VaihdaArvo(int arvo) {
    const std::int16_t v = rajaa(arvo);
    FrmOdotusProgress& w = lataa();
    // Inside the range only the maximum closes; outside it anything at or
    // above the maximum does.
    const bool sulje = v >= w.palkinMax() && suljeLopuksi_ == -1;
    if (!sulje) {
        if (v < w.palkinMin() || v > w.palkinMax()) return false;
        w.asetaPalkinArvo(v);
        arvo_ = v;
        return true;
    }
    (void)Sulje(1);
    if (nollaaLopuksi_ == -1) Nollaa_tiedot();
    return false;
}

void clOdotusDlg::Lisää(int muutos, const QString& selite) {
    (void)VaihdaArvo(rajaa(static_cast<long long>(arvo_) + muutos));
    if (selite != kEiMuutosta) VaihdaSelite(selite);
    lataa().KuvaTimer();
}

void clOdotusDlg::Vaihda(int arvo, const QString& selite) {
    (void)VaihdaArvo(arvo);
    if (selite != kEiMuutosta) VaihdaSelite(selite);
    lataa().KuvaTimer();
}

void clOdotusDlg::VaihdaSelite(const QString& teksti) {
    selite_ = teksti;
    lataa().näytäSelite(teksti);
}

void clOdotusDlg::VaihdaKehote(const QString& teksti) {
    kehote_ = teksti;
    lataa().näytäKehote(teksti);
}

void clOdotusDlg::VaihdaTyyli(int tyyli) {
    if (tyyli != 0 && tyyli != 1) return;
    tyyli_ = static_cast<std::int16_t>(tyyli);
    lataa().asetaPalkinTyyli(tyyli_);
}

void clOdotusDlg::VaihdaMin(int arvo) {
    min_ = rajaa(arvo);
    lataa().asetaPalkinMin(min_);
}

void clOdotusDlg::VaihdaMax(int arvo) {
    max_ = rajaa(arvo);
    lataa().asetaPalkinMax(max_);
}

void clOdotusDlg::Piilota() {
    lataa().hide();
    näkyvissä_ = 0;
}

void clOdotusDlg::Näytä() {
    FrmOdotusProgress& ikkuna = lataa();
    näkyvissä_ = -1;
    if (ikkuna.isVisible()) return;
    // The window goes to the screen once the caller lets the window system's
    // events run, which is also when it can first be drawn: a piece of work
    // that ends before that (a menu or an exercise that opens at once) has
    // no window mapped and taken down again, undrawn, in its way. Work that
    // lets them run for a message or a question of its own leaves the window
    // off the screen: kept on top, it would cover the text the learner must
    // read.
    QMetaObject::invokeMethod(
        &ikkuna,
        [this, w = &ikkuna] {
            if (ikkuna_.get() == w && näkyvissä_ == -1 && !QApplication::activeModalWidget())
                w->show();
        },
        Qt::QueuedConnection);
}

void clOdotusDlg::Nollaa() {
    ikkuna_.reset();
    suljettu_.reset();
    tausta_ = QPixmap();
    kehykset_ = QPixmap();
    auki_ = 0;
    näkyvissä_ = 0;
    kehote_.clear();
    selite_.clear();
    arvo_ = 0;
    tyyli_ = 1;
    käyttäjä_ = QStringLiteral("Class_Initialize");
    min_ = 0;
    max_ = 100;
    suljeLopuksi_ = 0;
    nollaaLopuksi_ = -1;
}

void Nollaa_odotusdlg() {
    startup::Käyttöliittymän_tila().OdotusDlg.Nollaa();
}

} // namespace startup
