#include "startup/konteksti.h"

#include <QLocalServer>

#include <cstdio>
#include <cstdlib>

namespace startup {

namespace {
Ohjelmakonteksti* nykyinen = nullptr;
// Counts every change to any context's parts, so that no two states share a number.
std::uint64_t sukupolvia = 0;
} // namespace

Ohjelmakonteksti::Ohjelmakonteksti() : sukupolvi_(++sukupolvia) {
    if (nykyinen) {
        std::fputs("Opsaro: a second program context\n", stderr);
        std::abort();
    }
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

void Ohjelmakonteksti::Pura_osat() {
    // One at a time from the end: a part's destructor may still reach the
    // parts made before it.
    while (!osat_.empty()) {
        const Paikka p = osat_.back();
        osat_.pop_back();
        p.poista(p.olio);
        sukupolvi_ = ++sukupolvia;
    }
    sukupolvi_ = ++sukupolvia;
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
