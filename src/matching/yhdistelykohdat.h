#pragma once
// The matching exercise's own copy of the loaded exercise: its items with
// the gapped sentence and the words that fill it, the exercise's topics,
// and the check that refuses a record the window could not play. The
// matching game owns one record; these functions work on the one given.
#include "exercise/harjoitukset.h"
#include "exercise/pisteytys.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace matching {

// One word part of a matching item.
struct Yhdistelyn_sanaosa {
    QString Sana;
    QString Tyhjä; // always empty
    QString Perusmuoto;
    QString Vihje;
    std::int16_t Äänenumero = 0; // 0 or less: no clip
};

// One matching item: a sentence with gaps and the word or words that fill them.
struct Yhdistelykohta {
    std::vector<exercise::Aihepari> Aiheet;
    std::int16_t Ei_vastattava = 0;
    std::int16_t Harjoitus_testi = 0;
    std::int16_t Kuvanumero = 0;
    QString Aukkosanat;
    QString Aukkolause;
    std::vector<Yhdistelyn_sanaosa> Sanaosat;
    QString Lause;
    QString Malli;
    QString Suomennos;
    std::int16_t Lauseen_ääni = 0;
    QString Vihje;
    std::int16_t Osien_määrä = 0;
};

struct Yhdistelytiedot {
    // The items; element 0 is always an empty record, items from 1.
    std::vector<Yhdistelykohta> Yhdistelykohdat = std::vector<Yhdistelykohta>(1);
    std::int16_t Yhdistelykohtien_määrä = 0;
    // The exercise's topic pairs; element 0 always exists.
    std::vector<exercise::Aihepari> Yhdistelyn_aiheet = std::vector<exercise::Aihepari>(1);
    QString Yhdistelyn_aiheteksti;
    // The number of the matching exercise shown.
    std::int16_t Yhdistelyn_harjoitusnumero = 0;
    // 1: pictures at the left of the rows, 2 at the right, other values none.
    std::int32_t Kuvien_sijainti = 0;

    // Item k, or the empty element 0 for a number outside the list.
    const Yhdistelykohta& kohta(int k) const;
};

void Tyhjennä_yhdistelyt(Yhdistelytiedot& tiedot);

// Builds the items from the record. Mode 0 leaves out the items marked for
// tests, -1 those not answerable, any other value keeps every item. False,
// with the lists emptied, when the record is not a matching exercise. The
// scorer's per-item weights are set for the items kept.
bool Hae_yhdistelytehtävä(Yhdistelytiedot& tiedot, const exercise::Harjoitusaineisto& aineisto,
                          exercise::Pisteytys& pisteet, std::int16_t tila);

// The sentence of a template with its numbered markers "(1)", "(2)", ...
// made gaps: a marker one blank after a gap joins that gap.
QString Muodosta_aukkolause(const QString& malli, int osia);
// The words that fill the gaps, each behind a blank unless its marker
// stands within the template's first four characters.
QString Kokoa_aukkosanat(const QString& malli, const std::vector<Yhdistelyn_sanaosa>& osat);

// Removes one final "?", "!", "." or "," from the caller's text and returns it.
QString Poista_loppumerkki(QString& teksti);

// What keeps a record from being played as a matching exercise, one text a
// problem (empty when it can be played): not of the matching type, no item
// in practice mode, an item whose practice and scoring flags disagree, a
// number text that is no whole number, an item without word parts, or a
// template without the marker of one of its word parts.
QStringList Tarkista_yhdistelyaineisto(const exercise::Harjoitusaineisto& aineisto);
// The learner's message when the loaded exercise cannot be played.
QString Yhdistely_ei_avaudu_viesti();

// A number text as the whole number it holds; nothing when it holds none.
std::optional<std::int16_t> Numeroteksti(const QString& teksti);

} // namespace matching
