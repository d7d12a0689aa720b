#pragma once
// The text of the final feedback: the score (optionally with a grade), the
// comparison with the learner's best result, an encouragement that covers
// the score and the lines of the topics practised.
#include "exercise/palautetekstit.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace exercise {

// One grade of the scale in scale order: the highest score it covers and its text.
struct Arvosana {
    std::int16_t Raja = 0;
    QString Teksti;
};

// How results are shown, read from the main menu's result display; the menu
// implements it.
class Tulosnäyttö {
  public:
    virtual ~Tulosnäyttö() = default;
    // Tuloksen_näyttötapa; 10 shows results as grades.
    virtual std::int32_t Tuloksen_näyttötapa() const = 0;
    // The grades of Arvosana_asteikko in scale order.
    virtual std::vector<Arvosana> Arvosana_asteikko() const = 0;
};
// Installed at start by the composition (Harjoitusten_tila().Tulosnäytön_liitäntä);
// reaching it uninstalled stops the program.
const Tulosnäyttö& Anna_tulosnäyttö();

// The result display code that shows grades.
constexpr std::int32_t Tulos_arvosanoina = 10;

// The score of the achieved points: rounded half to even, at most 100.
std::int16_t Loppupalautteen_pisteet(float saadut);
// An encouragement drawn with r (0 <= r < 1) among the entries that cover the
// score; none when no entry covers it.
std::optional<Palauteteksti> Valitse_kannustus(std::int16_t pisteet, double r);
// "Pisteet: ", or with grades "Arvosana: " + grade + "  Pisteet: ".
QString Pistemerkintä(std::int16_t pisteet, std::int32_t näyttötapa,
                      const std::vector<Arvosana>& asteikko);

// What the comparison with the best result is made of.
struct Vertailu {
    QString nimi;            // the learner's name
    std::int16_t osa = 0;    // 0 the whole exercise, else the part
    double paras = 0;        // stored best of the whole exercise
    float osan_paras = 0;    // best of the part (a part only)
    std::int32_t kerrat = 0; // times the exercise was done before
};
// True when the name is a learner's own: not empty and not "Oletus" in any case.
bool Nimetty_oppija(const QString& nimi);
// The comparison block: its sentence, the score label and the score, and a line end.
QString Vertailulause(std::int16_t pisteet, const Vertailu& v, const QString& merkintä);

// The topics whose lines the summary shows, in the order shown: the most
// answered with the least answered, the strongest or the weakest, or alone.
std::vector<int> Valitse_yhteenvedon_aiheet(const std::vector<std::int16_t>& vastaukset,
                                            const std::vector<std::int32_t>& prosentit);

// The whole composed feedback.
struct Loppupalautteen_sisältö {
    QString teksti;
    std::optional<Palauteteksti> kannustus;
    // Topics with answers, whose titles become links where they stand.
    std::vector<int> vastatut_aiheet;
};

struct Harjoitusajo;

// Composes the feedback of a run from its scores, the learner's record and
// the tables. Each step that fails is logged and skipped; the rest goes on.
Loppupalautteen_sisältö Muodosta_loppupalaute(const Harjoitusajo& ajo);

// Runs one step of a procedure whose steps are each skipped on failure; the
// failure goes to the error log with the procedure's and step's names.
// False when the step failed.
template <class F> bool Suojattu_vaihe(const char* menettely, int vaihe, F&& f);
void Kirjaa_vaiheen_virhe(const char* menettely, int vaihe, const char* syy);

template <class F> bool Suojattu_vaihe(const char* menettely, int vaihe, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Kirjaa_vaiheen_virhe(menettely, vaihe, e.what());
    }
    return false;
}

} // namespace exercise
