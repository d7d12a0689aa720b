#pragma once
// The display helpers of the non-gap exercise windows: the result and hint
// lines of the info line, the hint tooltip texts of item controls, and the
// captions and keys of the grammar-topic menus.
#include "exercise/harjoitukset.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace exercise {

// What the helpers read of the running exercise window: its topic lists and
// modes; each exercise window implements it for its type.
class Harjoitusikkunan_aiheet {
  public:
    virtual ~Harjoitusikkunan_aiheet() = default;
    // The exercise's list (item below 0) or the item's own list for the
    // type (1 hit .. 5 matching); nullptr when there is none.
    virtual const std::vector<Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const = 0;
    // Tehtävälaji of the hit exercise: 3 reading, 4 listening.
    virtual std::int16_t Tehtävälaji() const = 0;
    // Sanelutyyppi: 1 word dictation, 2 sentence dictation.
    virtual std::int16_t Sanelutyyppi() const = 0;
};
// Installed at start by the composition in Harjoitusten_tila(); reaching it
// uninstalled stops the program.
const Harjoitusikkunan_aiheet& Anna_harjoitusikkunan_aiheet();

// The info line of the window in front; the bar implements it.
class Inforivi {
  public:
    virtual ~Inforivi() = default;
    // Aseta_infoteksti: a marked-up text in the info line.
    virtual void Aseta_infoteksti(const QString& teksti) = 0;
    // Aseta_perusinfoteksti: the same, also kept as the default info text.
    virtual void Aseta_perusinfoteksti(const QString& teksti) = 0;
};
// Installed at start by the composition in Harjoitusten_tila(); reaching it
// uninstalled stops the program.
Inforivi& Anna_inforivi();

// The last text passed through one of the three lines, and whether it was
// sent (Harjoitusten_tila().Inforivin_muisti).
struct Inforivin_paikka {
    QString Teksti;
    std::int16_t Lähetetty = 0; // -1 sent
};
enum Inforivin_lähde : int { Tulosrivi = 0, Vihjerivi = 1, Sanavihje = 2 };
// Clears every sent flag so that the next text is sent again (the bar's
// mouse moves and the crossword's hint timer do this too).
void Tyhjennä_inforivin_muisti();

// Caption and key of entry i of the topic list of an item (below 0: the whole exercise).
QString Anna_aiheen_otsikko(int kohta, int i);
QString Anna_aiheen_avain(int kohta, int i);

// The result line: score, best, right and wrong counts and the topic.
void Näytä_tulosrivi(const QString& tulos, const QString& paras, const QString& oikein,
                     const QString& väärin, const QString& aihe);
// The word-hint line of the matching window; the three texts come back
// with their marks in front when a hint is shown.
void Näytä_sanavihje(QString& sana, QString& perusmuoto, QString& vihje, std::int16_t lippu);
// The hint line.
void Näytä_vihjerivi(const QString& vihje, std::int16_t lippu, std::int16_t lisä1,
                     std::int16_t lisä2);
// The tooltip text of an item control, before the button-tips preference.
QString Vihjetekstin_sisältö(const QString& vihje, std::int16_t lippu, std::int16_t lisä1,
                             std::int16_t lisä2, std::int16_t lisä3);

} // namespace exercise
