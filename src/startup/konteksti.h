#pragma once
// The program context: what lives for the whole run, made in main after the
// application object and destroyed before it. It owns the process resources
// (the single-instance lock, the local server) and keeps, as its parts, the
// long-lived state and the top-level windows of the subsystems above the
// core, each made at its first use and destroyed with the context, the
// latest first.
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "platform/worker_pool.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/jarjestelmatiedot.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/kirjayhteys.h"
#include "startup/kirjayhteys_tila.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/viestit.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QLocalServer;

// The parts' types, declared in their subsystems. The context names a slot
// for each; a part is made only by its subsystem's accessor.
namespace startup {
struct Käyttöliittymätila;
struct Kirjalinkki;
struct Äänilaitteiden_haku;
class FrmKaynnistys;
} // namespace startup
namespace users {
struct Käyttäjätila;
struct Kirjautumisikkunat;
} // namespace users
namespace exercise {
class Oppilasistunto;
struct Harjoitustila;
} // namespace exercise
namespace exercise::ui {
struct Harjoitusikkunoiden_tila_t;
} // namespace exercise::ui
namespace media {
struct Nappikuvien_paikka;
struct Mediatila;
struct Leikkeiden_tila;
struct Kuvapalvelun_tila;
} // namespace media
namespace menu {
struct Valikkotila;
} // namespace menu
namespace media::ui {
struct Kuvatila;
} // namespace media::ui
namespace dictionary {
struct Sanastotila;
} // namespace dictionary
namespace menu::ui {
struct Valmiit_bittikartat;
struct Valikkoikkunatila;
struct Valmis_ikkuna;
class FrmPaavalikko;
class cTooltip;
} // namespace menu::ui
namespace help {
struct Aputila;
} // namespace help
namespace help::ui {
class FrmSaanto;
class FrmTietoja;
} // namespace help::ui

namespace startup {

// A made part, in the order of making, so that the parts go the latest first.
struct Tehty_osa {
    void (*pura)(void* paikka);
    void* paikka;
};
// Destroys the made parts one at a time from the latest: a part's destructor
// may still reach the parts made before it, and a part it makes meanwhile
// goes too.
void Pura_tehdyt_osat(std::vector<Tehty_osa>& tehdyt);

// The context's slot of one part: empty until the part's accessor first
// asks for it, emptied again when the parts are destroyed.
template <typename T> class Osapaikka {
  public:
    explicit Osapaikka(std::vector<Tehty_osa>& tehdyt) : tehdyt_(&tehdyt) {}
    Osapaikka(const Osapaikka&) = delete;
    Osapaikka& operator=(const Osapaikka&) = delete;
    // The context destroys its parts before its slots go.
    ~Osapaikka() = default;

    // The part, made at its first use. Called by the part's accessor only,
    // where T is complete.
    T& Anna() {
        if (!olio_) {
            auto uusi = std::make_unique<T>();
            tehdyt_->push_back(Tehty_osa{&Osapaikka::pura, this});
            olio_ = uusi.release();
        }
        return *olio_;
    }
    // The part when it has been made, else nullptr.
    T* Tehty() const { return olio_; }

  private:
    static void pura(void* paikka) {
        auto* p = static_cast<Osapaikka*>(paikka);
        // Empty before the part goes, so its destructor finds it gone.
        T* olio = std::exchange(p->olio_, nullptr);
        delete olio;
    }
    std::vector<Tehty_osa>* tehdyt_;
    T* olio_ = nullptr;
};

// A top-level window of a subsystem, owned by the context: the slot is a
// part of its own, so the window goes with the context, before the
// application object.
template <typename T> struct Ikkunan_paikka { std::unique_ptr<T> ikkuna; };

class Ohjelmakonteksti {
  public:
    // Makes this the current context; there is one at a time.
    Ohjelmakonteksti();
    // Destroys the parts, the latest made first, then the process resources.
    ~Ohjelmakonteksti();
    Ohjelmakonteksti(const Ohjelmakonteksti&) = delete;
    Ohjelmakonteksti& operator=(const Ohjelmakonteksti&) = delete;

    // Destroys every part, the latest made first (the program's full reset).
    void Pura_osat();

    // The process resources.
    platform::SingleInstanceLock Lukitus;
    // Listens for later starts of the program (see toinen_kaynnistys.h).
    std::unique_ptr<QLocalServer> Kuuntelija;
    // The session's end as signals tell it, turned into the orderly exit.
    platform::TerminationSignals Lopetussignaalit;
    // The work off the window's thread. Every end of the program saves
    // first, then stops it and waits for it, before the parts go.
    platform::WorkerPool Taustatyöt;

    // ---- The start-up core's state for the whole run ----
    // The command-line arguments, as given, that the settings file switch
    // "/INI:" is looked for in.
    QStringList Komentorivi;
    // The settings dialog's system information.
    Järjestelmätiedot_t Järjestelmätiedot;
    // The title after the program title in the caption bar.
    QString Ikkunaotsikko;
    // Level codes and letters of the levels chosen at login.
    QString Tasokoodit;
    QString Tasokirjaimet;
    // Grade scales "*.asr" and menu styles "*.mtk" of the data folder;
    // element 0 is an empty pair, the files follow in the order listed.
    std::vector<Valintapari> Arvosteluasteikot{Valintapari{}};
    std::vector<Valintapari> Valikkotyylit{Valintapari{}};
    // Each list is read from the data folder when next asked for.
    bool Arvosteluasteikot_luettava = false;
    bool Valikkotyylit_luettava = false;
    // The 11 exercise-type names, numbered from 1 (index 0 is empty).
    QStringList Harjoitustyyppinimet;
    // The link to the companion textbook program, kept for the whole run.
    KirjayhteysTila Kirjayhteys;

    // ---- The core's contracts (installed by Kytke_palvelut) ----
    Liitäntä<Kirjaohjelma_t> Kirjaohjelma{"startup::Kirjaohjelma"};
    Liitäntä<Lopetusvaiheet> Lopetuksen_vaiheet{"startup::Lopetuksen_vaiheet"};

    // ---- The start-up core's settings, messages and contracts ----
    // The settings in use.
    OhjelmaAsetukset Ohjelma_asetukset{};
    // The preferences of the learner in use.
    Käyttäjäasetukset_t Käyttäjäasetukset{};
    // Installed at start by the composition; reaching it uninstalled stops the program.
    Liitäntä<Kirjakomennot> Kirjakomentojen_liitäntä{"startup::Kirjakomentojen_liitäntä"};
    Kirjayhteys_t Kirjayhteyden_toteutus{};
    Liitäntä<Kirjautumisikkuna_t> Kirjautumisikkuna{"startup::Kirjautumisikkuna"};
    Liitäntä<Päävalikko_t> Päävalikko{"startup::Päävalikko"};
    Liitäntä<Tallennuspalvelu_t> Tallennuspalvelu{"startup::Tallennuspalvelu"};
    Pakettipolut Paketit{};
    // Messages by number from 0; numbers the file does not define hold "".
    QStringList Ääniviestit{};

  private:
    // Before the slots, which keep a reference to it.
    std::vector<Tehty_osa> tehdyt_osat_;

  public:
    // ---- The parts, each made only by its subsystem's accessor ----
    // To add one: declare its type above and give it a slot line here.
    Osapaikka<Käyttöliittymätila> Käyttöliittymä{tehdyt_osat_};
    Osapaikka<Ikkunan_paikka<FrmKaynnistys>> Käynnistysikkuna{tehdyt_osat_};
    Osapaikka<Kirjalinkki> Kirjalinkki_osa{tehdyt_osat_};
    Osapaikka<Äänilaitteiden_haku> Äänilaitehaku{tehdyt_osat_};
    Osapaikka<users::Käyttäjätila> Käyttäjät{tehdyt_osat_};
    Osapaikka<users::Kirjautumisikkunat> Kirjautumisikkunat{tehdyt_osat_};
    Osapaikka<exercise::Oppilasistunto> Oppilasistunto{tehdyt_osat_};
    Osapaikka<exercise::Harjoitustila> Harjoitukset{tehdyt_osat_};
    Osapaikka<exercise::ui::Harjoitusikkunoiden_tila_t> Harjoitusikkunat{tehdyt_osat_};
    Osapaikka<media::Nappikuvien_paikka> Nappikuvat{tehdyt_osat_};
    Osapaikka<media::Mediatila> Media{tehdyt_osat_};
    Osapaikka<media::Leikkeiden_tila> Leikkeet{tehdyt_osat_};
    Osapaikka<media::Kuvapalvelun_tila> Kuvapalvelu{tehdyt_osat_};
    Osapaikka<media::ui::Kuvatila> Kuvat{tehdyt_osat_};
    Osapaikka<dictionary::Sanastotila> Sanasto{tehdyt_osat_};
    Osapaikka<menu::Valikkotila> Valikko{tehdyt_osat_};
    Osapaikka<menu::ui::Valikkoikkunatila> Valikkoikkunat{tehdyt_osat_};
    Osapaikka<Ikkunan_paikka<menu::ui::FrmPaavalikko>> Päävalikkoikkuna{tehdyt_osat_};
    Osapaikka<menu::ui::Valmis_ikkuna> Valmis_päävalikko{tehdyt_osat_};
    Osapaikka<menu::ui::Valmiit_bittikartat> Valmiit_bittikartat{tehdyt_osat_};
    Osapaikka<Ikkunan_paikka<menu::ui::cTooltip>> Työkaluvihje{tehdyt_osat_};
    Osapaikka<help::Aputila> Apu{tehdyt_osat_};
    Osapaikka<Ikkunan_paikka<help::ui::FrmSaanto>> Sääntöikkuna{tehdyt_osat_};
    Osapaikka<Ikkunan_paikka<help::ui::FrmTietoja>> Tietoja_ikkuna{tehdyt_osat_};
};

// The current context. Reaching it when there is none stops the program: it
// is made in main (and in the tests' main) before anything else runs.
Ohjelmakonteksti& Konteksti();
// Whether a context exists.
bool Konteksti_olemassa();

// Read-only doors to the core's state for the code that only reads it; the
// core routines that read or build a state are the ones that change it.
inline const OhjelmaAsetukset& Ohjelma_asetukset() {
    return Konteksti().Ohjelma_asetukset;
}
inline const Käyttäjäasetukset_t& Käyttäjäasetukset() {
    return Konteksti().Käyttäjäasetukset;
}
inline const Pakettipolut& Paketit() {
    return Konteksti().Paketit;
}
inline const QStringList& Ääniviestit() {
    return Konteksti().Ääniviestit;
}
inline const std::vector<Valintapari>& Arvosteluasteikot() {
    if (Konteksti().Arvosteluasteikot_luettava) Hae_arvosteluasteikot();
    return Konteksti().Arvosteluasteikot;
}
inline const std::vector<Valintapari>& Valikkotyylit() {
    if (Konteksti().Valikkotyylit_luettava) Hae_valikkotyylit();
    return Konteksti().Valikkotyylit;
}
inline const QString& Tasokoodit() {
    return Konteksti().Tasokoodit;
}
inline const QString& Tasokirjaimet() {
    return Konteksti().Tasokirjaimet;
}
inline const QString& Ikkunaotsikko() {
    return Konteksti().Ikkunaotsikko;
}

} // namespace startup
