#pragma once
// The login window's rules without the window: the login states, the two
// entry fields with their filters, the buttons' states, the title and the
// commands OK, Uusi, Muuta, Peruuta and Lopeta. The window shows this model
// and forwards its input to it.
#include "platform/file_finder.h"
#include "startup/liitanta.h"
#include "users/olemukset.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace users {

// Checks a typed password against a stored hash text; may answer later.
// The answer is dropped when a newer request came meanwhile.
class Salasanatarkistin {
  public:
    virtual ~Salasanatarkistin() = default;
    virtual void tarkista(const QString& salasana, const QString& tiiviste,
                          std::function<void(bool)> valmis) = 0;
};
// Runs the key derivation on a worker thread, the latest request winning;
// the answer arrives through the event loop of the thread that asked.
std::unique_ptr<Salasanatarkistin> Taustatarkistin();
// Answers at once (tests, and the check made again on OK).
std::unique_ptr<Salasanatarkistin> Suora_tarkistin();

// What the login does beyond its window: the hand-over to the main menu.
class Kirjautumisen_jatko {
  public:
    virtual ~Kirjautumisen_jatko() = default;
    virtual void Siirry_päävalikkoon() = 0;
};

// The learner's progress record as the login uses it: the record lives
// above this library, with the exercises; the composition installs it.
class Oppilastiedot_kirjautumiselle {
  public:
    virtual ~Oppilastiedot_kirjautumiselle() = default;
    // Loads (or creates) the learner's record after a login; false when the
    // data could not be read and was not replaced (the learner was told).
    virtual bool Lataa(const QString& nimi, const QString& salasana) = 0;
    // Makes a new record for a new learner and saves it; false when the save failed.
    virtual bool Luo(const QString& nimi, const QString& salasana) = 0;
    // The date of the record's last use.
    virtual QString Käyttöpäivä() const = 0;
    // The name and password of the learner whose record is loaded.
    virtual QString Nimi() const = 0;
    virtual QString Salasana() const = 0;
    // A new session starts: the first save counts it.
    virtual void Aloita_istunto() = 0;
    // Shows, once, what loading the record had to tell.
    virtual void Näytä_ilmoitus() = 0;
    // Marks the learner's data file as in use by this copy. The warning to
    // show (another live copy uses it already, or the mark could not be
    // made), else empty texts.
    struct Käyttövaroitus_t {
        QString Teksti;
        QString Otsikko;
    };
    virtual Käyttövaroitus_t Varaa_käyttöön(const QString& datatiedosto) = 0;
    // The learner who logs out no longer has the data file in use here.
    virtual void Vapauta_käytöstä() = 0;
};

// The picture buttons of the login panel.
enum Kirjautumisnappi : int {
    Nappi_OK,
    Nappi_Peruuta,
    Nappi_Uusi,
    Nappi_Muuta,
    Nappi_Skini,
    Nappi_Lopeta,
    Nappeja
};

struct Nappitila {
    bool käytössä = true;
    bool näkyvissä = true;
    int kuva = 2; // 1 pressed, 2 normal, 3 disabled
};

enum class Fokuskohde { Ei, Nimi, Salasana };

// The login name as the name field keeps it: allowed characters only, no
// leading or double blanks, each word capitalised. The caret (before and
// after) counts characters from the start. The characters the register
// cannot take go to `hylätyt`, each once, in the order typed.
QString Suodata_nimi(const QString& teksti, int* kohdistin = nullptr,
                     QStringList* hylätyt = nullptr);

// The title that tells which typed characters a name cannot have.
QString Kelpaamattomat_merkit(const QStringList& hylätyt);

// The date text "DD.MM.YYYY" of the last use shown as the two last-use
// labels; empty heading when nothing is shown.
struct Viimeksi_käytetty {
    QString otsikko;
    QString päivä;
    bool näkyvissä = false;
};
Viimeksi_käytetty Viimeisin_käyttö(const QString& tallessa, const QString& tänään);

class Kirjautumismalli {
  public:
    // What the model asks of its window.
    struct Ikkuna {
        std::function<void()> päivitä; // show the model again
        std::function<void()> käynnistä_otsikkoajastin;
        std::function<void()> olemukset_päivitetty; // the lighten box and the trees
        std::function<void(int koodi)> lopeta;      // the orderly exit with the window
        std::function<void()> piilota_paneeli;      // hand-over: hide the panel and frame
    };

    explicit Kirjautumismalli(Ikkuna ikkuna,
                              std::unique_ptr<Salasanatarkistin> tarkistin = Taustatarkistin());
    ~Kirjautumismalli();
    Kirjautumismalli(const Kirjautumismalli&) = delete;
    Kirjautumismalli& operator=(const Kirjautumismalli&) = delete;

    // The window's load: the state at load, the switches of the settings.
    void Lataa();
    // Clears the password everywhere it is kept (the window unloads).
    void Unohda();

    // The fields' change handling: the text as the field now holds it and
    // the caret. The model rewrites both.
    void Nimi_muuttui(const QString& teksti, int kohdistin);
    void Salasana_muuttui(const QString& teksti);
    // Enter released in a field; Esc anywhere (the skin panel is not shown).
    void Nimi_enter();
    void Salasana_enter();
    void Esc();
    void Nimi_sai_fokuksen() { Fokus_salasanassa = 0; }
    void Salasana_sai_fokuksen() { Fokus_salasanassa = -1; }

    // The commands (a release inside the button).
    void OK();
    void Uusi();
    void Muuta();
    void Peruuta();
    void Lopeta();
    // The skip timer's tick with login switched off: OK once.
    void Ohita_kirjautuminen();
    // The title timer's tick.
    void Palauta_otsikko();

    // Loads the learner's data and applies the looks (the settings override).
    void Ota_olemukset_käyttöön();

    // What the window shows.
    QString nimi;
    int nimen_kohdistin = 0;
    QString salasana;
    bool nimi_käytössä = true;
    bool salasana_käytössä = true;
    QString otsikko = QStringLiteral("Käyttäjätiedot");
    Viimeksi_käytetty viimeksi;
    std::array<Nappitila, Nappeja> napit{};
    Fokuskohde fokus = Fokuskohde::Ei; // a focus move the window carries out
    bool näkymätön = false;            // login switched off: the window stays hidden
    bool ohitusajastin = false;        // the skip timer is armed
    std::int16_t vaalennusruutu = 1;   // the lighten box of the skin panel (1 ticked)

    // The window variables.
    std::int32_t Kirjautumistila = 3;
    std::int16_t Salasanavaihe = 0;
    QString Salasana1, Salasana2;
    std::int16_t Tunnistamaton = -1;
    std::int16_t Salasana_muuttunut = 0;
    std::int16_t Tiedot_muuttuneet = 0;
    QString Vanha_nimi;
    QString Tallessa_nimi, Tallessa_salasana;
    std::int16_t Fokus_salasanassa = 0;
    std::int16_t Olemus_valittu = 0;
    std::int16_t Valittu_olemuslaji = 0;
    // Taken when the skin panel opens; its Cancel puts them back.
    std::array<OlemusPaketti, 3> Olemukset_tallessa{};
    std::array<QString, 3> Polut_tallessa{};

    // Whether a check of the typed password is still running.
    bool tarkistus_kesken() const { return kesken_; }

  private:
    void ota(int n) { napit[static_cast<size_t>(n)].käytössä = true, napit[size_t(n)].kuva = 2; }
    void estä(int n) { napit[static_cast<size_t>(n)].käytössä = false, napit[size_t(n)].kuva = 3; }
    void näytä(int n, bool v) { napit[static_cast<size_t>(n)].näkyvissä = v; }
    bool käytössä(int n) const { return napit[static_cast<size_t>(n)].käytössä; }
    bool näkyvissä(int n) const { return napit[static_cast<size_t>(n)].näkyvissä; }

    void asetaNimi(const QString& teksti);
    void asetaSalasana(const QString& teksti);
    void nimenReaktio();
    void salasanaTäsmäsi();
    void pyydäTarkistus();
    bool käyttäjätiedostoOn(const QString& nimi) const;
    // The same for a key: never waits for the register's listing. A name it
    // could not answer for yet counts as no learner's until the listing is
    // done, and is looked at again then.
    bool käyttäjätiedostoNyt(const QString& nimi);
    void rekisteriListattu();
    void luontiKumottu();
    void otsikkoHetkeksi(const QString& teksti);
    void luovutus();
    // Which characters of the name were dropped, shown until the title timer ends.
    QString nimen_huomautus_;
    // Takes the mark of the learner's record and warns when another copy has it.
    void varoitaToisestaKäytöstä();
    void tilaKolme();
    bool luoKäyttäjä(const QString& nimi, const QString& salasana);
    void kirjauduOletuskäyttäjänä();
    void muutaTiedot();
    // The name's user file could not be read: its password cannot be checked.
    bool lukematon() const { return !lukematon_nimi_.isEmpty() && lukematon_nimi_ == nimi; }
    void kerroLukematon();

    Ikkuna ikkuna_;
    std::unique_ptr<Salasanatarkistin> tarkistin_;
    std::shared_ptr<int> sukupolvi_; // the latest check request; answers of older ones are dropped
    bool kesken_ = false;
    // What the check beside the window found true: the name and password as
    // typed, and the stored hash they were checked against. OK checks again
    // only when any of them has changed since.
    struct Varmistettu {
        QString nimi, salasana, tiiviste;
    };
    std::optional<Varmistettu> varmistettu_;
    bool luovutettu_ = false; // the last OK handed over
    // Where the register's listing, made on another thread, is told of.
    // It outlives the finder, which waits for its thread.
    std::unique_ptr<QObject> listauksen_vastaanottaja_ = std::make_unique<QObject>();
    // The name a key could not yet tell to be a learner's or not.
    std::optional<QString> listausta_odottava_nimi_;
    // The register folder is looked at on every keystroke of the name; it may
    // be shared by every learner over the network.
    mutable platform::PlainFileFinder rekisteri_;
    QString lukematon_nimi_; // the name whose user file could not be read
    bool lukematon_kerrottu_ = false;
    // The desktop account that owns that file, when it is another account's
    // (not a damaged file: the learner logs in on that account).
    QString lukematon_omistaja_;
    void kerroToisenTunnuksen(const QString& kenen, const QString& omistaja);
};

} // namespace users
