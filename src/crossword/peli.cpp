/*
 * Runs a crossword in play: keys and mouse move a cursor and a direction over the letter cells,
 * typed letters wait in their cells, and Enter judges the cells changed since the last check.
 * Aloita must come first, with Tiedot filled, because it builds the grid, the picture slots and
 * the scoring items the rest relies on. A key goes through Näppäin_alas before Näppäin_painettu,
 * which may find a replacement character waiting. Cursor and direction together fix the current
 * word, and Päivitä_näkymä derives the highlight, the clue line and the pictures from them.
 */
#include "crossword/peli.h"

#include "crossword/ristikkosanat.h"
#include "exercise/kuuntelu.h"
#include "exercise/pisteytys.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <stdexcept>

namespace crossword {

namespace {

using platform::VirtualKey;

// The last row and column the cursor can reach.
constexpr int Viimeinen_sarake = Ruudukon_sarakkeet - 1;
constexpr int Viimeinen_rivi = Ruudukon_rivit - 1;

// An item number outside the list falls back to item 0, so a cell without an item shows the same
// figure twice instead of reading past the end.
float jäljellä(const exercise::Pisteytys& p, int kohta) {
    const auto& k = p.Kohtatulokset;
    if (kohta < 0 || kohta >= static_cast<int>(k.size())) kohta = 0;
    return k.empty() ? 0.0f : k[static_cast<size_t>(kohta)].Jäljellä_olevat_pisteet;
}

void kirjaa(exercise::Pisteytys& p, int kohta, std::int16_t tapahtuma) {
    p.Kirjaa_vastaus(static_cast<std::int16_t>(kohta), tapahtuma, -1, 100.0f);
}

} // namespace

Ristikkopeli::Ristikkopeli(Ristikkoliitäntä& liitäntä, exercise::Pisteytys& pisteet)
    : liitäntä_(liitäntä), pisteet_(pisteet) {}

void Ristikkopeli::Nollaa_yritykset() {
    oikeat_ = 0;
    väärät_ = 0;
}

// The clue list is built before the grid, and the cursor and slots are set before Päivitä_näkymä
// reads them. The scoring comes last, since it needs the item count from Lisää_indeksit.
void Ristikkopeli::Aloita(const Sijoitetut_sanat& sijoitetut, int kuvapaikkoja_kehyksessä) {
    r_ = Ristikkoruudukko{};
    Rakenna_vihjelista(r_, sijoitetut);
    Rakenna_ruudukko(r_, Tiedot);
    // The lines below take the first clue and its first cell for granted, so an empty layout must
    // not get past this point.
    if (r_.Sanoja() == 0) throw std::invalid_argument("a crossword needs a word");
    muutetut_.clear();
    // The layout has an empty element 0 besides its words, so there is at least one flag for each
    // word; the spare one does no harm.
    ratkaistut_.assign(sijoitetut.size(), false);
    tarkistettavaa_ = false;
    merkki_odottaa_ = false;
    oikea_painike_kesken_ = false;
    hiiri_ohi_ruudun_ = false;
    kursori_ = r_.Ensimmäinen_ruutu(0);
    suunta_ = r_.Vihjeet[0].Suunta;
    for (int s = 1; s <= Kuvapaikkoja; ++s) {
        // Slots 1 to 12 belong to one frame and 13 onwards to the other. With 6 slots per frame,
        // slot 6 is visible, 7 is hidden, and 13 is visible again as the first of the second
        // frame.
        const int kehyksessä = s <= 12 ? s : s - 12;
        kuvapaikat_[static_cast<size_t>(s)] = {kehyksessä <= kuvapaikkoja_kehyksessä, -1};
    }
    valittu_.reset();
    Päivitä_näkymä();

    const int N = Lisää_indeksit(r_);
    pisteet_.Alusta_pisteet(static_cast<std::int16_t>(N), Kohtien_aiheavaimet(r_, Tiedot, N));
    liitäntä_.Näytä_edistyminen(jäljellä(pisteet_, N >= 1 ? 1 : 0), jäljellä(pisteet_, 0));
}

int Ristikkopeli::Nykyinen_sana() const {
    return kursoriruutu().Sana(suunta_);
}

bool Ristikkopeli::Sana_ratkaistu(int rivi) const {
    // A row outside the list, such as -1 for no word, counts as unsolved, so callers need not test
    // it first.
    return rivi >= 0 && rivi < static_cast<int>(ratkaistut_.size()) &&
           ratkaistut_[static_cast<size_t>(rivi)];
}

const Kuvapaikka& Ristikkopeli::Kuvapaikka_nro(int paikka) const {
    // The empty slot is static because the function returns a reference, which must stay valid
    // after the call.
    static const Kuvapaikka ei_paikkaa{};
    if (paikka < 1 || paikka > Kuvapaikkoja) return ei_paikkaa;
    return kuvapaikat_[static_cast<size_t>(paikka)];
}

std::optional<int> Ristikkopeli::Kuvapaikka_sanalle(int rivi) const {
    // Hidden slots do not count: a word whose slot is not visible is reported as having none.
    for (int s = 1; s <= Kuvapaikkoja; ++s)
        if (kuvapaikat_[static_cast<size_t>(s)].näkyvä &&
            kuvapaikat_[static_cast<size_t>(s)].sana == rivi)
            return s;
    return std::nullopt;
}

// ---- Keys -------------------------------------------------------------------

void Ristikkopeli::Näppäin_painettu(int merkki) {
    // Tab has done its work in Näppäin_alas.
    if (merkki == platform::vkTab) return;
    if (merkki_odottaa_) {
        merkki = odottava_merkki_;
        // A waiting 0 swallows the press. The flag stays set, so repeated presses are swallowed as
        // well, until the next key down clears it.
        if (merkki == 0) return;
    }
    merkki_odottaa_ = false;
    if (merkki == platform::vkReturn) {
        // Enter does nothing until a letter has been typed since the last check. The solved words
        // can be marked before the check because that compares letters, not cell states.
        if (tarkistettavaa_) {
            Merkitse_ratkaistut_sanat();
            Tarkista_ristikkosana();
        }
    } else if (merkki >= 32 && merkki <= 255 && merkki != 127) {
        // Only characters go into a cell; other control codes have no letter.
        Kirjoita(platform::cp1252Char(merkki));
    }
    Päivitä_näkymä();
}

void Ristikkopeli::Kirjoita(QChar merkki) {
    Ruutu& C = kursoriruutu();
    // A space blanks a cell but gives Enter nothing to judge, so it does not ask for a check.
    if (merkki != u' ' && C.Tila != Kirjaintila::Oikein) tarkistettavaa_ = true;
    // A cell already right keeps its letter.
    if (C.Tila != Kirjaintila::Oikein) {
        // This records the cell under the cursor, so it must come before the cursor moves on
        // below.
        Lisää_muutettu_ruutu();
        C.Tila = Kirjaintila::Kirjoitettu;
        C.Näytetty_kirjain = QString(platform::upper1252(merkki));
    }
    // The cursor moves on even from a cell that is already right, so a whole word can be typed
    // over its solved crossings. At the end of the word it stays where it is.
    if (suunta_ == Sanan_suunta::Vaaka) {
        if (kursori_.sarake < Viimeinen_sarake &&
            r_.Kirjainruutu(kursori_.sarake + 1, kursori_.rivi))
            ++kursori_.sarake;
    } else {
        if (kursori_.rivi < Viimeinen_rivi && r_.Kirjainruutu(kursori_.sarake, kursori_.rivi + 1))
            ++kursori_.rivi;
    }
}

void Ristikkopeli::Tyhjennä_ruutu(Paikka p) {
    Ruutu& C = r_(p);
    // Right letters cannot be erased. That also keeps the count of solved cells true, as nothing
    // ever lowers it during a game.
    if (C.Tila == Kirjaintila::Oikein) return;
    C.Näytetty_kirjain = QStringLiteral(" ");
    C.Tila = Kirjaintila::Kirjoitettu;
}

void Ristikkopeli::Näppäin_alas(int koodi, int vaihto, bool isot_lukittu) {
    // A replacement belongs to one key; one left over from the previous key would change this
    // one's character.
    merkki_odottaa_ = false;
    const bool ctrl = (vaihto & platform::ctrlBit) != 0;
    // Ctrl+I and Ctrl+M reach the key press as Tab and Enter.
    if (ctrl && (koodi == 105 || koodi == 73 || koodi == 109 || koodi == 77)) return;
    // Ctrl with a letter cannot type the letter itself, so the wanted character is left for
    // Näppäin_painettu to pick up in place of the one it receives. Pressing Ctrl alone leaves
    // nothing waiting.
    if (ctrl) {
        // Shift and Caps Lock cancel each other out: Ctrl+C gives 199 with one of them on, and 231
        // with both or neither.
        const bool isot = ((vaihto & platform::shiftBit) != 0) != isot_lukittu;
        if (koodi == 'S') {
            odottava_merkki_ = 223; // ß
            merkki_odottaa_ = true;
        } else if (koodi == 'C') {
            odottava_merkki_ = isot ? 199 : 231; // Ç ç
            merkki_odottaa_ = true;
        } else if (koodi == 'O' || koodi == 'o') {
            odottava_merkki_ = isot ? 140 : 156; // Œ œ
            merkki_odottaa_ = true;
        } else if (koodi != platform::vkControl) {
            // Any other Ctrl key types nothing.
            odottava_merkki_ = 0;
            merkki_odottaa_ = true;
        }
    }

    switch (koodi) {
    case platform::vkDelete:
        Tyhjennä_ruutu(kursori_);
        break;
    case platform::vkBack:
        // Backspace steps back first and clears the cell it arrives at; the cell it left keeps its
        // letter. On the first cell of a line it does nothing.
        if (suunta_ == Sanan_suunta::Pysty) {
            if (kursori_.rivi > 0 && r_.Kirjainruutu(kursori_.sarake, kursori_.rivi - 1)) {
                --kursori_.rivi;
                Tyhjennä_ruutu(kursori_);
            }
        } else if (kursori_.sarake > 0 && r_.Kirjainruutu(kursori_.sarake - 1, kursori_.rivi)) {
            --kursori_.sarake;
            Tyhjennä_ruutu(kursori_);
        }
        break;
    case platform::vkDown:
    case platform::vkUp:
    case platform::vkLeft:
    case platform::vkRight: {
        const int dx = koodi == platform::vkLeft ? -1 : koodi == platform::vkRight ? 1 : 0;
        const int dy = koodi == platform::vkUp ? -1 : koodi == platform::vkDown ? 1 : 0;
        const Sanan_suunta uusi = dx != 0 ? Sanan_suunta::Vaaka : Sanan_suunta::Pysty;
        // Only Ctrl by itself makes the jump; with Shift held as well the arrow moves one cell.
        if (vaihto != platform::ctrlBit) {
            // One cell, never off the letter cells.
            const Paikka p{kursori_.sarake + dx, kursori_.rivi + dy};
            if (r_.Kirjainruutu(p.sarake, p.rivi)) {
                // The direction turns only when the move succeeds, so an arrow towards an empty
                // cell changes nothing.
                suunta_ = uusi;
                kursori_ = p;
                Näytä_kohdan_pisteet();
            }
        } else {
            // Ctrl jumps over the gaps to the next letter cell of the line.
            Paikka p{kursori_.sarake + dx, kursori_.rivi + dy};
            // Running off the grid leaves p outside, and the cursor then stays where it was. After
            // a jump the direction comes from the words of the new cell, not from the arrow.
            while (Ristikkoruudukko::Sisällä(p.sarake, p.rivi) &&
                   !r_.Kirjainruutu(p.sarake, p.rivi)) {
                p.sarake += dx;
                p.rivi += dy;
            }
            if (Ristikkoruudukko::Sisällä(p.sarake, p.rivi)) {
                kursori_ = p;
                Valitse_suunta();
            }
        }
        break;
    }
    case platform::vkHome:
    case platform::vkEnd: {
        const int w = Nykyinen_sana();
        if (r_.Sana_olemassa(w)) {
            const std::vector<Paikka> solut = r_.Sanan_ruudut(w);
            if (!solut.empty()) kursori_ = koodi == platform::vkHome ? solut.front() : solut.back();
        }
        break;
    }
    case platform::vkTab: {
        const int askel = vaihto == platform::shiftBit ? -1 : 1;
        // The first step is taken even when the current word is unfinished. The loop after it
        // passes over words that are entirely right and is bounded, so it ends even if no open
        // word is found.
        Siirry_sanaan(askel);
        // On to the next word that is not yet entirely right.
        for (int kierros = 1; kierros <= 100; ++kierros) {
            if (r_.Ratkaistu() || Sanassa_ratkaisematta(Nykyinen_sana())) break;
            Siirry_sanaan(askel);
        }
        break;
    }
    default:
        break;
    }
    Päivitä_näkymä();
}

// ---- Moving between words -------------------------------------------------------

bool Ristikkopeli::Sanassa_ratkaisematta(int rivi) const {
    // Goes by the cell states, so a correct letter that has not been checked yet still counts as
    // unsolved.
    for (const Paikka p : r_.Sanan_ruudut(rivi))
        if (r_(p).Tila != Kirjaintila::Oikein) return true;
    return false;
}

void Ristikkopeli::Siirry_sanaan(int askel) {
    int d = Nykyinen_sana();
    // Both directions wrap round. With ten words, row 9 steps forward to 10, which does not exist,
    // and so to 0; row 0 steps back to -1 and so to 9. From a cell without a word in this
    // direction the walk starts at the first or last word.
    if (askel == 1) {
        d = d == Ei_sanaa ? 0 : d + 1;
        if (!r_.Sana_olemassa(d)) d = 0;
    } else {
        d = d == Ei_sanaa ? -1 : d - 1;
        if (d < 0) d = r_.Sanoja() - 1;
    }
    if (!r_.Sana_olemassa(d)) return;
    kursori_ = r_.Ensimmäinen_ruutu(d);
    suunta_ = r_.Vihjeet[static_cast<size_t>(d)].Suunta;
    const std::vector<Paikka> solut = r_.Sanan_ruudut(d);
    // The cursor leaves the first cell only if the word has an empty, blanked or wrong cell. It
    // then goes to the first cell not yet right, which may hold an unchecked letter. A word full
    // of unchecked letters keeps the cursor at its start.
    bool vastattavaa = false;
    for (const Paikka p : solut) {
        const Ruutu& C = r_(p);
        if (C.Näytetty_kirjain.isEmpty() || C.Tila == Kirjaintila::Väärin ||
            (C.Näytetty_kirjain == QLatin1String(" ") && C.Tila == Kirjaintila::Kirjoitettu))
            vastattavaa = true;
    }
    if (vastattavaa)
        for (const Paikka p : solut)
            if (r_(p).Tila != Kirjaintila::Oikein) {
                kursori_ = p;
                break;
            }
    Näytä_kohdan_pisteet();
}

void Ristikkopeli::Valitse_suunta() {
    const Ruutu& C = kursoriruutu();
    const int h = C.Vaakasana;
    const int v = C.Pystysana;
    // With only one word through the cell there is no choice. At a crossing the down word is
    // preferred on its own first cell and the across word elsewhere, unless the preferred one is
    // solved and the other is not.
    if (h == Ei_sanaa) {
        suunta_ = Sanan_suunta::Pysty;
    } else if (v == Ei_sanaa) {
        suunta_ = Sanan_suunta::Vaaka;
    } else if (r_.Ensimmäinen_ruutu(v) == kursori_) {
        suunta_ =
            Sana_ratkaistu(v) && !Sana_ratkaistu(h) ? Sanan_suunta::Vaaka : Sanan_suunta::Pysty;
    } else {
        suunta_ =
            Sana_ratkaistu(h) && !Sana_ratkaistu(v) ? Sanan_suunta::Pysty : Sanan_suunta::Vaaka;
    }
}

// ---- Scoring and the check ------------------------------------------------------

void Ristikkopeli::Näytä_pisteet(int kohta) {
    liitäntä_.Näytä_edistyminen(jäljellä(pisteet_, kohta), jäljellä(pisteet_, 0));
}

void Ristikkopeli::Näytä_kohdan_pisteet() {
    Näytä_pisteet(kursoriruutu().Kohta(suunta_));
}

void Ristikkopeli::Lisää_muutettu_ruutu() {
    // Each cell is listed once, so a letter typed over several times before Enter is scored once,
    // with what the cell shows then.
    for (const Paikka p : muutetut_)
        if (p == kursori_) return;
    muutetut_.push_back(kursori_);
}

QString Ristikkopeli::Kirjoitetut_kirjaimet(int rivi) const {
    // A cell that shows nothing adds nothing, so a text shorter than the word means that cells are
    // still empty.
    QString teksti;
    for (const Paikka p : r_.Sanan_ruudut(rivi))
        teksti += r_(p).Näytetty_kirjain;
    return teksti;
}

// Flags are only raised here; Aloita lowers them. The lengths are compared before trimming, so
// "KISS" does not pass for a five-letter word, and neither does "KISS" with a blank last cell,
// because the trimmed texts differ.
void Ristikkopeli::Merkitse_ratkaistut_sanat() {
    for (int i = 0; i < r_.Sanoja() && i < static_cast<int>(ratkaistut_.size()); ++i) {
        const QString& sana = r_.Vihjeet[static_cast<size_t>(i)].Sana;
        const QString teksti = Kirjoitetut_kirjaimet(i);
        if (sana.size() == teksti.size() && platform::lower1252(platform::Trim(sana)) ==
                                                platform::lower1252(platform::Trim(teksti)))
            ratkaistut_[static_cast<size_t>(i)] = true;
    }
}

// Judges the changed cells, moves the cursor to the next open place, speaks a completed word and
// reports a solved grid. The order matters, since each later step depends on the cell states set
// by the first.
void Ristikkopeli::Tarkista_ristikkosana() {
    // The cursor moves on before the word is spoken, so the place of the checked word is kept for
    // that.
    const Paikka muistettu = kursori_;
    const Sanan_suunta muistettu_suunta = suunta_;
    if (r_.Ratkaistu()) return;
    tarkistettavaa_ = false;
    bool yksi_linja = true;
    for (size_t i = 0; i < muutetut_.size(); ++i) {
        const Paikka p = muutetut_[i];
        const Paikka eka = muutetut_.front();
        // Tells whether all changes lie on the line of the current direction: the same column for
        // a down word, the same row for an across word. Blanked cells take part too.
        if (suunta_ == Sanan_suunta::Pysty ? p.sarake != eka.sarake : p.rivi != eka.rivi)
            yksi_linja = false;
        Ruutu& C = r_(p);
        if (!C.Kirjainruutu()) continue;
        // A crossing cell can have an item in both directions, and the answer is then recorded for
        // both: one right letter at a crossing adds 2 to the count of right answers.
        const int kohdat[2] = {C.Kohta(suunta_), C.Kohta(Toinen_suunta(suunta_))};
        // The comparison is exact, since Kirjoita has already stored the letter as a capital.
        if (C.Näytetty_kirjain == C.Oikea_kirjain) {
            C.Tila = Kirjaintila::Oikein;
            for (const int k : kohdat)
                if (k > 0) {
                    kirjaa(pisteet_, k, exercise::Vastaus_oikein);
                    ++oikeat_;
                }
            // Counted once per cell, however many items it has. A right cell refuses new letters
            // and so never returns to the changed list, which keeps it from being counted again.
            ++r_.Ratkaistuja;
        } else if (C.Näytetty_kirjain.isEmpty() || C.Näytetty_kirjain == QLatin1String(" ")) {
            // Nothing typed: nothing to judge.
        } else {
            C.Tila = Kirjaintila::Väärin;
            for (const int k : kohdat)
                if (k > 0) {
                    kirjaa(pisteet_, k, exercise::Vastaus_väärin);
                    ++väärät_;
                }
        }
    }
    muutetut_.clear();

    // On to what is still to be solved.
    const int sana = Nykyinen_sana();
    // If the current word still has an open cell, the cursor goes to the first one. Otherwise the
    // walk goes from word to word until one has something left to solve.
    const bool sana_olemassa = r_.Sana_olemassa(sana);
    bool sana_oikein = false;
    if (sana_olemassa) {
        std::optional<Paikka> avoin;
        for (const Paikka p : r_.Sanan_ruudut(sana))
            if (r_(p).Tila != Kirjaintila::Oikein) {
                avoin = p;
                break;
            }
        if (avoin) {
            kursori_ = *avoin;
        } else {
            sana_oikein = true;
            for (int kierros = 1; kierros <= 101 && !r_.Ratkaistu(); ++kierros) {
                Siirry_sanaan(1);
                if (Sanassa_ratkaisematta(Nykyinen_sana())) break;
            }
        }
    }

    // A word completed along one line is spoken.
    if (sana_oikein && yksi_linja && startup::Käyttäjäasetukset().Palauteäänet == 1) {
        // Looked up from the remembered place, because the current word may by now be the next one
        // to solve.
        const int w = r_(muistettu).Sana(muistettu_suunta);
        if (r_.Sana_olemassa(w))
            liitäntä_.Soita_sana(r_.Vihjeet[static_cast<size_t>(w)].Äänenumero);
    }
    // Reached with a solved grid only in the check that completes it; later checks return at the
    // top, so the window is told once.
    if (r_.Ratkaistu()) liitäntä_.Ristikko_ratkaistu();
}

std::vector<int> Ristikkopeli::Sanan_kohdat() const {
    std::vector<int> kohdat;
    for (const Paikka p : r_.Sanan_ruudut(Nykyinen_sana())) {
        // Items are taken in the current direction, so at a crossing a charge falls on this word's
        // item and not on the other's.
        const int k = r_(p).Kohta(suunta_);
        if (k >= 1) kohdat.push_back(k);
    }
    return kohdat;
}

void Ristikkopeli::Kuuntele() {
    const int w = Nykyinen_sana();
    // Nothing to hear, nothing to charge.
    if (!r_.Sana_olemassa(w) || !exercise::Kuuntelu_käytettävissä()) return;
    // In test mode only solved words can be heard.
    if (!Sana_ratkaistu(w) && startup::Ohjelma_asetukset().Testi == -1) return;
    // Running sounds are stopped first, so the word is not mixed with them.
    liitäntä_.Lopeta_äänet();
    liitäntä_.Soita_sana(r_.Vihjeet[static_cast<size_t>(w)].Äänenumero);
    // Hearing a solved word is free; for an unsolved one the event is recorded for every letter
    // item of the word.
    if (!Sana_ratkaistu(w))
        for (const int k : Sanan_kohdat())
            kirjaa(pisteet_, k, exercise::Vastaus_kuuntelu);
}

void Ristikkopeli::Veloita_sanakirja() {
    const int w = Nykyinen_sana();
    // Looking up a solved word costs nothing.
    if (!r_.Sana_olemassa(w) || Sana_ratkaistu(w)) return;
    for (const int k : Sanan_kohdat())
        kirjaa(pisteet_, k, exercise::Vastaus_sanakirja);
    Näytä_pisteet(r_(r_.Ensimmäinen_ruutu(w)).Kohta(suunta_));
}

void Ristikkopeli::Veloita_apunäyttö() {
    // Unlike the dictionary, help is recorded for a solved word as well.
    if (!r_.Sana_olemassa(Nykyinen_sana())) return;
    for (const int k : Sanan_kohdat())
        kirjaa(pisteet_, k, exercise::Vastaus_apu);
}

// ---- Mouse ----------------------------------------------------------------

void Ristikkopeli::Hiiri_alas(std::optional<Paikka> ruutu) {
    if (!ruutu) return;
    // Assumed until a letter cell is found. The click that follows reads this flag to decide
    // whether the word may be heard.
    hiiri_ohi_ruudun_ = true;
    if (!oikea_painike_kesken_ && r_.Kirjainruutu(ruutu->sarake, ruutu->rivi)) {
        kursori_ = *ruutu;
        Valitse_suunta();
        hiiri_ohi_ruudun_ = false;
    }
    Näytä_kohdan_pisteet();
    Päivitä_näkymä();
}

void Ristikkopeli::Valitse_kuvan_sana(int rivi) {
    // During a right click only the direction follows the clue; the cursor keeps its place. The
    // row must exist, because it is used as an index.
    if (!oikea_painike_kesken_) kursori_ = r_.Ensimmäinen_ruutu(rivi);
    suunta_ = r_.Vihjeet[static_cast<size_t>(rivi)].Suunta;
}

bool Ristikkopeli::Hiiri_alas_oikea(std::optional<Paikka> ruutu) {
    const Paikka muistettu = kursori_;
    // Makes Hiiri_alas and Valitse_kuvan_sana leave the cursor alone. It has to be cleared before
    // returning, or later left clicks would no longer move the cursor.
    oikea_painike_kesken_ = true;
    Hiiri_alas(ruutu);
    // The word of the clue line, through its picture when one shows it.
    const int rivi = vihjeen_sana_;
    const bool sana = r_.Sana_olemassa(rivi);
    if (sana) Valitse_kuvan_sana(rivi);
    kursori_ = muistettu;
    oikea_painike_kesken_ = false;
    Päivitä_näkymä();
    // True only if the cursor's cell has a word in the direction just chosen, so there is
    // something to open a menu for.
    return sana && r_.Sana_olemassa(Nykyinen_sana());
}

bool Ristikkopeli::Kuva_alas(int paikka, int painike) {
    const int rivi = Kuvapaikka_nro(paikka).sana;
    if (!r_.Sana_olemassa(rivi)) return false;
    Valitse_kuvan_sana(rivi);
    Päivitä_näkymä();
    // Button 1 plays the word only when it is solved, so choosing a picture never costs points.
    // Another button on a picture with a word returns true.
    if (painike == 1) {
        if (Sana_ratkaistu(rivi)) Kuuntele();
        return false;
    }
    return true;
}

void Ristikkopeli::Klikkaus() {
    if (Sana_ratkaistu(vihjeen_sana_) && !hiiri_ohi_ruudun_) Kuuntele();
}

void Ristikkopeli::Kaksoisklikkaus() {
    // Unlike a single click this does not ask for a solved word, so through Kuuntele it can charge
    // for an unsolved one.
    if (!hiiri_ohi_ruudun_) Kuuntele();
}

void Ristikkopeli::Vihjeen_klikkaus() {
    Kuuntele();
}

QString Ristikkopeli::Hiiri_liikkuu(std::optional<Paikka> ruutu) {
    QString t;
    if (ruutu) {
        hiiri_ohi_ruudun_ = true;
        if (r_.Kirjainruutu(ruutu->sarake, ruutu->rivi)) {
            // The cursor is moved to the pointed cell for a moment so that Valitse_suunta picks
            // the word a click there would pick. Both cursor and direction must be put back before
            // leaving.
            const Paikka muistettu = kursori_;
            const Sanan_suunta muistettu_suunta = suunta_;
            kursori_ = *ruutu;
            Valitse_suunta();
            const Ruutu& C = kursoriruutu();
            const bool risteys = r_.Sana_olemassa(C.Vaakasana) && r_.Sana_olemassa(C.Pystysana);
            const int w = C.Sana(suunta_);
            const int o = C.Sana(Toinen_suunta(suunta_));
            const auto vihje = [&](int rivi) {
                return r_.Sana_olemassa(rivi) ? r_.Vihjeet[static_cast<size_t>(rivi)].Vihje
                                              : QString();
            };
            if (Sana_ratkaistu(w)) {
                t = QStringLiteral("Kuuntele ratkaistu kohta klikkaamalla sitä hiirellä.");
            } else if (platform::Trim(vihjeteksti_) == vihje(w)) {
                // The clue line already shows this word's clue, so repeating it would tell nothing
                // new.
                t = QStringLiteral("Ratkaise kohta!");
            } else if (risteys && !Sana_ratkaistu(o)) {
                // Both clues are given only while both words are open; if the crossing word is
                // solved, its clue is left out.
                t = QStringLiteral("Pystysanan vihje: ") + vihje(C.Pystysana) +
                    QStringLiteral("\r\n\r\nVaakasanan vihje: ") + vihje(C.Vaakasana);
            } else {
                t = vihje(w);
            }
            hiiri_ohi_ruudun_ = false;
            kursori_ = muistettu;
            suunta_ = muistettu_suunta;
        }
    }
    // Tested last, so that the flag for clicks is kept up to date even when hints are switched
    // off.
    if (startup::Käyttäjäasetukset().Painikevihjeet != 1) t.clear();
    return t;
}

// ---- What the window shows --------------------------------------------------

void Ristikkopeli::Päivitä_näkymä() {
    const Ruutu& C = kursoriruutu();
    int w = 0;
    QString T, E;
    int kuva = 0;
    if (C.Vaakasana < 100 && suunta_ == Sanan_suunta::Vaaka)
        w = C.Vaakasana;
    else if (C.Pystysana < 100 && suunta_ == Sanan_suunta::Pysty)
        w = C.Pystysana;
    else
        w = -1;
    if (w >= 0 && r_.Sana_olemassa(w)) {
        const Vihjerivi& v = r_.Vihjeet[static_cast<size_t>(w)];
        T = QStringLiteral(" ") + v.Vihje;
        E = Tiedot.Ristikkosana_numero(v.Sananumero).Inforivin_lisävihje;
        kuva = v.Kuvanumero;
        korostettu_ = w;
    } else {
        korostettu_ = -1;
        // Row 0 stands in so that the indexing below stays valid. The picture number is still 0,
        // so no slot is given away for it.
        w = 0;
    }

    auto& paikat = kuvapaikat_;
    const auto näkyvät = [&](auto ehto) -> std::optional<int> {
        for (int s = 1; s <= Kuvapaikkoja; ++s)
            if (paikat[static_cast<size_t>(s)].näkyvä && ehto(paikat[static_cast<size_t>(s)]))
                return s;
        return std::nullopt;
    };
    // The current word's picture: already shown, else a free slot, else the
    // slot of a solved word, of an untouched word, of any other word.
    if (kuva != 0 && !Kuvapaikka_sanalle(w)) {
        // The current word is served before the other pictures; otherwise they could fill the free
        // slots and it would have to push one of them out.
        std::optional<int> s = näkyvät([](const Kuvapaikka& k) { return k.sana < 0; });
        for (int tila = 1; !s && tila <= 3; ++tila)
            s = näkyvät([&](const Kuvapaikka& k) {
                // A whole pass over the slots is made for each state, so a solved word in the last
                // slot gives way before an unsolved one in the first.
                return k.sana >= 0 && Sanan_ratkaisutila(r_, k.sana) == tila;
            });
        if (s) paikat[static_cast<size_t>(*s)].sana = w;
    }
    // Free slots take the pictures no slot shows yet.
    for (int s = 1; s <= Kuvapaikkoja; ++s) {
        Kuvapaikka& k = paikat[static_cast<size_t>(s)];
        if (!k.näkyvä || k.sana >= 0) continue;
        for (int i = 0; i < Vihjerivejä; ++i)
            if (r_.Vihjeet[static_cast<size_t>(i)].Kuvanumero != 0 && !Kuvapaikka_sanalle(i)) {
                // The next free slot sees this one as taken, so no picture is shown twice.
                k.sana = i;
                break;
            }
    }
    // For a word without a picture the selection stays on the picture chosen before.
    if (r_.Vihjeet[static_cast<size_t>(w)].Kuvanumero != 0)
        if (const auto s = Kuvapaikka_sanalle(w)) valittu_ = *s;

    // Runs only when the clue text changes, so the extra hint appears on arriving at a word and
    // not again at every letter typed in it.
    if (T != vihjeteksti_) {
        vihjeteksti_ = T;
        vihjeen_sana_ = w;
        if (!E.isEmpty()) liitäntä_.Näytä_lisävihje(E);
    }
}

} // namespace crossword
