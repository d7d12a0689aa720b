#pragma once
// The settings dialog: three tabs over the learner's preferences and the
// system information, with OK, Cancel and Apply. Its rules live in
// Asetusnäyttö_t; the window shows that state and forwards clicks to it.
#include "platform/mediaikkuna.h"
#include "startup/liitanta.h"
// moc cannot read the rules' enumeration of Finnish names; it needs none of it.
#ifndef Q_MOC_RUN
#include "startup/asetusnaytto.h"
#endif

#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class ImageBox;
class RichTextView;
} // namespace platform

namespace startup {

// What the dialog needs of the looks, the menu, the sound service and the
// gap-fill window; the composition implements it.
class Asetusnäytön_palvelut_t {
  public:
    virtual ~Asetusnäytön_palvelut_t() = default;
    // The looks record's dimming flag and the menu-background picture names.
    virtual Olemustiedot Olemukset() = 0;
    // Draws the named menu-background picture into the image.
    virtual void Näytä_taustakuva(platform::ImageBox* kuva, const QString& nimi) = 0;
    // Takes the chosen menu background and dimming into the looks.
    virtual void Ota_olemusvalinta(const Olemusvalinta& valinta) = 0;
    // Päivitä_tilarivi: with the status-line box unchecked the info area of
    // the window in front is drawn again.
    virtual void Päivitä_tilarivi(bool tilarivi_valittu) = 0;
    virtual void Ota_asetukset_käyttöön() = 0;
    // Lays a running gap-fill exercise's window out again.
    virtual void Sovita_aukkoikkuna() = 0;
    // The path of the sound technique's sample file of the kind ("" when
    // it is nowhere); never asks for a disc.
    virtual QString Äänikokeen_polku(std::int32_t laji) = 0;
};

class FrmAsetukset : public QWidget {
    Q_OBJECT
  public:
    FrmAsetukset();
    ~FrmAsetukset() override;

    // The load event: fills the controls, gathers the system information.
    void Lataa();

    Asetusnäyttö_t& Malli() { return malli_; }

    QTabWidget* TabAsetukset = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnPeruuta = nullptr;
    QPushButton* BtnKäytä = nullptr;
    QPushButton* btnTXVersio = nullptr;
    QGroupBox* FrmÄänet = nullptr;
    QListWidget* ListTuloksenEsitystapa = nullptr;
    QComboBox* ComboValikkotyyli = nullptr;
    QComboBox* ComboValikkoTausta = nullptr;
    platform::ImageBox* ImgValikkoTausta = nullptr;
    platform::RichTextView* RtfInfo = nullptr;
    std::array<QRadioButton*, 2> OptValikonSijoitus{};
    std::array<QRadioButton*, 6> OptTulos{};
    std::array<QRadioButton*, 3> OptFonttikoko{};
    QWidget* ShpAukkoA = nullptr;
    QWidget* ShpAukkoB = nullptr;
    QLabel* LblAukkoA = nullptr;
    QLabel* LblAukkoB = nullptr;
    std::array<QLabel*, 4> LblAukkoText{};
    QLabel* LblAukkoVihje = nullptr;
    // The check boxes by their control.
    QCheckBox* Ruutu(Asetuskontrolli kontrolli) const;
    // The hidden media window of the media probe.
    platform::Mediaikkuna AseMCI;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    Asetusnäyttö_t malli_;
    std::map<Asetuskontrolli, QCheckBox*> ruudut_;
    bool näyttää_ = false;

    void käytä();
    // Shows the model's state in the widgets.
    void näytä();
    void lisääRuutu(Asetuskontrolli k, QWidget* isä, const QString& teksti, int x, int y,
                    bool kolmitila = false);
    void näytäTaustakuva();
};
using frmAsetukset_t = FrmAsetukset; // frmAsetukset

// Opens the settings dialog: loads a new one and shows it through the given
// modal show, which returns when it has closed.
void Näytä_asetukset(const std::function<void(QWidget&)>& näytä_modaalisesti);
// The dialog while it is open, nullptr otherwise.
FrmAsetukset* Asetusikkuna();

} // namespace startup
