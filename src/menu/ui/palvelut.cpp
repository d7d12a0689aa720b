/*
 * Supplies the bar's pictures and passes a window's tooltip calls on to the shared Työkaluvihje.
 * Valmistele_palkin_bittikartta loads bitmaps ahead into a store held by the program's context,
 * and Palkkikuvien_lataus::Lataa takes them from there or else loads them from the package.
 */
#include "menu/ui/palvelut.h"

#include "media/ui/kuvapalvelu.h"
#include "menu/ui/tyokaluvihje.h"
#include "startup/konteksti.h"

#include <map>
#include <utility>

namespace menu::ui {

// The bar's bitmaps loaded ahead, by package and member, until the bar's
// load takes them.
struct Valmiit_bittikartat {
    std::map<std::pair<QString, QString>, media::cMemoryPic> kuvat;
};

namespace {

Valmiit_bittikartat& valmiit_bittikartat() {
    return startup::Konteksti().Valmiit_bittikartat.Anna();
}

} // namespace

// Each bitmap loaded ahead is served once: a hit is copied out and erased, so asking for it again
// loads it from the package. A bitmap that is not found empties the whole store, while a jpg
// request leaves it alone.
void Palkkikuvien_lataus::Lataa(media::cMemoryPic& kuva, const QString& paketti,
                                const QString& nimi, Laji laji) {
    if (laji == Bmp) {
        auto& valmiit = valmiit_bittikartat().kuvat;
        const auto it = valmiit.find({paketti, nimi});
        if (it != valmiit.end()) {
            // Copied before the erase, which destroys the stored picture.
            kuva = it->second;
            valmiit.erase(it);
            return;
        }
        // Other looks were chosen meanwhile: what was loaded ahead is not needed.
        valmiit.clear();
    }
    media::Näytä_kuva(&kuva, paketti, 0, nimi, laji == Jpg ? media::Laji_jpg : media::Laji_bmp);
}

// Loads the bar's nth bitmap, counted from 0. With three names, 0 to 2 load and 3 returns false,
// so a caller can count up until it gets false.
bool Valmistele_palkin_bittikartta(int n) {
    const auto [paketti, nimet] = menu::Palkin_bmp_kuvat();
    if (paketti.isEmpty() || n < 0 || n >= nimet.size()) return false;
    media::cMemoryPic kuva;
    media::Näytä_kuva(&kuva, paketti, 0, nimet[n], media::Laji_bmp);
    // The key must be the same package and name that Lataa is later asked for; preparing the same
    // bitmap again replaces the earlier one.
    valmiit_bittikartat().kuvat[{paketti, nimet[n]}] = std::move(kuva);
    return true;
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
