#pragma once
// The verdict on a dictation answer: the typed text against the row's right
// text and its alternatives gives right or wrong, the text the answer box
// then shows with one colour per character, and the scoring event.
#include "exercise/harjoitukset.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace dictation {

// The letter colours (&HBBGGRR).
constexpr std::int32_t Oikein_väri = 0x8000;
constexpr std::int32_t Sijainti_väri = 0xC0C0;
constexpr std::int32_t Väärin_väri = 0xC0;
// The Tag of a solved row's answer box: the right colour as decimal text.
inline const QString Ratkaistun_merkki = QStringLiteral("32768");

struct Sanelutuomio {
    bool oikein = false;
    // What the answer box shows afterwards, one colour per character.
    QString teksti;
    std::vector<std::int32_t> värit;
    // A right answer goes into the row's feedback box.
    bool palautelaatikkoon = false;
    std::int16_t tapahtuma = 0; // Vastaus_oikein or Vastaus_väärin
    float paino = 100.0f;       // weight percent of the event
    // The row's right text as the check left it (sentences: apostrophes normalised).
    QString oikea_teksti;
};

// A word: the typed text (its stars of an earlier marking dropped) against
// the right word and the alternatives of the item (entry 0 is none).
Sanelutuomio Tarkista_sanelusana(const QString& oikea, const QString& kirjoitettu,
                                 const std::vector<exercise::Vaihtoehto>& vaihtoehdot);
// A sentence, normalised and compared letter by letter.
Sanelutuomio Tarkista_sanelulause(const QString& oikea, const QString& kirjoitettu,
                                  const std::vector<exercise::Vaihtoehto>& vaihtoehdot);

// Apostrophe look-alikes become "'".
QString Korjaa_hipsut(const QString& lause);
// Every run of blanks becomes one blank.
QString Korjaa_tuplavälit(const QString& lause);
// Without ".", "!", "?", ",", ":" and ";".
QString poista_välimerkit(const QString& lause);
// The right sentence (entry 0) and, when the item has any, its alternatives.
std::vector<QString> Hyväksyttävät_lauseet(const QString& oikea,
                                           const std::vector<exercise::Vaihtoehto>& vaihtoehdot);
// True when the answer is exactly one of the alternatives (trimmed).
bool Sana_Kelpaa_Muuten(const QString& oppilaan,
                        const std::vector<exercise::Vaihtoehto>& vaihtoehdot);
// The marked text of a sentence comparison with one colour per character:
// V, K and P by their colours, a comma black, any other code the colour before.
std::vector<std::int32_t> Palautteen_värit(const QString& merkitty, const QString& koodit);

} // namespace dictation
