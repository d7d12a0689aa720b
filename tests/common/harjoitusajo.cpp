/*
 * Hands out shared ownership of the run kept in the menu's state.
 */
#include "harjoitusajo.h"

#include "menu/valikkotila.h"

namespace testing_support {

std::shared_ptr<exercise::Harjoitusajo> Harjoitusajo() {
    return menu::Valikon_tila().Harjoitusajo.Jaettu();
}

} // namespace testing_support
