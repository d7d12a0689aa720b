#include "fake_contracts.h"

namespace testing_support {

ExitRecorder::ExitRecorder()
    : steps_(startup::Lopetuksen_vaiheet, *this), save_(startup::Tallennuspalvelu, *this),
      companion_(startup::Kirjaohjelma, *this) {}

} // namespace testing_support
