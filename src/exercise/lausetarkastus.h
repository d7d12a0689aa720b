#pragma once
// Letter-level comparison of a student's answer with the right answer.
#include <QString>

#include <cstdint>
#include <vector>

namespace exercise {

// Letter colours of a word comparison (used as screen colours by the callers).
constexpr std::int32_t Väri_väärä = 0xC0;     // red: wrong letter
constexpr std::int32_t Väri_oikea = 0x8000;   // green: right letter in place
constexpr std::int32_t Väri_muualla = 0xC0C0; // yellow: right letter found elsewhere

// One word comparison: its score and one colour per letter of the student
// word (none when either word is empty).
struct Sanavertailu {
    std::int16_t Pisteet = 0;
    std::vector<std::int32_t> Kirjainvärikoodit;
};

// Compares a student word with the right word. Mode 1 positional, 2 common
// pieces, any other value both with the better kept. 0 for an empty word.
Sanavertailu Vertaa_sanat(const QString& oikea, const QString& oppilaan, std::int16_t tila);

// Compares a student sentence with the right one: one code letter per
// character ("V" in place, "K" elsewhere, "P" wrong or missing) and a blank
// after each word, the student's text with "*" for missing words and letters,
// and the number of missing words.
// The score is summed in 32 bits.
std::int32_t Tarkista_lause(const QString& oikea, const QString& oppilaan, QString& Kirjainkoodit,
                            QString& merkitty, std::int16_t& puuttuvat);

// The text without ".", "!", "?", ",", ":" and ";".
QString Poista_kaikki_välimerkit(const QString& teksti);
// The text without any occurrence of the one-character mark.
QString Poista_merkki(const QString& teksti, const QString& merkki);
// The word inserted at the n-th blank of the text (before it for n = 0, at the end past the last
// blank).
QString Lisää_sana(const QString& teksti, std::int16_t n, const QString& sana);
// Occurrences of the pattern in the text up to and including its n-th blank.
std::int16_t Laske_esiintymät(const QString& teksti, std::int16_t n, const QString& kuvio);

} // namespace exercise
