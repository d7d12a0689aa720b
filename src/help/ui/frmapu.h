#pragma once
// frmApu: the resizable help window. Its width stays between 40 % and 70 %
// of the screen's, its height follows as width / 1.5 and the text zooms with
// it; a scroll bar of its own scrolls the text, the exit button in the
// bottom strip closes it, and links open a textbook paragraph or play a sound.
#include "media/ui/kehysikkuna.h"
#include "platform/ajastin.h"

class QScrollBar;

namespace platform {
class ImageBox;
class PictureBox;
class RichTextView;
} // namespace platform

namespace help::ui {

// Link kinds of the help documents.
constexpr int Linkki_kirjaan = 1;
constexpr int Linkki_ääneen = 2;

// The screen's size in twips, replaceable so tests lay the window out on a
// screen of their own.
struct Näytön_koko {
    int leveys = 0;
    int korkeus = 0;
};
Näytön_koko Anna_näytön_koko();
void Aseta_näytön_koko(const Näytön_koko* koko); // nullptr: the primary screen

class FrmApu : public media::ui::Kehysikkuna {
    Q_OBJECT
  public:
    // Creating the window runs its load.
    explicit FrmApu(QWidget* parent = nullptr);
    ~FrmApu() override;

    platform::RichTextView* TXapunäyttö = nullptr;
    platform::ImageBox* IM_TAUSTA = nullptr;
    platform::ImageBox* Kuva = nullptr; // the item's picture, hidden without one
    QScrollBar* VScroll1 = nullptr;
    platform::PictureBox* im_poistu = nullptr;
    platform::Ajastin NappiKello{50};

    // Width in twips; the layout derives everything else from it.
    void Aseta_leveys(int twips);

    // The layout, run on every size change.
    void Asettele();

    // A link of the document was clicked.
    void Linkki_napsautettu(int laji, const QString& data);
    // An error of the text control (picture errors 57, 20057 and 53).
    void Tekstin_virhe(int numero, const QString& kuvaus, bool& peruuta);

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    bool asettelee_ = false;
};
using frmApu_t = FrmApu; // frmApu

} // namespace help::ui
