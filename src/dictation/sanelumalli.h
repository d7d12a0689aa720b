#pragma once
// The dictation round as plain state: the exercise's data, the answers as
// the learner typed them, which rows changed since their last check and
// which are solved, the current row, the counts of the result line, and the
// row flow: what Enter checks, what follows a right or a wrong row, where the
// focus goes and when the round ends. The window shows this state, forwards
// its edits, keys and clicks here and does what the model asks of it.
#include "dictation/sanelu.h"
#include "dictation/tarkistus.h"
#include "exercise/harjoitukset.h"
#include "exercise/pisteytys.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace dictation {

// What the round asks of its window.
class Sanelunäkymä {
  public:
    virtual ~Sanelunäkymä() = default;
    // Row r's answer box shows a check's verdict, one colour per character.
    virtual void Näytä_tuomio(int rivi, const Sanelutuomio& tuomio) = 0;
    // Row r is right: its box is locked, moved into its feedback box when
    // asked, and its speaker shows the item's picture.
    virtual void Näytä_ratkaistuna(int rivi, bool palautelaatikkoon) = 0;
    // Row r's answer box gets the focus; its focus handler runs.
    virtual void Anna_fokus(int rivi) = 0;
    // The two selection frames round row r.
    virtual void Sijoita_kehykset(int rivi) = 0;
    // The speaker frame goes while a solved row shows its picture.
    virtual void Piilota_kaiutinkehys() = 0;
    // Every row is solved: both frames go and the focus goes to the panel.
    virtual void Piilota_kehykset() = 0;
    // The hint of row r, and the standing result line.
    virtual void Näytä_INFO(int rivi) = 0;
    virtual void AsetaINFO() = 0;
    virtual void Aseta_edistyminen(float jäljellä, float arvo) = 0;
    virtual void Lopeta_äänet() = 0;
    // Row r's clip: kind 1 the ordinary play, kind 0 the play after a check.
    virtual void Soita_sanelu(int rivi, int laji, int lippu) = 0;
    // Every row is right: the end timer runs and the bar shows its feedback preset.
    virtual void Kierros_valmis() = 0;
    // The learner's feedback sounds are on.
    virtual bool Palauteäänet() const = 0;
};

class Sanelumalli {
  public:
    // `mittari` measures the round's texts as the window's measuring label
    // does; the answers are scored by the run's scorer.
    Sanelumalli(Sanelunäkymä& näkymä, exercise::Pisteytys& pisteet,
                Sanelumittari mittari = Fonttimitta);

    // The data of the exercise shown.
    const Sanelun_tiedot& Tiedot() const { return tiedot_; }
    const Sanelumittari& Mittari() const { return mittari_; }
    void Aseta_harjoitusnumero(std::int16_t numero) { tiedot_.Sanelun_harjoitusnumero = numero; }
    // Converts the loaded exercise (mode 0 practice, -1 test) into the data;
    // the round's state is left for Aloita_kierros.
    Sanelumuunnos Hae_sanelutehtävä(const exercise::Harjoitusaineisto& aineisto,
                                    std::int16_t tila = 0);
    // A new round over the rows converted: nothing typed, changed or solved,
    // row 0 current, no row focused yet, the counts at 0.
    void Aloita_kierros();
    // The scoring by the round's rows, each with its topic key.
    void Alusta_pisteet() const;
    // The item number under which row r is scored.
    int Kohdan_tulos(int rivi) const { return Rivin_tulos(rivi); }

    // The focus timer has enabled the boxes: row 0 gets the focus.
    void Rivit_käytössä();
    // Row r's box now holds this text (typed, pasted or repainted).
    void Vastaus_muuttui(int rivi, const QString& teksti);
    // Row r's answer box got the focus.
    void Rivi_sai_fokuksen(int rivi);
    // A key went down in row r's box; `sarkain` when it is Tab.
    void Näppäin_alas(int rivi, bool sarkain);
    // Enter in row r's box: every changed row is checked.
    void Enter(int rivi);
    // A click on row r's speaker.
    void Kaiutin_napsautettu(int rivi);
    // The listening command: the current row once more.
    void Kuuntele();
    // A press on row r's feedback box.
    void Palaute_painettu(int rivi);

    // The round's state.
    int Rivejä() const { return static_cast<int>(tiedot_.Sanelukierros.size()); }
    int Nykyinen_rivi() const { return nykyinen_rivi_; }
    int Fokusrivi() const { return fokusrivi_; }
    bool Ratkaistu(int rivi) const;
    bool Muutettu(int rivi) const;
    QString Vastaus(int rivi) const;
    int Oikeat_vastaukset() const { return oikeat_; }
    int Väärät_vastaukset() const { return väärät_; }
    int Ratkaistuja_rivejä() const { return ratkaistuja_; }
    bool Tarkistus_käynnissä() const { return tarkistus_käynnissä_; }

  private:
    bool rivillä(int rivi) const { return rivi >= 0 && rivi < Rivejä(); }
    void tarkistaRivi(int rivi);
    void rivinJälkeen(int rivi);

    Sanelunäkymä& näkymä_;
    exercise::Pisteytys& pisteet_;
    Sanelumittari mittari_;
    Sanelun_tiedot tiedot_;

    // Per row: the text of its box, changed since its last check, solved.
    std::vector<QString> vastaukset_;
    std::vector<bool> muutetut_rivit_;
    std::vector<bool> ratkaistut_;
    int nykyinen_rivi_ = 0;
    int fokusrivi_ = -1;
    int muutettuja_ = 0;
    int oikeat_ = 0;
    int väärät_ = 0;
    int ratkaistuja_ = 0;
    bool sarkain_painettu_ = false;
    // While Enter's check runs; speaker clicks wait for it.
    bool tarkistus_käynnissä_ = false;
};

} // namespace dictation
