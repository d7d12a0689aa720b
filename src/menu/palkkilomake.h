#pragma once
// The contracts between the button bar and the windows that host it: the two
// bar picture boxes, the host window with its bar commands, the main menu,
// the exercise windows and the bar commands of the menu. Each is implemented
// by its owner and installed at start; the bar reaches them only through
// these classes.
#include "startup/liitanta.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

namespace menu {

// One picture box of a bar (picPalkki or picCaptionBar): a persistent image
// the bar paints into, shown only when refreshed.
class Palkkipinta {
  public:
    virtual ~Palkkipinta() = default;
    // The drawing surface; always the box's size.
    virtual QImage& Kuva() = 0;
    // Places and sizes the box in its window (pixels).
    virtual void Sijoita(const QRect& alue) = 0;
    // Shows what has been drawn.
    virtual void Päivitä() = 0;
    // The balloon text of the box (the tool text of Työkaluvihje).
    virtual void Aseta_vihje(const QString& teksti) = 0;
    // The box's own tooltip text, which the bar keeps empty.
    virtual void Aseta_tooltip(const QString& teksti) = 0;

    // The font and text colour (0x00BBGGRR) the bar draws with; they
    // persist between drawings, as a picture box's did.
    QFont Fontti{QStringLiteral("MS Sans Serif"), 8};
    std::int32_t Tekstiväri = 0;
};

// A window that hosts the button bar and the caption bar: the main menu and
// the six exercise windows. Every host has every command, empty where it
// means nothing for that window.
class Palkkilomake {
  public:
    Palkkilomake() = default;
    Palkkilomake(const Palkkilomake&) = delete;
    Palkkilomake& operator=(const Palkkilomake&) = delete;
    virtual ~Palkkilomake() = default;

    virtual Palkkipinta& picPalkki() = 0;
    virtual Palkkipinta& picCaptionBar() = 0;
    // The window's inner size in pixels.
    virtual QSize Koko() const = 0;

    virtual void ppPalaa() = 0;
    virtual void ppPoistu() = 0;
    virtual void ppTekstora() = 0;
    virtual void ppSanakirja() = 0;
    virtual void ppApunäyttö() = 0;
    virtual void ppKuuntelu() = 0;
    virtual void ppTulosta() = 0;
    virtual void ppEdellinenharjoitus() = 0;
    virtual void ppSeuraavaharjoitus() = 0;
    virtual void ppMinimize() = 0;
    virtual void ppExit() = 0;

    // Expires when the window object is destroyed, so that code that ran a
    // command of the window can tell whether the window is still there.
    std::weak_ptr<const int> Elossa() const { return elossa_; }

  private:
    std::shared_ptr<const int> elossa_ = std::make_shared<const int>(0);
};

// The main menu window as the bar and the preferences use it.
class Päävalikko_liitäntä : public Palkkilomake {
  public:
    // Draws every visible menu column again (twice, as after a change of
    // theme or font), the deepest open one as the current column.
    virtual void Piirrä_avoimet_valikot() = 0;
    // Paints the menu-background picture of Palkkikuvat into the menu area.
    virtual void Piirrä_valikkotausta() = 0;
    // Minimises the window.
    virtual void Pienennä() = 0;
};

// The exercise windows: one shared instance per window type, made on first use.
class Harjoitusikkunat_t {
  public:
    virtual ~Harjoitusikkunat_t() = default;
    // The window of the exercise type (1 hit, 2 crossword, 3 dictation,
    // 4 placement, 5 matching, 6 and above gap-fill); nullptr for a type
    // that has no window.
    virtual Palkkilomake* Harjoitusikkuna(std::int16_t tyyppi) = 0;
};

// The bar commands that are the same on every window.
class Palkkikomennot_t {
  public:
    virtual ~Palkkikomennot_t() = default;
    virtual void Komento_Näytönohje() = 0;
    virtual void Komento_Aloita_äänitys() = 0;
    virtual void Komento_Lopeta_äänitys() = 0;
    virtual void Komento_Soita_äänitys() = 0;
    virtual void Komento_Pysäytä_soitto() = 0;
    virtual void Komento_Raportti() = 0;
    virtual void Komento_Asetukset() = 0;
    virtual void Komento_Ohjekirja() = 0;
    virtual void Komento_Erikoismerkit() = 0;
    virtual void Komento_Harjoitustila() = 0;
    virtual void Komento_Testitila() = 0;
    virtual void Komento_Tietoja() = 0;
};

// The window in front that hosts the bar: while an exercise runs the window
// of its type, otherwise the main menu; nullptr when there is none.
Palkkilomake* Anna_palkkilomake();

// Back to the state before the main menu was first loaded.
void Nollaa_palkkilomakkeet();

} // namespace menu
