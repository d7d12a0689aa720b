#pragma once
// frmPalaute: the small fixed window of the final feedback and of the screen
// instructions. Its users prepare it (caption, size, which text is shown, the
// text, the background) and show it modally; the window paints its bottom
// strip with the exit button, keeps both texts read-only and at the top, and
// answers the links of the feedback text.
#include "media/ui/kehysikkuna.h"

#include <cstdint>

class QLabel;

namespace platform {
class ImageBox;
class PictureBox;
class RichTextView;
} // namespace platform

namespace exercise::ui {

// Link kinds of the feedback text.
constexpr int Linkki_kirjaan = 1;
constexpr int Linkki_ääneen = 2;

// frmPalaute.
class FrmPalaute : public media::ui::Kehysikkuna {
    Q_OBJECT
  public:
    // Creating the window runs its load: the voice of the spoken
    // encouragement is drawn and the strip painted.
    explicit FrmPalaute(QWidget* parent = nullptr);
    ~FrmPalaute() override;

    platform::RichTextView* TXpalaute = nullptr;
    platform::RichTextView* TXohje = nullptr;
    platform::ImageBox* IM_TAUSTA = nullptr;
    platform::PictureBox* im_poistu = nullptr;
    QLabel* Label1 = nullptr; // hidden measuring label of the screen instructions

    // The voice of the spoken encouragement: the feedback sound kind 7 or 8.
    std::int16_t Palauteääni = 7;

    // The inner size in twips (Leveys, Korkeus); setting it repaints the strip.
    void Aseta_koko(int leveys, int korkeus);

    // The layout value of a text control, and its text wrapped at the
    // control's own width, as a window-less page would not be.
    static void Aseta_asettelu(platform::RichTextView& t);
    // A text that does not fit its box even at the smallest size it was
    // fitted to gets a scroll bar, and its lines wrap beside it.
    static void Vieritä_tarvittaessa(platform::RichTextView& t);

    // A link of TXpalaute was clicked.
    void Linkki_napsautettu(int laji, const QString& data);

  protected:
    using Kehysikkuna::Piirrä_kehys;
    void Piirrä_kehys(const media::Kehyksen_napit& napit) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void alusta_teksti(platform::RichTextView& t);
};

} // namespace exercise::ui
