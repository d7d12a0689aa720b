#pragma once
// Sending a numbered command to the companion textbook program, as the
// windows reach it; the companion link implements it.
#include "startup/liitanta.h"
#include <QString>

#include <cstdint>

namespace startup {

class Kirjakomennot {
  public:
    virtual ~Kirjakomennot() = default;
    // Lähetä_kirjakomento: command 6 opens the grammar topic of the argument.
    virtual void Lähetä_kirjakomento(std::int32_t komento, const QString& argumentti) = 0;
};
Kirjakomennot& Anna_kirjakomennot();

// The command that opens a grammar topic.
constexpr std::int32_t Kirjakomento_avaa_aihe = 6;

} // namespace startup
