#pragma once
// frmPalaute: the small fixed window of the final feedback and of the screen
// instructions. Its users prepare it (caption, size, which text is shown, the
// text, the background) and show it modally; the window paints its bottom
// strip with the exit button, keeps both texts read-only and at the top, and
// answers the links of the feedback text.
#include "media/ikkunan_kehys.h"

#include <QImage>
#include <QWidget>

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
class FrmPalaute : public QWidget {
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

    // The inner size in twips; setting it repaints the strip.
    int Leveys() const;
    int Korkeus() const;
    void Aseta_koko(int leveys, int korkeus);

    // The layout value of a text control, and its text wrapped at the
    // control's own width, as a window-less page would not be.
    static void Aseta_asettelu(platform::RichTextView& t);

    // A link of TXpalaute was clicked.
    void Linkki_napsautettu(int laji, const QString& data);

    // The window's own drawing: the strip under the background picture.
    const QImage& Piirros() const { return piirros_; }
    // Where the strip was painted last.
    const media::Kehyksen_paikat& Kehys() const { return kehys_; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* kohde, QEvent* e) override;

  private:
    void piirrä_kehys(media::Napin_tila sulje);
    void alusta_teksti(platform::RichTextView& t);

    QImage piirros_;
    media::Kehyksen_paikat kehys_;
};

} // namespace exercise::ui
