#pragma once
// The mark beside a learner's record while the learner is logged in: which
// machine and process have the record open, and since when. One learner
// logged in on two desktops saves from both; the saves keep each other's
// results, but the mark lets the second login warn that the first is open.
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace exercise {

struct Oppilaslukko_t {
    QString Kone;              // the host name
    std::int64_t Prosessi = 0; // the process number on that host
    QDateTime Aika;            // when it was taken or last saved
    // The machine's own identity and the identity of its running boot:
    // machines cloned from one image share their host name (and often their
    // process numbers). Empty in the marks of older versions.
    QString Koneen_tunnus{};
    QString Käynnistys{};
};

// How long a mark of another machine counts without a save: after it, that
// machine is taken to be gone (switched off, crashed).
constexpr std::int64_t Lukon_vanhenemisaika_s = 2 * 3600;

// The mark's file beside the learner's data file.
QString Lukkotiedosto(const QString& datatiedosto);
// The mark's text, and its reading (nothing for a text that is not one).
QByteArray Kirjoita_lukko(const Oppilaslukko_t& lukko);
std::optional<Oppilaslukko_t> Lue_lukko(const QByteArray& teksti);
// True when the mark belongs to a copy of the program that may still run:
// another live process of this host, or another host within its time.
bool Lukko_voimassa(const Oppilaslukko_t& lukko, const QDateTime& nyt);

// This process's mark as it is now.
Oppilaslukko_t Oma_lukko();

struct Lukituksen_tulos_t {
    // The other copy that has the file open, when one does.
    std::optional<Oppilaslukko_t> Toinen;
    // Why the mark could be neither checked nor made, when it could not.
    QString Virhe;
};
// The mark this process holds for the learner logged in. The mark goes
// when the holder does (a new session, the end) and at a process end that
// skips the orderly one.
class Oppilaslukko {
  public:
    Oppilaslukko();
    ~Oppilaslukko();
    Oppilaslukko(const Oppilaslukko&) = delete;
    Oppilaslukko& operator=(const Oppilaslukko&) = delete;

    // Marks the data file as this process's. A mark of this holder
    // elsewhere is released first.
    Lukituksen_tulos_t Lukitse_oppilastiedosto(const QString& datatiedosto);
    // Renews the time of this process's mark (after a save). A mark another
    // live copy took meanwhile stays as it is: that copy is the one to warn of.
    void Päivitä_oppilaslukko();
    // Removes this process's mark (change of learner, the end).
    void Vapauta_oppilaslukko();
    // The data file whose mark is held; empty when none.
    QString Pidetty() const { return *pidetty_; }

  private:
    // Shared with the process-end step, which finds it empty once released.
    std::shared_ptr<QString> pidetty_;
    bool lopussa_vapautetaan_ = false;
};

// The warning of the login: the record is in use elsewhere, and what saving
// from both does.
QString Käytössä_muualla_teksti(const Oppilaslukko_t& toinen);
// The notice of a mark that could be neither checked nor made.
QString Lukko_ei_käytössä_teksti(const QString& datatiedosto, const QString& virhe);

} // namespace exercise
