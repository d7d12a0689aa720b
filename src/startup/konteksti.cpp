/*
 * Keeps the single program context reachable through Konteksti(), which aborts when there is none,
 * and takes its parts down in a fixed order.
 */
#include "startup/konteksti.h"

#include <QLocalServer>

#include <cstdio>
#include <cstdlib>

namespace startup {

namespace {
Ohjelmakonteksti* nykyinen = nullptr;
} // namespace

Ohjelmakonteksti::Ohjelmakonteksti() {
    if (nykyinen) {
        std::fputs("Opsaro: a second program context\n", stderr);
        std::abort();
    }
    // Set before any part is made, so parts can reach the context through Konteksti().
    nykyinen = this;
}

Ohjelmakonteksti::~Ohjelmakonteksti() {
    // No job may reach a part once it has gone.
    Taustatyöt.stop();
    Pura_osat();
    if (Kuuntelija) Kuuntelija->close();
    Kuuntelija.reset();
    Lukitus.release();
    nykyinen = nullptr;
}

void Pura_tehdyt_osat(std::vector<Tehty_osa>& tehdyt) {
    while (!tehdyt.empty()) {
        // Parts go in reverse order of making, each off the list before its pura runs.
        const Tehty_osa osa = tehdyt.back();
        tehdyt.pop_back();
        osa.pura(osa.paikka);
    }
}

void Ohjelmakonteksti::Pura_osat() {
    Pura_tehdyt_osat(tehdyt_osat_);
}

Ohjelmakonteksti& Konteksti() {
    if (!nykyinen) {
        std::fputs("Opsaro: the program context is reached before it is made\n", stderr);
        std::abort();
    }
    return *nykyinen;
}

bool Konteksti_olemassa() {
    return nykyinen != nullptr;
}

} // namespace startup
