#pragma once
// The grammar-rule viewer: a borderless window shaped like a video device,
// with the video (or slides), captions, a play and a close button, the
// position knob and three switches. Loaded once per exercise, hidden by its
// close button, unloaded with the exercise.
#include "help/saantosoitin.h"
#include "help/ui/modaalinaytto.h"
#include "platform/worker_pool.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <map>
#include <memory>

class QLabel;

namespace platform {
class PictureBox;
}

namespace help::ui {

class FrmSaanto : public QWidget {
    Q_OBJECT
  public:
    // The media windows are the Qt ones unless given (not owned).
    explicit FrmSaanto(Sääntömediaikkuna* video = nullptr, Sääntömediaikkuna* ääni = nullptr);
    ~FrmSaanto() override;

    // The load; false when the viewer is not to be shown (a cancelled CD
    // request).
    bool Lataa();
    // The unload's step: the audio volume goes back.
    void Pura();

    Sääntösoitin& Soitin() { return *soitin_; }
    // The media windows the viewer plays with.
    Sääntömediaikkuna& Video() { return *video_; }
    Sääntömediaikkuna& Ääni() { return *ääni_; }
    void Skaalaa_Sääntönäyttö();
    void HaeVideolaitekuvat();
    // Paints the button's look (0 normal, 1 pressed) onto the device.
    void VideoNappi(QWidget* nappi, int tila);

    // The controls, for the window's own use and for tests.
    platform::PictureBox* Pic_VideoLaite[3] = {};
    QWidget* MCI_Video = nullptr;
    platform::PictureBox* Pic_DiaShow = nullptr;
    QLabel* Lbl_ScrollPohja = nullptr;
    platform::PictureBox* Pic_palkki = nullptr;
    QLabel* Lbl_Play = nullptr;
    QLabel* Lbl_Sulje = nullptr;
    QLabel* Lbl_Vieras = nullptr;
    QLabel* Lbl_Suomennos = nullptr;
    QLabel* Lbl_VierasVarjo = nullptr;
    QLabel* Lbl_SuomennosVarjo = nullptr;
    QLabel* Lbl_VierasNakyy = nullptr;    // Lbl_VierasNäkyy
    QLabel* Lbl_SuomennosNakyy = nullptr; // Lbl_SuomennosNäkyy
    QLabel* Lbl_DiaRasti = nullptr;
    QLabel* Lbl_TaustameluRasti = nullptr;
    QLabel* Lbl_AaniraitaRasti = nullptr; // Lbl_ÄäniraitaRasti
    QLabel* Lbl_DiaShow = nullptr;
    QLabel* Lbl_Taustamelu = nullptr;
    QLabel* Lbl_Aaniraita = nullptr; // Lbl_Ääniraita
    QLabel* Lbl_DiashowVarjo = nullptr;
    QLabel* Lbl_TaustameluVarjo = nullptr;
    QLabel* Lbl_AaniraitaVarjo = nullptr; // Lbl_ÄäniraitaVarjo

  protected:
    bool eventFilter(QObject* kohde, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    // The look each button has on the device now, where not normal: the
    // player reports many times a second, and a look drawn again is a copy
    // of the whole device picture for nothing.
    std::map<const QWidget*, int> nappien_tilat_;
    std::unique_ptr<Sääntömediaikkuna> omaVideo_;
    std::unique_ptr<Sääntömediaikkuna> omaÄäni_;
    Sääntömediaikkuna* video_ = nullptr;
    Sääntömediaikkuna* ääni_ = nullptr;
    std::unique_ptr<Sääntösoitin> soitin_;
    QPoint tartunta_; // Ikkunan_tartuntakohta, twips of the device
    bool ladattu_ = false;

    void päivitä();
    // The device's pictures: the knob's drawn at once, the normal and the
    // pressed look begun on workers, then put in place.
    struct Laitekuvat {
        platform::PoolTask<QImage> normaali;
        platform::PoolTask<QImage> painettu;
    };
    Laitekuvat aloita_laitekuvat();
    void ota_laitekuvat(Laitekuvat kuvat);
    void painikkeenHiiri(QLabel* nappi, QEvent* e);
};
using frmSääntö_t = FrmSaanto; // frmSääntö

// Opens the rule viewer of the running exercise modally, loading it first
// when it is not loaded. False when it was not shown: a cancelled CD request
// for the rule media or the audio track (the viewer is then unloaded). The
// opener stops the sounds and disables its rule button around the call.
// On its load the viewer stands clear of `vapaana` (screen pixels): the
// opener's bar with its info line stays in sight.
bool Näytä_sääntö(const Modaalinäyttäjä& näytä, const QRect& vapaana = {});

// Unloads the viewer (the gap-fill screen's back command).
void Pura_sääntö();
// The loaded viewer, nullptr when it is not loaded.
frmSääntö_t* Sääntöikkuna();
// Media windows for the next loads (tests); nullptr restores the Qt ones.
void Aseta_sääntömediaikkunat(Sääntömediaikkuna* video, Sääntömediaikkuna* ääni);

} // namespace help::ui
