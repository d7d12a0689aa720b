#pragma once
// The gap-field table: built once from the document's text fields, then the
// small look-ups every other part uses (is a gap in use, the gap at a
// position, the next and previous open gap, the gap number of a marker),
// the text order of the gaps and the highlight of the selected gap.
#include <QString>

#include <cstdint>
#include <functional>

namespace gapfill {

// Builds Aukkokentät from the document of the text control and gives the
// number of gaps in use. Leaves Ohjelmallinen_muutos at -1.
std::int16_t Muodosta_aukkotaulukko();
// Stores a field record at the first free slot (or a new one) and gives its index.
std::int16_t Lisää_aukkokenttä(const QString& teksti, std::int32_t alku);
// Rebuilds AukkoJärjestys and the gaps' scoring items.
void Järjestä_aukot();
bool Onko_aukko_käytössä(std::int64_t aukko);
// The gap number inside a marker ("#12", "#7%x", "O#3", "15").
std::int16_t Hae_aukon_numero(const QString& merkki);
// The first gap whose range holds the caret position, 0 when none.
std::int16_t Hae_aukko_kohdasta(std::int64_t paikka);
// The next and the previous open gap in text order, wrapping; 0 when none is open.
std::int16_t Seuraava_avoin_aukko(std::int64_t aukko);
std::int16_t Edellinen_avoin_aukko(std::int64_t aukko);
// Moves the highlight to the gap and puts the caret after its first character.
void Vieritä_aukkoon(std::int16_t aukko);
// The gap's left (1), top (2) or bottom (3) in twips in the text control.
std::int32_t Laske_aukon_sijainti(std::int16_t aukko, int tila);
// Takes the gaps' places from their text fields; a gap whose field has
// lost all its characters keeps its places from now on.
void Päivitä_aukkojen_rajat();

// Runs one step of a handler that goes on after a failing step.
void Ohita_virhe(const std::function<void()>& vaihe);

} // namespace gapfill
