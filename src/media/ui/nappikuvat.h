#pragma once
// The hidden shared window: it holds the picture boxes and measuring labels
// that several windows share. Others add their own members (timers, the
// media window) as children of the same window.
#include "platform/kuvakontrollit.h"

#include <QLabel>
#include <QWidget>

#include <array>

namespace media {

class frmNappikuvat_t : public QWidget {
    Q_OBJECT
  public:
    explicit frmNappikuvat_t(QWidget* parent = nullptr);

    // Drawing surface of the window-picture service.
    platform::PictureBox* picSysteemi = nullptr;
    // Work picture box of the picture service and the picture effects.
    platform::PictureBox* PictureTMP = nullptr;

    // The login window's picture store.
    std::array<platform::PictureBox*, 3> PicLogin_TasoE{}, PicLogin_TasoK{}, PicLogin_TasoA{};
    std::array<platform::PictureBox*, 3> PicOlemus_TabHarjoitusteema{},
        PicOlemus_TabPainikepalkki{}, PicOlemus_TabValikkokuva{};
    std::array<platform::PictureBox*, 3> PicLogin_Lopeta{}, PicLogin_Muuta{}, PicLogin_Uusi{},
        PicLogin_Olemus{}, PicLogin_Peruuta{}, PicLogin_OK{};
    platform::PictureBox* PicLogin_Kehys = nullptr;
    platform::PictureBox* PicLogin_Tausta = nullptr;
    std::array<platform::PictureBox*, 2> PicEi{}, PicKyllä{}, PicPeruuta{}, PicOK{};
    platform::PictureBox* PicTausta = nullptr;

    // Measures word positions in wrapped captions.
    QLabel* lblAPU = nullptr;
    // Measures text for fitting font sizes.
    QLabel* fonttilabel = nullptr;
};

// The one instance, made on first use and never shown.
frmNappikuvat_t& frmNappikuvat();
// Whether it has been made.
bool frmNappikuvat_olemassa();
// Destroys it (tests, exit); the next use makes a new one.
void Nollaa_nappikuvat();

} // namespace media
