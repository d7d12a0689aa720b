#pragma once
// The sound segments of the gap text: which segment covers a place of the
// text, the sound number of a gap, an answer or an instruction, keeping the
// segments and the gap places true while the text changes, and the sounds
// that follow a solved gap.
#include <QString>

#include <cstdint>

namespace gapfill {

// Maps: 1 text segments, 3 sentences, 5 grammar-topic passages, 6 gap contexts.
// The first segment (from 1) of the map that covers the position, 0 none.
std::int16_t Hae_äänikohta(std::int16_t laji, std::int64_t paikka);
// The start (which = 1) or the end of a segment; throws std::out_of_range
// for a segment the map does not have.
std::int32_t Äänikohdan_raja(std::int16_t laji, std::int64_t jakso, std::int16_t kumpi);
// The sound number of a gap's answer or context, a word or an instruction.
// Modes: 1 word, 2 context, 3 answer, 4 answer with both explicit numbers,
// 5 instruction. The answer number may be chosen from the text given.
QString Muodosta_ääninumero(std::int16_t aukko, std::int32_t tila, std::int16_t& vastaus,
                            QString& teksti);
// Shifts every map, and the places of the gaps, after an edit at the position.
void Päivitä_äänikohdat(std::int64_t paikka, std::int64_t vanha_pituus, std::int64_t uusi_pituus);
// Speaks the solved gap's answer and then, after it, its context.
void Soita_ratkaistu_kohta(std::int16_t aukko, const QString& teksti);
// Has the player take the file of the answer sounds ahead of the first one,
// when Soita_ratkaistu_kohta would play them; nothing is heard.
void Valmistele_ratkaistun_kohdan_ääni();
// The tick of TimerAukkoBgTauko: plays the context waiting in its Tag.
void TimerAukkoBgTauko_Timer();

} // namespace gapfill
