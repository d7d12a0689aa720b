#include "startup/lopetus.h"

#include "platform/messagebox.h"
#include "platform/process.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/tallennusvirhe.h"

#include <exception>

namespace startup {

namespace {
// A step that fails does not keep the exit from its other steps. Only errors
// are passed over: an end of the process is never caught here.
template <typename F> void yritä(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}
} // namespace

void Lopeta_ohjelma(QWidget* ikkuna, int koodi) {
    // Once the end is under way, what it saved and released stays done.
    if (platform::endUnderWay()) platform::endProcess(platform::endCode());
    yritä([] { Tallenna_ja_ilmoita(Tallennuksen_jatko::Ei_enää); });
    // The work ahead is of no use now; nothing it reaches may go before it.
    Konteksti().Taustatyöt.stop();
    yritä([ikkuna] { Konteksti().Kirjaohjelma->Lopeta(ikkuna); });
    yritä([] { Konteksti().Lopetuksen_vaiheet->Vapauta_palkkikuvat(); });
    yritä([] { Konteksti().Lopetuksen_vaiheet->Poista_temp_kuvat(); });
    platform::endProcess(koodi);
}

void Vapauta_resurssit() {
    yritä([] { Konteksti().Lopetuksen_vaiheet->Lopeta_äänet(); });
    yritä([] { Konteksti().Lopetuksen_vaiheet->Vapauta_palkkikuvat(); });
}

bool Vahvista_lopetus() {
    return platform::msgBox(QStringLiteral("Haluatko varmasti lopettaa?"), QStringLiteral("Lopeta"),
                            platform::MsgButtons::YesNo,
                            platform::MsgIcon::Exclamation) == platform::MsgResult::Yes;
}

void Lopeta_datavirheeseen(const QString& ilmoitus, Lopetustapa tapa) {
    platform::msgBox(ilmoitus, QStringLiteral("Virhe"), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical);
    Vapauta_resurssit();
    if (tapa == Lopetustapa::Heti) platform::endProcess(Virhekoodi);
    Lopeta_ohjelma(Konteksti().Lopetuksen_vaiheet->Edessä_oleva_ikkuna(), Virhekoodi);
}

void Lopeta_poikkeukseen(QWidget* ikkuna, const QString& kuvaus) {
    yritä([&] {
        startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
            QStringLiteral("Odottamaton virhe: ") + kuvaus);
    });
    yritä([&] {
        platform::msgBox(QStringLiteral("Ohjelmassa tapahtui odottamaton virhe, ja ohjelma "
                                        "lopetetaan. Tietosi tallennetaan.\n\n") +
                             kuvaus,
                         QStringLiteral("Virhe"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Critical);
    });
    Vapauta_resurssit();
    Lopeta_ohjelma(ikkuna, Virhekoodi);
}

void Vaadi(const Lataustulos& tulos, Lopetustapa tapa) {
    if (!tulos.onnistui()) Lopeta_datavirheeseen(tulos.ilmoitus(), tapa);
}

} // namespace startup
