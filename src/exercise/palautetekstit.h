#pragma once
// The texts of the final feedback loaded at start-up: the encouragement texts
// of the edition language, each for a range of scores, and the topic
// comments in six bands of a topic's percentage of right answers.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace exercise {

// One encouragement text.
struct Palauteteksti {
    QString Otsikko;                // heading, made a sound link
    QString Kannustus;              // the text under the heading
    std::int16_t Kannustusääni = 0; // sound number of the spoken version, 0 for none
    std::int16_t Alaraja = 0;       // lowest score covered
    std::int16_t Yläraja = 0;       // highest score covered

    bool operator==(const Palauteteksti&) const = default;
};

// The tables (Palautetekstit, Aihekommentit, Kommenttiryhmän_koko and
// Kommenttiryhmän_loppu) live in Harjoitusten_tila().

// Reads "KumuPal.qpz" of the data folder into Aihekommentit; a missing or
// unreadable file ends the program as every start-up file does.
void Lataa_aihekommentit();
// Counts the bands of Aihekommentit.
void Laske_kommenttiryhmät();
// Reads "pal" + language code + ".qpz" of the data folder into Palautetekstit.
void Lataa_palautetekstit();

// The file names in the data folder.
QString Kommenttitiedoston_nimi();

// The entries of the lines of an encouragement file. The element after the
// last line end is not an entry; neither is a blank line.
std::vector<Palauteteksti> Tulkitse_palautetekstit(const QStringList& rivit);
// The band 1..6 a comment line counts in, 0 for none (empty, remark, other).
int Kommenttiryhmä(const QString& rivi);

} // namespace exercise
