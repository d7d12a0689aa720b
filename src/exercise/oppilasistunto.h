#pragma once
// The session of the learner logged in: the learner's record, what the login
// read with it, and the state of its saves. One for the whole run, a part of
// the program context; a new login starts it anew.
#include "exercise/oppilaslukko.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "platform/files.h"
#include "startup/liitanta.h"
#include "users/olemusasetukset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace exercise {

// What loading the learner's record had to tell (a damaged or unreadable
// file): kept until the login is done, so that it is not shown, and closed
// unread, while the password is still being typed.
struct Oppilastiedoston_ilmoitus_t {
    QString Käyttäjä;
    QString Teksti;
    QString Otsikko;
    bool Virhe = false;
};

// The learner's files as this session last read or wrote them. A save
// applies only what the session changed since then to what the file holds
// now, so that another copy of the program, where the same learner is
// logged in, keeps what it saved meanwhile.
struct Oppilastiedoston_pohja_t {
    // The record then; its preferences are those the session had itself.
    Oppilastietue Pohja;
    // The student data file's bytes then; nothing before it was read or
    // written in this session.
    std::optional<QByteArray> Levyllä;
    // The looks file's record then, in its stored form.
    std::optional<QByteArray> Olemukset;
    // What saves replaced of another copy's changes, to be told once.
    QStringList Kertomatta;
    QStringList Kerrotut;
};

// A step of a save that failed: its error number and description, and the
// system's reason where it told one.
struct Tallennusvirhe {
    Tallennusvirhe(int n, QString k, QString s = {});
    int numero;
    QString kuvaus;
    QString syy;
    QString kuvausSyineen() const;
};

// The program's side of a save: its file operations and its log. Writes
// and folders throw Tallennusvirhe when they fail.
class Tallennuskohde {
  public:
    virtual ~Tallennuskohde() = default;
    // Reads a learner's file whole (never through a symbolic link).
    virtual platform::ReadResult Lue(const QString& polku, QByteArray& tavut) = 0;
    // Replaces the whole file safely.
    virtual void Kirjoita(const QString& polku, const QByteArray& tavut) = 0;
    // Makes the folder where it is missing.
    virtual void Varmista_kansio(const QString& kansio) = 0;
    // The step the save has reached: a failure reports it.
    virtual void Vaihe(std::int16_t vaihe) = 0;
    virtual void Kirjoita_virhelogiin(const QString& teksti) = 0;
};

class Oppilasistunto {
  public:
    Oppilasistunto() = default;
    Oppilasistunto(const Oppilasistunto&) = delete;
    Oppilasistunto& operator=(const Oppilasistunto&) = delete;

    // What the record needs of the menu above it; the composition installs it.
    startup::Liitäntä<Oppilastietojen_lähteet> Oppilastietolähteet{"exercise::Oppilastietolähteet"};

    // The record of the learner logged in.
    const Oppilastietue& Oppilaan_tiedot() const { return tiedot_; }
    Oppilastietue& Oppilaan_tiedot() { return tiedot_; }
    // The name and password of the login whose record is loaded; the
    // password is kept in memory only.
    const QString& Oppilaan_nimi() const { return nimi_; }
    const QString& Oppilaan_salasana() const { return salasana_; }
    // The time of day the record was loaded or made.
    const QString& Aloitusaika() const { return aloitusaika_; }
    // The tick count up to which the use time is counted in the record.
    std::int32_t Viimeisin_tallennus() const { return viimeisin_tallennus_; }
    void Aseta_viimeisin_tallennus(std::int32_t tikit) { viimeisin_tallennus_ = tikit; }
    // A login starts a session: the first save after it counts it.
    void Aloita_istunto() { uusi_istunto_ = -1; }
    bool Uusi_istunto() const { return uusi_istunto_ != 0; }
    // True while the learner's data file could be neither read nor kept
    // aside: saving then would overwrite what may still be recovered.
    bool Tallennus_estetty() const { return tallennus_estetty_ != 0; }
    const Oppilastiedoston_ilmoitus_t& Oppilastiedoston_ilmoitus() const { return ilmoitus_; }
    const Oppilastiedoston_pohja_t& Oppilastiedoston_pohja() const { return pohja_; }

    // Makes a new record for the learner and saves it; false when the save failed.
    [[nodiscard]] bool Luo_oppilastiedot(const QString& nimi, const QString& salasana);
    // Loads (or creates) the learner's record and looks after a login; the
    // name and password are the login window's boxes. False when the
    // learner's data could not be read and was not replaced (the learner
    // has been told).
    [[nodiscard]] bool Lataa_oppilastiedot(const QString& nimiruutu, const QString& salasanaruutu);
    // Shows the kept notice, if any, once.
    void Näytä_oppilastiedoston_ilmoitus();
    // What the saves replaced of another copy's changes and the learner has
    // not been told yet; empty when nothing. Asking marks it told.
    QString Korvattujen_ilmoitus();

    // Adds 1 to a counter of the record; an index outside its array is skipped.
    void Lisää_oppilaslaskuriin(Oppilaslaskuri laskuri, int indeksi);
    // Records a completed exercise: one more completion, the best result
    // (part by part for an exercise in parts 1..3), the main topic's count,
    // and the main-topic averages counted again.
    void Kirjaa_tulos(int harjoitus, int osa, int pääaihe, float pisteet);
    void Laske_aiheiden_keskiarvot();
    // The row (1..) of a main-topic code in the top menu column; 0 when none.
    std::int16_t Hae_aiherivi(const QString& koodi) const;
    // The new stored value of exercise e after its part (1..3) scored the score.
    double Koodaa_osatulos(float pisteet, int harjoitus, int osa) const;
    // One result out of exercise e's stored value: part 0 the whole, 1..3 a part.
    float Pura_osatulos(int harjoitus, int osa) const;

    // One attempt to save the record and the looks: returns when both are
    // saved or need no write, throws Tallennusvirhe at the step that failed.
    // A failed attempt leaves the record as it was, so a retry merges from
    // the same start.
    void Tallenna(Tallennuskohde& kohde);

    // The mark beside the record while this learner is logged in.
    Lukituksen_tulos_t Lukitse_oppilastiedosto(const QString& datatiedosto) {
        return lukko_.Lukitse_oppilastiedosto(datatiedosto);
    }
    void Päivitä_oppilaslukko() { lukko_.Päivitä_oppilaslukko(); }
    void Vapauta_oppilaslukko() { lukko_.Vapauta_oppilaslukko(); }

    // Back to no learner: what a new run starts from.
    void Nollaa();

  private:
    void uusiTietue(const QString& nimi);
    void estäTallennus(const QString& käyttäjä, const QString& teksti);
    void lueOlemukset();
    double tallennettu(int harjoitus) const;
    void päivitäKäyttöaika(Tallennuskohde& kohde);
    void tallennaOppilastiedosto(Tallennuskohde& kohde, const QString& polku);

    Oppilastietue tiedot_{};
    QString nimi_{};
    QString salasana_{};
    QString aloitusaika_{};
    std::int32_t viimeisin_tallennus_ = 0;
    users::Olemusasetukset_t olemusasetusten_kopio_{};
    std::int16_t uusi_istunto_ = 0;
    std::int16_t tallennus_estetty_ = 0;
    Oppilastiedoston_ilmoitus_t ilmoitus_{};
    Oppilastiedoston_pohja_t pohja_{};
    Oppilaslukko lukko_{};
};

// The session of the current context.
Oppilasistunto& Oppilaan_istunto();

// Starts the session anew, with the looks file's protection and the
// learner's record no longer in use.
void Nollaa_oppilastiedot();

} // namespace exercise
