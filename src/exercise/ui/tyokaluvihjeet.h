#pragma once
// The tooltip of the window in front as the exercise windows use it: set up
// for a window, and the hint texts of item controls.
#include <QString>

#include <cstdint>

class QWidget;

namespace exercise::ui {

// The single balloon tooltip Työkaluvihje (cTooltip); the bar implements it.
class Työkaluvihje {
  public:
    virtual ~Työkaluvihje() = default;
    virtual bool Create(QWidget* lomake) = 0;
    virtual void setMaxTipWidth(std::int16_t leveys) = 0;
    virtual void setDelayTime(std::int32_t laji, std::int32_t ms) = 0;
    virtual bool AddTool(QWidget* kontrolli, const QString& teksti) = 0;
    virtual QString ToolText(QWidget* kontrolli) const = 0;
    virtual void setToolText(QWidget* kontrolli, const QString& teksti) = 0;
};
// Installed at start by the composition in Harjoitusikkunoiden_tila(); reaching
// it uninstalled stops the program.
Työkaluvihje& Anna_työkaluvihje();

// Sets up the tooltip for the window: tips 300 pixels wide at most, shown
// for 5 s, and every control of the window a tool with an empty text.
void Luo_työkaluvihjeet(QWidget& ikkuna);

// The hint tooltip of one item control: the text of Vihjetekstin_sisältö
// while the button tips are on, else none. Set only when it changes.
void Aseta_vihjeteksti(QWidget* kontrolli, const QString& vihje, std::int16_t lippu,
                       std::int16_t lisä1, std::int16_t lisä2, std::int16_t lisä3);

} // namespace exercise::ui
