#pragma once
// The complete reset of the subsystem: every state it owns back to the state
// before start-up.

namespace dictionary {

void Nollaa_kaikki();

} // namespace dictionary
