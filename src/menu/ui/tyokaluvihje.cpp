/*
 * Shows one balloon window for many registered controls. An event filter on the controls passes
 * pointer events to cTooltip, which remembers the control under the pointer in alla_ and starts
 * the wait timer. When the wait ends, näytä copies the tip into the balloon, places it at the
 * pointer and starts the timer that later hides it. Colours, margins and width live in cTooltip
 * and reach the window through päivitä_ikkuna. Create must come first: without the window,
 * controls can't be added and the setters do nothing.
 */
#include "menu/ui/tyokaluvihje.h"

#include "startup/konteksti.h"

#include "platform/ajastin.h"
#include "platform/colors.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace menu::ui {

namespace {

QColor väri(std::int32_t bgr) {
    return platform::colorFromBgr(static_cast<std::uint32_t>(bgr));
}

// The balloon's stem, the padding round the text and the corner rounding.
constexpr int kVarsi = 12;
// Distance of the stem's tip from the balloon's left edge. näytä shifts the window left by the
// same amount, so the tip lands at the pointer's x.
constexpr int kVarren_paikka = 16;
constexpr int kTäyte = 6;
constexpr int kPyöristys = 8;

} // namespace

// The balloon: a rounded box with a stem pointing up at the pointer.
class Vihjeikkuna : public QWidget {
  public:
    Vihjeikkuna()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        setObjectName(QStringLiteral("Työkaluvihje"));
    }

    QString teksti;
    QColor tausta;
    QColor kynä;
    QMargins marginaalit;
    // -1 means no limit; mitoita then measures against 10000 pixels.
    int maksimileveys = -1;

    // Sizes the balloon for its text and shapes it.
    void mitoita() {
        const QFontMetrics fm(font());
        const int raja = maksimileveys > 0 ? maksimileveys : 10000;
        const QRect tekstialue =
            fm.boundingRect(QRect(0, 0, raja, 100000), Qt::TextWordWrap, teksti);
        const int w = tekstialue.width() + 2 * kTäyte + marginaalit.left() + marginaalit.right();
        const int h = tekstialue.height() + 2 * kTäyte + marginaalit.top() + marginaalit.bottom();
        resize(std::max(w, kVarren_paikka + 2 * kVarsi), h + kVarsi);
        setMask(QRegion(muoto().toFillPolygon().toPolygon()));
    }

  protected:
    // The text area takes off the stem, margins and padding in the same amounts that mitoita
    // added, so the text wraps here as it was measured.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(muoto(), tausta);
        p.setPen(QPen(kynä, 1));
        p.drawPath(muoto());
        const QRect alue = rect()
                               .adjusted(0, kVarsi, 0, 0)
                               .marginsRemoved(marginaalit)
                               .adjusted(kTäyte, kTäyte, -kTäyte, -kTäyte);
        p.drawText(alue, Qt::TextWordWrap, teksti);
    }

  private:
    // The half-pixel offsets put the one-pixel outline on pixel centres. The stem's base at kVarsi
    // + 1 reaches just into the body, which starts at kVarsi + 0.5, so united gives one outline
    // with no line between the two.
    QPainterPath muoto() const {
        QPainterPath runko;
        runko.addRoundedRect(QRectF(0.5, kVarsi + 0.5, width() - 1, height() - kVarsi - 1),
                             kPyöristys, kPyöristys);
        QPainterPath varsi;
        varsi.moveTo(kVarren_paikka, kVarsi + 1);
        varsi.lineTo(kVarren_paikka, 0.5);
        varsi.lineTo(kVarren_paikka + kVarsi, kVarsi + 1);
        varsi.closeSubpath();
        return runko.united(varsi);
    }
};

// Watches the pointer over the tools.
class Vihjesuodatin : public QObject {
  public:
    explicit Vihjesuodatin(cTooltip& vihje) : vihje_(vihje) {}

  protected:
    // Returns false for each event, so the control still handles it itself. Events of objects that
    // are not registered tools are passed over.
    bool eventFilter(QObject* kohde, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(kohde);
        if (!w || !vihje_.etsi(w)) return false;
        switch (e->type()) {
        case QEvent::Enter:
            vihje_.tullut(w, static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
            break;
        case QEvent::MouseMove:
            vihje_.liikkunut(w, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
        // A control hidden under the pointer counts as left, which also stops a running wait.
        case QEvent::Hide:
            vihje_.poistunut(w);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Hides the tip but keeps alla_, so a later move over the same control starts a new
            // wait.
            vihje_.piilota();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    cTooltip& vihje_;
};

cTooltip::cTooltip()
    : suodatin_(std::make_unique<Vihjesuodatin>(*this)),
      odotus_(std::make_unique<platform::Ajastin>(alkuviive_)),
      näkyvyys_(std::make_unique<platform::Ajastin>(näkyvyysaika_)) {
    odotus_->Tick = [this] {
        // The wait fires once; tullut, liikkunut or setToolText turns it on again.
        odotus_->setEnabled(false);
        näytä();
    };
    näkyvyys_->Tick = [this] {
        piilota();
        // Keeps moves over the same control from bringing the tip back. tullut and poistunut clear
        // it.
        aika_loppui_ = true;
    };
}

// The controls may outlive the tooltip, so the filter is taken off them while it still exists.
cTooltip::~cTooltip() {
    for (const Työkalu& t : työkalut_)
        if (t.osoite) t.osoite->removeEventFilter(suodatin_.get());
}

bool cTooltip::Create(QWidget*) {
    if (!ikkuna_) {
        // Made once; later calls keep the window with its settings and tools.
        ikkuna_ = std::make_unique<Vihjeikkuna>();
        päivitä_ikkuna();
    }
    return true;
}

cTooltip::Työkalu* cTooltip::etsi(QWidget* kontrolli) {
    for (Työkalu& t : työkalut_)
        if (t.osoite == kontrolli) return &t;
    return nullptr;
}

const cTooltip::Työkalu* cTooltip::etsi(QWidget* kontrolli) const {
    for (const Työkalu& t : työkalut_)
        if (t.osoite == kontrolli) return &t;
    return nullptr;
}

bool cTooltip::AddTool(QWidget* kontrolli, const QString& teksti) {
    if (!ikkuna_ || !kontrolli || etsi(kontrolli)) return false;
    työkalut_.push_back({kontrolli, teksti});
    kontrolli->installEventFilter(suodatin_.get());
    // The filter object is the connection's context, so the connection ends with the filter and
    // the lambda can't run after this tooltip is gone.
    QObject::connect(kontrolli, &QObject::destroyed, suodatin_.get(),
                     [this](QObject* o) { pudota(o); });
    return true;
}

// Also runs while the control is being destroyed, so the pointer is only compared, never used as a
// widget. A wait still running does no harm: näytä returns when alla_ is empty.
void cTooltip::pudota(QObject* kontrolli) {
    if (näytetty_ == kontrolli) piilota();
    if (alla_.data() == kontrolli) alla_ = nullptr;
    std::erase_if(työkalut_, [&](const Työkalu& t) { return t.osoite == kontrolli; });
}

bool cTooltip::RemoveTool(QWidget* kontrolli) {
    if (!ikkuna_ || !kontrolli || !etsi(kontrolli)) return false;
    kontrolli->removeEventFilter(suodatin_.get());
    // Without this, destroying the control later would still call pudota for a tool no longer
    // listed.
    QObject::disconnect(kontrolli, &QObject::destroyed, suodatin_.get(), nullptr);
    if (alla_ == kontrolli) {
        alla_ = nullptr;
        odotus_->setEnabled(false);
    }
    pudota(kontrolli);
    return true;
}

std::int32_t cTooltip::BackColor() const {
    return ikkuna_ ? taustaväri_ : 0;
}
void cTooltip::setBackColor(std::int32_t v) {
    if (!ikkuna_) return;
    taustaväri_ = v;
    päivitä_ikkuna();
}
std::int32_t cTooltip::ForeColor() const {
    return ikkuna_ ? tekstiväri_ : 0;
}
void cTooltip::setForeColor(std::int32_t v) {
    if (!ikkuna_) return;
    tekstiväri_ = v;
    päivitä_ikkuna();
}

std::int32_t cTooltip::DelayTime(std::int32_t laji) const {
    if (!ikkuna_) return 0;
    switch (laji & 3) {
    case 1:
        return uusintaviive_;
    case 2:
        return näkyvyysaika_;
    default:
        return alkuviive_;
    }
}

void cTooltip::setDelayTime(std::int32_t laji, std::int32_t ms) {
    if (!ikkuna_) return;
    // The mask folds other numbers onto the four kinds: 4 acts as 0 and -1 as 3. New times take
    // effect when a timer is next armed. With kind 0, 800 ms gives a wait of 800, a showing time
    // of 8000 and a reshow time of 160.
    switch (laji & 3) {
    case 0:
        // One value sets all three in the usual proportions; a negative one the defaults.
        alkuviive_ = ms < 0 ? 500 : ms;
        näkyvyysaika_ = ms < 0 ? 5000 : 10 * ms;
        uusintaviive_ = ms < 0 ? 100 : ms / 5;
        break;
    case 1:
        uusintaviive_ = ms < 0 ? 100 : ms;
        break;
    case 2:
        näkyvyysaika_ = ms < 0 ? 5000 : ms;
        break;
    default:
        alkuviive_ = ms < 0 ? 500 : ms;
        break;
    }
}

QWidget* cTooltip::hwnd() const {
    return ikkuna_.get();
}

std::int32_t cTooltip::Margin(std::int32_t sivu) const {
    if (!ikkuna_) return 0;
    switch (sivu) {
    case 0:
        return marginaalit_.left();
    case 1:
        return marginaalit_.top();
    case 2:
        return marginaalit_.right();
    case 3:
        return marginaalit_.bottom();
    default:
        return 0;
    }
}

void cTooltip::setMargin(std::int32_t sivu, std::int32_t pikselit) {
    if (!ikkuna_) return;
    switch (sivu) {
    case 0:
        marginaalit_.setLeft(pikselit);
        break;
    case 1:
        marginaalit_.setTop(pikselit);
        break;
    case 2:
        marginaalit_.setRight(pikselit);
        break;
    case 3:
        marginaalit_.setBottom(pikselit);
        break;
    default:
        return;
    }
    päivitä_ikkuna();
}

std::int16_t cTooltip::MaxTipWidth() const {
    return ikkuna_ ? maksimileveys_ : 0;
}

void cTooltip::setMaxTipWidth(std::int16_t leveys) {
    if (!ikkuna_) return;
    maksimileveys_ = leveys > 0 ? leveys : -1;
    päivitä_ikkuna();
}

std::int16_t cTooltip::ToolCount() const {
    return ikkuna_ ? static_cast<std::int16_t>(työkalut_.size()) : 0;
}

QString cTooltip::ToolText(QWidget* kontrolli) const {
    if (!ikkuna_) return {};
    const Työkalu* t = etsi(kontrolli);
    return t ? Katkaise_nollamerkkiin(t->teksti) : QString();
}

void cTooltip::setToolText(QWidget* kontrolli, const QString& teksti) {
    if (!ikkuna_) return;
    Työkalu* t = etsi(kontrolli);
    if (!t) return;
    t->teksti = teksti;
    // A visible tip changes in place, or hides when its new text is empty. If the pointer already
    // rests on the control and no wait is running, a new wait starts, so a text that arrives after
    // an empty one still gets shown.
    if (näytetty_ == kontrolli) {
        if (Katkaise_nollamerkkiin(teksti).isEmpty())
            piilota();
        else
            päivitä_ikkuna();
    } else if (alla_ == kontrolli && !aika_loppui_ && !odotus_->Enabled() && !teksti.isEmpty()) {
        odotus_->setInterval(alkuviive_);
        odotus_->setEnabled(true);
    }
}

bool cTooltip::Näkyvissä() const {
    return ikkuna_ && näytetty_ && ikkuna_->isVisible();
}

QString cTooltip::Näkyvä_teksti() const {
    return Näkyvissä() ? ikkuna_->teksti : QString();
}

// Copies the settings to the balloon, then sizes and repaints it. With no tip shown, the balloon
// keeps its earlier text. Sizing comes after the copying because it reads those values.
void cTooltip::päivitä_ikkuna() {
    if (!ikkuna_) return;
    ikkuna_->tausta = väri(taustaväri_);
    ikkuna_->kynä = väri(tekstiväri_);
    ikkuna_->marginaalit = marginaalit_;
    ikkuna_->maksimileveys = maksimileveys_;
    if (näytetty_) {
        if (const Työkalu* t = etsi(näytetty_)) ikkuna_->teksti = Katkaise_nollamerkkiin(t->teksti);
    }
    QPalette p = ikkuna_->palette();
    p.setColor(QPalette::WindowText, ikkuna_->kynä);
    ikkuna_->setPalette(p);
    ikkuna_->mitoita();
    ikkuna_->update();
}

void cTooltip::näytä() {
    if (!ikkuna_ || !alla_) return;
    // An open pop-up menu is what the learner reads now: no balloon over it.
    if (QApplication::activePopupWidget()) return;
    const Työkalu* t = etsi(alla_);
    if (!t || Katkaise_nollamerkkiin(t->teksti).isEmpty()) return;
    // Set before päivitä_ikkuna, which looks up the text through it; the balloon's size, needed
    // below for placing, depends on that text.
    näytetty_ = alla_;
    päivitä_ikkuna();
    // The stem points at the pointer; the balloon stays on the pointer's screen.
    QPoint kohta = piste_ + QPoint(-kVarren_paikka, 2);
    if (const QScreen* näyttö = QGuiApplication::screenAt(piste_)) {
        const QRect alue = näyttö->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a
        // balloon 200 wide starts at 1720 at most. The inner max keeps the upper bound from
        // falling below the lower one, which clamp requires, when the balloon is larger than the
        // screen.
        kohta.setX(std::clamp(kohta.x(), alue.left(),
                              std::max(alue.left(), alue.right() - ikkuna_->width() + 1)));
        kohta.setY(std::clamp(kohta.y(), alue.top(),
                              std::max(alue.top(), alue.bottom() - ikkuna_->height() + 1)));
    }
    ikkuna_->move(kohta);
    ikkuna_->show();
    näkyvyys_->setEnabled(false);
    // With a showing time of 0 the tip stays until something else hides it.
    if (näkyvyysaika_ > 0) {
        näkyvyys_->setInterval(näkyvyysaika_);
        näkyvyys_->setEnabled(true);
    }
}

void cTooltip::piilota() {
    näkyvyys_->setEnabled(false);
    if (ikkuna_) ikkuna_->hide();
    näytetty_ = nullptr;
}

void cTooltip::tullut(QWidget* kontrolli, QPoint piste) {
    // A repeated enter without a leave is only a move.
    if (alla_ == kontrolli) {
        liikkunut(kontrolli, piste);
        return;
    }
    if (näytetty_ && näytetty_ != kontrolli) piilota();
    alla_ = kontrolli;
    piste_ = piste;
    aika_loppui_ = false;
    odotus_->setEnabled(false);
    odotus_->setInterval(alkuviive_);
    odotus_->setEnabled(true);
}

// Each move restarts the wait, so the tip comes up when the pointer rests, at its latest point.
// Once the tip is visible, moves neither shift it nor prolong it.
void cTooltip::liikkunut(QWidget* kontrolli, QPoint piste) {
    if (alla_ != kontrolli) {
        alla_ = nullptr;
        tullut(kontrolli, piste);
        return;
    }
    piste_ = piste;
    if (Näkyvissä() || aika_loppui_) return;
    odotus_->setEnabled(false);
    odotus_->setInterval(alkuviive_);
    odotus_->setEnabled(true);
}

void cTooltip::poistunut(QWidget* kontrolli) {
    // A late leave from a control the pointer has already moved on from must not hide the new
    // control's tip.
    if (alla_ != kontrolli) return;
    alla_ = nullptr;
    aika_loppui_ = false;
    odotus_->setEnabled(false);
    piilota();
}

// The one balloon is a window of the program context.
cTooltip& Työkaluvihje() {
    auto& paikka = startup::Konteksti().Työkaluvihje.Anna().ikkuna;
    if (!paikka) paikka = std::make_unique<cTooltip>();
    return *paikka;
}

void Nollaa_työkaluvihje() {
    if (!startup::Konteksti_olemassa()) return;
    // Tehty may give nullptr, in which case there is nothing to reset.
    if (auto* paikka = startup::Konteksti().Työkaluvihje.Tehty()) paikka->ikkuna.reset();
}

QString Katkaise_nollamerkkiin(const QString& teksti) {
    const qsizetype p = teksti.indexOf(QChar(0));
    return p < 0 ? teksti : teksti.left(p);
}

} // namespace menu::ui
