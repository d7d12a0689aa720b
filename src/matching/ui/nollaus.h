#pragma once
// The complete reset of the subsystem, which the program's full reset runs.

namespace matching {

void Nollaa_kaikki();

} // namespace matching
