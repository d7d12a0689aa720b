#pragma once
// The matching window: a row per item with its picture in a white frame,
// the gapped sentence and a word of the shuffled word column, over the
// exercise theme picture, between the caption bar and the button bar. It
// lays itself out once, shows what the play model holds and forwards
// presses, drags, drops, double clicks, Enter and the bar's commands to it.
#include "exercise/infotekstit.h"
#include "matching/yhdistelyasettelu.h"
#include "matching/yhdistelypeli.h"
#include "media/ui/kuvaefektit.h"
#include "menu/aloita_harjoitus.h"
#include "menu/ui/harjoitusikkuna.h"
#include "platform/ajastin.h"
#include "platform/colors.h"
#include "platform/kuvakontrollit.h"
#include "platform/popup_menu.h"

#include <QLabel>
#include <QWidget>

#include <memory>
#include <vector>

namespace matching::ui {

class FrmYhdistely;

// A word (lblSana) or sentence (lblLause) label of row `indeksi`.
class Yhdistelynimike : public QLabel {
    Q_OBJECT
  public:
    Yhdistelynimike(FrmYhdistely& ikkuna, QWidget* vanhempi, int indeksi, bool sana);
    int Indeksi() const { return indeksi_; }
    bool Sana() const { return sana_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    FrmYhdistely& ikkuna_;
    int indeksi_;
    bool sana_;
};

// PicTausta: the theme picture behind the rows; its clicks clear the selections.
class Yhdistelytausta : public platform::PictureBox {
    Q_OBJECT
  public:
    explicit Yhdistelytausta(FrmYhdistely& ikkuna);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    FrmYhdistely& ikkuna_;
};

// ASCII names of the window's bases: moc reads the base-class list.
using Yhdistelyliitanta_t = Yhdistelyliitäntä;

class FrmYhdistely : public menu::ui::Harjoitusikkuna, private Yhdistelyliitanta_t {
    Q_OBJECT
  public:
    // The window of the matching exercise with this number.
    FrmYhdistely(std::shared_ptr<exercise::Harjoitusajo> ajo, std::int16_t harjoitusnumero,
                 QWidget* vanhempi = nullptr);
    ~FrmYhdistely() override;

    // The bar's commands.
    // The exit button ends the program.
    void ppPoistu() override { ppExit(); }
    void ppTekstora() override;
    void ppSanakirja() override { ppSanakirja(QString()); }
    void ppSanakirja(const QString& sana);
    void ppApunäyttö() override;
    void ppKuuntelu() override;
    void ppMinimize() override;
    void ppEdellinenharjoitus() override { Vaihda_harjoitus(-1); }
    void ppSeuraavaharjoitus() override { Vaihda_harjoitus(1); }

    void AsetaINFO();
    // The single word of the selected label under the last press point.
    QString Anna_Sana();

    // What is shown, for tests and pictures.
    const Yhdistelypeli& Peli() const { return peli_; }
    const Rivien_mitat& Mitat() const { return mitat_; }
    Yhdistelynimike* lblSana(int i) const { return sanat_.at(static_cast<size_t>(i)); }
    Yhdistelynimike* lblLause(int i) const { return lauseet_.at(static_cast<size_t>(i)); }
    QLabel* lblSanaVarjo(int i) const { return sanavarjot_.at(static_cast<size_t>(i)); }
    QLabel* lblLauseVarjo(int i) const { return lausevarjot_.at(static_cast<size_t>(i)); }
    platform::ImageBox* imgKuva(int i) const { return kuvat_.at(static_cast<size_t>(i)); }
    Yhdistelytausta* PicTausta = nullptr;
    // The sentences did not fit two lines even at the smallest size.
    bool Lauseet_mahtuvat() const { return lauseet_mahtuvat_; }

    platform::Ajastin timerPalauta_värit{2000};
    platform::PopupMenu mnuPOPUP_Syntaroaiheet{QStringLiteral("mnuPOPUP_Syntaroaiheet"),
                                               QStringLiteral("Syntaroaiheet")};
    platform::PopupMenu mnuPOPUP_Lause{QStringLiteral("mnuPOPUP_Lause"), QStringLiteral("Lause")};
    platform::PopupMenu mnuPOPUP_Sana{QStringLiteral("mnuPOPUP_Sana"), QStringLiteral("Sana")};

  protected:
    // The load: behind the wait dialog, the items of the loaded exercise,
    // the window sized to the screen and laid out once, and the info line.
    // False when the exercise cannot be played: the learner has been told
    // and the window refuses to be shown.
    bool Lataa_ikkuna() override;
    void Ennen_sulkemista() override { timerPalauta_värit.setEnabled(false); }
    bool event(QEvent* e) override;

  private:
    friend class Yhdistelynimike;
    friend class Yhdistelytausta;

    // Yhdistelyliitäntä
    void Kirjaa_vastaus(std::int16_t kohta, std::int16_t tapahtuma) override;
    void Lopeta_äänet() override;
    void Soita_sanan_äänet(int kohta) override;
    void Soita_lauseen_ääni(int kohta) override;
    void Kaikki_parit_oikein() override;
    std::int16_t Testi() const override;
    bool Palauteäänet() const override;
    // Harjoitusikkunan_aiheet
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const override;

    void Luo_kontrollit(int n);
    void Asettele_yhdistelylomake();
    void Skaalaa_lauseet();
    void Skaalaa_sanat();
    // Begins the theme background for the box as laid out; nothing without a theme.
    media::Tuleva_tausta Aloita_tausta();
    void Sommittele_tausta(media::Tuleva_tausta& tausta);
    void Päivitä();
    void Rakenna_valikot();
    void Avaa_lausevalikko(int i);
    void Avaa_sanavalikko(int i);
    void Täytä_sanat(platform::PopupMenu& valikko, const QString& nimi, const QString& teksti);
    void Täytä_aiheet(platform::PopupMenu& valikko, const QString& nimi, int kohta);
    Palkin_tilat Palkki() const;
    void Vaihda_harjoitus(int askel);

    // Label events.
    void Nimike_alas(Yhdistelynimike& l, QMouseEvent& e);
    void Nimike_ylös(Yhdistelynimike& l, QMouseEvent& e);
    void Nimike_kaksoisklikkaus(Yhdistelynimike& l);
    void Nimike_liikkuu(Yhdistelynimike& l, QMouseEvent& e);

    Yhdistelypeli peli_;
    Rivien_mitat mitat_;
    std::vector<Yhdistelynimike*> sanat_{nullptr};
    std::vector<Yhdistelynimike*> lauseet_{nullptr};
    std::vector<QLabel*> sanavarjot_{nullptr};
    std::vector<QLabel*> lausevarjot_{nullptr};
    std::vector<platform::PictureBox*> kehykset_{nullptr};
    std::vector<platform::ImageBox*> kuvat_{nullptr};
    QPoint napsautus_;            // Napsautus_x, Napsautus_y in the label's twips
    int napsautettu_sananro_ = 0; // Napsautettu_sananro
    bool lauseet_mahtuvat_ = true;
    int näytetyt_väärät_ = 0; // wrong pairs the colour timer has been started for
    // The background's shades under each label, kept between clicks.
    platform::Alueen_sävymuisti taustan_sävyt_;
};
using frmYhdistely_t = FrmYhdistely; // frmYhdistely

// The matching window for the menu's opening, on the exercise the menu has
// loaded. It loads when it is first shown.
std::unique_ptr<FrmYhdistely> Luo_yhdistelyikkuna(const menu::Harjoitusikkunan_avaus& avaus);

} // namespace matching::ui
