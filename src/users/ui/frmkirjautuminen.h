#pragma once
// The login window: borderless and full-screen, with the login panel (name,
// password, level toggles, picture buttons) and the skin panel. It shows
// the login model and forwards its input to it.
#include "platform/ajastin.h"
#include "platform/kuvakontrollit.h"
#include "platform/picture_button.h"
#include "startup/liitannat.h"
#include "users/kirjautumismalli.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace users {

class FrmKirjautuminen : public QWidget {
    Q_OBJECT
  public:
    explicit FrmKirjautuminen(std::unique_ptr<Salasanatarkistin> tarkistin = Taustatarkistin(),
                              QWidget* parent = nullptr);
    ~FrmKirjautuminen() override;

    // The window's load: pictures, texts, levels, the looks scan and the
    // state at load. Ends the program when the looks folder is unusable.
    void Lataa();
    // Shows it, full-screen (or keeps it hidden with login switched off).
    void Näytä();

    Kirjautumismalli& malli() { return *malli_; }

    // Controls, named as the window names them.
    platform::ImageBox* ImageTausta = nullptr;
    platform::PictureBox* PictureTiedot = nullptr;
    QLineEdit* txtNimi = nullptr;
    QLineEdit* txtSalasana = nullptr;
    QLabel* lblOtsikko = nullptr;
    QLabel* lblNimi = nullptr;
    QLabel* lblSalasana = nullptr;
    QLabel* lblViimeksiKäytetty_Otsikko = nullptr;
    QLabel* lblViimeksiKäytetty = nullptr;
    QLabel* lblTaso = nullptr;
    std::array<platform::PictureButton*, Nappeja> napit{}; // by Kirjautumisnappi
    std::array<platform::PictureButton*, 4> btnTaso{};     // 1..3
    std::array<QFrame*, 5> LineReunaviiva{};

    // The skin panel.
    platform::PictureBox* PictureSkini = nullptr;
    QLabel* lblOlemus = nullptr;
    std::array<platform::PictureButton*, 3> btnOlemusValinta{};
    std::array<QTreeWidget*, 3> TV_Skinit{};
    platform::PictureBox* picPreview = nullptr;
    QLabel* lblSkinit = nullptr;
    QLabel* lblEsikatselu = nullptr;
    std::array<platform::PictureButton*, 2> btnOKP{};
    QCheckBox* chkVaalennetut_taustat = nullptr;
    QLabel* lblVaalennetut_taustat = nullptr;

    platform::Ajastin timerOhitaKirjautuminen{500};
    platform::Ajastin timerOtsikko{2000};

    // The skin panel's methods.
    void Näytä_lista(int laji);
    void Näytä_esikatselu(int laji);
    void Vaalenna_esikatselu(int vaalennus);
    void Valitse_olemussolmu(int laji, int solmu); // a node click
    void Tutki_tasonapit();
    void Valitse_taso();
    // The lightened preview is kept apart from the plain one.
    const QImage& picOrig() const { return picOrig_; }
    bool skinipaneeli_näkyvissä() const;
    // The window let go of takes no more keys or clicks, though it may stand
    // on the screen a moment longer, nor draws itself again: what it would
    // draw is covered by the window that comes in its place.
    void Lopeta_syöte() {
        syöteLoppunut_ = true;
        setUpdatesEnabled(false);
    }

  protected:
    bool eventFilter(QObject* kohde, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void luoKontrollit();
    void luoSkinipaneeli();
    void Lataa_kuvat();
    void Hae_tekstit();
    void Täytä_puut();
    void päivitä();
    void Aseta_napin_tila(platform::PictureButton* nappi, int tila);
    void kehystä(QWidget* paneeli);
    void avaaSkinipaneeli();
    void suljeSkinipaneeli(int indeksi, bool sisällä);
    void valitseLaji(int laji, bool sisällä);
    // Enables the kind's tab, or locks it with its grey picture when the settings fix the kind.
    void asetaVälilehti(int laji);
    void tasoAlas(int i, int nappi);
    void tasoYlös(int i, int nappi, int x, int y);

    std::unique_ptr<Kirjautumismalli> malli_;
    QImage picOrig_;
    bool esikatselussaKuva_ = false;
    std::array<std::vector<QTreeWidgetItem*>, 3> solmut_; // node index - 1 -> item
    bool päivittää_ = false;
    bool syöteLoppunut_ = false;
};
using frmKirjautuminen_t = FrmKirjautuminen;

// The picture store of the login window in the shared hidden window: the
// members of the login package, loaded again at each load of the window.
void Lataa_kirjautumiskuvat();
// The members Lataa_kirjautumiskuvat draws, in its order.
QStringList Kirjautumiskuvien_nimet();
// Empties the store (the window unloads).
void Tyhjennä_kirjautumiskuvat();

// The login window behind the start-up's contract.
class Kirjautumisikkuna_toteutus final : public startup::Kirjautumisikkuna_t {
  public:
    // Makes the window ahead, neither loaded nor shown, for the next load to
    // take up, unless one stands already.
    void Tee_ennalta();
    void Lataa() override;
    void Näytä() override;
    void Pura() override;
    QString Nimi() const override;
    QString Salasana() const override;
    FrmKirjautuminen* ikkuna() const;
};
Kirjautumisikkuna_toteutus& Kirjautumisikkunan_toteutus();
// Unloads the window (reset).
void Nollaa_kirjautumisikkuna();

} // namespace users
