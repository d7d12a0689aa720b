#pragma once
// The dictation window: a speaker column on the left (and in word dictation
// one on the right), the answer panel between them with one answer box per
// row, the two selection frames, and the bar commands. The rules it follows
// are dictation's plain functions: the round, the layout, the keys and the
// verdict; the window keeps the row state and shows it.
#include "dictation/asettelu.h"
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

// frmSanelu.
class frmSanelu : public menu::ui::Harjoitusikkuna {
    Q_OBJECT
  public:
    explicit frmSanelu(QWidget* parent = nullptr);
    ~frmSanelu() override;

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
    void AsetaINFO();
    void Näytä_INFO(int rivi);
    void Soita_sanelu(int rivi, int laji, int lippu);
    void Teksti_Change(int rivi);
    void Teksti_GotFocus(int rivi);
    void Teksti_KeyDown(int rivi, int& keyCode, int shift);
    void Teksti_KeyPress(int rivi, int& keyAscii);
    void Teksti_MouseDown(int rivi, int nappi, int x, int y);
    void Palaute_MouseDown(int rivi);
    void Valintakuva_MouseDown(int nappi);

    // What tests and the learner see.
    int Rivejä() const { return static_cast<int>(tekstit_.size()); }
    platform::RichTextView* Teksti(int rivi) const;
    QWidget* Palaute(int rivi) const;
    QWidget* Kaiutin(int rivi) const;
    QWidget* Valinta(int i) const;
    QWidget* Kuvapaneeli(int i) const;
    QWidget* Paneeli() const;
    bool Ratkaistu(int rivi) const;
    int Nykyinen_rivi() const { return nykyinen_rivi_; }
    int Oikeat_vastaukset() const { return oikeat_; }
    int Väärät_vastaukset() const { return väärät_; }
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
    void rakenna(bool ensimmäinen);
    void vapautaKontrollit();
    void piirräTausta();
    void sijoitaKehykset(int rivi);
    void tarkistaMuutetut(int rivi);
    void tarkistaRivi(int r);
    void rivinJälkeen(int r);
    void näytäTuomio(int r, const Sanelutuomio& t);
    void siirräPalautteeseen(int r);
    void annaFokus(int rivi);
    void sanavalikko(int rivi);
    void vaihdaHarjoitus(int suunta);
    void aloitaPisteytys();
    bool vapaa(int rivi) const;
    int kohdanTulos(int rivi) const;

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
    std::vector<QString> tagit_;
    std::vector<std::int16_t> muutetut_rivit_;
    std::unique_ptr<platform::PopupMenu> sanavalikko_;

    int nykyinen_rivi_ = 0;
    int fokusrivi_ = -1;
    std::int16_t sarkain_painettu_ = 0;
    std::int16_t tarkistus_käynnissä_ = 0;
    int oikeat_ = 0;
    int väärät_ = 0;
    int ratkaistuja_ = 0;
    int muutettuja_ = 0;
    std::int16_t erikoismerkki_ = 0;
    std::int16_t erikoismerkki_odottaa_ = 0;
    QString hakuvihje_;
    QString hakuvihje2_;
    std::int32_t hiiri_x_ = 0;
    std::int32_t hiiri_y_ = 0;
    int enimmäispituus_ = 0;

    friend class Vastausruutu;
};

// The window for an opening from the main menu: the exercise has been
// loaded; the window is laid out and built. An exercise with nothing to
// dictate is told to the learner and the window closes as soon as it is shown.
std::unique_ptr<QWidget> Luo_saneluikkuna(std::int16_t harjoitusnumero);

} // namespace dictation::ui
