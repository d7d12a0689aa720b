#pragma once
// The hit game as plain state: the picture boxes moving on the strip and the
// word labels with the slots they show, the speed, the hit check with its
// refills and the end of the round, and the spoken words of listening mode.
// The window shows this state and forwards its input and timer ticks here.
#include "matching/osuma_asettelu.h"
#include "matching/osumadata.h"
#include "platform/ajastin.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace matching {

// Colours (0x00BBGGRR).
constexpr std::int32_t Sanan_väri = 0xE0FFFF;
constexpr std::int32_t Valitun_väri = 0xC00000;
constexpr std::int32_t Väärän_väri = 0x80;

// A picture box P2(i).
struct Kuvalaatikko {
    QString Tag;
    double Left = 0;
    bool Enabled = true;
    bool Visible = true;
    // The box shows a hit band until it wraps and draws its new picture.
    bool Nauha = false;
    QString Nauhateksti;
};

// A word label L1(i).
struct Tekstilaatikko {
    QString Tag; // "" never dealt, "-1" no item
    QString Caption;
    bool Enabled = false;
    bool Visible = false;
    std::int32_t ForeColor = Sanan_väri;
};

// What the game asks of its window.
class Osumanäkymä {
  public:
    virtual ~Osumanäkymä() = default;
    // Draws the picture of the slot into picture box i (at dealing, or when it wraps).
    virtual void Lataa_kuva(int laatikko, int paikka) = 0;
    // The band of a hit on picture box i, as the model holds it.
    virtual void Piirrä_nauha(int laatikko) = 0;
    // The size at which the longest text fits a picture box.
    virtual float Pisimmän_tekstin_koko(const QString& teksti) = 0;
    virtual void Lopeta_äänet() = 0;
    virtual void Soita_leike(std::int16_t äänenumero) = 0;
    virtual void AsetaINFO() = 0;
    virtual void Aseta_edistyminen(float jäljellä, float arvo) = 0;
    // The motion timer runs (started when it is not running).
    virtual void Käynnistä_liike() = 0;
    // The last hit: the motion stops, the end-of-exercise timer starts.
    virtual void Kierros_päättyi() = 0;
};

// The speed scroll bar Nopeuden_valitsin: Value 1 is the fastest.
struct Nopeuden_valitsin_t {
    static constexpr int Min = 1;
    static constexpr int Max = 200;
    static constexpr int LargeChange = 20;
    int Value = 10;
};
// Twips per tick for a scroll-bar value.
int Nopeus_arvolle(int arvo);
// The knob's left edge for a speed, on a track of the given width.
double Nupin_vasen(int nopeus, double radan_leveys, double nupin_leveys);
// The value a released knob gives.
int Arvo_nupin_paikasta(double nupin_vasen, double radan_leveys, double nupin_leveys);

class Osumapeli {
  public:
    using Satunnainen = std::function<double()>; // uniform in [0, 1)

    // The answers are scored by the run's scorer.
    Osumapeli(Osumanäkymä& näkymä, exercise::Pisteytys& pisteet, Satunnainen rnd);

    // The window's load: counters to 0, reading mode, a new round to come.
    void Alusta();
    // Takes the geometry of a layout: boxes in use, labels in use, picture size.
    void Aseta_asettelu(const Osumalomakkeen_asettelu& a);
    // Aloita_osumakierros.
    void Aloita_osumakierros();

    // One motion tick over a strip of the given width.
    void Siirto(double pohjan_leveys);
    // The cursor at this tick: true on the tick the hover action runs.
    bool Kohdistin(QPoint paikka);

    // Speed.
    void Aseta_nopeusarvo(int arvo); // Value := arvo, then the Change handler
    void Nopeammin();                // picPLUS
    void Hitaammin();                // picMIINUS

    // Input.
    void Laatikko_alas(int indeksi, QPoint painallus);
    void Kuvan_painallus(int indeksi);    // P2 MouseDown
    void Osuma(int indeksi);              // P2 Click or a label dropped on it
    void Valitse_tila(std::int16_t tila); // 3 reading, 4 listening
    void Kuuntele();                      // ppKuuntelu
    void Lausunta_tauko_Timer();

    // State.
    Osumatiedot Tiedot;
    std::array<Kuvalaatikko, Osumalaatikoita> P2{};
    std::array<Tekstilaatikko, Osumalaatikoita> L1{};
    Nopeuden_valitsin_t Nopeuden_valitsin;
    platform::Ajastin Lausunta_tauko;
    int Kuvia_rivissä = 0;
    int Tekstilaatikoita = 0;
    double Kuvakoko = 0;
    int Viimeinen_kuva = 0;
    int Nopeus = 1;
    int Valittu_laatikko = 0;
    std::int16_t Osumia = 0;
    std::int16_t Oikeita = 0;
    std::int16_t Vääriä = 0;
    std::int16_t Oikein_kuvaan = 0;
    std::int16_t Uusi_sana_lausuttava = -1;
    std::int16_t Lausuntakerrat = 0;
    std::int16_t Kuunneltava_paikka = 0;
    QString Vihjeteksti;
    QString Vihjesana;
    QPoint Painallus;
    QPoint Edellinen_kohdistin{-1, -1};
    std::int16_t Paikallaolon_tikit = 0;

    bool Kierros_valmis() const { return Osumia >= Tiedot.Osumapaikkoja; }
    // A hit check runs; a second waits for it.
    bool Tarkistus_kesken() const { return tarkistus_kesken_; }
    // A motion tick runs; the program timer skips its ticks meanwhile.
    bool Osumatimeri_kesken() const { return osumatimeri_kesken_; }
    // From the last hit of a round until the end-of-exercise timer has shown
    // the final feedback; the speed control does not restart the motion then.
    bool Osuma_päättymässä() const { return osuma_päättymässä_; }
    // The end-of-exercise timer has run.
    void Osuma_päättyi() { osuma_päättymässä_ = false; }
    // The slot a Tag names, or -1.
    static int Paikka(const QString& tag);
    // The item of the label at hand for the bar's commands: the slot's list
    // index, or -1 when no label holds an item.
    int Apunäytön_kohta();

  private:
    void kierroksenLoppu();
    void edistyminen(int paikka);
    int satunnainenPaikka();
    Osumapaikka* paikka(int i);

    Osumanäkymä& näkymä_;
    exercise::Pisteytys& pisteet_;
    Satunnainen rnd_;
    bool tarkistus_kesken_ = false;
    bool osumatimeri_kesken_ = false;
    bool osuma_päättymässä_ = false;
};

} // namespace matching
