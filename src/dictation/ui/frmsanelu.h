#pragma once
// The dictation window: a speaker column on the left (and in word dictation
// one on the right), the answer panel between them with one answer box per
// row, the two selection frames, and the bar commands. The round and its row
// flow are the model's (dictation::Sanelumalli), the layout, the keys and the
// verdict dictation's plain functions; the window shows the model's state and
// forwards its edits, keys and clicks to it.
#include "dictation/asettelu.h"
#include "dictation/sanelumalli.h"
#include "dictation/tarkistus.h"
#include "exercise/infotekstit.h"
#include "menu/ui/harjoitusikkuna.h"
#include "platform/ajastin.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class PictureBox;
class PopupMenu;
class RichTextView;
} // namespace platform

namespace dictation::ui {

class Vastausruutu;
class Kaiutinruutu;

// ASCII name of the model's view, for moc.
using Sanelunakyma_t = Sanelunäkymä;

// FrmSanelu.
class FrmSanelu : public menu::ui::Harjoitusikkuna, private Sanelunakyma_t {
    Q_OBJECT
  public:
    // The window of the exercise with this number.
    FrmSanelu(std::shared_ptr<exercise::Harjoitusajo> ajo, std::int16_t harjoitusnumero,
              QWidget* parent = nullptr);
    ~FrmSanelu() override;

    // The load handler for a screen of the given size in pixels (the
    // window's screen when empty). False when the loaded exercise has nothing
    // to dictate; the learner has then been told.
    bool Lataa(QSize näyttö = {});

    // Bar commands.
    void ppTekstora() override;
    void ppSanakirja() override;
    void ppApunäyttö() override;
    void ppKuuntelu() override;
    void ppEdellinenharjoitus() override { vaihdaHarjoitus(-1); }
    void ppSeuraavaharjoitus() override { vaihdaHarjoitus(1); }

    // Harjoitusikkunan_aiheet: the dictation topic lists.
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const override;
    std::int16_t Tehtävälaji() const override;
    std::int16_t Sanelutyyppi() const override;

    // The window's handlers and methods.
    void TimerFocus_Timer();
    void Kaiutin_Click(int rivi);
    void AsetaINFO() override;
    void Näytä_INFO(int rivi) override;
    void Soita_sanelu(int rivi, int laji, int lippu) override;
    void Teksti_Change(int rivi);
    void Teksti_GotFocus(int rivi);
    void Teksti_KeyDown(int rivi, int& keyCode, int shift);
    void Teksti_KeyPress(int rivi, int& keyAscii);
    void Teksti_MouseDown(int rivi, int nappi, int x, int y);
    void Palaute_MouseDown(int rivi);
    void Valintakuva_MouseDown(int nappi);

    // The round.
    const Sanelumalli& Malli() const { return malli_; }

    // What tests and the learner see.
    int Rivejä() const { return static_cast<int>(tekstit_.size()); }
    platform::RichTextView* Teksti(int rivi) const;
    QWidget* Palaute(int rivi) const;
    QWidget* Kaiutin(int rivi) const;
    QWidget* Valinta(int i) const;
    QWidget* Kuvapaneeli(int i) const;
    QWidget* Paneeli() const;
    bool Ratkaistu(int rivi) const { return malli_.Ratkaistu(rivi); }
    int Nykyinen_rivi() const { return malli_.Nykyinen_rivi(); }
    int Oikeat_vastaukset() const { return malli_.Oikeat_vastaukset(); }
    int Väärät_vastaukset() const { return malli_.Väärät_vastaukset(); }
    const Sanelun_asettelu& Asettelu() const { return asettelu_; }
    platform::PopupMenu* Sanapopup() const { return sanavalikko_.get(); }

    platform::Ajastin TimerFocus{500};

  protected:
    bool Lataa_ikkuna() override;
    void Lopeta_oma_toiminta() override { TimerFocus.setEnabled(false); }
    void Aseta_tulosrivi() override { AsetaINFO(); }
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    // Sanelunäkymä
    void Näytä_tuomio(int rivi, const Sanelutuomio& tuomio) override;
    void Näytä_ratkaistuna(int rivi, bool palautelaatikkoon) override;
    void Anna_fokus(int rivi) override;
    void Sijoita_kehykset(int rivi) override;
    void Piilota_kaiutinkehys() override;
    void Piilota_kehykset() override;
    void Aseta_edistyminen(float jäljellä, float arvo) override;
    void Lopeta_äänet() override;
    void Kierros_valmis() override;
    bool Palauteäänet() const override;

    void rakenna(bool ensimmäinen);
    void vapautaKontrollit();
    void piirräTausta();
    void siirräPalautteeseen(int r);
    void sanavalikko(int rivi);
    void vaihdaHarjoitus(int suunta);
    bool vapaa(int rivi) const;

    QSize näyttö_;
    Sanelun_asettelu asettelu_;
    platform::PictureBox* kuvapaneelit_[2] = {nullptr, nullptr};
    platform::PictureBox* paneeli_ = nullptr;
    QWidget* valinta0_ = nullptr;
    QWidget* valinta1_ = nullptr;
    platform::PictureBox* valintakuva_ = nullptr;
    std::vector<QWidget*> kuvataustat_;
    std::vector<Kaiutinruutu*> kaiuttimet_;
    std::vector<Vastausruutu*> tekstit_;
    std::vector<platform::PictureBox*> palautteet_;
    std::unique_ptr<platform::PopupMenu> sanavalikko_;

    Sanelumalli malli_;
    std::int16_t erikoismerkki_ = 0;
    bool erikoismerkki_odottaa_ = false;
    QString hakuvihje_;
    QString hakuvihje2_;
    std::int32_t hiiri_x_ = 0;
    std::int32_t hiiri_y_ = 0;
    int enimmäispituus_ = 0;

    friend class Vastausruutu;
};
using frmSanelu_t = FrmSanelu; // frmSanelu

// The window for an opening from the main menu: the exercise has been
// loaded; the window is laid out and built. An exercise with nothing to
// dictate is told to the learner and the window closes as soon as it is shown.
std::unique_ptr<QWidget> Luo_saneluikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                                          std::int16_t harjoitusnumero);

} // namespace dictation::ui
