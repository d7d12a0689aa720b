#pragma once
// frmPäävalikko, the main menu: the menu area with its background, the five
// cascading menu columns over it, the caption bar and the button bar. The
// window shows the navigation model and forwards its input to it.
#include "menu/aloita_harjoitus.h"
#include "menu/palkkilomake.h"
#include "menu/valikkopiirto.h"
#include "menu/valikkopino.h"
#include "menu/valikkopuu.h"
#include "platform/ajastin.h"
#include "platform/kuvakontrollit.h"
#include "platform/popup_menu.h"
#include "startup/liitannat.h"

#include <QImage>
#include <QWidget>

#include <array>

class QPainter;

namespace menu::ui {

class Palkkiruutu;

// Going back to the login, which the program's composition owns.
class Käyttäjän_vaihto_t {
  public:
    virtual ~Käyttäjän_vaihto_t() = default;
    // Saves, shows the login again and unloads the main menu.
    virtual void Vaihda_käyttäjää() = 0;
};

class FrmPaavalikko : public QWidget,
                      public Päävalikko_liitäntä,
                      private Valikkonäkymä,
                      private Valikkosarakkeet,
                      private Valikon_toimet {
    // No Q_OBJECT: the window has no signals or slots, and moc cannot read
    // the Finnish names of its other bases.
  public:
    explicit FrmPaavalikko(QWidget* parent = nullptr);
    ~FrmPaavalikko() override;

    // The load handler: options, index, menus, paths, column 0 alone; closes
    // the wait dialog that start-up opened.
    void Lataa();
    // Sizes the bars' boxes as the bar places them on this window's size and
    // makes their surfaces, ahead of the window's load.
    void Valmistele_palkit();

    // The bar host.
    Palkkipinta& picPalkki() override;
    Palkkipinta& picCaptionBar() override;
    QSize Koko() const override { return size(); }
    void ppPalaa() override;
    void ppPoistu() override;
    void ppTekstora() override;
    void ppSanakirja() override;
    void ppApunäyttö() override {}
    void ppKuuntelu() override {}
    void ppTulosta() override {}
    void ppEdellinenharjoitus() override;
    void ppSeuraavaharjoitus() override;
    void ppMinimize() override {}
    void ppExit() override;

    void Piirrä_avoimet_valikot() override;
    void Piirrä_valikkotausta() override;
    void Pienennä() override { showMinimized(); }

    // Opens the columns along an exercise path.
    void Siirry_valikkopolkuun(const QString& polku) override;

    Valikkopino& Pino() { return pino_; }
    platform::PictureBox& aluePic() { return *aluePic_; }
    platform::PictureBox& vata(int sarake) { return *vata_[static_cast<std::size_t>(sarake)]; }
    platform::PopupMenu& popUpValikko() { return popUpValikko_; }
    platform::Ajastin& tmrHarjoitusnumero() { return tmrHarjoitusnumero_; }
    Palkkiruutu& Palkkiruutu_palkki() { return *palkki_; }

    void PalaaPopUp_Click();
    void PoistuPopUp_Click();
    // The drawn close and the window manager's close: asks, then the exit.
    void Lopeta_kysyen();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* kohde, QEvent* e) override;

  private:
    // The navigation's view.
    void Piirrä_valikko(int valikko, int sarake, int korostettu, bool nykyinen, int rivi) override;
    void Aseta_näkyvyys(int sarake, bool näkyvä) override;
    void Aseta_numerokenttä(const QString& teksti) override;
    void Rakenna_tilarivi() override;
    void Aloita_harjoitus(int numero, const QString& rivin_teksti) override;
    bool Harjoitus_käynnissä() const override;
    int Rivikorkeus() const override;
    bool Sulkeutuu_automaattisesti() const override;

    // The columns as the drawing uses them.
    QImage& Kuva(int sarake) override;
    void Aseta_koko(int sarake, int leveys_px, int korkeus_px) override;
    QRect Paikka(int sarake) const override;
    void Aseta_paikka(int sarake, int vasen, int ylä) override;
    void Päivitä(int sarake) override;
    QRect Valikkoalue() const override;
    int Valikkoalueen_korkeus_px() const override;

    // Around a start and a typed number.
    void Pysäytä_numerokenttä() override;
    void Jatka_numerokenttää() override;
    int Valittu_rivi() const override { return pino_.Valittu_rivi(); }
    void Piirrä_palkit() override;
    void Piirrä_otsikkopalkki() override;
    void Aseta_perusinfoteksti(const QString& teksti) override;
    void Aseta_harjoitusnumero(const QString& teksti) override;
    void Pienennä_nappikuvat() override;
    void Poista_temp_kuvat() override;

    void Lataa_valikot();
    // A window on its way to the screen: it draws its menu and background as
    // the show lays it out, and nothing before.
    bool näytölle_tulossa() const;
    int sarakeOf(QObject* kohde) const;
    // The background at the window's first show: see the source file.
    void Piirrä_valikkotausta_piirron_jälkeen();
    void lopetaTaustanOdotus();
    // The area's rows in the painter's device, black where the picture is not.
    void piirräTausta(QPainter& p, const QRect& rivit, const QImage& tausta) const;

    Valikkopuu rakenne_;
    Valikkopino pino_;
    platform::PictureBox* aluePic_;
    std::array<platform::PictureBox*, Valikkosarakkeita> vata_{};
    Palkkiruutu* palkki_;
    Palkkiruutu* otsikko_;
    platform::PopupMenu popUpValikko_;
    platform::Ajastin tmrHarjoitusnumero_{450};
    // The area's picture being made after the first paint, band by band;
    // meanwhile the area paints the background itself.
    bool taustaJonossa_ = false; // once per window: the work has one name
    bool taustaKesken_ = false;
    QImage taustanLähde_;
    QImage taustanPinta_;
    int taustanRivi_ = 0;
};
using frmPäävalikko_t = FrmPaavalikko; // the main menu window

// The main menu as start-up shows and unloads it after login.
class Päävalikon_näyttö final : public startup::Päävalikko_t {
  public:
    void Lataa_tasotiedot() override;
    void Alusta_palkki() override;
    void Lataa_valikkoteema(const QString& polku) override;
    void Lataa_harjoitustyypit(const QString& polku) override;
    bool Valmistele() override;
    void Näytä() override;
    void Pura() override;
    // The window while it is loaded, else nullptr.
    FrmPaavalikko* Ikkuna() const;
};

// The window unloaded (the contracts stay installed).
void Nollaa_päävalikko();

} // namespace menu::ui
