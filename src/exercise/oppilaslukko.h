#pragma once
// The mark beside a learner's record while the learner is logged in: which
// machine and process have the record open, and since when. One learner
// logged in on two desktops saves the whole record from both, and the last
// save wins; the mark lets the second login warn of that.
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace exercise {

struct Oppilaslukko_t {
    QString Kone;              // the host name
    std::int64_t Prosessi = 0; // the process number on that host
    QDateTime Aika;            // when it was taken or last saved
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

// Marks the data file as this process's. Returns the other copy that has it
// open, when one does. A mark of this process elsewhere is released first.
std::optional<Oppilaslukko_t> Lukitse_oppilastiedosto(const QString& datatiedosto);
// Renews the time of this process's mark (after a save).
void Päivitä_oppilaslukko();
// Removes this process's mark (change of learner, the end).
void Vapauta_oppilaslukko();
void Nollaa_oppilaslukko();

// The warning of the login: the record is in use elsewhere, and what saving
// from both does.
QString Käytössä_muualla_teksti(const Oppilaslukko_t& toinen);

} // namespace exercise
