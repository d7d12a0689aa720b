/*
 * Prepares the shared tooltip for a window and sets the hint text of single controls. Controls are
 * registered with empty texts first, and Aseta_vihjeteksti fills them in later according to the
 * user's setting for button tips.
 */
#include "exercise/ui/tyokaluvihjeet.h"

#include "exercise/infotekstit.h"
#include "exercise/ui/ikkunatila.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QWidget>

#include <stdexcept>

namespace exercise::ui {

namespace {} // namespace

Työkaluvihje& Anna_työkaluvihje() {
    return *Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä;
}

void Luo_työkaluvihjeet(QWidget& ikkuna) {
    Työkaluvihje& v = Anna_työkaluvihje();
    v.Create(&ikkuna);
    v.setMaxTipWidth(300);
    v.setDelayTime(2, 5000);
    // The search covers nested children too; child widgets that are windows of their own are left
    // out.
    for (QWidget* w : ikkuna.findChildren<QWidget*>())
        if (!w->isWindow()) v.AddTool(w, QString());
}

void Aseta_vihjeteksti(QWidget* kontrolli, const QString& vihje, std::int16_t lippu,
                       std::int16_t lisä1, std::int16_t lisä2, std::int16_t lisä3) {
    Työkaluvihje& v = Anna_työkaluvihje();
    // With the tips off the text is emptied, so a hint set earlier does not linger.
    if (startup::Käyttäjäasetukset().Painikevihjeet != 1) {
        v.setToolText(kontrolli, QString());
        return;
    }
    const QString teksti = Vihjetekstin_sisältö(vihje, lippu, lisä1, lisä2, lisä3);
    // The whole text is compared, so a change after its first 50 characters shows too.
    if (v.ToolText(kontrolli) != teksti) v.setToolText(kontrolli, teksti);
}

} // namespace exercise::ui
