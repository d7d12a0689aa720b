#pragma once
// The placement window: one tall canvas of thumbnails, pool rows and answer
// rows that scrolls under the caption strip, the insertion marker, the item
// pointer's band, and the bar commands. It shows its model's screen and
// forwards every press, move, drag and drop to the model (Sijoittelumalli).
#include "exercise/infotekstit.h"
#include "menu/ui/harjoitusikkuna.h"
#include "placement/sijoittelumalli.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QScrollBar;

namespace platform {
class PictureBox;
class PopupMenu;
} // namespace platform

namespace placement::ui {

class Sanaruutu;
class Pohjaruutu;
class Osoitinruutu;

// ASCII name of the base, for moc.
using Sijoittelunakyma = Sijoittelunäkymä;

// FrmSijoittelu.
class FrmSijoittelu : public menu::ui::Harjoitusikkuna, public Sijoittelunakyma {
    Q_OBJECT
  public:
    // The window of the exercise with this number.
    FrmSijoittelu(std::shared_ptr<exercise::Harjoitusajo> ajo, std::int16_t harjoitusnumero,
                  QWidget* parent = nullptr);
    ~FrmSijoittelu() override;

    // The load handler: lays the window out for a screen of the given size in
    // pixels (the window's screen when empty), converts the loaded exercise
    // and builds its screen. False when the loaded exercise cannot be shown;
    // the learner has then been told why.
    bool Lataa(QSize näyttö = {});

    Sijoittelumalli& Malli() { return malli_; }

    // Bar commands.
    void ppTekstora() override;
    void ppSanakirja() override { malli_.Sanakirja(); }
    void ppApunäyttö() override { malli_.Apunäyttö(); }
    void ppKuuntelu() override { malli_.Kuuntele_lause(); }

    // The widgets that show the model, for tests and for the drag manager.
    QWidget* Sananimike(int indeksi) const;
    QWidget* Ohjenimike(int indeksi) const;
    QWidget* Pikkukuva(int indeksi) const;
    QWidget* Pohja() const;
    QWidget* Osoitin() const;
    QScrollBar* Vierityspalkki() const { return vieritys_; }
    // The word pop-up menu as last opened, nullptr before the first opening.
    platform::PopupMenu* Sanapopup() const { return sanavalikko_.get(); }

    // Sijoittelunäkymä.
    void Piirrä_kohtaosoitin() override;
    void Vieritä() override;
    void Aseta_edistyminen(float jäljellä, float arvo) override;
    void Päivitä_info() override;
    void Aseta_vihjeteksti(int nimike, const QString& vihje, std::int16_t ratkaistu, std::int16_t a,
                           std::int16_t b, std::int16_t c) override;
    void Näytä_vihjerivi(const QString& vihje, std::int16_t ratkaistu, std::int16_t a,
                         std::int16_t b) override;
    void Lopeta_äänet() override;
    void Soita_leike(std::int16_t numero, std::int32_t lippu) override;
    void Valmistele_sanasarja() override;
    void Tauko(std::int32_t ms) override;
    void Harjoitus_päättyi() override;
    QString Hae_sana_kohdasta(int nimike, std::int32_t x, std::int32_t y) override;
    bool Avaa_sanakirja(const QString& sana, const QString& vihje, const QString& vihje2) override;
    bool Näytä_apunäyttö(const Apunäytön_sisältö& sisältö) override;
    Palkin_tilat Palkin_painikkeet() const override;

    // Harjoitusikkunan_aiheet: the placement topic lists.
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const override;

    // Input from the child widgets, in their own twips.
    void Nimike_alas(int indeksi, int nappi, QPoint twips);
    void Nimike_liikkuu(int indeksi, int nappi, QPoint twips);
    void Nimike_ylös(int indeksi, int nappi);
    void Pohja_alas(QPoint twips);
    void Pohja_liikkuu(QPoint twips);
    void Pikkukuva_alas(int indeksi, int nappi);

    // Shows the model again: every label, thumbnail and the marker.
    void Päivitä();

  protected:
    bool Lataa_ikkuna() override;
    void Aseta_tulosrivi() override { Päivitä_info(); }
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void rakennaTaustat();
    void näytäSanavalikko(const placement::Sanavalikko& v);
    Raahattu raahattu(QWidget* lähde) const;
    void asetaPudotus(QWidget* kohde, int indeksi, bool sana);

    // The caption bar's height, where the canvas starts.
    int otsikonKorkeus() const;

    Sijoittelumalli malli_;
    Pohjaruutu* pohja_ = nullptr; // picPohja
    QScrollBar* vieritys_ = nullptr;
    Osoitinruutu* osoitin_ = nullptr;
    std::vector<Sanaruutu*> sanat_;  // lblSana, element 0 unused
    std::vector<Sanaruutu*> ohjeet_; // lbl_Ohje, element 0 unused
    std::vector<platform::PictureBox*> pikkukuvat_;
    std::vector<QWidget*> kehykset_;
    std::unique_ptr<platform::PopupMenu> sanavalikko_;
    QImage tausta1_;
    // The band's change of the background: the band is drawn of tausta1_'s
    // lines changed by it, made only for the lines the band covers.
    double bändin_voima_ = 0;
    std::int16_t taustakuvan_numero_ = 0;
    std::array<std::int32_t, 7> tallennetut_värit_{};
    QSize näyttö_;
    bool vierittää_ = false;     // the model moves the scroll bar
    bool tauko_pidetty_ = false; // the check now running paused

    // Lets go of the input that came during a check's pause; see the source.
    void ohitaTauonSyöte();

    // The band of the current task on the canvas; empty when none is shown.
    QRect bändi() const;
    // What the canvas was last asked to show: its place, the band, the row
    // lines and the two pictures. A change of the band alone repaints the
    // old and the new band; any other change the whole canvas.
    struct Pohjan_tila {
        QRect paikka;
        QRect bändi;
        std::vector<std::array<std::int32_t, 5>> viivat;
        qint64 kuva1 = 0;
        int otsikko = 0;
        int näkyvä = 0;
        bool operator==(const Pohjan_tila&) const = default;
    };
    Pohjan_tila pohjan_tila_;
    bool pohja_piirretty_ = false;
    void päivitäPohja();
    // The shades of the backgrounds under a part of the canvas.
    std::vector<QColor> taustaSävyt(const QRect& alue) const;

    friend class Pohjaruutu;
    friend class Sanaruutu;
};
using frmSijoittelu_t = FrmSijoittelu; // frmSijoittelu

// The window for an opening from the main menu: the exercise is loaded and
// the window laid out and built. When the exercise cannot be shown the
// learner is told why and the window closes as soon as it is shown.
std::unique_ptr<QWidget> Luo_sijoitteluikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                                              std::int16_t harjoitusnumero);

} // namespace placement::ui
