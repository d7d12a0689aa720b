#pragma once
// The subsystem's accessor makes its part.
Osa& Osan_tila() { return startup::Konteksti().Osa.Anna(); }
