#pragma once
// The exercise table ".KT" and the exercise files: the non-gap ".eat" record
// and the shell of the gap-fill ".tht" loader. The data builder writes these
// files through the same functions the program reads them with.
#include "platform/record.h"
#include "startup/lopetus.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace exercise {

// One row of the exercise table.
struct Harjoitusrivi {
    QString Pääaihe;                  // main-topic code of the grammar chapter
    QString Vara1;                    // spare, kept as read
    QString Otsikko;                  // exercise title
    std::int16_t Numero = 0;          // names the exercise files ("000")
    QString Tasokoodi;                // "A", "AK", "KA", "K", "KE", "EK" or "E"
    QString Tyyppinimi;               // a type name of the type table
    std::int16_t Alalaji = 0;         // variant; 0 counts as 1
    std::int16_t Aukko_alalaji = 0;   // variant of the "aukko" part of a multi-part exercise
    std::int16_t Cloze_alalaji = 0;   // variant of the "cloze" part
    std::int16_t Valinta_alalaji = 0; // variant of the "valinta" part
    QString Vara2;                    // spare; the menu drawing compares it with "A"
};

// A grammar topic of an exercise or item: a topic key and the text shown with it.
struct Aihepari {
    QString Avain;
    QString Teksti;
};

// One word part of an item.
struct Sanaosa {
    QString Sanateksti; // the word
    QString Vihje;      // its hint
    QString Lisävihje;  // extra hint
    QString Äänenumero; // sound number as text
    QString Perusmuoto; // dictionary look-up word
    std::int16_t Kiinteä = 0;
};

// One accepted alternative answer.
struct Vaihtoehto {
    QString Vastaus;
    std::int16_t Arvo = 0; // its sound number
};

// One item of a non-gap exercise.
struct HarjoitusKohta {
    std::vector<Sanaosa> Sanaosat;
    QString Lauseteksti;
    QString Näyttömalli;
    QString Lauseen_vihje;
    QString Lauseen_äänenumero;
    QString Suomennos;
    std::vector<Vaihtoehto> Vaihtoehdot;
    std::int16_t Kuvanumero = 0;
    std::int16_t Isot_kirjaimet = 0;
    std::int16_t Testikohta = 0;    // 0 practice item, 1 test item
    std::int16_t Ei_vastattava = 0; // 1: not counted for scoring
    std::vector<Aihepari> Aiheet;   // element 0 is the item's scoring topic
};

// The record of a ".eat" file. Kohdat is indexed by the file's own element
// numbers: element 0 is a placeholder when the file's items start at 1.
struct Harjoitusaineisto {
    std::int16_t Vara1 = 0;
    QString Aiheteksti; // text 1
    QString Teksti2;    // text 2
    std::int16_t Luku1 = 0;
    std::int16_t Luku2 = 0;
    std::array<std::uint8_t, 6> Vara2{};
    QString Tyyppi;                   // "osuma", "sanelu", "sijoittelu", "yhdistely", "ristikko"
    QString Alatyyppi;                // e.g. "lauseosuma", "lausesanelu", "sanasijoittelu"
    std::vector<Aihepari> Aiheet;     // element 0 is the default topic of the items
    QString Asetteluteksti;           // text 3, the stored crossword layout
    QString Ohjeteksti;               // text 4
    std::int32_t Kohtien_alaraja = 0; // lower bound of the item array in the file
    std::vector<HarjoitusKohta> Kohdat;

    // The last item number (items are numbered from 1).
    int Viimeinen_kohta() const { return static_cast<int>(Kohdat.size()) - 1; }
};

// Record codecs, shared with the data builder. Readers throw platform::RecordError.
QByteArray Kirjoita_harjoitusluettelo(const std::vector<Harjoitusrivi>& rivit);
std::vector<Harjoitusrivi> Lue_harjoitusluettelo_tavuista(const QByteArray& tavut);
QByteArray Kirjoita_harjoitusaineisto(const Harjoitusaineisto& aineisto);
// Reads the record; every array but the items must start at element 0 and
// the items at element 0 or 1.
Harjoitusaineisto Lue_harjoitusaineisto_tavuista(const QByteArray& tavut);
// Deciphers or enciphers every text of the record in place, in file order.
void Pura_harjoitustekstit(Harjoitusaineisto& aineisto);
void Salaa_harjoitustekstit(Harjoitusaineisto& aineisto);

// The topic keys of the counted items, index 0 empty: what the loader hands
// to the scoring. An item without a topic of its own takes the exercise's.
std::vector<QString> Pisteytettävien_kohtien_aiheet(const Harjoitusaineisto& aineisto);

struct Harjoitusajo;

// Loads the exercise table (Harjoitusten_tila().Harjoitusluettelo) at
// start-up; a missing or damaged table gives its message.
startup::Lataustulos Lataa_harjoitusluettelo();

// Loads a non-gap exercise: a name with "\" is a path, any other name is put
// behind the exercise folder and the language code. -1 when the exercise has
// been read into the run and its scoring started; 0 (after a message) when
// the file is missing or damaged, with the run's Ladattu_harjoitus then emptied.
std::int16_t Lataa_harjoitus(Harjoitusajo& ajo, const QString& nimi);

// The gap-fill engine owns the ".tht" record and hands this to the load: how
// the file's bytes become its loaded record (read, deciphered, replaced whole
// only on success) and how that record is emptied.
class Aukkoharjoitusliitäntä {
  public:
    virtual ~Aukkoharjoitusliitäntä() = default;
    // False when the bytes hold no record.
    virtual bool Lue(const QByteArray& tavut) = 0;
    virtual void Tyhjennä() = 0;
};

// Loads a gap-fill exercise of the run by number through the engine's
// reader. -1 when read, else 0: the window then shows that the exercise has
// no file; a damaged file is also told in a message.
std::int16_t Lataa_aukkoharjoitus(Harjoitusajo& ajo, std::int16_t numero,
                                  Aukkoharjoitusliitäntä& lukija);
// The path of a gap-fill exercise file.
QString Aukkoharjoituksen_polku(std::int16_t numero);

} // namespace exercise
