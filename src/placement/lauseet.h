#pragma once
// Sentence texts of the placement checks: cutting into words, the blank
// collapse, the case rule and the comparison with its criterion of right.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace placement {

// The blank-separated words of a text. Runs of blanks separate like one; a
// text without any blank gives no words.
QStringList Pilko_sanoiksi(const QString& teksti);

// Four, three and then two blanks in a row become one, each in one pass.
QString Yhdistä_välilyönnit(const QString& teksti);

// The first character lower-cased; when it has no case, the first two.
QString Pienennä_alku(const QString& teksti);

// A sentence compared with the learner's.
struct Lausevertailu {
    std::int32_t pisteet = 0;
    bool oikein = false; // no "K", no "P" and no "*"
};
Lausevertailu Vertaa_lausetta(const QString& oikea, const QString& oppilaan);
// The score of a sentence compared with itself.
std::int32_t Täydet_pisteet(const QString& lause);
// The share of the full score lost, in percent; 100 when the full score is 0.
float Menetetty_prosentti(std::int32_t täydet, std::int32_t parhaat);

} // namespace placement
