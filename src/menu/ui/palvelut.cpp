#include "menu/ui/palvelut.h"

#include "media/ui/kuvapalvelu.h"
#include "menu/ui/tyokaluvihje.h"

namespace menu::ui {

void Palkkikuvien_lataus::Lataa(media::cMemoryPic& kuva, const QString& paketti,
                                const QString& nimi, Laji laji) {
    media::Näytä_kuva(&kuva, paketti, 0, nimi, laji == Jpg ? media::Laji_jpg : media::Laji_bmp);
}

bool Ikkunan_työkaluvihje::Create(QWidget* lomake) {
    return menu::ui::Työkaluvihje().Create(lomake);
}

void Ikkunan_työkaluvihje::setMaxTipWidth(std::int16_t leveys) {
    menu::ui::Työkaluvihje().setMaxTipWidth(leveys);
}

void Ikkunan_työkaluvihje::setDelayTime(std::int32_t laji, std::int32_t ms) {
    menu::ui::Työkaluvihje().setDelayTime(laji, ms);
}

bool Ikkunan_työkaluvihje::AddTool(QWidget* kontrolli, const QString& teksti) {
    return menu::ui::Työkaluvihje().AddTool(kontrolli, teksti);
}

QString Ikkunan_työkaluvihje::ToolText(QWidget* kontrolli) const {
    return menu::ui::Työkaluvihje().ToolText(kontrolli);
}

void Ikkunan_työkaluvihje::setToolText(QWidget* kontrolli, const QString& teksti) {
    menu::ui::Työkaluvihje().setToolText(kontrolli, teksti);
}

} // namespace menu::ui
