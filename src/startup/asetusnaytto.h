#pragma once
// The rules of the settings dialog frmAsetukset without its widgets: the
// controls' values and enabled states, filling them from the preferences,
// taking them back, the click handlers (the apply button's state, the sound
// boxes' cascade, the three-state numbering box) and the gap-fill preview's
// layout in twips. The window shows this state and forwards clicks to it.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace startup {

// One check box: 0 unchecked, 1 checked, 2 grayed.
struct Valintaruutu {
    std::int16_t Arvo = 0;
    bool Käytössä = true;
};

// A sorted list or drop-down list; Valittu is -1 while nothing is selected.
struct Valintalista {
    QStringList Rivit;
    int Valittu = -1;
    bool Käytössä = true;

    void Tyhjennä();
    // Adds a row at its place in the sorted order.
    void Lisää(const QString& rivi);
    // The first row equal to the text, or -1.
    int Etsi(const QString& teksti) const;
    QString Valittu_teksti() const;
};

enum class Asetuskontrolli {
    ChkÄänetKäytössä,
    ChkPalauteÄänet,
    ChkKuunteleVastaus,
    ChkKuunteleKonteksti,
    ChkToolTip,
    ChkValikonTilarivi,
    ChkKuvavaalennus,
    ChkTXAB,
    ChkNumeroiAukko,
    ChkAukkoVihje,
    OptValikonSijoitus,
    ChkValikonSulkeminen,
    OptTulos,
    ListTuloksenEsitystapa,
    ComboValikkotyyli,
    OptFonttikoko,
    ChkValikonNumerointi,
    ChkValikonLiukuvärjäys,
    ComboValikkoTausta,
    btnTXVersio,
    TabAsetukset,
};

// What the dialog fills from besides the preferences and the settings: the
// looks record's dimming flag and the names of the menu-background pictures.
struct Olemustiedot {
    std::int16_t Vaalennus = 1;
    QStringList Taustakuvat;
};

// What taking the controls back gives for the looks: the chosen menu
// background's name (empty when none is selected) and the dimming flag.
struct Olemusvalinta {
    QString Taustan_nimi;
    std::int16_t Vaalennus = 1;
};

// Places of the gap-fill preview, in twips.
struct Aukkoesikatselu {
    static constexpr int ShpAukkoA_leveys = 2085;
    static constexpr int ShpAukkoB_leveys = 555;
    int ShpAukkoA_vasen = 300;
    int ShpAukkoB_vasen = 2415;
    int LblAukkoA_vasen = 0;
    int LblAukkoB_vasen = 0;
    std::array<int, 4> LblAukkoText_vasen{};
    bool Numero_näkyy = true; // the "(1) " sample
    int LblAukkoVihje_vasen = 0;
    // Widths of the labels, measured by the window (sized to their text).
    int LblAukkoA_leveys = 120;
    int LblAukkoB_leveys = 120;
    std::array<int, 4> LblAukkoText_leveys{480, 405, 540, 420};
    int LblAukkoVihje_leveys = 900;
};

class Asetusnäyttö_t {
  public:
    Valintaruutu ChkÄänetKäytössä, ChkPalauteÄänet, ChkKuunteleVastaus, ChkKuunteleKonteksti;
    Valintaruutu ChkToolTip, ChkValikonTilarivi, ChkKuvavaalennus;
    Valintaruutu ChkTXAB, ChkNumeroiAukko, ChkAukkoVihje;
    Valintaruutu ChkValikonSulkeminen, ChkValikonNumerointi, ChkValikonLiukuvärjäys;
    bool FrmÄänet_käytössä = true;
    // The selected option of each group, -1 none.
    int OptValikonSijoitus = -1;
    int OptTulos = -1;
    int OptFonttikoko = -1;
    Valintalista ListTuloksenEsitystapa, ComboValikkotyyli, ComboValikkoTausta;
    bool BtnKäytä_käytössä = true;
    std::int16_t Numerointitila = 0;
    std::int16_t Täyttö_käynnissä = 0;
    Aukkoesikatselu Esikatselu;

    // The window's load (without its icon and the system information):
    // the settings switches, the fill, the apply button disabled.
    void Lataa(const Olemustiedot& olemus);
    // Aseta_asetusnäyttö: the controls from the preferences and the lists.
    void Aseta_asetusnäyttö(const Olemustiedot& olemus);
    // Hae_asetusnäytöltä: the controls into the preferences and the
    // exercise colours; the looks part is returned for the looks owner.
    Olemusvalinta Hae_asetusnäytöltä() const;

    // Sets a control's value as the program does (a check box's value, an
    // option group's or a list's selected index); like a learner's change
    // it raises the control's click.
    void Aseta(Asetuskontrolli kontrolli, int arvo);
    // The control's click handler.
    void Napsauta(Asetuskontrolli kontrolli);
    // A learner's click on a check box: the box's next value, then its click.
    void Käyttäjä_napsauttaa(Asetuskontrolli kontrolli);
    // The apply button was pressed: disabled until the next change.
    void Käytetty() { BtnKäytä_käytössä = false; }

    // The box of a check-box control; nullptr for other controls.
    Valintaruutu* Ruutu(Asetuskontrolli kontrolli);
    // The effective enabled state of a box (its frame included).
    bool Ruutu_käytössä(Asetuskontrolli kontrolli) const;

  private:
    bool syklissä_ = false;

    void ääniruudut();
    void asettele_sarakkeet();
    void asettele_teksti();
    void asettele_vihje();
};

// The exercise colours by the dimming: the dimmed set or the bright one (the
// fifth and the seventh stay).
void Aseta_tehtävävärit(std::int16_t vaalennus);

} // namespace startup
