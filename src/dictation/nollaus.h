#pragma once
// The complete reset of the subsystem: every state it owns back to the state
// before start-up.

namespace dictation {

void Nollaa_kaikki();

} // namespace dictation
