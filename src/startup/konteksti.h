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
#include <typeindex>
#include <vector>

class QLocalServer;

namespace startup {

class Ohjelmakonteksti {
  public:
    // Makes this the current context; there is one at a time.
    Ohjelmakonteksti();
    // Destroys the parts, the latest made first, then the process resources.
    ~Ohjelmakonteksti();
    Ohjelmakonteksti(const Ohjelmakonteksti&) = delete;
    Ohjelmakonteksti& operator=(const Ohjelmakonteksti&) = delete;

    // The part of type T: made at its first use, destroyed with the context
    // or by Pura_osat. A subsystem keeps its long-lived state and its
    // windows in a part type of its own, so the core needs no edit for it.
    template <typename T> T& Osa() {
        // A cache of the last lookup: the bar and the menu reach their parts
        // many times in every paint. Any change to the parts invalidates it.
        static T* viimeisin = nullptr;
        static std::uint64_t viimeisin_sukupolvi = 0;
        if (viimeisin && viimeisin_sukupolvi == sukupolvi_) return *viimeisin;
        T* o = etsi<T>();
        if (!o) {
            auto olio = std::make_unique<T>();
            o = olio.get();
            osat_.push_back(Paikka{std::type_index(typeid(T)), olio.release(),
                                   [](void* p) { delete static_cast<T*>(p); }});
        }
        viimeisin = o;
        viimeisin_sukupolvi = sukupolvi_;
        return *o;
    }
    // The part of type T when it has been made, else nullptr.
    template <typename T> T* etsi() const {
        for (const Paikka& p : osat_)
            if (p.tyyppi == std::type_index(typeid(T))) return static_cast<T*>(p.olio);
        return nullptr;
    }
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
    // The 11 exercise-type names, numbered from 1 (index 0 is empty).
    QStringList Harjoitustyyppinimet;
    // The link to the companion textbook program, kept for the whole run.
    KirjayhteysTila Kirjayhteys;

    // ---- The core's contracts (installed by Kytke_palvelut) ----
    Liitäntä<Kirjaohjelma_t> Kirjaohjelma{"startup::Kirjaohjelma"};
    Liitäntä<Lopetusvaiheet> Lopetuksen_vaiheet{"startup::Lopetuksen_vaiheet"};

    // ---- The start-up core's settings, messages and contracts ----
    // The program timer whose callback steps the hit exercise.
    std::int32_t Ohjelma_ajastin = 0;
    Liitäntä<Osumaliitäntä> Osumaikkuna{"startup::Osumaikkuna"};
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
    struct Paikka {
        std::type_index tyyppi;
        void* olio;
        void (*poista)(void*);
    };
    std::vector<Paikka> osat_;
    // Changes whenever a part goes or a context is made, so that no cached
    // lookup outlives its part.
    std::uint64_t sukupolvi_;
};

// The current context. Reaching it when there is none stops the program: it
// is made in main (and in the tests' main) before anything else runs.
Ohjelmakonteksti& Konteksti();
// Whether a context exists.
bool Konteksti_olemassa();

// A top-level window of a subsystem, owned by the context: the slot is a
// part of its own, so the window goes with the context, before the
// application object.
template <typename T> struct Ikkunan_paikka { std::unique_ptr<T> ikkuna; };
template <typename T> std::unique_ptr<T>& Ikkunapaikka() {
    return Konteksti().Osa<Ikkunan_paikka<T>>().ikkuna;
}

} // namespace startup
