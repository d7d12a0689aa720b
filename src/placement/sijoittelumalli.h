#pragma once
// The placement window's model: the exercise's data and its screen, the
// window's variables, the handlers of presses, drags and drops on the word
// labels, the canvas and the thumbnails, the item pointer and scrolling, the
// hints, the checks and the bar commands. The window forwards its events here
// and shows Näyttö; what only a window can do it does through Sijoittelunäkymä.
#include "placement/naytto.h"
#include "placement/sijoittelu.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace placement {

// Which bar buttons are disabled (their state -1).
struct Palkin_tilat {
    bool Tekstora_pois = false;  // 3, the companion textbook's topics
    bool Sanakirja_pois = false; // 4
    bool Apunäyttö_pois = false; // 5
    bool Kuuntelu_pois = false;  // 6
};

// A topic entry of a pop-up menu: the window asks the topic routines for the
// caption and key of pair `indeksi` of item `kohta` (-1: the exercise).
struct Aiheviite {
    int kohta = -1;
    int indeksi = 0;
};

// The word pop-up menu, made afresh for every opening.
struct Sanavalikko {
    bool Kuuntele_sanat = true;
    bool Kuuntele_lause = true;
    bool Sanakirja = true;
    bool Syntaroaiheet = true;
    bool Apunäyttö = true;
    std::vector<Aiheviite> Aiheet;
};

// The companion textbook's topic menu: its two sub-menus show when they have entries.
struct Aihevalikko {
    std::vector<Aiheviite> Tehtävän_aiheet;
    std::vector<Aiheviite> Kohdan_aiheet;
};

// What the help screen shows of the current task's item.
struct Apunäytön_sisältö {
    QString Oikea_vastaus;
    std::int16_t Äänenumero = 0;
    QString Suomennos;
    QString Lisävihje;
    QString Lisävihjeen_korvike; // used when the hint is empty
    QStringList Vaihtoehdot;     // element 0 included
    std::vector<std::int16_t> Vaihtoehtojen_äänet;
    QStringList Kohdan_aiheet;
    QStringList Harjoituksen_aiheet;
};

// What the window does for the model.
class Sijoittelunäkymä {
  public:
    virtual ~Sijoittelunäkymä() = default;
    // Paints the band of the item pointer and the row lines again.
    virtual void Piirrä_kohtaosoitin() = 0;
    // Shows the canvas at Pohjan_yläreuna and the scroll bar at Vierityksen_arvo.
    virtual void Vieritä() = 0;
    virtual void Aseta_edistyminen(float jäljellä, float arvo) = 0;
    // Writes the result line of the info line again.
    virtual void Päivitä_info() = 0;
    virtual void Aseta_vihjeteksti(int nimike, const QString& vihje, std::int16_t ratkaistu,
                                   std::int16_t a, std::int16_t b, std::int16_t c) = 0;
    virtual void Näytä_vihjerivi(const QString& vihje, std::int16_t ratkaistu, std::int16_t a,
                                 std::int16_t b) = 0;
    virtual void Lopeta_äänet() = 0;
    virtual void Soita_leike(std::int16_t numero, std::int32_t lippu) = 0;
    // Prepares the sound index and the play list for a sequence of words.
    virtual void Valmistele_sanasarja() = 0;
    // Repaints, then pauses for the milliseconds taking no input.
    virtual void Tauko(std::int32_t ms) = 0;
    // The last task is solved: the end timer runs and the bar shows its feedback preset.
    virtual void Harjoitus_päättyi() = 0;
    // The word of a label's caption under the point.
    virtual QString Hae_sana_kohdasta(int nimike, std::int32_t x, std::int32_t y) = 0;
    // The dictionary on the word, with the two look-up hints, and the help
    // screen: true when the window opened (only then is the use charged).
    virtual bool Avaa_sanakirja(const QString& sana, const QString& vihje,
                                const QString& vihje2) = 0;
    virtual bool Näytä_apunäyttö(const Apunäytön_sisältö& sisältö) = 0;
    virtual Palkin_tilat Palkin_painikkeet() const = 0;
};

// A dragged control: a word label or an instruction word, by its index.
struct Raahattu {
    bool sananimike = true;
    int indeksi = 0;
};

class Sijoittelumalli {
  public:
    // The labels are measured by `mittari` (not owned); the answers are
    // scored by the run's scorer.
    Sijoittelumalli(Sijoittelunäkymä& näkymä, exercise::Pisteytys& pisteet,
                    const Nimikemittari& mittari = Näytön_nimikemittari());

    // The exercise's data and the screen built of it.
    Sijoittelutiedot Tiedot;
    Sijoittelunäyttö Näyttö;

    // The window's variables.
    int Nykyinen_kohta = 1;
    int Oikeat_vastaukset = 0;
    int Väärät_vastaukset = 0;
    std::int16_t Vieritetty = 0;
    int Painettu_nimike = -1;
    std::int16_t Raahaus_käynnissä = 0;
    int Klikattu_nimike = -1; // -1 until a label is pressed
    int Hiiren_nimike = -1;
    QString Hakuvihje;
    QString Hakuvihje2;
    std::int32_t Hiiri_x = 0;
    std::int32_t Hiiri_y = 0;
    // Where the canvas stands and the scroll bar's value (0..100).
    std::int32_t Pohjan_yläreuna = 0;
    std::int16_t Vierityksen_arvo = 0;

    // Converts the exercise loaded for the run and builds its screen; the
    // current task is the first. Anything but Muunnettu leaves no tasks.
    Muunnos Avaa(const exercise::Harjoitusaineisto& aineisto, const Näytön_mitat& mitat,
                 const Arvonta& arvo, std::vector<Sijoitteluvirhe>* virheet = nullptr);

    // The screen.
    // Shuffles the words and right positions of a task's movable entries,
    // every position taking part.
    void Sekoita_sanat(int tehtävä, const Arvonta& arvo);
    // Builds the screen of the converted tasks.
    void Rakenna_sijoittelunäyttö(const Näytön_mitat& mitat, const Arvonta& arvo);
    // Lays out the answer row of a task again (and recolours it in word placement).
    void Asettele_kohdan_sanat(int tehtävä);
    // Labels of a task, by the numbering of the build.
    Nimike& Allasnimike(int tehtävä, int j);
    const Nimike& Allasnimike(int tehtävä, int j) const;
    Nimike& Vastausnimike(int tehtävä, int j);
    const Nimike& Vastausnimike(int tehtävä, int j) const;
    int Vastausnimikkeen_indeksi(int tehtävä, int j) const;
    // Label changes that resize it.
    void Aseta_teksti(Nimike& n, const QString& teksti) const;
    void Aseta_reunus(Nimike& n, bool reunus, bool kolmiulotteinen) const;
    void Aseta_koko(Nimike& n, float koko) const;

    // Word labels.
    // A press; the right button gives the word pop-up menu to show.
    std::optional<Sanavalikko> Nimike_alas(int I, int nappi, float x, float y);
    // A move; true when a drag of the label begins.
    bool Nimike_liikkuu(int I, int nappi, float x, float y);
    void Nimike_ylös(int I, int nappi);
    void Pudota_nimikkeelle(Raahattu lähde, int I, float x, float y);
    void Raahaus_nimikkeen_yllä(Raahattu lähde, int I, float x, float y);

    // The canvas, in canvas twips.
    void Pudota_pohjalle(Raahattu lähde, double x, double y);
    void Raahaus_pohjan_yllä(Raahattu lähde, double x, double y);
    void Hiiri_pohjan_yllä(double x, double y);
    void Pohja_alas(double y);
    // A press on a thumbnail; the right button gives the word pop-up menu.
    std::optional<Sanavalikko> Pikkukuva_alas(int indeksi, int nappi);
    // The scroll bar's value changed.
    void Vieritys_muuttui(std::int16_t arvo);

    // The item pointer to the current task; 0 also scrolls it into view.
    void Siirrä_kohtaosoitin(std::int16_t ei_vieritystä);
    // Plays the current task's words to be placed on its first visit (-1: again).
    void Kuuntele_sanat(std::int16_t pakota);
    void Tutki_tehtäväkohta(int I, bool hiljaa);

    // Enter: the check of the exercise's subtype.
    void Tarkista();
    void Tarkasta_lausesijoittelu();
    void Tarkasta_sanasijoittelu();

    // Bar commands and pop-up entries.
    void Kuuntele_lause();
    void Sanakirja();
    void Apunäyttö();
    Aihevalikko Tekstoran_aiheet() const;

    // The label of a task: -1 when no task holds it.
    int Nimikkeen_tehtävä(int I) const;

  private:
    struct Paikka {
        int j = 0;
        bool vastaus = false;
    };
    Sijoittelutehtävä& tehtävä(int t);
    const Sijoittelutehtävä& tehtävä(int t) const;
    Sijoittelusana& sana(int t, int j);
    const Sijoittelusana& sana(int t, int j) const;
    Sijoittelukohta& kohta(int t);
    const Sijoittelukohta& kohta(int t) const;
    bool tehtävä_on(int t) const;
    // A label index that names a label of the screen.
    bool kelvollinen(int I) const;
    Nimike& nimike(int I);
    void mittaa(Nimike& n) const;
    // The answer label's top, measured with the border and 3-D look of a slot on.
    void asetaVastausnimikkeenYlä(Nimike& n, const Laatikko& kuva) const;
    // The look of an answer slot to be filled, or of a word shown in place.
    void asetaVastausnimikkeenAsu(Nimike& n, bool täytettävä, bool sanoina) const;
    // Every label after the first of both rows at the previous one's right edge plus the gap.
    void asetteleRivit(int t, float koko);
    int paikka_jossa(int t, int entry) const;
    QString lue_vastaus(int t) const;
    void kohdista_lause(int t, int c);
    void kohdista_sanat(int t, int c);
    std::optional<Paikka> paikka(int t, int I) const;
    int rivi_kohdassa(double y) const;
    int lisäyskohta(int d, double x) const;
    bool ratkaistu(int t) const;
    Sanavalikko sanavalikko(int t);
    void vihjepalaute(int I, float x);
    void soita(std::int32_t numero);
    bool sijoita_sana_riviin(int t, int q, int m, int suunta);
    void pudota_pohjalle(Raahattu lähde, double x, double y);
    void ratkaistu_näkymä(int t, int lause);
    void seuraava_tehtävä();
    void kirjaa(int t, std::int16_t tapahtuma, float paino);

    Sijoittelunäkymä& näkymä_;
    exercise::Pisteytys& pisteet_;
    const Nimikemittari& mittari_;
};

} // namespace placement
