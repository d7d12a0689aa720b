/*
 * Puts one recorder behind three contracts of the shared context; its Installed members restore
 * the former ones.
 */
#include "fake_contracts.h"
#include "startup/konteksti.h"

namespace testing_support {

ExitRecorder::ExitRecorder()
    : steps_(startup::Konteksti().Lopetuksen_vaiheet, *this),
      save_(startup::Konteksti().Tallennuspalvelu, *this),
      companion_(startup::Konteksti().Kirjaohjelma, *this) {}

} // namespace testing_support
