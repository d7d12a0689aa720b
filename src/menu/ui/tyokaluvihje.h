#pragma once
// Our own balloon tooltip: one balloon window, owned by no window, that
// gives each registered control its own tip text. A tip shows when the
// pointer rests on its control and the text is not empty, and hides when
// the pointer leaves, a button is pressed or its time is up. A control that
// is destroyed stops being a tool by itself.
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace platform {
class Ajastin;
}

namespace menu::ui {

class Vihjeikkuna;
class Vihjesuodatin;

class cTooltip {
  public:
    cTooltip();
    ~cTooltip();
    cTooltip(const cTooltip&) = delete;
    cTooltip& operator=(const cTooltip&) = delete;

    // Makes the balloon window when there is none; true when it exists. The
    // window belongs to no form, so unloading a form leaves it alone.
    bool Create(QWidget* lomake);
    // False without a window, for nullptr and for a control already a tool.
    bool AddTool(QWidget* kontrolli, const QString& teksti);
    bool RemoveTool(QWidget* kontrolli);

    // Colours are Windows colour numbers (0x00BBGGRR); 0 without a window.
    std::int32_t BackColor() const;
    void setBackColor(std::int32_t väri);
    std::int32_t ForeColor() const;
    void setForeColor(std::int32_t väri);
    // Kinds (taken And 3): 0 all three from one value, 1 reshow, 2 the time a
    // tip stays shown, 3 the wait before it shows; milliseconds.
    std::int32_t DelayTime(std::int32_t laji) const;
    void setDelayTime(std::int32_t laji, std::int32_t ms);
    // The balloon window, nullptr before Create.
    QWidget* hwnd() const;
    // Sides 0 left, 1 top, 2 right, 3 bottom; any other side reads 0 and sets nothing.
    std::int32_t Margin(std::int32_t sivu) const;
    void setMargin(std::int32_t sivu, std::int32_t pikselit);
    // -1 when no width is set; a width of 0 or less removes the limit.
    std::int16_t MaxTipWidth() const;
    void setMaxTipWidth(std::int16_t leveys);
    std::int16_t ToolCount() const;
    // "" for a control that is not a tool; the text up to its first NUL.
    QString ToolText(QWidget* kontrolli) const;
    // Ignored for a control that is not a tool.
    void setToolText(QWidget* kontrolli, const QString& teksti);

    // What the balloon shows now (for tests and the screenshots).
    bool Näkyvissä() const;
    QString Näkyvä_teksti() const;

  private:
    friend class Vihjesuodatin;
    struct Työkalu {
        QWidget* osoite = nullptr; // identity, also while the control is being destroyed
        QString teksti;
    };
    Työkalu* etsi(QWidget* kontrolli);
    const Työkalu* etsi(QWidget* kontrolli) const;
    void pudota(QObject* kontrolli);
    void näytä();
    void piilota();
    void päivitä_ikkuna();
    // Pointer events of the tools.
    void tullut(QWidget* kontrolli, QPoint piste);
    void liikkunut(QWidget* kontrolli, QPoint piste);
    void poistunut(QWidget* kontrolli);

    std::unique_ptr<Vihjeikkuna> ikkuna_;
    std::unique_ptr<Vihjesuodatin> suodatin_;
    std::unique_ptr<platform::Ajastin> odotus_;
    std::unique_ptr<platform::Ajastin> näkyvyys_;
    std::vector<Työkalu> työkalut_;
    QPointer<QWidget> alla_; // the tool under the pointer
    QWidget* näytetty_ = nullptr;
    QPoint piste_;
    bool aika_loppui_ = false; // the tip timed out; it waits for the pointer to leave
    std::int32_t taustaväri_ = 0xE1FFFF;
    std::int32_t tekstiväri_ = 0;
    std::int32_t alkuviive_ = 500;
    std::int32_t näkyvyysaika_ = 5000;
    std::int32_t uusintaviive_ = 100;
    QMargins marginaalit_;
    std::int16_t maksimileveys_ = -1;
};

// The one tooltip of the window in front, made on first use.
cTooltip& Työkaluvihje();
// Destroys it (tests); the next use makes a new one.
void Nollaa_työkaluvihje();

// The text up to, not including, its first NUL; the whole text without one.
QString Katkaise_nollamerkkiin(const QString& teksti);

} // namespace menu::ui
