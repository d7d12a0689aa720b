#pragma once
// The navigation of the cascading main menu: which columns are open, which
// menu each shows, the current column and its highlighted row, and what keys,
// the pointer, the previous and next commands and an exercise path do to
// them. The window shows the model through Valikkonäkymä and forwards its
// input here; tests drive the model with a menu tree of their own.
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

namespace menu {

// The most columns the menu shows.
constexpr int Valikkosarakkeita = 5;

// The menu tree as the navigation reads it. Rows count from 1; a row outside
// 1..row count does not exist.
class Valikkorakenne {
  public:
    virtual ~Valikkorakenne() = default;
    // 0 for a menu that does not exist.
    virtual int Rivimäärä(int valikko) const = 0;
    virtual bool On_harjoitus(int valikko, int rivi) const = 0;
    // The menu a sub-menu row opens, or an exercise row's exercise number.
    virtual int Kohde(int valikko, int rivi) const = 0;
    virtual QString Teksti(int valikko, int rivi) const = 0;
    // The position of an exercise number in the exercise table (0 none).
    virtual int Harjoituksen_paikka(int numero) const = 0;
};

// What the window does for the navigation.
class Valikkonäkymä {
  public:
    virtual ~Valikkonäkymä() = default;
    // Draws one column (sizing and placing it first): the highlighted row
    // (0 or -1 none), as the current column or not, every row (rivi -1) or
    // one row.
    virtual void Piirrä_valikko(int valikko, int sarake, int korostettu, bool nykyinen,
                                int rivi) = 0;
    virtual void Aseta_näkyvyys(int sarake, bool näkyvä) = 0;
    // The exercise-number field's text.
    virtual void Aseta_numerokenttä(const QString& teksti) = 0;
    // Builds the status line of the current row and shows it.
    virtual void Rakenna_tilarivi() = 0;
    // Starts the exercise of a row; returns after its window has closed.
    virtual void Aloita_harjoitus(int numero, const QString& rivin_teksti) = 0;
    // -1 HarjoitusKäynnissä: the pointer handlers ignore their events.
    virtual bool Harjoitus_käynnissä() const = 0;
    // The row height of the last sizing, in pixels.
    virtual int Rivikorkeus() const = 0;
    // Valikon_sulkeutuminen: columns right of the pointer close.
    virtual bool Sulkeutuu_automaattisesti() const = 0;
};

// What a number-mode key did.
enum class Numeronäppäin { Muokattu, Poistuttu, Siirrytään };

// Valikkopino with the window variables of the navigation.
class Valikkopino {
  public:
    Valikkopino(const Valikkorakenne& rakenne, Valikkonäkymä& näkymä);

    // The window's load: column 0 alone, row 1 of menu 0.
    void Alusta();

    // A key in menu mode (virtual key code) with the pointer's screen position.
    void Näppäin(int koodi, QPoint osoitin);
    // A key in number mode on the field's text and cursor. The caller shows
    // the field; for Siirrytään it carries the number out.
    static Numeronäppäin Numeronäppäin_kenttään(int koodi, QString& teksti,
                                                std::int16_t& kohdistin);

    // The pointer over column i (pixels of the column), with the column's
    // size and the pointer's screen position.
    void Hiiri_liikkuu(int sarake, double x, double y, QPoint näyttöpiste, int leveys, int korkeus);
    void Hiiri_vapautuu(int sarake, double x, double y, int leveys, int korkeus);

    void Edellinen();
    void Seuraava();
    // Opens the columns along an exercise path ("3.2.5."); false when the
    // path is invalid, and then nothing changes.
    bool Siirry_valikkopolkuun(const QString& polku);

    // Draws every visible column again: the current one as current.
    void Piirrä_avoimet();

    // The state, read by the window's drawing and status line.
    int Syvyys() const { return syvyys_; }
    int Valittu_rivi() const { return valittu_rivi_; }
    int Sarakevalikko(int sarake) const { return sarakevalikot_[idx(sarake)]; }
    int Sarakerivi(int sarake) const { return sarakerivit_[idx(sarake)]; }
    int Edellinen_syvyys() const { return edellinen_syvyys_; }
    bool Korostus_päällä() const { return korostus_päällä_; }
    bool Näkyvissä(int sarake) const { return näkyvissä_[idx(sarake)]; }
    QPoint Näppäinosoitin() const { return näppäinosoitin_; }
    int Hiiren_y() const { return hiiren_y_; }

  private:
    static std::size_t idx(int sarake) { return static_cast<std::size_t>(sarake); }
    bool riviOn(int valikko, int rivi) const;
    bool avaaAlivalikon(int valikko, int rivi) const;
    bool avaaNykyisen() const;
    void näytä(int sarake, bool näkyvä);
    void piilotaSyvemmät(int sarake);
    void piirrä(int sarake, int korostettu, bool nykyinen, int rivi = -1);
    void avaaNykyinenRivi();
    void synkronoiNumero(int sarake);
    int riviKohdassa(int sarake) const;

    const Valikkorakenne& rakenne_;
    Valikkonäkymä& näkymä_;

    int syvyys_ = 0;
    int valittu_rivi_ = 1;
    std::array<int, Valikkosarakkeita + 1> sarakevalikot_{};
    std::array<int, Valikkosarakkeita + 1> sarakerivit_{};
    int edellinen_syvyys_ = -1;
    bool korostus_päällä_ = true;
    int hiiren_y_ = 0;
    QPoint näppäinosoitin_{-1, 0};
    std::array<bool, Valikkosarakkeita> näkyvissä_{};
};

} // namespace menu
