#pragma once
// Whether the learner can listen at all: every listening button and command
// of the bar, the exercise windows and the dictionary asks this one rule.

namespace exercise {

// Sounds are on by the learner's choice and by the settings switch, and the
// machine has a playback device.
bool Kuuntelu_käytettävissä();

} // namespace exercise
