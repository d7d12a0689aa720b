#pragma once
// The start window: the start picture with the version, the maker line and
// the status lines of the loading steps.
#include <QLabel>
#include <QWidget>

#include <functional>

namespace startup {

// Drops the first line of the status text when the whole text is higher than
// the label and holds a line break (at most one line per call).
QString Rajaa_tilarivit(const QString& teksti,
                        const std::function<int(const QString&)>& korkeus_twips,
                        int rajakorkeus_twips);

// Where the web-address label goes in a window of the given width (pixels):
// its designed place, moved left as far as its text needs to end inside the
// window, never wider than the window.
QRect Verkko_osoitteen_paikka(int tekstin_leveys, int ikkunan_leveys);

// An ASCII class name: the meta-object compiler mangles ä and ö.
class FrmKaynnistys : public QWidget {
  public:
    FrmKaynnistys();
    // Appends one status line and keeps only the last lines that fit.
    void Lisää_tilarivi(const QString& teksti);
    // The window's background picture, kept as it is given (no copy).
    void Aseta_taustakuva(const QImage& kuva);
    // Height of a text in the status label's font and width, in twips.
    int Tilatekstin_korkeus(const QString& teksti) const;
    // The status text with its CR LF line breaks.
    const QString& Tilateksti() const { return tilateksti_; }

    QLabel* lbWWW;
    QLabel* lbVersio;
    QLabel* lbCopyrights;
    QLabel* lbInfo;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QImage tausta_;
    QString tilateksti_;
};
using frmKäynnistys_t = FrmKaynnistys; // the start window frmKäynnistys

} // namespace startup
