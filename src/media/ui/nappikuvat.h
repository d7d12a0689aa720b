#pragma once
// The button-picture store: the picture boxes and measuring labels that
// several windows share. A plain object owned by the program's context, never
// a window of its own: the boxes are never shown.
#include "platform/kuvakontrollit.h"

#include <QLabel>

#include <array>
#include <memory>
#include <vector>

namespace media {

class Nappikuvat_t {
  public:
    Nappikuvat_t();
    ~Nappikuvat_t();
    Nappikuvat_t(const Nappikuvat_t&) = delete;
    Nappikuvat_t& operator=(const Nappikuvat_t&) = delete;

    // Every picture box of the store.
    const std::vector<platform::PictureBox*>& Laatikot() const { return laatikot_; }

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

  private:
    platform::PictureBox* laatikko(int wTw, int hTw, bool autoSize);
    template <std::size_t N> void täytä(std::array<platform::PictureBox*, N>& a, int wTw, int hTw);

    std::vector<platform::PictureBox*> laatikot_;
    std::vector<std::unique_ptr<QWidget>> omat_;
};

// The one instance, made on first use in the program's context.
Nappikuvat_t& frmNappikuvat();
// Whether it has been made.
bool frmNappikuvat_olemassa();
// Destroys it (tests, exit); the next use makes a new one.
void Nollaa_nappikuvat();

} // namespace media
