#pragma once
// The frame the secondary windows share (feedback and screen instructions,
// help, report): the window's own drawing with the bottom strip painted into
// it, the background picture that ends where the strip begins, and the
// strip's drawn buttons, picture boxes laid over their places that look
// pressed while held and act on a release over themselves.
#include "media/ikkunan_kehys.h"

#include <QImage>
#include <QWidget>

namespace platform {
class ImageBox;
class PictureBox;
class RichTextView;
} // namespace platform

namespace media::ui {

class Kehysikkuna : public QWidget {
    Q_OBJECT
  public:
    // The inner size in twips.
    int Leveys() const;
    int Korkeus() const;

    // The window's own drawing: the strip under the background picture.
    const QImage& Piirros() const { return piirros_; }
    // Where the strip was painted last.
    const Kehyksen_paikat& Kehys() const { return kehys_; }

  protected:
    Kehysikkuna(QWidget* parent, Qt::WindowFlags liput);

    // The background picture and the buttons laid over the drawn ones; the
    // print button may be missing. The window takes the buttons' mouse presses.
    void Aseta_kehyksen_osat(platform::ImageBox* tausta, platform::PictureBox* sulje,
                             platform::PictureBox* tulosta = nullptr);

    // The buttons' looks while none is held.
    virtual Kehyksen_napit Napit() const { return {}; }
    // Paints the strip with the buttons in the given looks and lays the
    // button boxes and the background picture out by it.
    virtual void Piirrä_kehys(const Kehyksen_napit& napit);
    void Piirrä_kehys() { Piirrä_kehys(Napit()); }
    // The print button was released over itself.
    virtual void Tulostusnappi_vapautettu() {}

    // A text control that only shows: no frame, no scroll bars of its own,
    // no caret, every key cancelled.
    static void Vain_näytettäväksi(platform::RichTextView& t);

    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* kohde, QEvent* e) override;

  private:
    platform::ImageBox* tausta_ = nullptr;
    platform::PictureBox* sulje_ = nullptr;
    platform::PictureBox* tulosta_ = nullptr;
    QImage piirros_;
    Kehyksen_paikat kehys_;
};

} // namespace media::ui
