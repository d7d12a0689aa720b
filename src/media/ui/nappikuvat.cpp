/*
 * Builds the shared picture boxes and labels in one go and keeps them behind a slot in the
 * program's context. The first call of frmNappikuvat fills the slot and later calls return the
 * same object, until Nollaa_nappikuvat empties it. The query and the reset go through paikka, so
 * neither makes a store.
 */
#include "media/ui/nappikuvat.h"

#include "platform/twips.h"
#include "startup/konteksti.h"

#include <QFont>

namespace media {

// The store's slot in the program's context.
struct Nappikuvien_paikka {
    std::unique_ptr<Nappikuvat_t> kuvat;
};

namespace {

// Null when there is no context, so that asking or resetting at exit does not reach for one.
Nappikuvien_paikka* paikka() {
    return startup::Konteksti_olemassa() ? &startup::Konteksti().Nappikuvat.Anna() : nullptr;
}

} // namespace

// Makes one box and records it twice: omat_ owns it, laatikot_ lists it for Laatikot(). The
// returned pointer stays good when the vectors grow, as the box itself does not move.
platform::PictureBox* Nappikuvat_t::laatikko(int wTw, int hTw, bool autoSize) {
    auto p = std::make_unique<platform::PictureBox>();
    p->setSizeTwips(wTw, hTw);
    p->AutoSize = autoSize;
    p->AutoRedraw = true;
    platform::PictureBox* laatikko = p.get();
    laatikot_.push_back(laatikko);
    omat_.push_back(std::move(p));
    return laatikko;
}

template <std::size_t N>
void Nappikuvat_t::täytä(std::array<platform::PictureBox*, N>& a, int wTw, int hTw) {
    for (auto& p : a)
        p = laatikko(wTw, hTw, true);
}

// The order of the calls is the order of Laatikot(). The two labels go to omat_ alone, so they are
// owned but not listed as boxes.
Nappikuvat_t::Nappikuvat_t() {
    picSysteemi = laatikko(375, 255, false);
    täytä(PicLogin_TasoE, 975, 375);
    täytä(PicLogin_TasoK, 975, 375);
    täytä(PicLogin_TasoA, 975, 375);
    täytä(PicOlemus_TabHarjoitusteema, 1575, 375);
    täytä(PicOlemus_TabPainikepalkki, 1575, 375);
    täytä(PicOlemus_TabValikkokuva, 1575, 375);
    PictureTMP = laatikko(975, 255, true);
    for (auto* a : {&PicLogin_Lopeta, &PicLogin_Muuta, &PicLogin_Uusi, &PicLogin_Olemus,
                    &PicLogin_Peruuta, &PicLogin_OK})
        täytä(*a, 975, 375);
    PicLogin_Kehys = laatikko(255, 255, true);
    PicLogin_Tausta = laatikko(255, 255, true);
    for (auto* a : {&PicEi, &PicKyllä, &PicPeruuta, &PicOK})
        täytä(*a, 975, 375);
    PicTausta = laatikko(255, 255, true);

    auto apu = std::make_unique<QLabel>(QStringLiteral("APU"));
    apu->resize(platform::twipsToPixels(375), platform::twipsToPixels(255));
    lblAPU = apu.get();
    omat_.push_back(std::move(apu));
    auto fontti = std::make_unique<QLabel>(QStringLiteral("Fontti"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    fontti->setFont(arial);
    fontti->setAttribute(Qt::WA_TranslucentBackground, true);
    // Sized to its caption by its owner when there is time to spare: its
    // font is loaded for it, some milliseconds.
    fonttilabel = fontti.get();
    omat_.push_back(std::move(fontti));
}

Nappikuvat_t::~Nappikuvat_t() = default;

Nappikuvat_t& frmNappikuvat() {
    auto& kuvat = startup::Konteksti().Nappikuvat.Anna().kuvat;
    if (!kuvat) kuvat = std::make_unique<Nappikuvat_t>();
    return *kuvat;
}

bool frmNappikuvat_olemassa() {
    const Nappikuvien_paikka* p = paikka();
    return p && p->kuvat;
}

// Destroys the boxes and labels too, so a pointer or reference taken from the store earlier must
// not be used after this.
void Nollaa_nappikuvat() {
    if (Nappikuvien_paikka* p = paikka()) p->kuvat.reset();
}

} // namespace media
