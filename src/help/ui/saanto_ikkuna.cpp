/*
 * Shows the rule viewer, a frameless window that looks like a video device. Its state lives in the
 * player soitin_: mouse events arrive through eventFilter and become player calls, and the player
 * reports back through Muuttui, upon which päivitä copies its view state into the widgets. Buttons
 * are not widgets with looks of their own but pieces copied between device pictures. Lataa must
 * run before use, scaling first, since the pictures are made to the scaled sizes. Näytä_sääntö
 * loads the single window when needed and keeps it loaded after it is hidden; Pura_sääntö destroys
 * it.
 */
#include "help/ui/saanto_ikkuna.h"

#include "help/tietoja.h"
#include "help/ui/saantomediaikkuna.h"
#include "media/ui/kuvapalvelu.h"
#include "platform/kuvakontrollit.h"
#include "platform/surface_warmer.h"
#include "platform/twips.h"
#include "platform/worker_pool.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/ikkunamuoto.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <cmath>

namespace help::ui {

namespace {

constexpr int kLeveys = 8700; // design size in twips
constexpr int kKorkeus = 9600;
constexpr int kVarjo = 12; // a shadow's offset in twips
constexpr int kRastinKoko = 300;

// Returns the owning pointer itself, kept in the program's context, so callers here can fill it
// and reset it through the reference.
std::unique_ptr<frmSääntö_t>& sääntöikkuna() {
    return startup::Konteksti().Sääntöikkuna.Anna().ikkuna;
}
// Borrowed media windows for the next viewer created; where one is null, the viewer makes its own.
Sääntömediaikkuna* testivideo = nullptr;
Sääntömediaikkuna* testiääni = nullptr;

int px(double twips) {
    return int(std::lround(twips / platform::kTwipsPerPixel));
}

// Takes top before left, the other way round from Qt, and all in twips. Width and height are at
// least one pixel, however small the window is scaled.
void sijoita(QWidget* w, double top, double left, double leveys, double korkeus) {
    w->setGeometry(px(left), px(top), std::max(1, px(leveys)), std::max(1, px(korkeus)));
}

QLabel* teksti(QWidget* isä, const QString& t, const QColor& väri, double koko, bool lihava,
               bool keskitä) {
    auto* l = new QLabel(t, isä);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(koko);
    f.setBold(lihava);
    l->setFont(f);
    QPalette p = l->palette();
    // A disabled switch keeps the toolkit's grey.
    p.setColor(QPalette::Active, QPalette::WindowText, väri);
    p.setColor(QPalette::Inactive, QPalette::WindowText, väri);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (keskitä) l->setAlignment(Qt::AlignCenter);
    return l;
}

// The far edges count as inside: on a label 40 pixels wide, both 0 and 40 are hits, while Qt's own
// rectangle would end at 39.
bool sisällä(const QWidget* w, QPointF p) {
    return p.x() >= 0 && p.x() <= w->width() && p.y() >= 0 && p.y() <= w->height();
}

QString rasti(bool päällä) {
    return päällä ? QStringLiteral("X") : QString();
}

} // namespace

FrmSaanto::FrmSaanto(Sääntömediaikkuna* video, Sääntömediaikkuna* ääni) : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmSääntö"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    resize(px(kLeveys), px(kKorkeus));

    // Picture 2 is the visible device and the parent of the controls. Pictures 0 and 1 stay hidden
    // and serve as sources for the normal and the pressed look; their numbers match the states of
    // VideoNappi.
    for (int i = 0; i < 3; ++i) {
        Pic_VideoLaite[i] = new platform::PictureBox(this);
        Pic_VideoLaite[i]->setObjectName(QStringLiteral("Pic_VideoLaite%1").arg(i));
        Pic_VideoLaite[i]->ScaleMode = 1;
        Pic_VideoLaite[i]->setVisible(i == 2);
    }
    QWidget* laite = Pic_VideoLaite[2];
    const QColor keltainen(0xFF, 0xFF, 0x00);
    const QColor musta(0, 0, 0);

    // A media window given from outside is used as it is and stays its owner's. Otherwise the
    // viewer owns one, built on the black area that will hold the video.
    if (video) {
        video_ = video;
        MCI_Video = new QWidget(laite);
    } else {
        // The video widget comes into this area with the video's player.
        MCI_Video = new QWidget(laite);
        MCI_Video->setAutoFillBackground(true);
        QPalette musta_tausta = MCI_Video->palette();
        musta_tausta.setColor(QPalette::Window, Qt::black);
        MCI_Video->setPalette(musta_tausta);
        omaVideo_ = std::make_unique<QtSaantomediaikkuna>(MCI_Video);
        video_ = omaVideo_.get();
    }
    MCI_Video->setObjectName(QStringLiteral("MCI_Video"));
    if (ääni) {
        ääni_ = ääni;
    } else {
        omaÄäni_ = std::make_unique<QtSaantomediaikkuna>();
        ääni_ = omaÄäni_.get();
    }
    // Siblings created later lie on top in Qt, so the order of creation here matters: slides over
    // the video area, the knob over its track.
    Pic_DiaShow = new platform::PictureBox(laite);
    Pic_DiaShow->hide();
    Lbl_ScrollPohja = new QLabel(laite);
    Pic_palkki = new platform::PictureBox(laite);
    Lbl_Play = new QLabel(laite);
    Lbl_Sulje = new QLabel(laite);
    // The shadows lie under their texts.
    Lbl_VierasVarjo = teksti(laite, {}, musta, 11.25, false, true);
    Lbl_SuomennosVarjo = teksti(laite, {}, musta, 11.25, false, true);
    Lbl_Vieras = teksti(laite, {}, keltainen, 11.25, false, true);
    Lbl_Suomennos = teksti(laite, {}, keltainen, 11.25, false, true);
    for (QLabel* l : {Lbl_VierasVarjo, Lbl_SuomennosVarjo, Lbl_Vieras, Lbl_Suomennos})
        l->setWordWrap(true);
    Lbl_VierasNakyy = teksti(laite, QStringLiteral("X"), QColor(0, 0xC0, 0), 12, true, true);
    Lbl_SuomennosNakyy = teksti(laite, QStringLiteral("X"), QColor(0, 0xC0, 0), 12, true, true);
    Lbl_DiashowVarjo = teksti(laite, QStringLiteral("DiaShow"), musta, 11.25, false, false);
    Lbl_TaustameluVarjo = teksti(laite, QStringLiteral("Taustaääni"), musta, 11.25, false, false);
    Lbl_AaniraitaVarjo = teksti(laite, QStringLiteral("Ääniraita"), musta, 11.25, false, false);
    Lbl_DiaShow = teksti(laite, QStringLiteral("DiaShow"), keltainen, 11.25, false, false);
    Lbl_Taustamelu = teksti(laite, QStringLiteral("Taustaääni"), keltainen, 11.25, false, false);
    Lbl_Aaniraita = teksti(laite, QStringLiteral("Ääniraita"), keltainen, 11.25, false, false);
    const QColor vihreä(0, 0xFF, 0);
    Lbl_DiaRasti = teksti(laite, {}, vihreä, 9.75, true, true);
    Lbl_TaustameluRasti = teksti(laite, QStringLiteral("X"), vihreä, 9.75, true, true);
    Lbl_AaniraitaRasti = teksti(laite, QStringLiteral("X"), vihreä, 9.75, true, true);
    for (QLabel* l : {Lbl_DiaRasti, Lbl_TaustameluRasti, Lbl_AaniraitaRasti}) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->resize(px(kRastinKoko), px(kRastinKoko));
    }
    Lbl_DiaRasti->setToolTip(QStringLiteral("Vaihda video/dia -esitys"));
    Lbl_DiaShow->setToolTip(QStringLiteral("Vaihda video/dia -esitys"));
    Lbl_Taustamelu->setToolTip(QStringLiteral("Taustaääni päälle/pois"));
    Lbl_TaustameluRasti->setToolTip(QStringLiteral("Taustaääni päälle/pois"));
    Lbl_Aaniraita->setToolTip(QStringLiteral("Ääniraita päälle/pois"));
    Lbl_AaniraitaRasti->setToolTip(QStringLiteral("Ääniraita päälle/pois"));
    Lbl_VierasNakyy->setToolTip(QStringLiteral("Ääniraidan teksti piiloon/näkyviin"));
    Lbl_SuomennosNakyy->setToolTip(QStringLiteral("Ääniraidan suomennos piiloon/näkyviin"));
    Lbl_Play->setToolTip(QStringLiteral("Käynnistä video"));
    Lbl_Sulje->setToolTip(QStringLiteral("Sulje"));

    // Everything that reacts to the mouse sends its events through this window's eventFilter. A
    // new control needs to be added here and given a branch there.
    for (QWidget* w : std::initializer_list<QWidget*>{
             laite, Lbl_Play, Lbl_Sulje, Pic_palkki, Lbl_DiaRasti, Lbl_DiaShow, Lbl_TaustameluRasti,
             Lbl_Taustamelu, Lbl_AaniraitaRasti, Lbl_Aaniraita, Lbl_VierasNakyy,
             Lbl_SuomennosNakyy})
        w->installEventFilter(this);
    // The device moves the window however the face is grabbed.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Lbl_Vieras, Lbl_Suomennos, Lbl_VierasVarjo, Lbl_SuomennosVarjo, Lbl_ScrollPohja,
             Lbl_DiashowVarjo, Lbl_TaustameluVarjo, Lbl_AaniraitaVarjo, Pic_DiaShow, MCI_Video})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    // A first place only; Näytä_sääntö moves the window again once it is loaded and its final size
    // is known.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

FrmSaanto::~FrmSaanto() {
    // The player holds references to the media windows, which this object may own, so it goes
    // first, whatever order the members are declared in.
    soitin_.reset();
}

void FrmSaanto::Skaalaa_Sääntönäyttö() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const int näytönKorkeus = s ? s->geometry().height() : 768;
    QFont f = Lbl_Vieras->font();
    // On a screen higher than 600 pixels the window keeps its size. On a lower one it takes 80 %
    // of the screen's height in the same proportions: 600 pixels give a height of 480 and, at 8700
    // to 9600, a width of 435.
    if (näytönKorkeus > 600) {
        f.setPointSizeF(11);
    } else {
        const double suhde = double(width()) / double(height());
        const int h = int(näytönKorkeus * 0.8);
        resize(int(h * suhde), h);
        // Worked out from the label's present font, 11.25 points to 6.75, so a second run on a low
        // screen would shrink the text once more. Lataa runs this once.
        f.setPointSizeF(f.pointSizeF() * 0.6);
    }
    Lbl_Vieras->setFont(f);
    // Everything below is placed as fractions of the window in twips, so the controls stay on
    // their painted places at either size.
    const double W = platform::pixelsToTwips(width());
    const double H = platform::pixelsToTwips(height());
    for (auto* p : Pic_VideoLaite)
        p->setGeometry(0, 0, width(), height());

    const double videonLeveys = std::min(0.64 * W, 0.7 * W);
    sijoita(MCI_Video, 0.075 * H, (W - videonLeveys) / 2, videonLeveys, 0.39 * H);
    // Must follow the placing of the video area, whose new size the video is to fit.
    if (video_) video_->Sovita();
    // The same rectangle as the video's, so slides and video can take each other's place.
    sijoita(Pic_DiaShow, 0.075 * H, (W - videonLeveys) / 2, 0.64 * W, 0.39 * H);

    sijoita(Lbl_Play, 0.48 * H, 0.0551 * W, 0.138 * W, 0.13 * H);
    sijoita(Lbl_Sulje, 0.135 * H, 0.888 * W, 0.062 * W, 0.058 * H);
    sijoita(Lbl_VierasNakyy, 0.602 * H, 0.21 * W, 0.029 * W, 0.029 * H);
    sijoita(Lbl_SuomennosNakyy, 0.722 * H, 0.21 * W, 0.029 * W, 0.029 * H);
    sijoita(Lbl_ScrollPohja, 0.503 * H, 0.21 * W, 0.648 * W, 0.051 * H);
    sijoita(Pic_palkki, 0.503 * H, 0.21 * W, 0.037 * W, 0.0536 * H);
    const double rastinYlä = 0.85 * H;
    for (QLabel* l : {Lbl_DiaShow, Lbl_Taustamelu, Lbl_Aaniraita})
        l->adjustSize();
    // Centres the text on its box by half the difference in height: a 20 pixel box and a 16 pixel
    // text put the text 2 pixels lower. The labels are fitted to their text above so that this
    // height is right.
    const double tekstinYlä = rastinYlä + (platform::pixelsToTwips(Lbl_DiaRasti->height()) -
                                           platform::pixelsToTwips(Lbl_DiaShow->height())) /
                                              2.0;
    Lbl_DiaRasti->move(px(0.247 * W), px(rastinYlä));
    Lbl_DiaShow->move(px(0.289 * W), px(tekstinYlä));
    Lbl_TaustameluRasti->move(px(0.468 * W), px(rastinYlä));
    Lbl_Taustamelu->move(px(0.51 * W), px(tekstinYlä));
    Lbl_AaniraitaRasti->move(px(0.71 * W), px(rastinYlä));
    Lbl_Aaniraita->move(px(0.754 * W), px(tekstinYlä));
    sijoita(Lbl_Vieras, 0.575 * H, 0.26 * W, 0.63 * W, 0.104 * H);
    sijoita(Lbl_Suomennos, 0.7 * H, 0.26 * W, 0.63 * W, 0.104 * H);

    // At least one pixel, or the shadow could round to no offset and vanish under its text.
    const int v = px(kVarjo) < 1 ? 1 : px(kVarjo);
    const QPoint siirto(v, v);
    const std::pair<QLabel*, QLabel*> varjot[] = {{Lbl_Vieras, Lbl_VierasVarjo},
                                                  {Lbl_Suomennos, Lbl_SuomennosVarjo},
                                                  {Lbl_DiaShow, Lbl_DiashowVarjo},
                                                  {Lbl_Taustamelu, Lbl_TaustameluVarjo},
                                                  {Lbl_Aaniraita, Lbl_AaniraitaVarjo}};
    // Shadows copy the place and size of their texts, so this has to come after all the texts are
    // placed.
    for (auto [teksti, varjo] : varjot) {
        varjo->move(teksti->pos() + siirto);
        varjo->resize(teksti->size());
    }
    for (QLabel* l : {Lbl_VierasVarjo, Lbl_Suomennos, Lbl_SuomennosVarjo})
        l->setFont(f);
    for (QLabel* l : {Lbl_Vieras, Lbl_Suomennos, Lbl_VierasVarjo, Lbl_SuomennosVarjo})
        l->clear();

    startup::Muotoile_ikkuna(this, QStringLiteral("form"),
                             startup::Ohjelma_asetukset().Kuvat + QStringLiteral("vdrg.fpd"));
}

namespace {
const QString kVideonappi = QStringLiteral("video_nappi.jpg");
const QString kVideolaite = QStringLiteral("videolaite_normaali.jpg");
const QString kVideolaite_painettu = QStringLiteral("videolaite_painettu.jpg");
} // namespace

// Draws the knob at once and only begins the two device looks, returning their unfinished tasks.
// The sizes are taken from the picture boxes, so scaling must be done before. Each result has to
// be handed to ota_laitekuvat.
FrmSaanto::Laitekuvat FrmSaanto::aloita_laitekuvat() {
    media::Näytä_kuva(Pic_palkki, startup::Paketit().Sääntöpaketti, 0, kVideonappi,
                      media::Laji_jpg);
    const QString& paketti = startup::Paketit().Sääntöpaketti;
    return {media::Aloita_venytetty_jpg(paketti, kVideolaite, Pic_VideoLaite[2]->size()),
            media::Aloita_venytetty_jpg(paketti, kVideolaite_painettu, Pic_VideoLaite[1]->size())};
}

void FrmSaanto::ota_laitekuvat(Laitekuvat kuvat) {
    const QString& paketti = startup::Paketit().Sääntöpaketti;
    // A look the worker could not make is drawn here, and its fault told as
    // the drawing tells it.
    const auto aseta = [&paketti](platform::PictureBox* laatikko, platform::PoolTask<QImage>& työ,
                                  const QString& nimi) {
        // A task that was never begun, an empty picture and one of the wrong size all lead to
        // drawing here. The size matters because VideoNappi copies the same rectangle from one
        // picture to another.
        QImage kuva = työ.valid() ? työ.take() : QImage();
        if (kuva.isNull() || kuva.size() != laatikko->size())
            media::Näytä_kuva(laatikko, paketti, 0, nimi, media::Laji_jpg);
        else
            laatikko->setPicture(kuva);
    };
    // The pressed look first: the worker begins the normal one first, so
    // this one is made here meanwhile unless the worker was free for both.
    aseta(Pic_VideoLaite[1], kuvat.painettu, kVideolaite_painettu);
    aseta(Pic_VideoLaite[2], kuvat.normaali, kVideolaite);
    // The hidden source of the normal look is the same picture at the same
    // size: it shares the shown one's pixels until a button is drawn on that.
    if (Pic_VideoLaite[0]->size() == Pic_VideoLaite[2]->size())
        Pic_VideoLaite[0]->setPicture(Pic_VideoLaite[2]->Picture());
    else
        media::Näytä_kuva(Pic_VideoLaite[0], paketti, 0, kVideolaite, media::Laji_jpg);
    // Every button on the device as loaded is normal.
    nappien_tilat_.clear();
}

void FrmSaanto::HaeVideolaitekuvat() {
    ota_laitekuvat(aloita_laitekuvat());
}

// Gives one button its normal (0) or pressed (1) look by copying its rectangle from the matching
// source picture into the shown one. Any state other than 1 counts as 0.
void FrmSaanto::VideoNappi(QWidget* nappi, int tila) {
    tila = tila == 1 ? 1 : 0;
    const auto piirretty = nappien_tilat_.find(nappi);
    // A button without an entry is normal, as loaded. Returning early spares a copy and a repaint
    // for each mouse move that changes nothing.
    if ((piirretty == nappien_tilat_.end() ? 0 : piirretty->second) == tila) return;
    const QImage& lähde = Pic_VideoLaite[tila]->Picture();
    // Qt shares the pixels until the painter below starts writing, and then gives this image its
    // own. The hidden normal picture, which may share them, therefore stays unmarked.
    QImage kuva = Pic_VideoLaite[2]->Picture();
    // Nothing is recorded here, so the same request is carried out later, once the pictures exist.
    if (lähde.isNull() || kuva.isNull()) return;
    const QRect alue = nappi->geometry();
    {
        QPainter p(&kuva);
        // Replaces the old pixels instead of blending with them, so nothing of the previous look
        // shows through.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(alue, lähde, alue);
    }
    Pic_VideoLaite[2]->setPicture(kuva);
    nappien_tilat_[nappi] = tila;
}

bool FrmSaanto::Lataa() {
    Skaalaa_Sääntönäyttö();
    const QRect rata = Lbl_ScrollPohja->geometry();
    // Given in twips, the unit in which eventFilter passes mouse positions to the player.
    const Radan_mitat mitat{double(platform::pixelsToTwips(rata.x())),
                            double(platform::pixelsToTwips(rata.width())),
                            double(platform::pixelsToTwips(Pic_palkki->width())),
                            double(platform::pixelsToTwips(Pic_palkki->width()))};
    soitin_ = std::make_unique<Sääntösoitin>(*video_, *ääni_, mitat);
    // May already be called while the player loads. VideoNappi then finds no pictures and leaves
    // the button alone, and the päivitä at the end of loading catches up.
    soitin_->Muuttui = [this] { päivitä(); };
    soitin_->Piirrä_dia = [this](const QString& paketti, const QString& jäsen) {
        media::Näytä_kuva(Pic_DiaShow, paketti, 0, jäsen, media::Laji_jpg);
    };
    // The device's looks are made on a worker while the player loads, and
    // are in place before anything is drawn.
    Laitekuvat kuvat = aloita_laitekuvat();
    // Any outcome but Peruttu counts as loaded, so the viewer can open even when the player
    // reports something less than full success.
    const auto tulos = soitin_->Lataa(startup::Käyttäjäasetukset().Äänet_käytössä != 0);
    // Done for a cancelled load too, so the begun tasks are collected in either case.
    ota_laitekuvat(std::move(kuvat));
    ladattu_ = true;
    päivitä();
    return tulos != Sääntösoitin::Lataus::Peruttu;
}

// Unloads only the player's content; the window and the player object remain until the destructor.
// Does nothing before loading.
void FrmSaanto::Pura() {
    if (soitin_) soitin_->Pura();
}

// Copies the player's whole view state, not just what changed, so it may be called at any time and
// any number of times.
void FrmSaanto::päivitä() {
    if (!soitin_) return;
    const Sääntönäkymä& n = soitin_->Näkymä();
    Lbl_DiaRasti->setText(rasti(n.Dia_rasti));
    Lbl_TaustameluRasti->setText(rasti(n.Taustamelu_rasti));
    Lbl_AaniraitaRasti->setText(rasti(n.Ääniraita_rasti));
    // Box, text and shadow are switched together; a shadow left enabled would stay black under a
    // grey text.
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_DiaRasti, Lbl_DiaShow, Lbl_DiashowVarjo})
        w->setEnabled(n.Dia_käytössä);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl_TaustameluRasti, Lbl_Taustamelu, Lbl_TaustameluVarjo})
        w->setEnabled(n.Taustamelu_käytössä);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl_AaniraitaRasti, Lbl_Aaniraita, Lbl_AaniraitaVarjo})
        w->setEnabled(n.Ääniraita_käytössä);
    Pic_palkki->setEnabled(n.Nuppi_käytössä);
    MCI_Video->setVisible(n.Video_näkyy);
    Pic_DiaShow->setVisible(n.Dia_näkyy);
    Lbl_VierasNakyy->setText(rasti(n.Vieras_näkyy));
    Lbl_SuomennosNakyy->setText(rasti(n.Suomennos_näkyy));
    const std::pair<QLabel*, QLabel*> rivit[] = {{Lbl_Vieras, Lbl_VierasVarjo},
                                                 {Lbl_Suomennos, Lbl_SuomennosVarjo}};
    const bool näkyy[] = {n.Vieras_näkyy, n.Suomennos_näkyy};
    const QString* tekstit[] = {&n.Vieras, &n.Suomennos};
    for (int i = 0; i < 2; ++i) {
        auto [rivi, varjo] = rivit[i];
        // Text is set only when it differs, so that frequent updates, such as those of a moving
        // knob, do not lay out the lines again.
        if (rivi->text() != *tekstit[i]) {
            rivi->setText(*tekstit[i]);
            varjo->setText(*tekstit[i]);
        }
        rivi->setVisible(näkyy[i]);
        varjo->setVisible(näkyy[i]);
    }
    // Only the left edge follows the player; the height was fixed by the scaling.
    Pic_palkki->move(px(n.Nupin_vasen), Pic_palkki->y());
    Lbl_Play->setToolTip(n.Toistaa ? QStringLiteral("Pysäytä video")
                                   : QStringLiteral("Käynnistä video"));
    // The play button stays pressed for as long as the video plays, not just while the mouse holds
    // it.
    VideoNappi(Lbl_Play, n.Toistaa ? 1 : 0);
}

// Drives the look and the action of the play and close buttons; the action comes at the release,
// and only with the left button.
void FrmSaanto::painikkeenHiiri(QLabel* nappi, QEvent* e) {
    auto* m = static_cast<QMouseEvent*>(e);
    const bool play = nappi == Lbl_Play;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (m->button() == Qt::LeftButton) VideoNappi(nappi, 1);
        break;
    case QEvent::MouseMove:
        // Qt keeps sending moves to the label where the button went down, even from outside it, so
        // the look can follow the pointer out and back in.
        if (m->buttons() & Qt::LeftButton) VideoNappi(nappi, sisällä(nappi, m->position()) ? 1 : 0);
        break;
    case QEvent::MouseButtonRelease:
        if (m->button() != Qt::LeftButton) break;
        if (!sisällä(nappi, m->position())) {
            // Released outside, nothing happens and the look returns to rest: pressed for a play
            // button whose video is running, normal otherwise.
            VideoNappi(nappi, play && soitin_ && soitin_->Näkymä().Toistaa ? 1 : 0);
            break;
        }
        if (!soitin_) break;
        if (play) {
            soitin_->Soittokytkin();
            // Sets the play button's look by the new state, so no look is drawn here directly.
            päivitä();
        } else {
            // The window is hidden, not destroyed, and may be shown again, so the button must not
            // be left pressed. Hiding it also ends the modal show.
            VideoNappi(nappi, 0);
            soitin_->Sulje();
            hide();
        }
        break;
    default:
        break;
    }
}

// Returning true stops the event at the control. A double click's second press has an event type
// of its own and is passed on, but its release is handled, so a double click on a switch turns it
// twice.
bool FrmSaanto::eventFilter(QObject* kohde, QEvent* e) {
    const auto tyyppi = e->type();
    if (tyyppi != QEvent::MouseButtonPress && tyyppi != QEvent::MouseButtonRelease &&
        tyyppi != QEvent::MouseMove)
        return QWidget::eventFilter(kohde, e);
    auto* m = static_cast<QMouseEvent*>(e);
    if (kohde == Lbl_Play || kohde == Lbl_Sulje) {
        painikkeenHiiri(static_cast<QLabel*>(kohde), e);
        return true;
    }
    // Until Lataa has made the player, only the two buttons above react, and they check for the
    // player themselves.
    if (!soitin_) return false;
    const QPointF t = m->position() * platform::kTwipsPerPixel;
    if (kohde == Pic_palkki) {
        // Positions are counted from the knob, which itself moves during the drag; the player gets
        // them as they are and päivitä moves the knob to the place it decides.
        if (tyyppi == QEvent::MouseButtonPress)
            soitin_->Nuppi_alas(t.x(), t.y());
        else if (tyyppi == QEvent::MouseMove)
            soitin_->Nuppi_liikkuu(t.x(), m->buttons() != Qt::NoButton);
        else
            soitin_->Nuppi_ylös();
        return true;
    }
    if (kohde == Pic_VideoLaite[2]) {
        if (tyyppi == QEvent::MouseButtonPress) {
            // Remembers where on the face the window was grabbed. The release sets it back to 0,
            // 0, for which Siirrä_sääntöikkunaa does nothing.
            tartunta_ = t.toPoint();
        } else if (tyyppi == QEvent::MouseButtonRelease) {
            tartunta_ = {};
        } else if (m->buttons() != Qt::NoButton) {
            const QSize näyttö = QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->geometry().size()
                                     : QSize(1024, 768);
            const QRect ikkuna(platform::pixelsToTwips(x()), platform::pixelsToTwips(y()),
                               platform::pixelsToTwips(width()), platform::pixelsToTwips(height()));
            const auto s = Siirrä_sääntöikkunaa(ikkuna, tartunta_, t.toPoint(),
                                                {platform::pixelsToTwips(näyttö.width()),
                                                 platform::pixelsToTwips(näyttö.height())});
            // The new grab point must be kept together with the new place, since the next mouse
            // position is measured from the moved window.
            tartunta_ = s.tartunta;
            move(px(s.paikka.x()), px(s.paikka.y()));
        }
        return true;
    }
    // A switch: a left click released on it.
    if (tyyppi != QEvent::MouseButtonRelease || m->button() != Qt::LeftButton) return true;
    // A release dragged off the switch is swallowed without effect. A box and the text beside it
    // work as one switch.
    if (!sisällä(static_cast<QWidget*>(kohde), m->position())) return true;
    if (kohde == Lbl_DiaRasti || kohde == Lbl_DiaShow)
        soitin_->Diakytkin();
    else if (kohde == Lbl_TaustameluRasti || kohde == Lbl_Taustamelu)
        soitin_->Taustamelukytkin();
    else if (kohde == Lbl_AaniraitaRasti || kohde == Lbl_Aaniraita)
        soitin_->Ääniraitakytkin();
    else if (kohde == Lbl_VierasNakyy)
        soitin_->Vieraskytkin();
    else if (kohde == Lbl_SuomennosNakyy)
        soitin_->Suomennoskytkin();
    return true;
}

void FrmSaanto::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Pic_VideoLaite[2]->update();
    update();
}

// A viewer already loaded is shown as it was left, at its old place, and vapaana has no effect
// then. False means that loading was cancelled and nothing was shown.
bool Näytä_sääntö(const Modaalinäyttäjä& näytä, const QRect& vapaana) {
    if (!sääntöikkuna()) {
        sääntöikkuna() = std::make_unique<frmSääntö_t>(testivideo, testiääni);
        // The half-loaded window is destroyed, so the next call starts from the beginning.
        if (!sääntöikkuna()->Lataa()) {
            Pura_sääntö();
            return false;
        }
        const QScreen* s = QGuiApplication::primaryScreen();
        const QRect näyttö = s ? s->geometry() : QRect(0, 0, 1024, 768);
        // Placed after loading, because scaling on a low screen changes the size that the placing
        // depends on.
        sääntöikkuna()->move(Sääntöikkunan_paikka(sääntöikkuna()->size(), näyttö, vapaana));
        // Its store's pages mapped in one go rather than one fault each as
        // the first paint writes them.
        platform::mapSurfaceAhead(*sääntöikkuna());
    }
    // Returns once the window is hidden or closed. The window is not unloaded here.
    näytä(*sääntöikkuna());
    return true;
}

// The player lets go of its media first, then hiding ends a modal show still under way, and last
// the window is destroyed. Without a loaded viewer it does nothing.
void Pura_sääntö() {
    if (!sääntöikkuna()) return;
    sääntöikkuna()->Pura();
    sääntöikkuna()->hide();
    sääntöikkuna().reset();
}

// Null while no viewer is loaded. The pointer is only lent and is dead after Pura_sääntö.
frmSääntö_t* Sääntöikkuna() {
    return sääntöikkuna().get();
}

// Takes effect when the next viewer is created; one already loaded keeps what it was given. The
// objects must outlive that viewer, which uses them without owning them.
void Aseta_sääntömediaikkunat(Sääntömediaikkuna* video, Sääntömediaikkuna* ääni) {
    testivideo = video;
    testiääni = ääni;
}

} // namespace help::ui
