#pragma once
// What the bar's window side does for the layers below it: the bar pictures
// drawn by the picture service, and the one balloon tooltip as the exercise
// windows use it. The program's composition installs these.
#include "exercise/ui/tyokaluvihjeet.h"
#include "menu/palkkimalli.h"

namespace menu::ui {

class Palkkikuvien_lataus final : public Palkkikuvien_lataaja_t {
  public:
    void Lataa(media::cMemoryPic& kuva, const QString& paketti, const QString& nimi,
               Laji laji) override;
};

// Loads bitmap n (from 0) of the bar's bitmaps of the looks now chosen, as
// Palkkikuvien_lataus loads it, and keeps it until that is asked for it:
// the menu's Enter then takes it instead of reading and converting it.
// False when there is no bitmap n.
bool Valmistele_palkin_bittikartta(int n);

// Forwards to the one tooltip, made on first use.
class Ikkunan_työkaluvihje final : public exercise::ui::Työkaluvihje {
  public:
    bool Create(QWidget* lomake) override;
    void setMaxTipWidth(std::int16_t leveys) override;
    void setDelayTime(std::int32_t laji, std::int32_t ms) override;
    bool AddTool(QWidget* kontrolli, const QString& teksti) override;
    QString ToolText(QWidget* kontrolli) const override;
    void setToolText(QWidget* kontrolli, const QString& teksti) override;
};

} // namespace menu::ui
