#pragma once
// The judge of every gap: right, right in principle, wrong or empty; the
// outcome is scored, shown in the gap and, for the last gap, ends the exercise.
#include <QString>

#include <cstdint>

namespace gapfill {

// The answer as it is compared: blanks trimmed, no-break spaces made blanks,
// "*" removed, runs of blanks made one, accents and typographic apostrophes
// made straight apostrophes.
QString Normalisoi_vastaus(const QString& vastaus);
// The right answer of a gap as it is compared ("" when it has none).
QString Oikea_vastaus(std::int16_t aukko);
// 0 not found, -1 found and accepted, i: alternative i, right in principle only.
std::int16_t Hae_hyväksytty_vaihtoehto(const QString& vastaus, std::int16_t aukko);

// What an answer is, before anything is applied.
enum class Vastauksen_laji { Oikein, Periaatteessa_oikein, Väärin, Tyhjä };
Vastauksen_laji Luokittele_vastaus(const QString& vastaus, std::int16_t aukko);

// The gap's characters in the text control.
QString Aukon_teksti(std::int16_t aukko);
// The most characters typing may put into a gap: room for a wrong try around
// its longest answer, never so many that checking it would stall the window.
int Aukon_enimmäispituus(std::int16_t aukko);

// Checks the answer (the gap's text when empty; the argument then holds it)
// and applies the outcome. -1 when the gap is now solved, else 0.
std::int16_t Tarkista_aukko(std::int16_t aukko, QString& vastaus);
// A wrong answer compared with the gap's acceptable answers: the letter
// codes and the marked answer of the closest one, and the error percent
// (100 when nothing compared better than no letter right).
struct Vertailu {
    QString koodit;
    QString merkitty;
    std::int32_t virheprosentti = 100;
    bool verrattu = false;
};
Vertailu Vertaa_vastaukseen(std::int16_t aukko, const QString& vastaus);
// The weight of a wrong try: its error percent up to 15, else 100.
float Virheen_paino(std::int32_t virheprosentti);
// Scores a wrong answer by its letter errors and shows it marked in the gap.
void Käsittele_väärä_vastaus(const QString& merkitty_vastaus, const QString& oikea,
                             std::int16_t aukko);
void Muotoile_ratkaistu_aukko(std::int16_t aukko);
// The learner edited the gap: marks it and keeps its text.
void Tallenna_aukon_teksti(std::int16_t aukko);
// Every gap is solved: the final feedback follows on the end timer.
void Päätä_aukkoharjoitus();

// The text of the message shown for an answer that is right in principle.
QString Periaatteessa_oikein_viesti();

} // namespace gapfill
