#include "startup/lopetus.h"

#include "platform/process.h"

namespace startup {

Lopetusvaiheet Lopetuksen_vaiheet;

namespace {
template <typename F, typename... A> void yritä(const F& f, A... a) {
    if (!f) return;
    try {
        f(a...);
    } catch (...) {
    }
}
} // namespace

void Lopeta_ohjelma(QWidget* ikkuna) {
    yritä(Lopetuksen_vaiheet.tallenna_oppilastiedot);
    yritä(Lopetuksen_vaiheet.lopeta_kirjaohjelma, ikkuna);
    yritä(Lopetuksen_vaiheet.vapauta_palkkikuvat);
    yritä(Lopetuksen_vaiheet.poista_temp_kuvat);
    platform::endProcess(0);
}

void Vapauta_resurssit() {
    yritä(Lopetuksen_vaiheet.lopeta_äänet);
    yritä(Lopetuksen_vaiheet.vapauta_palkkikuvat);
}

} // namespace startup
