/*
 * Runs the login without drawing it: typing, Enter, Esc and buttons arrive as calls, results are
 * left in fields such as otsikko, fokus and napit, and ikkuna_.päivitä asks the window to show
 * them. Kirjautumistila is 3 while no learner's file is matched, 1 for a learner logging in and 2
 * while details are changed. Salasanavaihe is 0 for a login password, 1 and 2 for the first and
 * second typing of a new one. Checks may answer later, so raising sukupolvi_ makes answers under
 * way void. luovutus ends the login and opens the main menu.
 */
#include "users/kirjautumismalli.h"

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/vb.h"
#include "platform/worker_pool.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"
#include "startup/tallennusvirhe.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tunnus.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMetaObject>
#include <QPointer>

#include <mutex>
#include <optional>
#include <utility>

namespace users {

namespace {

// Holds capitals only, because Suodata_nimi raises each character before looking it up here.
const QString kSallitut = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ -");
const QString kPerusotsikko = QStringLiteral("Käyttäjätiedot");
const QString kOletus = QStringLiteral("Oletus");
const QString kLukematon = QStringLiteral("Käyttäjätiedostoa ei voitu lukea!");
const QString kToisenTunnuksen = QStringLiteral("Toisen tunnuksen tiedostot!");

// The learner may not take the default user's name.
bool varattuNimi(const QString& nimi) {
    return platform::upper1252(nimi.trimmed()) == QStringLiteral("OLETUS");
}

QString tänään() {
    return platform::clock().now().toString(QStringLiteral("dd.MM.yyyy"));
}

// Answers on the asking thread; the key derivation runs on a worker. Only
// the newest request runs after the one in progress: older ones are dropped
// without being computed.
class Taustatarkistin_t final : public Salasanatarkistin {
  public:
    Taustatarkistin_t() : vastaanottaja_(new QObject) {}
    // The lock is held while the receiver is deleted, so the worker has either posted its answer
    // before or finds a null pointer after. The destructor does not wait for a derivation in
    // progress: the worker holds its own share of Jaettu and can finish later.
    ~Taustatarkistin_t() override {
        std::lock_guard lukko(jaettu_->mutex);
        jaettu_->vastaanottaja = nullptr;
        jaettu_->seuraava.reset();
        delete vastaanottaja_;
    }
    void tarkista(const QString& salasana, const QString& tiiviste,
                  std::function<void(bool)> valmis) override {
        {
            std::lock_guard lukko(jaettu_->mutex);
            jaettu_->vastaanottaja = vastaanottaja_;
            // Replaces a request that is still waiting. With A being computed, then B and C typed,
            // B is overwritten and only C runs after A.
            jaettu_->seuraava = Pyyntö{salasana, tiiviste, std::move(valmis)};
            // The job under way takes the new request on its next round; a second job would run
            // two derivations side by side.
            if (jaettu_->käynnissä) return;
            jaettu_->käynnissä = true;
        }
        // Outside the lock: a job the workers drop lets it go at once.
        auto vahti = std::make_shared<Ajon_vahti>();
        vahti->jaettu = jaettu_;
        startup::Konteksti().Taustatyöt.start([vahti] {
            // Set before any work, so that the guard leaves käynnissä alone; from here on aja
            // clears it itself.
            vahti->ajettu = true;
            aja(vahti->jaettu);
        });
    }

  private:
    struct Pyyntö {
        QString salasana;
        QString tiiviste;
        std::function<void(bool)> valmis;
    };
    // The fields are read and written under the mutex. käynnissä is true from the moment a job is
    // handed to the workers until it finds nothing waiting, and seuraava holds one request at
    // most.
    struct Jaettu {
        std::mutex mutex;
        std::optional<Pyyntö> seuraava;
        bool käynnissä = false;
        QObject* vastaanottaja = nullptr;
    };
    // A job dropped unrun (the program's end) leaves the next request free
    // to start one.
    struct Ajon_vahti {
        std::shared_ptr<Jaettu> jaettu;
        bool ajettu = false;
        // If the workers discard the job, the last pointer to the guard goes with it and käynnissä
        // is cleared here; otherwise later requests would wait for a job that does not exist. The
        // destructor takes the mutex itself, so a job must not be started while that is held.
        ~Ajon_vahti() {
            if (ajettu) return;
            std::lock_guard lukko(jaettu->mutex);
            jaettu->käynnissä = false;
        }
    };
    // Works through requests until none waits. Finding the slot empty and clearing käynnissä
    // happen under one lock, so a request arriving at that moment is either seen here or starts a
    // job of its own.
    static void aja(const std::shared_ptr<Jaettu>& j) {
        for (;;) {
            Pyyntö p;
            {
                std::lock_guard lukko(j->mutex);
                if (!j->seuraava) {
                    j->käynnissä = false;
                    return;
                }
                p = std::move(*j->seuraava);
                j->seuraava.reset();
            }
            // Computed without the lock, so the asking thread can leave a newer request meanwhile
            // without being held up.
            const bool tulos = Tarkista_tiiviste(p.salasana, p.tiiviste);
            p.salasana.fill(QChar(0));
            std::lock_guard lukko(j->mutex);
            // An answer that a newer request has overtaken is dropped. The lock is still held,
            // which keeps the receiver from being deleted between the test and the posting.
            if (j->vastaanottaja && !j->seuraava)
                QMetaObject::invokeMethod(
                    j->vastaanottaja, [valmis = std::move(p.valmis), tulos] { valmis(tulos); },
                    Qt::QueuedConnection);
        }
    }
    std::shared_ptr<Jaettu> jaettu_ = std::make_shared<Jaettu>();
    // Created on the asking thread, so the queued answers run in that thread's event loop.
    // Deleting it discards the answers still in the queue.
    QObject* vastaanottaja_;
};

// Calls back before tarkista returns, so a caller must have its own state in order before it asks.
class Suora_tarkistin_t final : public Salasanatarkistin {
  public:
    void tarkista(const QString& salasana, const QString& tiiviste,
                  std::function<void(bool)> valmis) override {
        valmis(Tarkista_tiiviste(salasana, tiiviste));
    }
};

} // namespace

std::unique_ptr<Salasanatarkistin> Taustatarkistin() {
    return std::make_unique<Taustatarkistin_t>();
}

std::unique_ptr<Salasanatarkistin> Suora_tarkistin() {
    return std::make_unique<Suora_tarkistin_t>();
}

// "matti  meikäläinen-x1" becomes "Matti Meikäläinen-X": the second blank is dropped, a letter
// after a blank or hyphen is raised, and "1" is listed as rejected. One blank at the end is kept,
// since the learner may be about to type the next word. The cursor moves back by the number of
// characters dropped before it; both pointers may be null.
QString Suodata_nimi(const QString& teksti, int* kohdistin, QStringList* hylätyt) {
    QString tulos;
    int uusiKohdistin = 0;
    const int vanha = kohdistin ? *kohdistin : 0;
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const QChar c = teksti[i];
        const QChar iso = platform::upper1252(c);
        bool pidä = kSallitut.contains(iso);
        // Space characters are dropped without a word. The low half of a surrogate pair is passed
        // over because the high half has already listed the whole character.
        if (!pidä && hylätyt && !c.isSpace() && !c.isLowSurrogate()) {
            // A character outside the basic plane is told whole.
            QString merkki(c);
            if (c.isHighSurrogate() && i + 1 < teksti.size()) merkki += teksti[i + 1];
            if (!hylätyt->contains(merkki)) *hylätyt << merkki;
        }
        if (pidä && c == u' ' && (tulos.isEmpty() || tulos.back() == u' ')) pidä = false;
        if (!pidä) continue;
        const bool alku = tulos.isEmpty() || tulos.back() == u' ' || tulos.back() == u'-';
        tulos += alku ? iso : platform::lower1252(c);
        if (i < vanha) ++uusiKohdistin;
    }
    if (kohdistin) *kohdistin = uusiKohdistin;
    return tulos;
}

QString Kelpaamattomat_merkit(const QStringList& hylätyt) {
    // A few at most, so that the title stays on its line.
    constexpr qsizetype enintään = 6;
    return QStringLiteral("Nimessä ei sallita: ") + hylätyt.mid(0, enintään).join(u' ');
}

// "03.05.2024" is shown as "3.5.2024". A text whose leading number is zero or missing hides the
// line, and one that has a number but is no date is shown as stored. The comparison with today is
// by text, so päivä must come in the stored form, dd.MM.yyyy.
Viimeksi_käytetty Viimeisin_käyttö(const QString& tallessa, const QString& päivä) {
    Viimeksi_käytetty v;
    if (tallessa.isEmpty() || platform::Val(tallessa) == 0) return v;
    v.näkyvissä = true;
    if (tallessa == päivä) {
        v.otsikko = QStringLiteral("Käytit ohjelmaa viimeksi");
        v.päivä = QStringLiteral("tänään.");
        return v;
    }
    v.otsikko = QStringLiteral("Käytit ohjelmaa viimeksi:");
    const QDate d = QDate::fromString(tallessa, QStringLiteral("dd.MM.yyyy"));
    v.päivä = u' ' + (d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : tallessa);
    return v;
}

Kirjautumismalli::Kirjautumismalli(Ikkuna ikkuna, std::unique_ptr<Salasanatarkistin> tarkistin)
    : ikkuna_(std::move(ikkuna)), tarkistin_(std::move(tarkistin)),
      sukupolvi_(std::make_shared<int>(0)) {}

Kirjautumismalli::~Kirjautumismalli() {
    Unohda();
}

// The counter is raised first, so that a check still under way cannot verify a login after its
// password has been forgotten.
void Kirjautumismalli::Unohda() {
    ++*sukupolvi_;
    for (QString* s : {&salasana, &Salasana1, &Salasana2, &Tallessa_salasana}) {
        s->fill(QChar(0));
        s->clear();
    }
}

void Kirjautumismalli::Lataa() {
    const auto& a = startup::Ohjelma_asetukset();
    // The learner who logs out no longer has the record open here.
    users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Vapauta_käytöstä();
    Valittu_olemuslaji = 0;
    Kirjautumistila = 3;
    Tunnistamaton = -1;
    // Every button goes back to its initial state first; the barring below would be undone if it
    // came before the loop.
    for (Nappitila& n : napit)
        n = Nappitila{};
    estä(Nappi_Peruuta);
    estä(Nappi_Muuta);
    estä(Nappi_Uusi);
    // The button stays usable while at least one of the three kinds of looks can still be changed.
    if (Olemus_lukittu(0) && Olemus_lukittu(1) && Olemus_lukittu(2)) estä(Nappi_Skini);
    users::Käyttäjien_tila().Olemusasetukset.Vaalennus = a.Vaalennus;
    vaalennusruutu = a.Taustavaalennus == 1 ? 1 : 0;
    startup::Aseta_oletusasetukset();
    // Without a register there is no file to look a name up in, so the fields and both buttons for
    // learners are shut. OK with the empty name then leads to anonymous use.
    if (a.Rekisteri == 0) {
        nimi_käytössä = salasana_käytössä = false;
        estä(Nappi_Uusi);
        näytä(Nappi_Uusi, false);
        estä(Nappi_Muuta);
        näytä(Nappi_Muuta, false);
    }
    // The login is to be skipped: the window stays hidden and Ohita_kirjautuminen stands in for
    // the learner's OK.
    if (a.Kirjautuminen == 0) {
        näkymätön = true;
        ohitusajastin = true;
    }
    // The name is checked on every key: the folder is listed now, beside the
    // window. A key asks for the exact name meanwhile, and a name found in
    // another case only by the listing is looked at again once it is done.
    if (nimi_käytössä)
        rekisteri_.prepare(
            startup::Rekisterikansio(), [this, vastaanottaja = listauksen_vastaanottaja_.get()] {
                // Queued to the receiver, so rekisteriListattu changes the model from the event
                // loop and not from inside the listing's callback.
                QMetaObject::invokeMethod(
                    vastaanottaja, [this] { rekisteriListattu(); }, Qt::QueuedConnection);
            });
}

// Gives the quick answer needed at every key. When existsNow cannot tell yet, the name counts as
// missing for the moment and is remembered, so that rekisteriListattu can correct the window
// later.
bool Kirjautumismalli::käyttäjätiedostoNyt(const QString& n) {
    try {
        const QString polku = platform::Trim(Käyttäjätiedoston_polku(n));
        if (polku.isEmpty()) return false;
        const std::optional<bool> on = rekisteri_.existsNow(polku);
        if (on)
            listausta_odottava_nimi_.reset();
        else
            listausta_odottava_nimi_ = n;
        return on.value_or(false);
    } catch (const Kelvoton_nimi&) {
        return false;
    }
}

// The exchange empties the remembered name, so one listing causes one reaction at most. Nothing
// happens if the learner has typed on, is changing details, or the name has no file after all.
void Kirjautumismalli::rekisteriListattu() {
    const std::optional<QString> odottava = std::exchange(listausta_odottava_nimi_, std::nullopt);
    if (!odottava || *odottava != nimi || Kirjautumistila == 2 || !käyttäjätiedostoOn(nimi)) return;
    // The name is a learner's after all (the file's name differs in case):
    // the window reacts as to a key typed now.
    nimenReaktio();
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

// Unlike käyttäjätiedostoNyt, this has no "not known yet" and leaves the remembered name alone. It
// is asked before a user is created or renamed, where an unsettled answer must not pass for a free
// name.
bool Kirjautumismalli::käyttäjätiedostoOn(const QString& n) const {
    try {
        const QString polku = platform::Trim(Käyttäjätiedoston_polku(n));
        return !polku.isEmpty() && rekisteri_.exists(polku);
    } catch (const Kelvoton_nimi&) {
        return false;
    }
}

void Kirjautumismalli::asetaNimi(const QString& teksti) {
    if (teksti == nimi) return;
    Nimi_muuttui(teksti, static_cast<int>(teksti.size()));
}

// A null and an empty QString compare equal, so clearing an empty password is no change: no file
// is read and no check starts. Callers that need a check in that case ask for it themselves.
void Kirjautumismalli::asetaSalasana(const QString& teksti) {
    if (teksti == salasana) return;
    Salasana_muuttui(teksti);
}

void Kirjautumismalli::Nimi_muuttui(const QString& teksti, int kohdistin) {
    int k = kohdistin;
    QStringList hylätyt;
    // Filtered before it is cut, so rejected characters do not use up the permitted length. The
    // cursor is limited to the cut text below.
    nimi = Suodata_nimi(teksti, &k, &hylätyt).left(Nimen_enimmäispituus);
    // A letter that vanishes says why; the title timer takes the word away.
    if (!hylätyt.isEmpty()) {
        nimen_huomautus_ = Kelpaamattomat_merkit(hylätyt);
        if (ikkuna_.käynnistä_otsikkoajastin) ikkuna_.käynnistä_otsikkoajastin();
    }
    // The note outlives the key that caused it: further valid letters keep showing it until
    // Palauta_otsikko clears it.
    otsikko = nimen_huomautus_.isEmpty() ? kPerusotsikko : nimen_huomautus_;
    nimen_kohdistin = std::min<int>(k, static_cast<int>(nimi.size()));
    nimenReaktio();
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

// Fits the window to the name now in the field. Without a user file the state becomes 3; with one,
// and no new password being typed, the record is loaded and a check starts. In state 2 that block
// is skipped, because the name typed is the learner's new one and looking it up could load another
// learner's record. The tests for an empty name and password come last, as they override the
// buttons set before them.
void Kirjautumismalli::nimenReaktio() {
    if (Kirjautumistila != 2) {
        Tunnistamaton = -1;
        const bool on = käyttäjätiedostoNyt(nimi);
        if (nimi.isEmpty() && !on)
            ota(Nappi_OK);
        else
            estä(Nappi_OK);
        if (!on) {
            estä(Nappi_OK);
            ota(Nappi_Uusi);
            ota(Nappi_Lopeta);
            näytä(Nappi_Lopeta, true);
            estä(Nappi_Peruuta);
            Kirjautumistila = 3;
        } else if (Salasanavaihe == 1) {
            ota(Nappi_OK);
            estä(Nappi_Uusi);
            estä(Nappi_Lopeta);
            näytä(Nappi_Lopeta, false);
            ota(Nappi_Peruuta);
            Kirjautumistila = 1;
        } else if (Salasanavaihe == 0) {
            // A password typed for the previous name must not be tried on this one.
            asetaSalasana(QString());
            // After a failed read the previous record is still in memory. pyydäTarkistus compares
            // the record's name with the one typed and so does not verify against it.
            if (!Lue_käyttäjätiedosto(nimi)) {
                // Forgotten only when another name turns unreadable, so the message box comes once
                // for a name and not at every key.
                if (lukematon_nimi_ != nimi) lukematon_kerrottu_ = false;
                lukematon_nimi_ = nimi;
                lukematon_omistaja_ = Käyttäjätiedoston_toinen_omistaja(nimi);
                otsikko = lukematon_omistaja_.isEmpty() ? kLukematon : kToisenTunnuksen;
            } else {
                lukematon_nimi_.clear();
                lukematon_omistaja_.clear();
            }
            estä(Nappi_Uusi);
            Kirjautumistila = 1;
            // Asked for explicitly, because asetaSalasana above does nothing when the password was
            // already empty.
            pyydäTarkistus();
            estä(Nappi_Uusi);
            estä(Nappi_Lopeta);
            näytä(Nappi_Lopeta, false);
            ota(Nappi_Peruuta);
        }
    }
    // A new password typed halfway belongs to the earlier name: a change of name here starts the
    // two typings over.
    if (Kirjautumistila == 3) {
        Salasana1.clear();
        Salasana2.clear();
        Salasanavaihe = 0;
        asetaSalasana(QString());
        estä(Nappi_Muuta);
    }
    if (Kirjautumistila == 2) Tiedot_muuttuneet = -1;
    // With nothing typed OK is offered, as it then means the default learner or anonymous use, and
    // the looks of a learner matched before are taken back.
    if (nimi.isEmpty() && salasana.isEmpty()) {
        viimeksi.päivä.clear();
        Salasana1.clear();
        Salasana2.clear();
        Salasanavaihe = 0;
        estä(Nappi_Peruuta);
        ota(Nappi_Lopeta);
        näytä(Nappi_Lopeta, true);
        ota(Nappi_OK);
        estä(Nappi_Uusi);
        estä(Nappi_Muuta);
        Kirjautumistila = 3;
        Valitse_oletusolemukset();
        startup::Aseta_oletusasetukset();
        if (ikkuna_.olemukset_päivitetty) ikkuna_.olemukset_päivitetty();
    }
    // A name without a password can be cancelled, so Peruuta takes the place of Lopeta.
    if (!nimi.isEmpty() && salasana.isEmpty()) {
        viimeksi.päivä.clear();
        näytä(Nappi_Lopeta, false);
        estä(Nappi_Lopeta);
        näytä(Nappi_Peruuta, true);
        ota(Nappi_Peruuta);
    }
}

// Takes each change of the password field, from the keyboard or from the model. "kissa" is kept as
// "KISSA" and cut to 15 characters, so the checks are made without regard to case. What else
// happens depends on the state and on Salasanavaihe, which callers must set before they change the
// field.
void Kirjautumismalli::Salasana_muuttui(const QString& teksti) {
    // Upper case, and nothing before a name.
    const bool nimetön = nimi.isEmpty();
    salasana = nimetön ? QString() : platform::upper1252(teksti).left(15);
    viimeksi.näkyvissä = false;
    if (Kirjautumistila == 3 || Kirjautumistila == 1) {
        estä(Nappi_Muuta);
        // Read again, so that the check compares with what the file holds now.
        if (käyttäjätiedostoNyt(nimi)) Lue_käyttäjätiedosto(nimi);
        // Only a login password is checked. In phases 1 and 2 the text is a new password, and
        // there is nothing stored to compare it with.
        if (Salasanavaihe == 0) pyydäTarkistus();
        if (Salasanavaihe == 2 && platform::upper1252(salasana) == platform::upper1252(Salasana1) &&
            Tunnistamaton == 0)
            ota(Nappi_Muuta);
    }
    if (Kirjautumistila == 2 || Kirjautumistila == 1) {
        Salasana_muuttunut = -1;
        Tiedot_muuttuneet = -1;
    }
    if (nimetön) Salasana_muuttunut = 0;
    // In phase 1 the second typing is cleared with every key, so an older repetition cannot match
    // the changed first one.
    if (Salasanavaihe == 1) {
        Salasana1 = salasana;
        Salasana2.clear();
    } else if (Salasanavaihe == 2) {
        Salasana2 = salasana;
    }
    if (nimi.isEmpty() && salasana.isEmpty()) {
        ota(Nappi_OK);
        otsikko = kPerusotsikko;
        viimeksi.päivä.clear();
        Salasana1.clear();
        Salasana2.clear();
        Salasanavaihe = 0;
    }
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

// Starts a check of the password now in the field and makes every earlier one void. If the counter
// goes from 7 to 8 with another key, the answer to 7 finds 8 and is ignored. OK stays barred and
// Tunnistamaton -1 until a match comes through salasanaTäsmäsi.
void Kirjautumismalli::pyydäTarkistus() {
    const int tämä = ++*sukupolvi_;
    kesken_ = false;
    varmistettu_.reset();
    // Until the check answers, the password counts as unverified.
    estä(Nappi_OK);
    Tunnistamaton = -1;
    const Käyttäjätietue& k = users::Käyttäjien_tila().NykyinenKäyttäjä;
    // A record in stored form holds its name converted too, so the typed name is converted before
    // comparing. A record of another name, or one not yet converted, cannot verify anybody.
    if (k.Suolattu == 0 || Sala_salasana(nimi) != k.Nimi) return;
    if (k.Suolattu == -1) {
        // The older form is cheap to compare; the file is rewritten in the
        // new form by the check made again on OK, not while typing.
        if (Sala_salasana(salasana) == k.Salasana) salasanaTäsmäsi();
        return;
    }
    if (k.Suolattu != 1) return;
    // Set before the call, because a checker that answers at once clears it from inside tarkista.
    kesken_ = true;
    // The callback holds the counter weakly: if the model is gone the lock fails and none of its
    // fields are touched.
    std::weak_ptr<int> heikko = sukupolvi_;
    // What the check was made with. OK compares these three values with the present ones to decide
    // whether the password must be derived again.
    Varmistettu ehdolla{nimi, salasana, k.Salasana};
    tarkistin_->tarkista(
        salasana, k.Salasana, [this, heikko, tämä, ehdolla = std::move(ehdolla)](bool täsmää) {
            const std::shared_ptr<int> s = heikko.lock();
            if (!s || *s != tämä) return;
            kesken_ = false;
            // Even a current answer counts only while the learner is logging in: not during the
            // typing of a new password, nor in state 2.
            if (!täsmää || Salasanavaihe != 0 || (Kirjautumistila != 3 && Kirjautumistila != 1))
                return;
            varmistettu_ = ehdolla;
            salasanaTäsmäsi();
            if (ikkuna_.päivitä) ikkuna_.päivitä();
        });
}

// Reached only after a match, from a check's answer or from the direct checks in Salasana_enter
// and OK. It lifts the bars and loads the learner's data, so calling it without a match would show
// one learner's data to another.
void Kirjautumismalli::salasanaTäsmäsi() {
    ota(Nappi_Muuta);
    if (!(Olemus_lukittu(0) && Olemus_lukittu(1) && Olemus_lukittu(2))) ota(Nappi_Skini);
    Tunnistamaton = 0;
    otsikko = kPerusotsikko;
    ota(Nappi_OK);
    // Must come before the lines below: it loads the learner's data, from which the day of last
    // use and the names of the looks are taken.
    Ota_olemukset_käyttöön();
    viimeksi = Viimeisin_käyttö(users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Käyttöpäivä(),
                                tänään());
    users::Käyttäjien_tila().NykyisetOlemukset[0].nimi =
        users::Käyttäjien_tila().Olemusasetukset.Valikkotausta;
    users::Käyttäjien_tila().NykyisetOlemukset[1].nimi =
        users::Käyttäjien_tila().Olemusasetukset.Palkki;
    users::Käyttäjien_tila().NykyisetOlemukset[2].nimi =
        users::Käyttäjien_tila().Olemusasetukset.Teema;
}

// Loads the learner's data and then decides the looks. A program setting other than "Oletus", in
// any case of letters, overrides the learner's own choice. The load comes first because it would
// otherwise write over those settings, and the choosing comes last so that it works on the final
// names.
void Kirjautumismalli::Ota_olemukset_käyttöön() {
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Lataa(nimi, salasana);
    auto ohittaa = [](const QString& arvo) {
        return platform::lower1252(arvo) != QStringLiteral("oletus");
    };
    if (ohittaa(a.Painikepalkki)) users::Käyttäjien_tila().Olemusasetukset.Palkki = a.Painikepalkki;
    if (ohittaa(a.Taustamalli)) users::Käyttäjien_tila().Olemusasetukset.Teema = a.Taustamalli;
    if (ohittaa(a.Valikkokuva)) {
        users::Käyttäjien_tila().Olemusasetukset.Valikkotausta = a.Valikkokuva;
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Taustan_nimi = a.Valikkokuva;
    }
    Valitse_olemus(Laji_valikkotausta, users::Käyttäjien_tila().Olemusasetukset.Valikkotausta);
    Valitse_olemus(Laji_painikepalkki, users::Käyttäjien_tila().Olemusasetukset.Palkki);
    Valitse_olemus(Laji_teema, users::Käyttäjien_tila().Olemusasetukset.Teema);
    // The learner's own fading counts only where the program lets it be chosen; elsewhere the
    // program's setting decides.
    if (a.Vaalennus_valittavissa != 0)
        vaalennusruutu = users::Käyttäjien_tila().Olemusasetukset.Vaalennus == 1 ? 1 : 0;
    else
        vaalennusruutu = a.Taustavaalennus == 1 ? 1 : 0;
    if (ikkuna_.olemukset_päivitetty) ikkuna_.olemukset_päivitetty();
}

// Enter in the name field does what the window offers at that moment: it moves to a missing
// password, logs in when OK is open and Uusi is not, or begins a new user when Uusi is open.
// Nothing typed at all counts as OK for the default learner.
void Kirjautumismalli::Nimi_enter() {
    if (!nimi.isEmpty() && salasana.isEmpty()) {
        fokus = Fokuskohde::Salasana;
    } else if ((nimi.isEmpty() && salasana.isEmpty()) ||
               (!nimi.isEmpty() && käytössä(Nappi_OK) && !käytössä(Nappi_Uusi))) {
        OK();
        return;
    } else if (!nimi.isEmpty() && käytössä(Nappi_Uusi)) {
        Uusi();
        return;
    } else if (!nimi.isEmpty()) {
        fokus = Fokuskohde::Salasana;
    }
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

void Kirjautumismalli::Salasana_enter() {
    if (nimi.isEmpty() || salasana.isEmpty()) return;
    // The counter is raised so that the worker's late answer is ignored, and the password is
    // checked here, on the calling thread, before anything below relies on Tunnistamaton.
    if (kesken_) {
        // Enter came before the check answered: check now.
        ++*sukupolvi_;
        kesken_ = false;
        if (Tarkista_tunnukset(nimi, salasana)) salasanaTäsmäsi();
    }
    // State 3 is let through, because a new user has no stored password that the typed one could
    // differ from.
    if (Tunnistamaton == -1 && Salasanavaihe == 0 && Kirjautumistila != 3) {
        if (lukematon()) {
            kerroLukematon();
            return;
        }
        otsikko = QStringLiteral("Väärä salasana!");
        if (ikkuna_.päivitä) ikkuna_.päivitä();
        return;
    }
    // For a new user typing "KISSA", the first Enter stores it in Salasana1 and Uusi empties the
    // field and enters phase 2. The second Enter fills Salasana2, and as Uusi has barred its own
    // button, OK runs and compares the two.
    if (Salasana1.isEmpty()) {
        Salasana1 = salasana;
        Salasana2.clear();
        Salasanavaihe = 1;
        if (Kirjautumistila == 3 && käytössä(Nappi_Uusi))
            Uusi();
        else
            OK();
        return;
    }
    Salasana2 = salasana;
    if (Kirjautumistila == 3 && käytössä(Nappi_Uusi) && näkyvissä(Nappi_Uusi))
        Uusi();
    else
        OK();
}

void Kirjautumismalli::Esc() {
    if (käytössä(Nappi_Peruuta))
        Peruuta();
    else
        Lopeta();
}

void Kirjautumismalli::otsikkoHetkeksi(const QString& teksti) {
    otsikko = teksti;
    if (ikkuna_.käynnistä_otsikkoajastin) ikkuna_.käynnistä_otsikkoajastin();
}

// The note is forgotten together with the title; left in place, the next key would bring it back.
void Kirjautumismalli::Palauta_otsikko() {
    nimen_huomautus_.clear();
    otsikko = kPerusotsikko;
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

// Takes the window back to state 3 after a failed creation. The name stays in the field, so only
// the password has to be typed again.
void Kirjautumismalli::luontiKumottu() {
    Salasana1.clear();
    Salasana2.clear();
    Kirjautumistila = 3;
    otsikko = kPerusotsikko;
    asetaSalasana(QString());
    fokus = Fokuskohde::Salasana;
    estä(Nappi_OK);
}

// Builds a new learner in a fixed order: record, file names, data, and the user file last. That
// file is what makes the name known, so a failure before it leaves no login that leads to missing
// data.
bool Kirjautumismalli::luoKäyttäjä(const QString& n, const QString& s) {
    if (!Alusta_käyttäjätiedot(n, s)) {
        platform::msgBox(QStringLiteral("Indeksitiedoston luominen epäonnistui!"),
                         QStringLiteral("Virhe!"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return false;
    }
    Muodosta_käyttäjäindeksi();
    const int kurssi = startup::Kurssinumero();
    // Noted before the steps that can fail, so the clean-up at the end still knows which files
    // were reserved for this learner.
    const QString data = Datatiedoston_polku(kurssi);
    const QString olemus = Datatiedoston_polku(0);
    const bool luotu = users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Luo(n, s);
    if (luotu && Tallenna_käyttäjätiedosto(n)) {
        // The name's file is there because it was made just now: a listing
        // that ends later must not take it for a learner's found by case.
        listausta_odottava_nimi_.reset();
        return true;
    }
    // The learner is told before the entries are reset. A skipped login
    // tells of its failure itself, once, and ends.
    if (startup::Ohjelma_asetukset().Kirjautuminen != 0) {
        if (!luotu)
            startup::Ilmoita_epäonnistunut_tallennus(startup::Tallennuksen_jatko::Ei_enää);
        else
            Ilmoita_käyttäjätiedoston_virhe(n);
    }
    // Without its user file nobody can reach the new learner's data files.
    for (const QString& polku : {data, olemus})
        if (!polku.isEmpty()) QFile::remove(polku);
    return false;
}

void Kirjautumismalli::kirjauduOletuskäyttäjänä() {
    Lue_käyttäjätiedosto(kOletus);
    Valitse_käyttäjätiedosto();
    // Looks picked in the window before the login win over the stored ones. They are copied
    // because Ota_olemukset_käyttöön replaces both sets, then put back, chosen again and saved as
    // the default learner's.
    if (Olemus_valittu == -1) {
        const auto nykyiset = users::Käyttäjien_tila().NykyisetOlemukset;
        const Olemusasetukset_t valitut = users::Käyttäjien_tila().Olemusasetukset;
        Ota_olemukset_käyttöön();
        users::Käyttäjien_tila().NykyisetOlemukset = nykyiset;
        users::Käyttäjien_tila().Olemusasetukset = valitut;
        Valitse_olemus(Laji_valikkotausta, valitut.Valikkotausta);
        Valitse_olemus(Laji_painikepalkki, valitut.Palkki);
        Valitse_olemus(Laji_teema, valitut.Teema);
        startup::Tallenna_ja_ilmoita();
    } else {
        Ota_olemukset_käyttöön();
    }
}

// Goes by Kirjautumistila: 3 logs in the default learner, continues anonymously or creates a user;
// 2 stores changed details; 1 verifies the password and hands over. luovutettu_ is cleared first
// and set only by luovutus, which is how Ohita_kirjautuminen learns the outcome.
void Kirjautumismalli::OK() {
    ++*sukupolvi_;
    // The learner did not wait for the answer, so the check is made here and the states below rest
    // on a result.
    if (kesken_) {
        kesken_ = false;
        if (Tarkista_tunnukset(nimi, salasana)) salasanaTäsmäsi();
    }
    luovutettu_ = false;
    // A verified password belongs to an existing learner, who must not fall into the branch that
    // creates users.
    if (Tunnistamaton == 0 && Kirjautumistila == 3) Kirjautumistila = 1;
    auto& a = startup::Konteksti().Ohjelma_asetukset;

    if (Kirjautumistila == 3) {
        estä(Nappi_OK);
        bool uusi = false;
        // An empty name means the default learner only when default data is to be saved and a
        // register is in use; otherwise the next branch goes on without a register.
        if (nimi.isEmpty() && salasana.isEmpty() && a.Oletustietojentallennus == 1 &&
            a.Rekisteri != 0) {
            if (käyttäjätiedostoOn(kOletus)) {
                // Where every learner has an account of his own, the default
                // user is the account's that used it first.
                if (const QString omistaja = Käyttäjätiedoston_toinen_omistaja(kOletus);
                    !omistaja.isEmpty()) {
                    otsikko = kToisenTunnuksen;
                    kerroToisenTunnuksen(kOletus, omistaja);
                    ota(Nappi_OK);
                    if (ikkuna_.päivitä) ikkuna_.päivitä();
                    return;
                }
                kirjauduOletuskäyttäjänä();
            } else {
                // At first use the default learner has no file yet, so it is created with the
                // password from the program's settings.
                if (!luoKäyttäjä(kOletus, a.Oletussalasana)) {
                    luontiKumottu();
                    if (ikkuna_.päivitä) ikkuna_.päivitä();
                    return;
                }
                Tunnistamaton = 0;
                Kirjautumistila = 1;
            }
        } else if (nimi.isEmpty()) {
            a.Rekisteri = 0; // anonymous use for the rest of the run
        } else {
            // A mismatch throws both typings away and returns to phase 0, since nobody can tell
            // which of the two was meant.
            if (Salasana1 != Salasana2) {
                otsikko = QStringLiteral("Salasanat eivät täsmää!");
                Salasana1.clear();
                Salasana2.clear();
                asetaSalasana(QString());
                Salasanavaihe = 0;
                fokus = Fokuskohde::Salasana;
                estä(Nappi_OK);
                ota(Nappi_Uusi);
                Kirjautumistila = 3;
                if (ikkuna_.päivitä) ikkuna_.päivitä();
                return;
            }
            if (varattuNimi(nimi)) {
                otsikko = QStringLiteral("Tunnus Oletus on varattu!");
                fokus = Fokuskohde::Nimi;
                if (ikkuna_.päivitä) ikkuna_.päivitä();
                return;
            }
            if (käyttäjätiedostoOn(nimi)) {
                // A new user never replaces a learner's file.
                fokus = Fokuskohde::Nimi;
                if (ikkuna_.päivitä) ikkuna_.päivitä();
                return;
            }
            if (!luoKäyttäjä(nimi, salasana)) {
                luontiKumottu();
                if (ikkuna_.päivitä) ikkuna_.päivitä();
                return;
            }
            otsikkoHetkeksi(QStringLiteral("Uusi käyttäjätunnus luotu."));
            ota(Nappi_Muuta);
            Tunnistamaton = 0;
            Kirjautumistila = 1;
            uusi = true;
        }
        if (users::Käyttäjien_tila().Olemusasetukset.Valikkotausta.isEmpty())
            Valitse_olemus(Laji_valikkotausta, {});
        if (users::Käyttäjien_tila().Olemusasetukset.Palkki.isEmpty())
            Valitse_olemus(Laji_painikepalkki, {});
        if (users::Käyttäjien_tila().Olemusasetukset.Teema.isEmpty())
            Valitse_olemus(Laji_teema, {});
        // A new user is not handed over at once. The window stays in state 1 with the password in
        // place, and the next OK logs in.
        if (uusi) {
            Kirjautumistila = 1;
            ota(Nappi_OK);
            if (ikkuna_.päivitä) ikkuna_.päivitä();
            return;
        }
        luovutus();
        return;
    }

    if (Kirjautumistila == 2) {
        muutaTiedot();
        if (ikkuna_.päivitä) ikkuna_.päivitä();
        return;
    }

    if (Kirjautumistila == 1) {
        // The password is checked once more: what it was verified against
        // may have changed since.
        const bool jo_varmistettu =
            varmistettu_ && varmistettu_->nimi == nimi && varmistettu_->salasana == salasana &&
            users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu == 1 &&
            varmistettu_->tiiviste == users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana;
        if (!nimi.isEmpty() &&
            (Tunnistamaton == -1 || (!jo_varmistettu && !Tarkista_tunnukset(nimi, salasana)))) {
            Tunnistamaton = -1;
            // An unreadable file also leaves the password unverified, and calling it wrong would
            // mislead the learner.
            if (lukematon()) {
                kerroLukematon();
                return;
            }
            otsikko = QStringLiteral("Väärä salasana!");
            fokus = Fokuskohde::Salasana;
            if (ikkuna_.päivitä) ikkuna_.päivitä();
            return;
        }
        luovutus();
    }
}

void Kirjautumismalli::kerroToisenTunnuksen(const QString& kenen, const QString& omistaja) {
    const QString& rv = startup::Rivinvaihto;
    platform::msgBox(
        QStringLiteral("Käyttäjän ") + kenen +
            QStringLiteral(" tiedostot kuuluvat tietokoneen käyttäjätunnukselle ") + omistaja +
            QStringLiteral(". Olet kirjautunut tietokoneelle tunnuksella ") +
            platform::currentUserName() +
            QStringLiteral(", jolla niitä ei voi lukea, joten salasanaa ei voida tarkistaa eikä "
                           "tällä nimellä voi kirjautua.") +
            rv + rv +
            QStringLiteral("Tässä rekisterissä kunkin oppilaan tiedot ovat vain hänen oman "
                           "tunnuksensa luettavissa. Kirjaudu tietokoneelle omalla tunnuksellasi "
                           "ja käynnistä ohjelma siellä, tai kirjaudu ohjelmaan omalla "
                           "nimelläsi."),
        QStringLiteral("Toisen tunnuksen tiedostot"), platform::MsgButtons::Ok,
        platform::MsgIcon::Exclamation);
}

void Kirjautumismalli::kerroLukematon() {
    // Not a wrong password: the file to check it against is unreadable. The
    // learner is told once what can be done; the caption keeps saying it.
    otsikko = lukematon_omistaja_.isEmpty() ? kLukematon : kToisenTunnuksen;
    if (!lukematon_kerrottu_ && !lukematon_omistaja_.isEmpty()) {
        // Another learner's account owns the file: nothing is damaged.
        lukematon_kerrottu_ = true;
        kerroToisenTunnuksen(nimi, lukematon_omistaja_);
    } else if (!lukematon_kerrottu_) {
        lukematon_kerrottu_ = true;
        const QString& rv = startup::Rivinvaihto;
        platform::msgBox(
            QStringLiteral("Käyttäjän ") + nimi +
                QStringLiteral(" tiedostoa ei voitu lukea, joten salasanaa ei voitu tarkistaa eikä "
                               "tällä tunnuksella voi nyt kirjautua.") +
                rv + rv + QStringLiteral("Pyydä opettajaa tai ylläpitäjää palauttamaan tiedosto ") +
                Käyttäjätiedoston_polku(nimi) +
                QStringLiteral(" varmuuskopiosta. Voit myös kirjautua toisella tunnuksella."),
            QStringLiteral("Käyttäjätiedosto"), platform::MsgButtons::Ok,
            platform::MsgIcon::Exclamation);
    }
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

// Each OK in state 2 moves one step on. After a new password is typed, the first OK stores it in
// Salasana1, enters phase 2 and empties the field; the second compares the repetition and, if it
// matches, goes on to the name checks and the write. A refused step leaves the state at 2, so the
// learner can correct it and press OK again.
void Kirjautumismalli::muutaTiedot() {
    if (Salasanavaihe == 0 && Salasana_muuttunut == -1) Salasanavaihe = 1;
    if (!salasana.isEmpty() && Salasanavaihe == 1) {
        otsikko = QStringLiteral("Anna salasana uudestaan.");
        Salasana1 = salasana;
        // Set before the field is emptied: in phase 1 Salasana_muuttui would copy the empty text
        // over Salasana1.
        Salasanavaihe = 2;
        asetaSalasana(QString());
        fokus = Fokuskohde::Salasana;
        return;
    }
    if (!Salasana1.isEmpty() && Salasanavaihe == 2) {
        otsikko.clear();
        // Here phase 1 is wanted: on a mismatch, emptying a filled field also clears both typings
        // through Salasana_muuttui, and the entry starts over.
        Salasanavaihe = 1;
        if (Salasana1 == Salasana2) {
            Tiedot_muuttuneet = -1;
        } else {
            otsikko = QStringLiteral("Salasanat eivät täsmää!");
            asetaSalasana(QString());
            fokus = Fokuskohde::Salasana;
            return;
        }
    }
    if (!salasana.isEmpty() && Tiedot_muuttuneet == -1) {
        // When only the name was changed both are empty and therefore equal, and the present
        // password is stored with the new name.
        if (Salasana1 != Salasana2) {
            otsikko = QStringLiteral("Anna salasana uudestaan!");
            Salasanavaihe = 2;
            return;
        }
        if (nimi.trimmed().isEmpty()) {
            otsikko = QStringLiteral("Anna käyttäjätunnus!");
            fokus = Fokuskohde::Nimi;
            return;
        }
        // With an unchanged name the two checks below are skipped; the second would otherwise find
        // the learner's own file and refuse a mere change of password.
        const bool sama = platform::upper1252(Vanha_nimi.trimmed()) == platform::upper1252(nimi);
        if (!sama && varattuNimi(nimi)) {
            otsikko = QStringLiteral("Tunnus Oletus on varattu!");
            fokus = Fokuskohde::Nimi;
            return;
        }
        if (!sama && käyttäjätiedostoOn(nimi)) {
            platform::msgBox(
                QStringLiteral("Antamasi tunnus on jo olemassa, muutosta ei voida tehdä."),
                QStringLiteral("TUNNUS OLEMASSA"), platform::MsgButtons::Ok,
                platform::MsgIcon::Exclamation);
            return;
        }
        // The new file is written whole before the old one is removed.
        const Nimenvaihdon_tulos_t vaihto = Vaihda_käyttäjän_nimi(Vanha_nimi, nimi, salasana);
        if (vaihto.Tulos != Nimenvaihto::Tehty) {
            // Serves the log and the message only, so an invalid name may leave it empty.
            QString polku;
            try {
                polku = Käyttäjätiedoston_polku(nimi);
            } catch (const Kelvoton_nimi&) {
            }
            QString teksti = QStringLiteral("Käyttäjätietojen muuttaminen ei onnistunut!");
            const QString& rv = startup::Rivinvaihto;
            // The three failures differ in what the learner can still do: nothing was stored, the
            // change was taken back, or both names now work. The last two name the old file, since
            // its permissions or its removal need someone's attention.
            if (vaihto.Tulos == Nimenvaihto::Ei_tehty) {
                startup::Kirjaa_tallennusvirhe(polku);
            } else if (vaihto.Tulos == Nimenvaihto::Vanhaa_ei_poistettu) {
                startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                    QStringLiteral("Nimen muutos peruttiin: vanhaa käyttäjätiedostoa ") +
                    vaihto.Vanha_tiedosto + QStringLiteral(" ei voitu poistaa (") + vaihto.Syy +
                    QStringLiteral(")."));
                teksti += rv + rv + QStringLiteral("Vanhaa käyttäjätiedostoa ") +
                          vaihto.Vanha_tiedosto + QStringLiteral(" ei voitu poistaa (") +
                          vaihto.Syy +
                          QStringLiteral("), joten tietoja ei muutettu: vanha tunnus ja "
                                         "salasana ovat edelleen voimassa. Pyydä opettajaa "
                                         "tarkistamaan tiedoston oikeudet.");
            } else {
                startup::Konteksti().Tallennuspalvelu->Kirjoita_virhelogiin(
                    QStringLiteral("Nimen muutos jäi kesken: vanhaa käyttäjätiedostoa ") +
                    vaihto.Vanha_tiedosto + QStringLiteral(" ei voitu poistaa (") + vaihto.Syy +
                    QStringLiteral("), eikä uutta ") + polku +
                    QStringLiteral(" voitu perua; molemmat tunnukset ovat voimassa."));
                teksti += rv + rv + QStringLiteral("Vanhaa käyttäjätiedostoa ") +
                          vaihto.Vanha_tiedosto + QStringLiteral(" ei voitu poistaa (") +
                          vaihto.Syy +
                          QStringLiteral("), eikä muutosta voitu perua: vanha tunnus ja "
                                         "salasana ovat edelleen voimassa uusien rinnalla. "
                                         "Pyydä opettajaa poistamaan vanha tiedosto.");
            }
            platform::msgBox(teksti, QStringLiteral("Virhe!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            ota(Nappi_OK);
            ota(Nappi_Lopeta);
            estä(Nappi_Uusi);
            return;
        }
        // Back to an ordinary login: the next OK goes through state 1 under the new details.
        Kirjautumistila = 1;
        otsikkoHetkeksi(QStringLiteral("Tiedot muutettu."));
        ota(Nappi_Muuta);
        if (!(Olemus_lukittu(0) && Olemus_lukittu(1) && Olemus_lukittu(2))) ota(Nappi_Skini);
        return;
    }
    if (salasana.isEmpty()) {
        Salasanavaihe = 1;
        fokus = Fokuskohde::Salasana;
    }
}

// Completes the login. The session is started and the looks settled while the panel is still up,
// the data file is reserved and chosen next, and only then does the main menu open.
void Kirjautumismalli::luovutus() {
    // The remembered password has served its purpose once the login is accepted.
    varmistettu_.reset();
    auto& a = startup::Konteksti().Ohjelma_asetukset;
    users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Aloita_istunto();
    if (platform::lower1252(users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Nimi()) !=
        QStringLiteral("oletus")) {
        // Looks picked in the window are saved when there is a learner, or default data, to save
        // them for. Otherwise the stored looks are loaded.
        if (Olemus_valittu == -1 &&
            (!users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Nimi().isEmpty() ||
             !users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Salasana().isEmpty() ||
             a.Oletustietojentallennus != 0))
            startup::Tallenna_ja_ilmoita();
        else
            Ota_olemukset_käyttöön();
    }
    varoitaToisestaKäytöstä();
    if (ikkuna_.piilota_paneeli) ikkuna_.piilota_paneeli();
    if (a.Rekisteri == 1 && users::Käyttäjien_tila().KäyttäjäTiedosto.isEmpty()) {
        // Names drawn here for missing pairs have to be saved before the files are used; a later
        // login would otherwise draw new names and not find this session's data.
        Muodosta_käyttäjäindeksi();
        if (!Tallenna_käyttäjätiedosto(nimi)) Ilmoita_käyttäjätiedoston_virhe(nimi);
        Valitse_käyttäjätiedosto();
    }
    Olemus_valittu = 0;
    luovutettu_ = true;
    users::Käyttäjien_tila().Kirjautumisen_jatkaja->Siirry_päävalikkoon();
    // What loading the record had to tell comes now, over the menu.
    users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Näytä_ilmoitus();
}

// Reserves the learner's data file for this session and shows the warning that comes back, if
// there is one. It only warns: the login goes on either way. Without a register or a valid path
// there is nothing to reserve.
void Kirjautumismalli::varoitaToisestaKäytöstä() {
    if (startup::Ohjelma_asetukset().Rekisteri != 1) return;
    const QString data = Datatiedoston_polku(startup::Kurssinumero());
    if (data.isEmpty()) return;
    const auto varoitus =
        users::Käyttäjien_tila().Kirjautumisen_oppilastiedot->Varaa_käyttöön(data);
    if (!varoitus.Teksti.isEmpty())
        platform::msgBox(varoitus.Teksti, varoitus.Otsikko, platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
}

// Only begins a new user by asking for the password again; the user is created in OK after the
// second typing. The counter is raised so that a late answer to a login check cannot interfere.
void Kirjautumismalli::Uusi() {
    ++*sukupolvi_;
    kesken_ = false;
    Salasana_muuttunut = -1;
    if (salasana.trimmed().isEmpty()) {
        otsikko = QStringLiteral("Anna salasana!");
        if (ikkuna_.päivitä) ikkuna_.päivitä();
        return;
    }
    Salasanavaihe = 1;
    if (!nimi.isEmpty() && !salasana.isEmpty()) {
        // Phase 2 is set before the field is emptied below, so that the first typing in Salasana1
        // survives the clearing.
        Salasanavaihe = 2;
        Salasana1 = salasana;
        Salasana2.clear();
    }
    otsikko = QStringLiteral("Anna salasana uudestaan");
    asetaSalasana(QString());
    fokus = nimi.isEmpty() ? Fokuskohde::Nimi : Fokuskohde::Salasana;
    ota(Nappi_Peruuta);
    estä(Nappi_Uusi);
    estä(Nappi_Muuta);
    estä(Nappi_Lopeta);
    näytä(Nappi_Lopeta, false);
    ota(Nappi_OK);
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

// Enters state 2. The present name and password are kept so that Peruuta can restore them, and
// Vanha_nimi tells muutaTiedot whose file is to be replaced. Both typings are emptied, since equal
// empty ones are what lets a change of the name alone through.
void Kirjautumismalli::Muuta() {
    ++*sukupolvi_;
    kesken_ = false;
    Tallessa_nimi = nimi;
    Tallessa_salasana = salasana;
    Salasana_muuttunut = 0;
    Kirjautumistila = 2;
    Salasanavaihe = 0;
    Salasana1.clear();
    Salasana2.clear();
    Vanha_nimi = nimi;
    otsikko = QStringLiteral("Muuta tietoja");
    estä(Nappi_Muuta);
    fokus = Fokuskohde::Nimi;
    estä(Nappi_Skini);
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

void Kirjautumismalli::Peruuta() {
    ++*sukupolvi_;
    kesken_ = false;
    if (Kirjautumistila == 2) {
        ota(Nappi_Muuta);
        estä(Nappi_Lopeta);
        estä(Nappi_Uusi);
        if (!(Olemus_lukittu(0) && Olemus_lukittu(1) && Olemus_lukittu(2))) ota(Nappi_Skini);
        otsikko = kPerusotsikko;
        // Put back while the state is still 2, so that restoring the name neither looks up a file
        // nor starts a check and the learner stays verified. The assignments after these calls
        // must stay after them, because both calls mark the details as changed and may write the
        // typings.
        asetaNimi(Tallessa_nimi);
        asetaSalasana(Tallessa_salasana);
        Salasana1 = Tallessa_salasana;
        Salasana2 = Tallessa_salasana;
        Salasanavaihe = 2;
        Salasana_muuttunut = 0;
        Kirjautumistila = 1;
    } else {
        estä(Nappi_Peruuta);
        estä(Nappi_Muuta);
        ota(Nappi_Lopeta);
        ota(Nappi_Uusi);
        otsikko = kPerusotsikko;
        Salasana_muuttunut = 0;
        // Leaving a login or a new user means a full return to the start: no name, no verified
        // learner and the default looks.
        Kirjautumistila = 3;
        Tunnistamaton = -1;
        asetaNimi(QString());
        asetaSalasana(QString());
        fokus = Fokuskohde::Nimi;
        Salasana1.clear();
        Salasana2.clear();
        Salasanavaihe = 0;
        Valitse_oletusolemukset();
        startup::Aseta_oletusasetukset();
        if (ikkuna_.olemukset_päivitetty) ikkuna_.olemukset_päivitetty();
    }
    if (ikkuna_.päivitä) ikkuna_.päivitä();
}

void Kirjautumismalli::Lopeta() {
    if (!startup::Vahvista_lopetus()) return;
    // Set before the window is told to close, so that code run by the closing can see that the
    // learner chose to quit.
    users::Käyttäjien_tila().Lopetetaan = -1;
    if (ikkuna_.lopeta) ikkuna_.lopeta(0);
}

// Logs in without the window: OK runs with whatever the fields hold, and luovutettu_ tells whether
// the main menu was reached. If not, the one message is shown here, as luoKäyttäjä keeps its own
// back when the login is skipped, and the program ends with Virhekoodi.
void Kirjautumismalli::Ohita_kirjautuminen() {
    // One try only: a failing OK would fail again on every tick.
    ohitusajastin = false;
    OK();
    if (luovutettu_) return;
    platform::msgBox(QStringLiteral("Indeksitiedoston luominen epäonnistui!"),
                     QStringLiteral("Virhe!"), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation);
    if (ikkuna_.lopeta) ikkuna_.lopeta(startup::Virhekoodi);
}

} // namespace users
