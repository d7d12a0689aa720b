#pragma once
// The judge of every gap: right, right in principle, wrong or empty; the
// outcome is scored, shown in the gap and, for the last gap, ends the
// exercise. The judging of the running exercise's gaps is Aukkoharjoitus's
// (aukkoharjoitus.h).
#include <QString>

#include <cstdint>

namespace gapfill {

// The answer as it is compared: blanks trimmed, no-break spaces made blanks,
// "*" removed, runs of blanks made one, accents and typographic apostrophes
// made straight apostrophes.
QString Normalisoi_vastaus(const QString& vastaus);

// What an answer is, before anything is applied.
enum class Vastauksen_laji { Oikein, Periaatteessa_oikein, Väärin, Tyhjä };

// A wrong answer compared with a gap's acceptable answers: the letter
// codes and the marked answer of the closest one, and the error percent
// (100 when nothing compared better than no letter right).
struct Vertailu {
    QString koodit;
    QString merkitty;
    std::int32_t virheprosentti = 100;
    bool verrattu = false;
};
// The weight of a wrong try: its error percent up to 15, else 100.
float Virheen_paino(std::int32_t virheprosentti);
// The text of the message shown for an answer that is right in principle.
QString Periaatteessa_oikein_viesti();

} // namespace gapfill
