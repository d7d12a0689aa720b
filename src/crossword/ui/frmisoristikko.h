#pragma once
// The crossword window: the grid box between two columns of picture clues,
// the clue line at the grid's foot, and the button bar and caption bar it
// hosts. It lays itself out once, shows what the play model holds and
// forwards keys, clicks and the bar's commands to it.
#include "crossword/komennot.h"
#include "crossword/lomakkeen_asettelu.h"
#include "crossword/nakyma.h"
#include "crossword/peli.h"
#include "exercise/infotekstit.h"
#include "menu/aloita_harjoitus.h"
#include "menu/ui/harjoitusikkuna.h"
#include "platform/ajastin.h"
#include "platform/kuvakontrollit.h"
#include "platform/popup_menu.h"

#include <QEvent>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QFrame;
class QLabel;

namespace crossword::ui {

class FrmIsoristikko;

// The grid box pohja: the background picture it was given, and on it every
// letter cell of the play with its shadow, fill and letter.
class Ristikkopohja : public platform::PictureBox {
    Q_OBJECT
  public:
    explicit Ristikkopohja(FrmIsoristikko& ikkuna);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    FrmIsoristikko& ikkuna_;
};

// A picture clue Vihjekuva(1..24), or the enlarged copy valinta2 (slot 0:
// it stands for the slot it shows).
class Vihjekuva : public platform::ImageBox {
    Q_OBJECT
  public:
    Vihjekuva(FrmIsoristikko& ikkuna, QWidget* vanhempi, int paikka);
    int Paikka() const { return paikka_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    FrmIsoristikko& ikkuna_;
    int paikka_;
};

// ASCII names of the window's contracts: moc reads the base-class list.
using Ristikkoliitanta_t = Ristikkoliitäntä;

class FrmIsoristikko : public menu::ui::Harjoitusikkuna, private Ristikkoliitanta_t {
    Q_OBJECT
  public:
    // The window of the crossword exercise with this number.
    FrmIsoristikko(std::shared_ptr<exercise::Harjoitusajo> ajo, std::int16_t harjoitusnumero,
                   QWidget* vanhempi = nullptr);
    ~FrmIsoristikko() override;

    // The bar's commands.
    void ppTekstora() override;
    void ppSanakirja() override;
    void ppApunäyttö() override;
    void ppKuuntelu() override;
    void ppEdellinenharjoitus() override;
    void ppSeuraavaharjoitus() override;

    // Refreshes the standing result line of the info line.
    void AsetaINFO();

    // What is shown, for tests and pictures.
    const Ristikkopeli& Peli() const { return peli_; }
    const Ruudukon_mitat& Mitat() const { return mitat_; }
    const Ristikkolomakkeen_asettelu& Asettelu() const { return asettelu_; }
    bool Lisävihje_näkyvissä() const { return lisävihje_näkyvissä_; }
    // The centre of a grid cell in pohja's pixels.
    QPoint Ruudun_keskipiste(Paikka p) const;
    // The slot a picture clue shows now (-1 none), as painted.
    int Näytetty_kuvan_sana(int paikka) const;

    Ristikkopohja* pohja = nullptr;
    QLabel* LB_vihje = nullptr;
    QLabel* lblVarjo = nullptr;
    std::array<platform::PictureBox*, 2> Kuvakehyspohja{};
    // The holders of slots 1..24 (Kuvapohja_A(s), Kuvapohja_B(s - 12)).
    std::array<QFrame*, Kuvapaikkoja + 1> Kuvapohja{};
    std::array<Vihjekuva*, Kuvapaikkoja + 1> Vihjekuvat{};
    std::array<platform::PictureBox*, 2> Valinta{};
    std::array<Vihjekuva*, 2> valinta2{};
    platform::Ajastin TimerLisävihje{10};
    // The grammar-topic pop-up and the word pop-up, refilled at every opening.
    platform::PopupMenu mnuPOPUP_Syntaroaiheet{QStringLiteral("mnuPOPUP_Syntaroaiheet"),
                                               QStringLiteral("Syntaroaiheet")};
    platform::PopupMenu mnuPOPUP_Sana{QStringLiteral("mnuPOPUP_Sana"), QStringLiteral("Sana")};

  protected:
    // The load: behind the wait dialog, the word list of the loaded exercise,
    // a generated or the stored layout, the layout of the window, the first
    // painting and the scoring. False when no crossword came together: the
    // message has been shown and the window refuses to be shown.
    bool Lataa_ikkuna() override;
    void Ennen_sulkemista() override { TimerLisävihje.setEnabled(false); }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* kohde, QEvent* e) override;

  private:
    friend class Ristikkopohja;
    friend class Vihjekuva;

    // Ristikkoliitäntä
    void Näytä_edistyminen(float jäljellä, float arvo) override;
    void Lopeta_äänet() override;
    void Soita_sana(std::int16_t äänenumero) override;
    void Näytä_lisävihje(const QString& lisävihje) override;
    void Ristikko_ratkaistu() override;
    // Harjoitusikkunan_aiheet
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const override;

    void Asettele_ristikkolomake();
    void Sommittele_tausta();
    void Sovita_ruudukko();
    void Aloita_peli(const Sijoitetut_sanat& sanat);
    void Tutki_Kuvat();
    // Shows what the play holds now: grid, clue line, picture clues, selection.
    void Päivitä();
    void Näppäin(const QKeyEvent& e);
    void Hiiri_pohjalla(const QMouseEvent& e, QEvent::Type tyyppi);
    void Kuva_alas(int paikka, int painike);
    void Kuvan_vihje(Vihjekuva& kuva);
    void Avaa_sanavalikko();
    void Vaihda_harjoitus(int askel);
    void TimerLisävihje_Timer();
    QFont Ruudukon_fontti(float koko) const;
    void Rakenna_valikot();
    void Täytä_aiheet(platform::PopupMenu& valikko, const QString& nimi,
                      const std::vector<Valikkokohta>& kohdat);

    Ristikkopeli peli_;
    Ristikkolomakkeen_asettelu asettelu_;
    Ruudukon_mitat mitat_;
    std::array<int, Kuvapaikkoja + 1> näytetyt_kuvat_{};
    bool lisävihje_näkyvissä_ = false;
};
using frmIsoristikko_t = FrmIsoristikko; // frmIsoristikko

// The crossword window for the menu's opening, on the exercise the menu has
// loaded (the run's Ladattu_harjoitus, the opening's exercise number). It loads when it
// is first shown; when no crossword could be laid out the learner is told and
// the window does not show.
std::unique_ptr<FrmIsoristikko> Luo_ristikkoikkuna(const menu::Harjoitusikkunan_avaus& avaus);

} // namespace crossword::ui
