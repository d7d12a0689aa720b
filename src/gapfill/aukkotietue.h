#pragma once
// The gap-fill exercise record ".tht": the exercise document, a header, one
// record per gap and the sound segments of the text. One field list per
// record drives the reader, the writer (shared with the data builder), the
// cipher walk and the smallest sizes the counts are checked against.
#include "exercise/harjoitukset.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace gapfill {

// A dynamic array as a record stores it: its lower bound and elements. An
// array stored without a dimension is told apart from an empty one, so a
// record writes back as it was read.
template <class T> struct Vb_taulukko {
    bool ulotteinen = false;
    std::int32_t alaraja = 0;
    std::vector<T> alkiot;

    // The upper bound; below the lower bound when there are no elements.
    std::int64_t ylä() const { return std::int64_t(alaraja) + std::int64_t(alkiot.size()) - 1; }
    bool on(std::int64_t i) const { return i >= alaraja && i <= ylä(); }
    // The element, or nullptr outside the bounds.
    T* hae(std::int64_t i) { return on(i) ? &alkiot[std::size_t(i - alaraja)] : nullptr; }
    const T* hae(std::int64_t i) const {
        return on(i) ? &alkiot[std::size_t(i - alaraja)] : nullptr;
    }
    // The element; an index outside the bounds throws.
    T& operator()(std::int64_t i) {
        if (!on(i)) throw std::out_of_range("array index");
        return alkiot[std::size_t(i - alaraja)];
    }
    const T& operator()(std::int64_t i) const {
        if (!on(i)) throw std::out_of_range("array index");
        return alkiot[std::size_t(i - alaraja)];
    }
    // Elements from the lower bound 0 (or 1), dimensioned.
    static Vb_taulukko alkaen(std::int32_t alaraja, std::vector<T> alkiot) {
        return Vb_taulukko{true, alaraja, std::move(alkiot)};
    }
};

// A dynamic array of bytes (the document).
struct Vb_tavut {
    bool ulotteinen = false;
    std::int32_t alaraja = 0;
    QByteArray tavut;
};

struct Tekstipari {
    QString Ensimmäinen;
    QString Toinen;
};

// Settings of one family: 1 Aukko, 2 Cloze, 3 Valinta.
struct Osion_asetukset {
    std::array<std::int16_t, 4> Vara{};
    std::int16_t Numerointi_1 = 0; // 1 numbered, 2 the subtype's default, else not
    std::int16_t Numerointi_2 = 0;
    std::int16_t Numerointi_3 = 0;
    QString Valintatila; // Cloze: the word-selection mode as a number text
};

// An embedded object of the document, matched by name.
struct Objekti {
    std::int32_t Ikkuna = 0;
    QString Nimi;
    QString Kuva;
    QString Vara1;
    QString Vara2;
    std::array<std::uint8_t, 10> Vara3{};
};

// An embedded picture loaded in the first pass.
struct Objektitieto {
    std::array<std::uint8_t, 4> Vara0{};
    QString Nimi;
    QString Kuva;
    QString Vara1;
    QString Vara2;
    std::array<std::uint8_t, 20> Vara3{};
};

// A picture at a fixed place of the text; its texts are stored plain.
struct Tekstikuva {
    std::int32_t Ikkuna = 0;
    std::int32_t Vara1 = 0;
    std::int32_t Pystysiirto = 0; // pixels at 100 %
    QString Vara2;
    std::int32_t Ankkuri = -1; // character position, below 0 none
    std::int32_t Vara3 = 0;
    std::int16_t Objektinumero = 0;
    std::int32_t Vara4 = 0;
};

struct Aukkoharjoituksen_otsikko {
    std::int16_t Ääninumero = 0; // first three digits of the gaps' sound numbers
    QString Vara1;
    QString Vara2;
    std::array<std::uint8_t, 4> Vara3{};
    QString Vara4;
    std::array<std::uint8_t, 6> Vara5{};
    std::array<Osion_asetukset, 3> Osiot{};
    Vb_taulukko<Tekstipari> Pykälät;   // reference and caption
    Vb_taulukko<Tekstipari> Lisäsanat; // extra words of the word bank
    QString Alkuteksti;                // formatted text above the instruction
    QString Toinen_teksti;             // formatted text of the additional hint
    QString Ohjeteksti;                // the exercise's own instructions
    Vb_taulukko<Objekti> Objektit;
    Vb_taulukko<Objektitieto> Objektitiedot;
    Vb_taulukko<Tekstikuva> Tekstikuvat;
};

struct Vastausrivi {
    QString Vastausteksti;
    std::int16_t Vastauksen_tila = 0; // 0 accepted; else right in principle only
    std::int32_t Vastauksen_ääni = 0; // explicit answer sound number, 0 none
    std::int32_t Kontekstin_ääni = 0; // explicit context sound number, 0 none
};

struct Vaihtoehtorivi {
    QString Vaihtoehtoteksti;
    std::int32_t Vaihtoehdon_ääni = 0;
};

// Number of subtype slots of a gap's activity list.
constexpr int kAlalajeja = 21;

struct Aukkotietue {
    std::int16_t Poistettu = 0;          // non-zero: not a gap, texts stored as they are
    Vb_taulukko<Vastausrivi> Vastaukset; // element 0 the right answer
    Vb_taulukko<QString> Suomennokset;
    Vb_taulukko<Vaihtoehtorivi> Vaihtoehdot;
    Vb_taulukko<QString> Sanalista;
    QString Lisävihje;
    QString Vihje;
    QString Vara1;                        // stored plain
    std::array<QString, 3> Vara2;         // stored plain
    std::array<QString, 3> Cloze_vihjeet; // Cloze1, Cloze2, Cloze3
    std::int16_t Rajaus_1 = 0;
    std::int16_t Rajaus_2 = 0;
    Vb_taulukko<Tekstipari> Aiheet;                  // element 0 stored plain and unused
    std::array<std::int16_t, kAlalajeja> Käytössä{}; // by subtype: non-zero = a gap
    std::int16_t Pisteytyskohta = 0;
    std::int32_t Väritys_ennen = 0;
    std::int32_t Väritys_jälkeen = 0;
    std::int32_t Konteksti_ennen = 0;
    std::int32_t Konteksti_jälkeen = 0;
    std::int32_t Sanalapun_siirto = 0;
    std::int32_t Vara3 = 0;
};

// Sound segments of the text. Positions are stored as 16-bit numbers and
// kept as 32-bit ones, since the text grows while the learner types.
struct Tekstijakso {
    std::int32_t Alku = 0;
    std::int32_t Loppu = 0;
    std::array<std::uint8_t, 4> Vara{};
};

struct Virke {
    std::int32_t Alku = 0;
    std::int32_t Loppu = 0;
    std::int16_t Kappale1 = 0; // read by the listening menus
    std::int16_t Kappale2 = 0;
};

struct Aiheväli {
    std::int32_t Alku = 0;
    std::int32_t Loppu = 0;
    std::int32_t Arvo = 0;
    QString Teksti; // stored plain
};

struct Äänitiedot_t {
    std::int32_t Tekstijaksoja = 0; // how many text segments are used
    std::int32_t Aihevälejä = 0;    // how many topic passages are used
    Vb_taulukko<Tekstijakso> Tekstijaksot;
    Vb_taulukko<Virke> Virkkeet;
    Vb_taulukko<Aiheväli> Aihevälit;
};

struct Harjoitustietue {
    Vb_tavut Asiakirja; // the exercise document, stored format, each byte enciphered
    Aukkoharjoituksen_otsikko Otsikko;
    Vb_taulukko<Aukkotietue> Aukot; // element k is gap k; element 0 is no gap
    Äänitiedot_t Äänitiedot;
};

// The largest gap number: gap numbers are 16-bit.
constexpr std::int32_t kSuurinAukko = 32767;

// Reads a record; a count or length that does not fit the bytes left, a
// sound count beyond its array or a gap number beyond 16 bits throws
// platform::RecordError.
Harjoitustietue Lue_harjoitustietue_tavuista(const QByteArray& tavut);
QByteArray Kirjoita_harjoitustietue(const Harjoitustietue& tietue);
// Deciphers, or enciphers, the record's enciphered texts and document in place.
void Pura_harjoitustietue(Harjoitustietue& tietue);
void Salaa_harjoitustietue(Harjoitustietue& tietue);
// A file's bytes as a loaded record: read, deciphered and its document
// checked; nothing when any step fails.
std::optional<Harjoitustietue> Lue_aukkotiedosto(const QByteArray& tavut);

} // namespace gapfill
