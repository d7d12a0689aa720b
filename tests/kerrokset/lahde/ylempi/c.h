#pragma once
// Another file makes the same part: the check names it.
void f() { startup::Konteksti().Osa.Anna().x = 1; }
