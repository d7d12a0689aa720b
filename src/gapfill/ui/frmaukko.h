#pragma once
// FrmAukko: the window of the gap-fill exercises. It lays out the text
// column with the exercise text, its scroll bar and the label column, shows
// what the running exercise lays out and forwards the text control's
// notifications to its handlers. The exercise (Aukkoharjoitus) is the
// window's own and goes with it; every rule lives there.
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkoikkuna.h"
#include "gapfill/tulostus.h"
#include "menu/ui/harjoitusikkuna.h"
#include "platform/richtext_document.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QScrollBar;

namespace platform {
class PictureBox;
class RichTextView;
} // namespace platform

namespace gapfill::ui {

// The exercise text control as the engine sees it: the rich-text view.
class Tekstinäkymä final : public Tekstikontrolli {
  public:
    explicit Tekstinäkymä(platform::RichTextView& näkymä) : näkymä_(näkymä) {}

    platform::RichDocument& asiakirja() override;
    int zoom() const override;
    void setZoom(int percent) override;
    int scrollTop() const override;
    void setScrollTop(int twips) override;
    int scrollLeft() const override;
    void setScrollLeft(int twips) override;
    int editMode() const override;
    void setEditMode(int mode) override;
    bool hideSelection() const override;
    void setHideSelection(bool hide) override;
    bool redrawLocked() const override;
    void setRedrawLocked(bool locked) override;
    void refresh() override;
    QPoint caretPoint(int pos) const override;
    int lineTop(int pos) const override;
    int lineHeight(int pos) const override;
    int documentHeight() const override;
    int height() const override;
    int width() const override;
    int hitTest(QPoint twips) const override;
    QRect objectRect(int object) const override;
    void setObjectPosition(int object, QPoint twips) override;

  private:
    platform::RichTextView& näkymä_;
};

// The window hosts the button bar and the caption bar: the bar draws into
// picPalkki and picCaptionBar and calls the pp… commands below.
class FrmAukko : public menu::ui::Harjoitusikkuna, public Aukkoikkuna {
    Q_OBJECT
  public:
    // The run state outlives the window: its creator keeps it.
    FrmAukko(std::shared_ptr<exercise::Harjoitusajo> ajo, Aukkonäytön_ajotila& ajotila,
             QWidget* parent = nullptr);
    ~FrmAukko() override;

    // The exercise the window shows.
    Aukkoharjoitus& Malli() { return malli_; }

    // Lays the columns out by the subtype and the settings; the settings
    // dialog calls it again after applying them.
    void Skaalaa_AukkoNäyttö();

    // Bar commands. Back and exit end the exercise and unload the window;
    // this window never moves to another exercise nor minimises itself.
    void ppPalaa() override;
    void ppExit() override;
    void ppTekstora() override;
    void ppSanakirja() override;
    void ppApunäyttö() override;
    void ppKuuntelu() override;
    void ppTulosta() override;

    // The engine's window.
    Tekstikontrolli& TXa() override { return tekstikontrolli_; }
    platform::RichDocument& TempTX() override { return tempTX_; }
    bool kansi_näkyvissä() const override;
    void näytä_kansi() override;
    void piilota_kansi() override;
    bool vierityspalkki_näkyvissä() const override;
    int vierityspalkin_arvo() const override;
    void aseta_vierityspalkin_arvo(int arvo) override;
    int vierityspalkin_max() const override;
    void aseta_vierityspalkin_rajat(int max, int pieni_askel, int suuri_askel) override;
    void näytä_vihjelaput(const std::vector<Vihjelappu>& laput) override;
    QSize mittaa(const QString& teksti, const Fontti& kirjasin) override;
    void aseta_perusinfoteksti(const QString& teksti) override;
    void aseta_infoteksti(const QString& teksti) override;
    void aseta_työkaluvihje(const QString& teksti) override;
    void aseta_osoitin(int muoto) override;
    void aseta_edistyminen(float jäljellä, float kohdan_arvo) override;
    void näytä_valintalaput(const std::vector<Valintalappu>& vaihtoehdot,
                            const std::vector<Valintalappu>& vihjeet) override;
    QSize sarakkeen_koko() override;
    void äänimerkki() override;
    bool näytä_aukkoapu(std::int16_t aukko) override;
    void aseta_palkki_tyhjäksi(bool tyhjä) override;

    // The rule-video button: opens the rule viewer, disabled while it is open.
    void Pic_sääntö_Click();

    // The word labels of the label column (frmaukko_sanapankki.cpp).
    void näytä_sanalaput(const std::vector<Sanalappu>& laput) override;
    void aseta_sanalapun_vihje(int indeksi, const QString& teksti) override;

    // Controls, named as the window's design names them (tests look into them).
    platform::RichTextView& TXa_näkymä() { return *TXa_; }
    QScrollBar& TX_Scrolli() { return *TX_Scrolli_; }
    QWidget& fA() { return *fA_; }
    QWidget& fC() { return *fC_; }
    QLabel& Pic_TX_Temp() { return *Pic_TX_Temp_; }
    const std::vector<QPointer<QLabel>>& lbl_Sana() const { return lbl_Sana_; }
    const std::vector<QPointer<QLabel>>& Lbl_YOVaihtoehto() const { return vaihtoehtolaput_; }
    const std::vector<QPointer<QLabel>>& Lbl_Vihje() const { return vihjelaput_; }
    platform::PictureBox& Pic_sääntö() { return *Pic_saanto_; }
    // How many times the warning sound was given.
    int Äänimerkkejä() const { return äänimerkkejä_; }
    const std::vector<QPointer<QLabel>>& SANA() const { return SANA_; }
    // The info-line texts last given to the bar: the standing line and the
    // passing text, with their markup.
    const QString& Perusinfoteksti() const { return perusinfo_; }
    const QString& Infoteksti() const { return info_; }
    // The progress last given for the bar's strip.
    std::pair<float, float> Edistyminen() const { return edistyminen_; }
    // The choice labels as the printed list shows them, in index order.
    std::vector<Tulostettava_valinta> Tulostettavat_valinnat() const;
    // The text as it goes on paper, on the page given: a copy of the screen's
    // without what only the screen needs. False when it cannot be made.
    bool Tulostettava_teksti(platform::RichDocument& paperi, const platform::PageSetup& sivu) const;
    // True once the window has unloaded itself through a bar command.
    bool Suljettu() const { return suljettu_; }

  protected:
    // The Load handler: loads the run's exercise (its Nykyinen_harjoitus) and
    // lays the window out. The window then shows the exercise once shown.
    bool Lataa_ikkuna() override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* kohde, QEvent* e) override;

  private:
    void kytke_ilmoitukset();
    void sulje_ikkuna();
    void lopeta_ja_sulje();
    void kytke_valintojen_pudotus();
    void luo_sääntönappi();
    void sijoita_sääntönappi();
    void avaa_sääntö_automaattisesti();
    bool valintalapun_tapahtuma(QObject* kohde, QEvent* e);
    bool sääntönapin_tapahtuma(QObject* kohde, QEvent* e);
    // Dragging word labels onto the text.
    void kytke_raahaus();
    Raahattava raahattava(QObject* lähde) const;
    // The column's picture: drawn from the random source at each layout,
    // decoded and drawn into the column once the layout is final.
    void arvo_sarakkeen_kuva();
    void piirrä_sarakkeen_kuva();
    int sarakkeen_kuva_ = 0;
    bool sarakkeen_kuva_odottaa_ = false;
    // The index of a choice label, -1 for any other object.
    int valintalappu(const QObject* o) const;
    bool sanalapun_tapahtuma(QObject* kohde, QEvent* e);
    void raahaus_kuvake(QWidget* lähde);

    QWidget* fA_ = nullptr;
    QWidget* fC_ = nullptr;
    platform::RichTextView* TXa_ = nullptr;
    QLabel* Pic_TX_Temp_ = nullptr;
    // The picture the snapshot box shows, kept between snapshots: a new
    // picture of the text's size each time would be new memory to fill.
    QPixmap kansikuva_;
    QPixmap& kansikuva();
    // Has a worker make the snapshot's picture ready after the first paint:
    // its memory is mapped as it is first written, some ms for a text of the
    // screen's size, which the window's thread leaves to the worker.
    void valmistele_kansikuva();
    // The picture the worker made, taken unless one of the text's size
    // stands already.
    void ota_kansikuva(QImage kuva, qreal suhde);
    QScrollBar* TX_Scrolli_ = nullptr;
    std::vector<QPointer<QLabel>> lbl_Sana_;
    std::vector<QPointer<QLabel>> vaihtoehtolaput_;
    std::vector<QPointer<QLabel>> vihjelaput_;
    platform::PictureBox* Pic_saanto_ = nullptr; // Pic_sääntö
    int äänimerkkejä_ = 0;
    bool sääntö_avattu_ = false;
    std::vector<QPointer<QLabel>> SANA_;
    platform::RichDocument tempTX_;
    Tekstinäkymä tekstikontrolli_;
    QString perusinfo_;
    QString info_;
    std::pair<float, float> edistyminen_{0.0f, 0.0f};
    bool suljettu_ = false;
    // Made last and gone first: it works on the controls above.
    Aukkoharjoitus malli_;
};
using frmAukko_t = FrmAukko; // FrmAukko

// The one window open at a time: made by Luo_aukkoikkuna (which unloads an
// earlier one and runs the new one's Load handler), nullptr when none is
// loaded. The run state is what the screen keeps across its exercises.
FrmAukko* Aukkoikkuna_auki();
FrmAukko& Luo_aukkoikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                          Aukkonäytön_ajotila& ajotila);
void Pura_aukkoikkuna();
// The same for the menu's start: the caller owns the new loaded window and
// shows it modally; it unloads itself through its bar commands.
std::unique_ptr<FrmAukko> Avaa_aukkoikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                                           Aukkonäytön_ajotila& ajotila);

} // namespace gapfill::ui
