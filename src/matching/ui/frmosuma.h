#pragma once
// The hit window: a device picture over the whole screen, the white strip on
// which the item pictures move, the word labels below it, the speed slider,
// the reading/listening selector and the headphone button. It shows what
// matching::Osumapeli holds and forwards input, drops and ticks to it.
#include "exercise/infotekstit.h"
#include "exercise/ui/sanat_ja_kuvat.h"
#include "matching/osumapeli.h"
#include "menu/aloita_harjoitus.h"
#include "menu/ui/harjoitusikkuna.h"
#include "platform/ajastin.h"
#include "platform/colors.h"
#include "platform/kuvakontrollit.h"
#include "platform/popup_menu.h"
#include "startup/apurutiinit.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <array>
#include <memory>

namespace matching::ui {

class FrmOsuma;

// A moving picture P2(i).
class Osumakuva : public platform::PictureBox {
    Q_OBJECT
  public:
    Osumakuva(FrmOsuma& ikkuna, QWidget* vanhempi, int indeksi);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    FrmOsuma& ikkuna_;
    int indeksi_;
};

// A word label L1(i).
class Osumasana : public QLabel {
    Q_OBJECT
  public:
    Osumasana(FrmOsuma& ikkuna, QWidget* vanhempi, int indeksi);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    FrmOsuma& ikkuna_;
    int indeksi_;
};

// A picture box of the device whose presses the window handles (the speed
// track, its knob, the minus and plus buttons, the mode buttons, the headphones).
class Laitenappi : public platform::PictureBox {
    Q_OBJECT
  public:
    Laitenappi(QWidget* vanhempi, const QString& nimi);
    std::function<void(QMouseEvent&)> alas;
    std::function<void(QMouseEvent&)> liikkuu;
    std::function<void(QMouseEvent&)> ylös;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

using Osumanakyma_t = matching::Osumanäkymä;

class FrmOsuma : public menu::ui::Harjoitusikkuna, private Osumanakyma_t {
    Q_OBJECT
  public:
    // The window of the menu's opening: its exercise number and layout.
    explicit FrmOsuma(const menu::Harjoitusikkunan_avaus& avaus, QWidget* vanhempi = nullptr);
    ~FrmOsuma() override;

    // The bar's commands.
    void ppTekstora() override;
    void ppSanakirja() override { Sanakirja(QString()); }
    void ppApunäyttö() override;
    void ppKuuntelu() override;
    // The exercise preset keeps these disabled; they load the neighbouring hit exercise.
    void ppEdellinenharjoitus() override { Vaihda_harjoitus(-1); }
    void ppSeuraavaharjoitus() override { Vaihda_harjoitus(1); }

    // One motion step of the strip.
    void Siirto_timer();
    // The motion timer steps only while this window is the hit exercise in
    // front, loaded, and its previous step has finished.
    bool Ikkuna_auki_ja_valmis() const;
    // The standing result line of the info line.
    void AsetaINFO() override;

    // The mode selector's buttons: 0 listening, 1 reading.
    void Tyyppi_alas(int nappi);
    void Tyyppi_ylös(int nappi, QPoint piste);
    void timerSalli_valinta_Timer();

    Osumapeli& Peli() { return peli_; }
    QWidget* Kuva(int i) const { return P2[static_cast<size_t>(i)]; }
    QWidget* Sana(int i) const { return L1[static_cast<size_t>(i)]; }
    QWidget* Valitsin() const { return picTyypin_valinta; }
    QWidget* Tyyppinappi(int i) const { return picTyyppi[static_cast<size_t>(i)]; }
    QWidget* Pohja() const { return Osuma_Pohja; }
    QWidget* Kuulokkeet() const { return Lausu_ääniosuma; }

    platform::Ajastin timerSalli_valinta{500};
    // The motion timer: runs from a round's start to its end, and stops
    // with the window.
    platform::Ajastin Ohjelma_ajastin{10};
    platform::PopupMenu mnuPOPUP_Lause{QStringLiteral("mnuPOPUP_Lause"), QStringLiteral("Lause")};
    platform::PopupMenu mnuPOPUP_Syntaroaiheet{QStringLiteral("mnuPOPUP_Syntaroaiheet"),
                                               QStringLiteral("Syntaroaiheet")};

  protected:
    // The load: behind the wait dialog, the data, the layout, the first round
    // and the mode selector (or reading mode at once when the bar's listening
    // button is off). False when the exercise cannot be played: the learner
    // has been told why and the window does not show.
    bool Lataa_ikkuna() override;
    // The motion and the pronunciation pause stop before the exercise ends;
    // the motion timer once more after its final feedback.
    void Lopeta_oma_toiminta() override;
    void Ennen_sulkemista() override;
    bool eventFilter(QObject* kohde, QEvent* e) override;

  private:
    friend class Osumakuva;
    friend class Osumasana;

    // Osumanäkymä
    void Lataa_kuva(int laatikko, int paikka) override;
    void Piirrä_nauha(int laatikko) override;
    float Pisimmän_tekstin_koko(const QString& teksti) override;
    void Lopeta_äänet() override;
    void Soita_leike(std::int16_t äänenumero) override;
    void Aseta_edistyminen(float jäljellä, float arvo) override;
    void Käynnistä_liike() override;
    void Kierros_päättyi() override;
    // Harjoitusikkunan_aiheet
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const override;
    std::int16_t Tehtävälaji() const override { return peli_.Tiedot.Tehtävälaji; }

    // The bar is painted whole at every placing.
    void Sijoita_palkit() override;
    void Vaihda_harjoitus(int askel);
    void Asettele(const Osumalomakkeen_asettelu& a);
    // Asettele in two: what does not draw from the device picture, and what does.
    void Asettele_osat(const Osumalomakkeen_asettelu& a);
    void Aseta_laitekuva();
    // The pictures of the device's parts; the selector's only when it shows.
    void Lataa_Osumakuvat(bool valitsin);
    QImage Tee_valitsin(const QImage& valinta) const;
    void Piirrä_nappi(int nappi, int tila);
    void Piilota_palkkinapit();
    void Laske_Osuma_Tekstifontti();
    // Shows or hides the listening base; its headphones are drawn the first
    // time it shows after a layout: reading mode never shows them.
    void Näytä_kuuntelupohja(bool näkyy);
    void Näytä_nopeus();
    // Shows the labels and the pictures' places as the game holds them.
    void Päivitä();
    void Sijoita_kuvat();
    void Hover(QPoint piste);
    void Sana_alas(int i, QMouseEvent& e);
    void Sana_kaksoisklikkaus(int i);
    void Kuva_alas(int i);
    void Kuva_ylös(int i, QMouseEvent& e);
    void Avaa_sanavalikko(int i);
    void Sanakirja(const QString& sana);
    void Rakenna_valikot();
    QFont Sanafontti(double koko) const;

    Osumapeli peli_;
    Osumalomakkeen_asettelu asettelu_;
    platform::PictureBox* Paneeli = nullptr;
    // The white strip: its colour filled as it paints, with no picture of
    // its own to make and copy.
    QWidget* Osuma_Pohja = nullptr;
    std::array<Osumakuva*, Osumalaatikoita> P2{};
    std::array<Osumasana*, Osumalaatikoita> L1{};
    Laitenappi* picNopeus_pohja = nullptr;
    Laitenappi* picNopeus_palkki = nullptr;
    Laitenappi* picMIINUS = nullptr;
    Laitenappi* picPLUS = nullptr;
    platform::PictureBox* picTyypin_valinta = nullptr;
    std::array<Laitenappi*, 2> picTyyppi{};
    platform::PictureBox* Kuuntelu_pohja = nullptr;
    exercise::ui::Kuulokenappi* Lausu_ääniosuma = nullptr;
    QImage laite_;
    QImage valinta1_; // the selector blended with the device, buttons up
    QImage valinta2_; // buttons down
    QImage nuppi_;
    QImage maski_;
    double sanakoko_ = 30;
    bool kuulokkeet_piirrettävä_ = true;
    // The device picture's shades under each word label, kept between clicks.
    platform::Alueen_sävymuisti taustan_sävyt_;
    QPoint vetopiste_{-1, -1};
};
using frmOsuma_t = FrmOsuma; // frmOsuma

// The hit window for the menu's opening, on the exercise the menu has loaded.
std::unique_ptr<FrmOsuma> Luo_osumaikkuna(const menu::Harjoitusikkunan_avaus& avaus);

// The hit window in front, nullptr when none.
FrmOsuma* Avoin_osumaikkuna();

// The end-of-exercise timer has shown the final feedback of the hit window in front.
void Osuma_päättynyt();

} // namespace matching::ui
