#pragma once
// The help document of one gap of a gap-fill exercise, built straight from
// the gap's data: the right answer alone and in its sentence, the
// alternatives in the same sentence, the translation, the hints and the
// topic links.
#include "exercise/harjoitukset.h"
#include "platform/richtext_document.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace help {

struct Aukon_vastaus {
    QString Teksti;
    std::int16_t Lippu = 0; // -1: shown in parentheses
};

// What the gap-fill window hands over for gap g. Topic lists hold element 0,
// which is not shown.
struct Aukkoavun_tiedot {
    std::vector<Aukon_vastaus> Vastaukset; // element 0 the right answer
    QString Suomennos;                     // element 0 of the translations
    QString Aukkovihje;                    // the Aukko subtype's hint
    std::array<QString, 3> Cloze_vihjeet;  // variants 1, 2, 3
    QString Lisävihje;
    std::vector<exercise::Aihepari> Aukon_aiheet;        // (code, reference)
    std::vector<exercise::Aihepari> Harjoituksen_aiheet; // the grammar paragraphs
    QString Ennen;                                       // the text before the gap
    QString Jälkeen;                                     // the text after it
    // The sound number of answer a (1 the right answer, i + 1 answer i):
    // kind 3 the answer's own sound, kind 2 the answer in its sentence.
    std::function<QString(int laji, int vastaus)> Ääninumero;
};

// How many answers differ from the right answer and are not empty.
int Vaihtoehtojen_määrä(const std::vector<Aukon_vastaus>& vastaukset);

// The hint of the running gap-fill type and variant; empty where none applies.
QString Aukon_vihje(const Aukkoavun_tiedot& t, std::int16_t tyyppi, std::int16_t alalaji);

// The text put before an alternative: the context as it is, or without its
// trailing blanks when the alternative (or, with one blank added, the right
// answer) begins with an apostrophe, "n't" or a comma.
QString Vaihtoehdon_alku(const QString& ennen, const QString& vaihtoehto, const QString& oikea);

// Loads "TXpohjaAUKKO.TX" into the document and fills it. Returns the
// deciphered template.
QByteArray Rakenna_aukkoapu(platform::RichDocument& d, const Aukkoavun_tiedot& t,
                            std::int16_t tyyppi, std::int16_t alalaji);

} // namespace help
