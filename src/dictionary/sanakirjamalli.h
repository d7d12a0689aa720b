#pragma once
// The dictionary window's state and rules without the window: the two search
// sides with their boxes and lists, the active side, the entry text written
// 100 ms after the selection settles, the homonym hints, the base-form link
// with one step back, the keys and the sounds. The window shows this state
// and forwards its events here.
#include "dictionary/sanakirjan_aanet.h"
#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanakirjan_nappaimet.h"
#include "dictionary/sanakirjan_sana.h"
#include "dictionary/sanastohaku.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace dictionary {

// The timer of the deferred entry text (NappiKello). The window runs a
// QTimer and calls NappiKello_tikitti on its timeout; tests tick by hand.
class Sanakirjan_ajastin {
  public:
    virtual ~Sanakirjan_ajastin() = default;
    virtual void Käynnistä(int millisekunnit) = 0;
    virtual void Pysäytä() = 0;
};

// The control that has the focus.
enum class Fokus { Muu, Suomi_ruutu, Vieras_ruutu, Suomi_lista, Vieras_lista };

// One side's search box and list as the window shows them.
struct Hakupuoli {
    QString teksti;
    QStringList rivit;
    int valittu = -1; // -1: no row selected
    // The text before the learner's last change of the box: a change that
    // leaves no word goes back to it.
    QString ennen_muutosta;
};

// The data of one row of the translation list.
struct Rivitieto {
    QString Vieras_sana;
    QString Suomi_sana;
    QString Taivutus;
    QString Perusmuoto;
    QString Lisätieto;
    // Foreign side: the entry position; Finnish side: the index position.
    int Sananumero = 0;

    bool operator==(const Rivitieto&) const = default;
};

// Paint states of the frame's buttons: 0 up, 1 pressed, 2 not painted.
struct Kehystila {
    int poistu = 0;
    int soita = 0;
    int palaa = 2;

    bool operator==(const Kehystila&) const = default;
};

struct Sanakirjan_asetukset {
    bool äänet_käytössä = true; // the learner's sounds preference as the window loads
    QString kielikoodi = QStringLiteral("GER");
    QString perusmuotovihje; // the tooltip of an entry with a base form (message 224)
};

// Everything the window shows and the rules keep between events.
struct Sanakirjan_tila {
    // The opening the window shows, with what the searches have left of its hints.
    Sanakirjan_avaus Avaus;
    Puoli Aktiivinen = Puoli::Ei;
    Hakupuoli Suomi;  // Suomalainen_teksti, Lista_suomi
    Hakupuoli Vieras; // Englantilainen_teksti, Lista_englanti
    Fokus Kohdistus = Fokus::Muu;
    bool Suljettu = false;

    Sanateksti SKinfo;
    QString SKinfo_vihje;   // the entry text's tooltip
    QString Palaa_tunniste; // the Tag of IM_PALAA: the entry to go back to

    std::int16_t Erikoismerkki_tulossa = 0;
    std::int16_t Erikoismerkki = 0;
    std::int16_t Puolenvaihto_päällä = 0;
    std::int16_t Suomi_muokkaus = 0;
    std::int16_t Vieras_muokkaus = 0;
    std::int16_t Selaus_alaspäin = 0;
    std::int16_t Näppäinselaus = 0;
    std::int16_t Paluu_käytössä = 0;
    std::int16_t Näytä_sana_nyt = 0;
    std::int16_t Soittonapin_tila = 0;
    bool NappiKello_käynnissä = false;

    // Sound numbers of the translation rows, from element 1.
    std::vector<std::int16_t> Ääninumerot{0};
    QStringList Käännösrivit;
    // Element 0 the entry before the first listed row, 1..13 the rows.
    std::array<int, 15> Rivitaulu{};
    int Ensimmäinen_osuma = 0;
    std::vector<Rivitieto> Rivitiedot;
    // Positions of the run of matches of the last typed foreign search.
    std::vector<int> Hakuosumat{0};

    QString Näytettävä_sana;
    QString Näytettävät_käännökset;
    QString Näytettävä_taivutus;
    QString Näytettävä_perusmuoto;
    QString Näytettävä_lisätieto;
    int Näytettävä_sananumero = 0;

    QPoint Hiiren_sijainti{-1, -1};
    bool Poistu_alhaalla = false;
    bool Soita_alhaalla = false;
    bool Palaa_alhaalla = false;
};

class Sanakirjamalli {
  public:
    // The window's load: the state starts empty.
    Sanakirjamalli(Sanastonäkymä sanasto, Sanakirjan_ajastin& nappikello,
                   Sanakirjan_äänipalvelu& äänet, Sanakirjan_asetukset asetukset);

    const Sanakirjan_tila& tila() const { return t_; }
    Kehystila kehys() const;

    // The opening's check of its word (counted as a search): true when the
    // vocabulary has a word that begins with it. Hides the back button.
    bool LöytyyköSanastosta(QString& sana);
    // The opening to show; its search count starts again.
    void Aseta_avaus(const Sanakirjan_avaus& avaus);
    // The opening's check of its word before the window shows: a word the
    // vocabulary has makes the hints unnecessary, and they go.
    void Tarkista_avaussana();
    // Activation: the side and word of the opening.
    void Aktivoi();

    // The learner changed a search box's text.
    void Ruutu_muuttui(Puoli ruutu, const QString& teksti);
    // A search box got the focus (click, Tab, a click on its flag); Puoli::Ei
    // stands for any other control, such as the entry text.
    void Ruutu_sai_fokuksen(Puoli ruutu);
    // A list got the focus without a row being clicked (Tab).
    void Lista_sai_fokuksen(Puoli lista);
    // A click on a list row: on the active side it selects the row; on the
    // other side's list it picks a translation (its sound and entry).
    void Rivi_napsautettu(Puoli lista, int rivi);
    void Rivi_tuplanapsautettu(Puoli lista);

    // Key-down: what the table decides, carried out. The window puts the
    // caret of the active box at its end on Up and Down.
    Näppäinratkaisu Näppäin_alas(int näppäin, int vaihto, bool caps_lock);
    // Key-press: the character to pass on to the focused control, 0 for none.
    int Näppäin_painettu(int merkki);

    void NappiKello_tikitti();

    // The base-form link of the entry text was clicked.
    void Linkki_napsautettu(const QString& linkkitieto);
    // The pointer over a text field of the entry text, or moved over it.
    void Osoitin_kentän_päällä(QPoint sijainti);
    void Osoitin_liikkui(QPoint sijainti);

    // The frame's buttons; sisällä: released over the button.
    void Poistu_painettu();
    void Poistu_vapautettu(bool sisällä);
    void Soita_painettu();
    void Soita_vapautettu(bool sisällä);
    void Palaa_painettu();
    void Palaa_vapautettu();

    // The searches and selection routines (public for the window's callers).
    // lähde_ruutu: the word is the box's own text, so a word without a match
    // loses its last letter; any other caller's failed search changes nothing.
    bool hae_koti_sanastosta(QString& sana, bool lähde_ruutu = false);
    bool hae_vieras_sanastosta(QString& sana, int täyttö, bool lähde_ruutu = false);

  private:
    const Sanastotietue& e(int kohta) const { return s_.tietue(kohta); }
    QString F(int i) const; // trimmed Finnish word at index position i
    int rivitaulu(int i) const;
    int valittu_merkintä(const Hakupuoli& puoli) const;

    void asetaTeksti(Puoli ruutu, const QString& teksti);
    void vaihdaTeksti(Puoli ruutu, const QString& teksti, const QString& ennen);
    void peruMuutos(Hakupuoli& puoli);
    void muuttui(Puoli ruutu);
    void siirräFokus(Fokus kohde);
    void fokusAktiiviseen();
    void suomiSaiFokuksen();
    void vierasSaiFokuksen();
    void valitse(Puoli lista, int rivi);
    void tyhjennäListat();
    void käynnistäNappikello();
    void pysäytäNappikello();

    void Näytä_suomi_valinta();
    void Näytä_vieras_valinta();
    void poimiSuomesta(int rivi);
    void poimiVieraasta(int rivi);
    int Indeksipaikka(int n) const;
    void TäytäListaSuomi(int n);
    void Soita_sanakirjan_äänet(std::int16_t n);
    std::int16_t äänenumero(int rivi) const; // element rivi of Ääninumerot, 0 outside
    void kirjoitaSana(const QString& sana, const QString& käännös, const QString& taivutus,
                      const QString& perusmuoto, const QString& lisätieto, int kohta);
    void kätkePaluu();

    Sanastonäkymä s_;
    Sanakirjan_ajastin& nappikello_;
    Sanakirjan_äänipalvelu& äänet_;
    Sanakirjan_asetukset asetukset_;
    Sanakirjan_tila t_;
};

} // namespace dictionary
