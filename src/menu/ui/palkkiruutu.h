#pragma once
// The bar machinery every main window embeds: the two bar picture boxes,
// which keep what the bar paints and forward their mouse events to the bar
// input, and a base that makes a window a bar host with them.
#include "menu/palkkilomake.h"
#include "platform/kuvakontrollit.h"

#include <QString>

namespace menu::ui {

// A bar picture box (picPalkki or picCaptionBar) of a host window.
class Palkkiruutu : public platform::PictureBox, public Palkkipinta {
    Q_OBJECT
  public:
    Palkkiruutu(QWidget& ikkuna, Palkkilomake& lomake, const QString& nimi);

    QImage& Kuva() override { return Image(); }
    void Sijoita(const QRect& alue) override;
    void Päivitä() override { update(); }
    void Aseta_vihje(const QString& teksti) override;
    void Aseta_tooltip(const QString& teksti) override { setToolTip(teksti); }

    // The colour the box shows where nothing has been painted (0x00BBGGRR).
    void Aseta_taustaväri(std::int32_t väri);
    const QString& Nimi() const { return nimi_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    Palkkilomake& lomake_;
    QString nimi_;
};

// Makes a window a bar host: the window derives from QWidget first and from
// this second, and implements the bar commands. Its resize handler calls
// Sijoita_palkki and paints the bars.
class Palkkilomakeikkuna : public Palkkilomake {
  public:
    explicit Palkkilomakeikkuna(QWidget& ikkuna);

    Palkkipinta& picPalkki() override { return *palkki_; }
    Palkkipinta& picCaptionBar() override { return *otsikko_; }
    QSize Koko() const override;

    Palkkiruutu& Palkkiruutu_palkki() { return *palkki_; }
    Palkkiruutu& Palkkiruutu_otsikko() { return *otsikko_; }

  private:
    QWidget& ikkuna_;
    Palkkiruutu* palkki_;
    Palkkiruutu* otsikko_;
};

// The toolkit's mouse buttons as the bar numbers them: 1 left, 2 right, 4 middle.
int Hiiren_napit(Qt::MouseButtons napit);

} // namespace menu::ui
