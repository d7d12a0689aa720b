#pragma once
// Playing the matching exercise: the selected word and sentence, the state
// each label shows by its colour, the pair check with its answer events and
// the end after the last right pair, and what the bar commands act on. The
// window forwards its mouse and key events here and shows the states.
#include "help/apunaytto.h"
#include "matching/yhdistelykohdat.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace matching {

// What the play asks of the window and the services around it.
class Yhdistelyliitäntä {
  public:
    virtual ~Yhdistelyliitäntä() = default;
    virtual void Kirjaa_vastaus(std::int16_t kohta, std::int16_t tapahtuma) = 0;
    virtual void Lopeta_äänet() = 0;
    // The clips of an item's word parts, or of its sentence.
    virtual void Soita_sanan_äänet(int kohta) = 0;
    virtual void Soita_lauseen_ääni(int kohta) = 0;
    // The last pair is right: the end timer and the bar's feedback state.
    virtual void Kaikki_parit_oikein() = 0;
    // -1 in test mode.
    virtual std::int16_t Testi() const = 0;
    // The feedback-sounds preference is on.
    virtual bool Palauteäänet() const = 0;
};

// The state a label shows by its fore colour.
enum class Nimikkeen_tila { Normaali, Valittu, Virhepari, Oikea };

// Bar buttons that are disabled hide the pop-up entries they stand for.
struct Palkin_tilat {
    bool tekstora = true;
    bool sanakirja = true;
    bool apuohje = true;
    bool kuuntelu = true;
};

// Mouse buttons as the toolkit numbered them.
enum Hiiren_painike : int { Vasen = 1, Oikea = 2, Keski = 4 };

class Yhdistelypeli {
  public:
    explicit Yhdistelypeli(Yhdistelyliitäntä& liitäntä);

    // The exercise's items, converted by Hae_yhdistelytehtävä.
    Yhdistelytiedot Tiedot;

    // A new round over the items now in Tiedot with this word order (entries
    // 1..n a permutation of 1..n): every label normal, nothing selected.
    void Aloita(std::vector<int> sanajärjestys);
    // The counters of the info line; Oikeat_parit alone is cleared when the exercise changes.
    void Nollaa_parit();
    void Nollaa_oikeat_parit() { oikeat_ = 0; }

    // Presses on labels (1..n) with the toolkit's button number. A press on a
    // sentence returns true when its pop-up is to open; likewise on a word.
    bool Lause_alas(int i, int painike);
    bool Sana_alas(int i, int painike);
    // A left release on a word label speaks an unmatched word while the
    // textbook button is enabled and the program is in practice mode.
    void Sana_ylös(int i, bool tekstora_käytössä);
    // The start of a drag: true when word label i starts to move.
    bool Raahaus_alkaa(int i);
    // A word dropped on sentence label i.
    void Pudotus(int i);
    void Lause_kaksoisklikkaus(int i);
    void Sana_kaksoisklikkaus(int i);
    // A click on the background clears both selections.
    void Tausta_klikkaus();
    // Enter checks the selected pair.
    void Enter() { Tarkista(valittu_sana_, valittu_lause_, true, true); }

    void Tarkista_pari(int w, int s) { Tarkista(w, s, false, false); }
    void Palauta_sanojen_värit();
    void Palauta_lauseiden_värit();

    // The listen command.
    void Kuuntele();
    // The item the dictionary command charges (-1 none).
    int Sanakirjan_kohta() const;
    // The item the help command shows; with a word label pressed last and no
    // word selected the first unmatched word is selected. Nothing when there
    // is no item at hand.
    std::optional<int> Apunäytön_kohta();
    // The item at hand for the topic menu: the selected word's or sentence's.
    std::optional<int> Kohta_käsillä() const;

    // What the window shows.
    int Määrä() const { return static_cast<int>(sanat_.size()) - 1; }
    Nimikkeen_tila Sanan_tila(int i) const { return sanat_.at(static_cast<size_t>(i)); }
    Nimikkeen_tila Lauseen_tila(int i) const { return lauseet_.at(static_cast<size_t>(i)); }
    bool Sana_oikein(int i) const { return Sanan_tila(i) == Nimikkeen_tila::Oikea; }
    bool Lause_oikein(int i) const { return Lauseen_tila(i) == Nimikkeen_tila::Oikea; }
    // The item word label i shows.
    int Sanan_kohta(int i) const { return järjestys_.at(static_cast<size_t>(i)); }
    const std::vector<int>& Sanajärjestys() const { return järjestys_; }
    // The captions: a word label's trimmed gap words; a sentence label's
    // gapped sentence, the whole sentence once it is right.
    QString Sanan_teksti(int i) const;
    QString Lauseen_teksti(int i) const;
    int Valittu_sana() const { return valittu_sana_; }
    int Valittu_lause() const { return valittu_lause_; }
    bool Sana_aktiivinen() const { return sana_aktiivinen_; }
    int Oikeat_parit() const { return oikeat_; }
    int Väärät_parit() const { return väärät_; }
    const QString& Hakuvihje_teksti() const { return hakuvihje_teksti_; }
    const QString& Hakuvihje_sana() const { return hakuvihje_sana_; }
    // The wrong-pair colour timer was started (it changes no colour).
    bool Värien_palautus_käynnistetty() const { return palautus_; }

  private:
    // The pair check; a selection passed in keeps its value through the
    // colour resets of a wrong pair.
    void Tarkista(int w, int s, bool sana_valinta, bool lause_valinta);
    void Valitse_sana(int i);
    void Yhden_osan_vihje(int i);
    void Aloita_painallus();

    Yhdistelyliitäntä& liitäntä_;
    std::vector<Nimikkeen_tila> sanat_{Nimikkeen_tila::Normaali};
    std::vector<Nimikkeen_tila> lauseet_{Nimikkeen_tila::Normaali};
    std::vector<int> järjestys_{0};
    int valittu_sana_ = -1;
    int valittu_lause_ = -1;
    bool sana_aktiivinen_ = false;
    int oikeat_ = 0;
    int väärät_ = 0;
    QString hakuvihje_teksti_;
    QString hakuvihje_sana_;
    bool palautus_ = false;
};

// The help screen's contents for an item.
help::Apunäytön_tiedot_t Valmistele_apunäyttö(const Yhdistelytiedot& tiedot, int kohta);

// One word entry of a pop-up's dictionary list.
struct Sanakohta {
    QString otsikko;
    bool merkitty = false;
};
// The dictionary entries of a label's caption: every blank-separated piece
// without a final punctuation mark, leaving out empty pieces, gaps and "-";
// the piece at position `sananro` that equals `sana` is the one marked.
std::vector<Sanakohta> Sanakirjan_sanat(const QString& teksti, const QString& sana, int sananro);

// The word under a click on a label (Anna_Sana). Widths come from the
// measurer (twips of a text in the label's font). For a word label: an
// article with its noun is taken whole; else the word whose end first
// reaches the click. For a sentence label of width `leveys` and height
// `korkeus` a click below half the height is on its second line. The word
// position found goes to `sananro`.
using Leveysmittari = std::function<int(const QString& teksti)>;
QString Sanan_sana_kohdasta(const QString& teksti, int x, const Leveysmittari& leveys,
                            int& sananro);
QString Lauseen_sana_kohdasta(const QString& teksti, int x, int y, int leveys, int korkeus,
                              const Leveysmittari& mitta, int& sananro);

} // namespace matching
