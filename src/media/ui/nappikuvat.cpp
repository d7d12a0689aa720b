#include "media/ui/nappikuvat.h"

#include "platform/twips.h"

#include <QFont>

#include <memory>

namespace media {
namespace {

std::unique_ptr<frmNappikuvat_t> ikkuna;

platform::PictureBox* laatikko(QWidget* isä, int wTw, int hTw, bool autoSize) {
    auto* p = new platform::PictureBox(isä);
    p->setSizeTwips(wTw, hTw);
    p->AutoSize = autoSize;
    p->AutoRedraw = true;
    p->hide();
    return p;
}

template <std::size_t N>
void täytä(std::array<platform::PictureBox*, N>& a, QWidget* isä, int wTw, int hTw) {
    for (auto& p : a)
        p = laatikko(isä, wTw, hTw, true);
}

} // namespace

frmNappikuvat_t::frmNappikuvat_t(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Opsaro"));
    // Never shown and never in the task bar.
    setWindowFlags(Qt::Tool);
    setAttribute(Qt::WA_DontShowOnScreen, true);
    setGeometry(platform::twipsRect(-14955, -14670, 5385, 3660));

    picSysteemi = laatikko(this, 375, 255, false);
    täytä(PicLogin_TasoE, this, 975, 375);
    täytä(PicLogin_TasoK, this, 975, 375);
    täytä(PicLogin_TasoA, this, 975, 375);
    täytä(PicOlemus_TabHarjoitusteema, this, 1575, 375);
    täytä(PicOlemus_TabPainikepalkki, this, 1575, 375);
    täytä(PicOlemus_TabValikkokuva, this, 1575, 375);
    PictureTMP = laatikko(this, 975, 255, true);
    for (auto* a : {&PicLogin_Lopeta, &PicLogin_Muuta, &PicLogin_Uusi, &PicLogin_Olemus,
                    &PicLogin_Peruuta, &PicLogin_OK})
        täytä(*a, this, 975, 375);
    PicLogin_Kehys = laatikko(this, 255, 255, true);
    PicLogin_Tausta = laatikko(this, 255, 255, true);
    for (auto* a : {&PicEi, &PicKyllä, &PicPeruuta, &PicOK})
        täytä(*a, this, 975, 375);
    PicTausta = laatikko(this, 255, 255, true);

    lblAPU = new QLabel(QStringLiteral("APU"), this);
    lblAPU->resize(platform::twipsToPixels(375), platform::twipsToPixels(255));
    fonttilabel = new QLabel(QStringLiteral("Fontti"), this);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    fonttilabel->setFont(arial);
    fonttilabel->setAttribute(Qt::WA_TranslucentBackground, true);
    fonttilabel->adjustSize();
    fonttilabel->hide();
}

frmNappikuvat_t& frmNappikuvat() {
    if (!ikkuna) ikkuna = std::make_unique<frmNappikuvat_t>();
    return *ikkuna;
}

bool frmNappikuvat_olemassa() {
    return ikkuna != nullptr;
}

void Nollaa_nappikuvat() {
    ikkuna.reset();
}

} // namespace media
