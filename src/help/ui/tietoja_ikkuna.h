#pragma once
// The about box: a borderless face picture with four tabs over four rich-text
// panes and a close button; dragged by its face, closed by the button or by
// Enter, Space or Esc. Loaded once, then only hidden.
#include "help/ui/modaalinaytto.h"

#include <QWidget>

#include <array>
#include <cstdint>

namespace platform {
class PictureBox;
class RichTextView;
} // namespace platform

namespace help::ui {

class FrmTietoja : public QWidget {
    Q_OBJECT
  public:
    FrmTietoja();
    ~FrmTietoja() override;

    // The load; false when a text could not be read (the box does not show).
    bool Lataa();
    void Hae_kuvat();
    bool Hae_tekstit();
    void TX_asetukset();
    void Piirrä_napit();
    // Draws the button from the normal (0) or pressed (1) face.
    void Piirrä_nappi(platform::PictureBox* nappi, int tila);
    // A tab pressed: it becomes the selected one and its pane comes to the front.
    void Valitse_välilehti(int välilehti);

    int Valittu() const { return valittu_; }

    platform::PictureBox* PicTausta = nullptr;
    platform::PictureBox* PicTausta2 = nullptr;
    std::array<platform::PictureBox*, 4> PicNappi{};
    platform::PictureBox* PicExit = nullptr;
    std::array<platform::RichTextView*, 4> TX{};

  protected:
    bool eventFilter(QObject* kohde, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    int valittu_ = 0;
    int dragX_ = 0; // the grab point in pixels of the face; -1 after a release
    int dragY_ = 0;

    void sulje();
};
using frmTietoja_ohjelmasta_t = FrmTietoja; // frmTietoja_ohjelmasta

// Shows the about box modally (from the caption bar), loading it first when
// it is not loaded. When its texts cannot be read it does not show.
void Näytä_tietoja(const Modaalinäyttäjä& näytä);
// The loaded about box, nullptr when it is not loaded.
frmTietoja_ohjelmasta_t* Tietojaikkuna();
// Unloads the about box.
void Pura_tietoja();

} // namespace help::ui
