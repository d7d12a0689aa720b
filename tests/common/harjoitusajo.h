#pragma once
// The exercise run the menu keeps, as the tests hand it to a window or a
// model they make themselves: the same run the sound, the info texts and the
// feedback read, made on first use as the menu makes it.
#include "exercise/nykyinen_harjoitus.h"

#include <memory>

namespace testing_support {

std::shared_ptr<exercise::Harjoitusajo> Harjoitusajo();

} // namespace testing_support
