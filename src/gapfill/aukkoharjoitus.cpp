/*
 * Holds the base of the running gap exercise: construction, timers, loading, colours and the
 * look-ups its other routines share. Loading goes through the exercise layer, which is handed a
 * small reader that parses the bytes into this object's loaded record or empties it. The look-ups
 * differ in how they treat a bad number: some return null or 0, which callers must test, and one
 * throws.
 */
#include "gapfill/aukkoharjoitus.h"

#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "platform/ajastinrekisteri.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <utility>

namespace gapfill {

namespace {

// The reader the exercise layer's load is given: the file's record becomes
// this exercise's, and a missing file empties it.
class Harjoituksen_lukija final : public exercise::Aukkoharjoitusliitäntä {
  public:
    explicit Harjoituksen_lukija(Aukkoharjoitus& harjoitus) : harjoitus_(harjoitus) {}
    bool Lue(const QByteArray& tavut) override { return harjoitus_.Lue_aukkoharjoitus(tavut); }
    void Tyhjennä() override { harjoitus_.Ladattu_aukkoharjoitus = {}; }

  private:
    // A plain reference, so the reader must not outlive the exercise; Lataa_harjoitustiedosto
    // keeps it as a local for one load.
    Aukkoharjoitus& harjoitus_;
};

} // namespace

Aukkoharjoitus::Aukkoharjoitus(Aukkoikkuna& ikkuna, Aukkonäytön_ajotila& ajotila,
                               exercise::Harjoitusajo& ajo, QObject* omistaja)
    : ikkuna_(ikkuna), ajotila_(ajotila), ajo_(ajo) {
    nollaa_sanalaput();
    // The ticks are connected before the timers get their owner, and nothing here starts a timer.
    kytke_ajastimet();
    // A modal screen over the window stops these timers with its controls.
    platform::Aseta_ajastimen_omistaja(Aukkoajastimet.Timer1, omistaja);
    platform::Aseta_ajastimen_omistaja(Aukkoajastimet.TimerInfoPois, omistaja);
    platform::Aseta_ajastimen_omistaja(Aukkoajastimet.TimerAukkoBgTauko, omistaja);
}

Aukkoharjoitus::~Aukkoharjoitus() = default;

// The ticks capture this as a bare pointer, so the exercise must stay at its address while its
// timers can fire.
void Aukkoharjoitus::kytke_ajastimet() {
    auto& a = Aukkoajastimet;
    a.Timer1.Tick = [this] { Timer1_Timer(); };
    a.TimerInfoPois.Tick = [this] { TimerInfoPois_Timer(); };
    a.TimerAukkoBgTauko.Tick = [this] { TimerAukkoBgTauko_Timer(); };
}

void Aukkoharjoitus::AlustaVärit() {
    // Goes back to the defaults first, then sets the two colours that depend on the user's
    // pale-background setting; with it on, they use C0 in place of FF.
    Aukkovärit = Aukkovärit_t{};
    const bool vaalea = startup::Käyttäjäasetukset().Vaalennetut_taustat != 0;
    Aukkovärit.Väri_väärä = vaalea ? 0x0000C0 : 0x0000FF;
    Aukkovärit.Väri_väärä_paikka = vaalea ? 0x00C0C0 : 0x00FFFF;
}

Aukkotietue* Aukkoharjoitus::Aukkotieto(std::int64_t k) {
    return Ladattu_aukkoharjoitus.Aukot.hae(k);
}

const Aukkotietue* Aukkoharjoitus::Aukkotieto(std::int64_t k) const {
    return Ladattu_aukkoharjoitus.Aukot.hae(k);
}

bool Aukkoharjoitus::Lue_aukkoharjoitus(const QByteArray& tavut) {
    // Parsed into a separate value and moved in on success, so a failed read leaves the loaded
    // exercise as it was.
    std::optional<Harjoitustietue> uusi = Lue_aukkotiedosto(tavut);
    if (!uusi) return false;
    Ladattu_aukkoharjoitus = std::move(*uusi);
    return true;
}

std::int16_t Aukkoharjoitus::Lataa_harjoitustiedosto(std::int16_t numero) {
    Harjoituksen_lukija lukija(*this);
    return exercise::Lataa_aukkoharjoitus(ajo_, numero, lukija);
}

// ---- Look-ups the parts share ----

const Aukkokenttä* Aukkoharjoitus::taulukon_kenttä(std::int64_t k) const {
    if (k < 0 || k >= std::int64_t(Aukkokentät.size())) return nullptr;
    return &Aukkokentät[std::size_t(k)];
}

Aukkokenttä* Aukkoharjoitus::taulukon_kenttä(std::int64_t k) {
    // Sharing the const version keeps the bounds test in one place; the cast is valid because this
    // object is not const here.
    return const_cast<Aukkokenttä*>(std::as_const(*this).taulukon_kenttä(k));
}

const Aukkokenttä* Aukkoharjoitus::kenttä(std::int64_t g) const {
    // Gap numbers start at 1, so entry 0, which taulukon_kenttä accepts, gives null here.
    return g < 1 ? nullptr : taulukon_kenttä(g);
}

Aukkokenttä* Aukkoharjoitus::kenttä(std::int64_t g) {
    return const_cast<Aukkokenttä*>(std::as_const(*this).kenttä(g));
}

Aukkokenttä& Aukkoharjoitus::aukon_kenttä(std::int16_t g) {
    // A number out of range throws std::out_of_range; a negative one becomes a huge index and
    // throws as well.
    return Aukkokentät.at(std::size_t(g));
}

std::int16_t Aukkoharjoitus::pisteytyskohta(std::int64_t g) const {
    const Aukkotietue* t = Aukkotieto(g);
    // 0 also stands for a gap that has no record.
    return t ? t->Pisteytyskohta : 0;
}

Tekstikontrolli& Aukkoharjoitus::TXa() {
    return ikkuna_.TXa();
}

platform::RichDocument& Aukkoharjoitus::TXa_doc() {
    return ikkuna_.TXa().asiakirja();
}

void Aukkoharjoitus::käynnistä_timer1(std::int32_t väli) {
    auto& t = Aukkoajastimet.Timer1;
    // Switching off and on again restarts the wait even if the timer was running. A väli of 0 or
    // less keeps the earlier interval.
    t.setEnabled(false);
    if (väli > 0) t.setInterval(väli);
    t.setEnabled(true);
}

bool Aukkoharjoitus::rajattu(const Aukkotietue& t) const {
    // Either restriction is enough: Rajaus_1 = 1 with the first filter at 0 gives true, whatever
    // the second pair holds. A restriction whose filter is not 0 has no effect.
    return (t.Rajaus_1 == 1 && Aukkosuodattimet[0] == 0) ||
           (t.Rajaus_2 == 1 && Aukkosuodattimet[1] == 0);
}

} // namespace gapfill
