/*
 * Runs the matching exercise's window, where words are paired with sentences beside pictures. The
 * window builds one set of controls per item, lays them out and turns mouse, key, drag and menu
 * input into calls on peli_, which holds the state of play. After most input Päivitä copies the
 * game's texts and states to the labels, and AsetaINFO renews the result line. Loading has a fixed
 * order: data, screen size, bars, controls, layout, and only then the loaded mark that input
 * handlers wait for. Control vectors are counted from 1, with a null in slot 0.
 */
#include "matching/ui/frmyhdistely.h"

#include "dictionary/sanakirjan_avaus.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/modaalisuus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "help/apunaytto.h"
#include "help/aputila.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvatila.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/palkkisyote.h"
#include "menu/valikkotila.h"
#include "platform/ajastinrekisteri.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/keys.h"
#include "platform/messagebox.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace matching::ui {

namespace {

constexpr int yhdistelyn_twips = platform::kTwipsPerPixel;
// Colours are written blue first, as colorFromBgr reads them: 0xFFC0C0 is blue 255, green 192 and
// red 192, a pale blue.
constexpr std::int32_t Ikkunan_väri = 0x000000;
constexpr std::int32_t Taustan_väri = 0xFFC0C0;
constexpr std::int32_t Kehyksen_väri = 0xFFFFFF;

// Twips to whole pixels, rounded down also below zero: -1 twip gives pixel -1, where a plain cast
// would give 0.
int px(double t) {
    return static_cast<int>(std::floor(t / yhdistelyn_twips));
}

// The palette colour alone is not painted behind a child widget; the auto-fill flag makes Qt fill
// it before the widget's own painting.
void aseta_taustaväri(QWidget& w, std::int32_t bgr) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, platform::colorFromBgr(bgr));
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

void aseta_teksti_väri(QLabel& l, std::int32_t bgr) {
    const QString tyyli = QStringLiteral("color: %1; background: transparent;")
                              .arg(platform::colorFromBgr(bgr).name());
    // A style sheet set again, even the same, polishes and repaints the label anew.
    if (l.styleSheet() != tyyli) l.setStyleSheet(tyyli);
}

// True when the widgets are all shown and are, in this order, the topmost
// of their one parent's children.
bool ylimpänä_järjestyksessä(const std::vector<QWidget*>& järjestys) {
    // An empty list counts as in order, so the caller has nothing to raise.
    if (järjestys.empty()) return true;
    QWidget* vanhempi = järjestys.front()->parentWidget();
    if (!vanhempi) return false;
    std::vector<QWidget*> lapset;
    // Qt keeps children() in stacking order, the topmost last, and raise() moves a widget to the
    // end. The tail of this list can therefore be compared directly with the wanted order.
    // Children that are not widgets are left out, as they have no place in the stack.
    for (QObject* o : vanhempi->children())
        if (o->isWidgetType()) lapset.push_back(static_cast<QWidget*>(o));
    // Keeps the unsigned subtraction below from wrapping round when widgets of the list belong to
    // another parent.
    if (lapset.size() < järjestys.size()) return false;
    // With 9 child widgets and 8 wanted ones the comparison starts at 1 and covers places 1 to 8.
    const std::size_t alku = lapset.size() - järjestys.size();
    for (std::size_t k = 0; k < järjestys.size(); ++k)
        if (lapset[alku + k] != järjestys[k] || järjestys[k]->isHidden()) return false;
    return true;
}

// Maps a label's state to the user's task colours. The normal state leaves the switch and takes
// v[3], as would a value outside the enumeration. Entry 4 of the same table colours the shadows,
// in Luo_kontrollit.
std::int32_t tilan_väri(Nimikkeen_tila t) {
    const auto& v = startup::Ohjelma_asetukset().Tehtävävärit;
    switch (t) {
    case Nimikkeen_tila::Oikea:
        return v[0];
    case Nimikkeen_tila::Virhepari:
        return v[2];
    case Nimikkeen_tila::Valittu:
        return v[5];
    case Nimikkeen_tila::Normaali:
        break;
    }
    return v[3];
}

QFont arial(double koko) {
    QFont f(QStringLiteral("Arial"));
    // Qt accepts only point sizes above zero, so smaller values are lifted to 1.
    f.setPointSizeF(std::max(1.0, koko));
    return f;
}

// One line of text in yhdistelyn_twips at an Arial size, as the measuring label gives it.
std::pair<int, int> rivin_koko(const QString& teksti, int koko) {
    const QFontMetricsF fm(arial(koko));
    // Both measures are rounded up, so that a fraction of a twip never makes the text seem smaller
    // than it is.
    return {static_cast<int>(std::ceil(fm.horizontalAdvance(teksti) * yhdistelyn_twips)),
            static_cast<int>(std::ceil(fm.height() * yhdistelyn_twips))};
}

// Mouse positions are kept in twips because the word lookup in Anna_Sana measures its text in
// twips too.
QPoint twipseinä(const QPointF& p) {
    return {static_cast<int>(std::lround(p.x() * yhdistelyn_twips)),
            static_cast<int>(std::lround(p.y() * yhdistelyn_twips))};
}

} // namespace

// ---- Labels and background -------------------------------------------------------

Yhdistelynimike::Yhdistelynimike(FrmYhdistely& ikkuna, QWidget* vanhempi, int indeksi, bool sana)
    : QLabel(vanhempi), ikkuna_(ikkuna), indeksi_(indeksi), sana_(sana) {
    setObjectName(sana ? QStringLiteral("lblSana%1").arg(indeksi)
                       : QStringLiteral("lblLause%1").arg(indeksi));
    // Without tracking Qt sends move events only while a button is held, and the hints of
    // Nimike_liikkuu would not follow a free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A starting size only: Skaalaa_lauseet and Skaalaa_sanat set the real one at layout.
    setFont(arial(8.25));
}

void Yhdistelynimike::mousePressEvent(QMouseEvent* e) {
    ikkuna_.Nimike_alas(*this, *e);
}
void Yhdistelynimike::mouseReleaseEvent(QMouseEvent* e) {
    ikkuna_.Nimike_ylös(*this, *e);
}
// Qt delivers the second press of a double click here instead of to mousePressEvent. The first
// press and release have by then gone through Nimike_alas and Nimike_ylös.
void Yhdistelynimike::mouseDoubleClickEvent(QMouseEvent*) {
    ikkuna_.Nimike_kaksoisklikkaus(*this);
}
void Yhdistelynimike::mouseMoveEvent(QMouseEvent* e) {
    ikkuna_.Nimike_liikkuu(*this, *e);
}

Yhdistelytausta::Yhdistelytausta(FrmYhdistely& ikkuna)
    : platform::PictureBox(&ikkuna), ikkuna_(ikkuna) {
    setObjectName(QStringLiteral("PicTausta"));
    setMouseTracking(true);
}

void Yhdistelytausta::mousePressEvent(QMouseEvent*) {
    // The window can get events before its rows exist, so the game is not touched until loading is
    // done.
    if (!ikkuna_.Ladattu()) return;
    ikkuna_.peli_.Tausta_klikkaus();
    ikkuna_.Päivitä();
}

void Yhdistelytausta::mouseMoveEvent(QMouseEvent* e) {
    if (!ikkuna_.Ladattu()) return;
    ikkuna_.AsetaINFO();
    // The bar drops its hover state when the pointer leaves it for the rows.
    menu::Piirrä_otsikkopalkki(ikkuna_);
    QWidget& palkki = ikkuna_.Palkkiruutu_palkki();
    // The bar expects positions in its own coordinates, so the pointer goes through the global
    // position; over the rows it falls outside the bar.
    const QPointF p = palkki.mapFromGlobal(e->globalPosition());
    menu::Palkki_MouseMove(QStringLiteral("picPalkki"), ikkuna_,
                           menu::ui::Hiiren_napit(e->buttons()), 0, p.x(), p.y(),
                           e->globalPosition().toPoint());
}

// ---- The window ------------------------------------------------------------------

FrmYhdistely::FrmYhdistely(std::shared_ptr<exercise::Harjoitusajo> ajo,
                           std::int16_t harjoitusnumero, QWidget* vanhempi)
    : Harjoitusikkuna(std::move(ajo), vanhempi, Qt::Window | Qt::FramelessWindowHint),
      peli_(*this) {
    peli_.Tiedot.Yhdistelyn_harjoitusnumero = harjoitusnumero;
    setObjectName(QStringLiteral("frmYhdistely"));
    setWindowTitle(QStringLiteral("Yhdistely"));
    setFocusPolicy(Qt::StrongFocus);
    aseta_taustaväri(*this, Ikkunan_väri);
    // The window is the parent and so deletes the box. It stays hidden until Lataa_ikkuna or
    // Vaihda_harjoitus has finished its rows.
    PicTausta = new Yhdistelytausta(*this);
    aseta_taustaväri(*PicTausta, Taustan_väri);
    PicTausta->hide();
    // A new child widget lands on top of its siblings, so the bars are lifted back over the box
    // just made.
    Palkkiruutu_palkki().raise();
    Palkkiruutu_otsikko().raise();
    // The timer is one-shot: its tick only switches it off, and Päivitä switches it on again when
    // a new wrong pair appears.
    timerPalauta_värit.Tick = [this] { timerPalauta_värit.setEnabled(false); };
    platform::Aseta_ajastimen_omistaja(timerPalauta_värit, this);
    Rakenna_valikot();
}

FrmYhdistely::~FrmYhdistely() {
    timerPalauta_värit.setEnabled(false);
    // The drag manager outlives this window, while the dragged label and the drop handlers, which
    // hold this pointer, do not. A drag under way has to end first.
    if (platform::dragManager().dragging()) platform::dragManager().cancel();
}

// A negative k asks for the topics of the whole exercise, which is why ppTekstora passes -1. An
// index past the items gives a null pointer. The pointer leads into peli_.Tiedot, so it must not
// be kept over a change of exercise.
const std::vector<exercise::Aihepari>* FrmYhdistely::Aiheet(std::int16_t, int k) const {
    const Yhdistelytiedot& t = peli_.Tiedot;
    if (k < 0) return &t.Yhdistelyn_aiheet;
    if (k >= static_cast<int>(t.Yhdistelykohdat.size())) return nullptr;
    return &t.Yhdistelykohdat[static_cast<size_t>(k)].Aiheet;
}

bool FrmYhdistely::Lataa_ikkuna() {
    Latausodotus odotus;
    // This timer belongs to the shared media state and not to the window. Kaikki_parit_oikein
    // starts it at the end of a round, so one still running from an earlier exercise is stopped
    // here.
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(false);
    Yhdistelytiedot& tiedot = peli_.Tiedot;
    tiedot.Kuvien_sijainti = 1;
    peli_.Nollaa_parit();
    // Goes back to zero together with the game's own count, since Päivitä compares the two.
    näytetyt_väärät_ = 0;
    Edisty(20);
    // An exercise the window could not play is refused before anything is shown.
    if (tiedot.Yhdistelyn_harjoitusnumero <= 0 ||
        !Tarkista_yhdistelyaineisto(Ajo().Ladattu_harjoitus).isEmpty() ||
        !Hae_yhdistelytehtävä(tiedot, Ajo().Ladattu_harjoitus, Pisteet(), 0) ||
        tiedot.Yhdistelykohtien_määrä <= 0) {
        // The wait dialog goes first, so that it does not stay up while the message waits for its
        // answer.
        startup::Käyttöliittymän_tila().OdotusDlg.Sulje(1);
        platform::msgBox(Yhdistely_ei_avaudu_viesti(), QStringLiteral("Virhe"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        // Nothing was answered: leaving stores no result.
        exercise::Lopeta_harjoitus(Ajo());
        return false;
    }
    const QScreen* näyttö = QGuiApplication::primaryScreen();
    // The size has to be set before the bars are placed and the rows measured, as both the box and
    // the row sizes are worked out from width() and height(). Without a screen 1024 by 768 is
    // assumed.
    setGeometry(näyttö ? näyttö->geometry() : QRect(0, 0, 1024, 768));
    Edisty(50);
    exercise::ui::Luo_työkaluvihjeet(*this);
    // The layout reads the position and height of the bars, so they must be in place before
    // Asettele_yhdistelylomake.
    Sijoita_palkit();
    Luo_kontrollit(tiedot.Yhdistelykohtien_määrä);
    Asettele_yhdistelylomake();
    Edisty(80);
    // From here on the input handlers act; before this the labels and the game may not yet agree.
    Aseta_ladatuksi();
    AsetaINFO();
    Edisty(85);
    Edisty(99);
    Edisty(100);
    PicTausta->show();
    // Skaalaa_lauseet clears the flag when even one sentence does not fit. The learner is told
    // after the rows are shown, and the exercise can still be played.
    if (!lauseet_mahtuvat_)
        platform::msgBox(QStringLiteral("Harjoituksen lauseet eivät mahdu kokonaan näytölle."),
                         QStringLiteral("Yhdistely"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
    return true;
}

// Replaces the rows of controls with n new ones. It runs at loading and again at each change of
// exercise, and must come before Asettele_yhdistelylomake, which indexes the vectors up to the
// item count.
void FrmYhdistely::Luo_kontrollit(int n) {
    // The dragged label is among those about to be deleted, so the drag is dropped before them.
    if (platform::dragManager().dragging()) platform::dragManager().cancel();
    // Slot 0 holds no widget. On the first call the vectors are empty and nothing is deleted.
    for (auto* v : {&sanat_, &lauseet_})
        for (size_t i = 1; i < v->size(); ++i)
            delete (*v)[i];
    for (auto* v : {&sanavarjot_, &lausevarjot_})
        for (size_t i = 1; i < v->size(); ++i)
            delete (*v)[i];
    for (size_t i = 1; i < kehykset_.size(); ++i)
        delete kehykset_[i]; // takes its picture with it
    // One null in slot 0 lets row i stand at index i, the numbering the game and the row measures
    // use.
    sanat_.assign(1, nullptr);
    lauseet_.assign(1, nullptr);
    sanavarjot_.assign(1, nullptr);
    lausevarjot_.assign(1, nullptr);
    kehykset_.assign(1, nullptr);
    kuvat_.assign(1, nullptr);
    for (int i = 1; i <= n; ++i) {
        auto* kehys = new platform::PictureBox(PicTausta);
        kehys->setObjectName(QStringLiteral("picPKtausta%1").arg(i));
        aseta_taustaväri(*kehys, Kehyksen_väri);
        auto* kuva = new platform::ImageBox(kehys);
        kuva->setObjectName(QStringLiteral("imgKuva%1").arg(i));
        kuva->Stretch = true;
        kehykset_.push_back(kehys);
        kuvat_.push_back(kuva);
        // The first round makes the sentence (0) and the second the word (1). In each the shadow
        // is made before its label, so the label starts above it.
        for (int sana = 0; sana < 2; ++sana) {
            auto* varjo = new QLabel(PicTausta);
            varjo->setObjectName(sana ? QStringLiteral("lblSanaVarjo%1").arg(i)
                                      : QStringLiteral("lblLauseVarjo%1").arg(i));
            // The shadow lies partly under its label; mouse events pass through it to the widget
            // below, so that it does not catch clicks itself.
            varjo->setAttribute(Qt::WA_TransparentForMouseEvents);
            varjo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            aseta_teksti_väri(*varjo, startup::Ohjelma_asetukset().Tehtävävärit[4]);
            (sana ? sanavarjot_ : lausevarjot_).push_back(varjo);
            auto* l = new Yhdistelynimike(*this, PicTausta, i, sana != 0);
            (sana ? sanat_ : lauseet_).push_back(l);
        }
        // Only sentences take drops. At this point the last element is row i's sentence, and i is
        // copied into the handler, so each row reports its own number.
        platform::dragManager().setDropTarget(lauseet_.back(),
                                              platform::DropTarget{{}, [this, i](QWidget*, QPoint) {
                                                                       peli_.Pudotus(i);
                                                                       Päivitä();
                                                                       AsetaINFO();
                                                                   }});
    }
}

// Lays out the whole exercise in an order where each step needs the one before. The row measures
// come first, then the shuffle, whose words Skaalaa_sanat measures, then the sentence fonts, which
// limit the word fonts. The background is finished before Päivitä, because the label colours
// depend on the picture behind them.
void FrmYhdistely::Asettele_yhdistelylomake() {
    const int n = peli_.Tiedot.Yhdistelykohtien_määrä;
    QWidget& otsikko = Palkkiruutu_otsikko();
    QWidget& palkki = Palkkiruutu_palkki();
    // The box starts just inside the caption bar and reaches under the button bar's top edge.
    const int yläreuna = (otsikko.y() + otsikko.height()) * yhdistelyn_twips - 10;
    // With the caption bar at the top and the button bar at the bottom, the extra 100 twips cover
    // the 10 by which the box starts early and leave 90 reaching under the button bar. This is why
    // the bars are raised again at the end.
    const int korkeus = (height() - otsikko.height() - palkki.height()) * yhdistelyn_twips + 100;
    // The height is at least one pixel, even when the bars leave no room.
    PicTausta->setGeometry(0, px(yläreuna), width(), std::max(1, px(korkeus)));
    const int W = width() * yhdistelyn_twips;
    mitat_ = Laske_rivit(width(), W, korkeus, n);
    // The words are shuffled among the rows, so the word in row i need not belong to item i. Code
    // that needs the word's own item asks Sanan_kohta(i); pictures and sentences keep the row's
    // number.
    peli_.Aloita(Sekoita_sanat(n, platform::rng()));
    // The background is composed on a worker while the rows are made.
    media::Tuleva_tausta tausta = Aloita_tausta();

    for (int i = 1; i <= n; ++i) {
        const auto si = static_cast<size_t>(i);
        platform::PictureBox& kehys = *kehykset_[si];
        platform::ImageBox& kuva = *kuvat_[si];
        kehys.setGeometry(platform::twipsEdgesToPixels(mitat_.kehykset[si]));
        kehys.show();
        kuva.setPicture(QImage());
        const std::int16_t numero = peli_.Tiedot.kohta(i).Kuvanumero;
        // A row without a picture keeps its white frame, empty.
        if (numero != 0) {
            media::Näytä_kuva(&kuva, startup::Paketit().Harjoituskuvapaketti, numero, QString(),
                              media::Laji_wmf);
            // The picture is stretched into a square of side S inside the frame, at least one
            // pixel wide and high.
            kuva.setGeometry(px(Kuvan_paikka_kehyksessä), px(Kuvan_paikka_kehyksessä),
                             std::max(1, px(mitat_.S)), std::max(1, px(mitat_.S)));
            kuva.show();
        } else {
            kuva.hide();
        }
    }
    // The sentences go first: Skaalaa_sanat starts from the font size they end up with.
    Skaalaa_lauseet();
    Skaalaa_sanat();
    // Takes the picture the worker has been composing, and has to come before Päivitä, which reads
    // its shades under each label.
    Sommittele_tausta(tausta);
    Päivitä();
    Palkkiruutu_palkki().raise();
    Palkkiruutu_otsikko().raise();
}

// Fits each sentence to its own place and then gives all of them the smallest size found, so that
// the rows look alike. If the fits are 14, 12 and 16, every sentence gets 12.
void FrmYhdistely::Skaalaa_lauseet() {
    const int n = peli_.Tiedot.Yhdistelykohtien_määrä;
    // The starting value is also the upper limit: no sentence is set larger than 100 points.
    int pienin = 100;
    lauseet_mahtuvat_ = true;
    for (int i = 1; i <= n; ++i) {
        const QRect& r = mitat_.lauseet[static_cast<size_t>(i)];
        const Yhdistelykohta& k = peli_.Tiedot.kohta(i);
        // The label shows both forms in turn: the longer one is fitted.
        const QString aukko = k.Aukkolause.trimmed();
        const QString koko = k.Lause.trimmed();
        // Length is compared in characters and not in measured width; when the two are equal the
        // full sentence is used.
        const QString teksti = koko.size() >= aukko.size() ? koko : aukko;
        const Sovitus s = Sovita_lause(teksti, r.width(), r.height(), mitat_.H1, rivin_koko);
        // A size comes back also for a sentence that does not fit, and it still takes part in the
        // minimum.
        if (!s.mahtuu) lauseet_mahtuvat_ = false;
        pienin = std::min(pienin, s.koko);
    }
    const double siirto = Varjon_siirto(pienin);
    for (int i = 1; i <= n; ++i) {
        const auto si = static_cast<size_t>(i);
        const QRect& r = mitat_.lauseet[si];
        // The label and its shadow need the same font and wrapping, or their lines would break at
        // different words and the shadow would come apart from the text.
        for (QLabel* l : {static_cast<QLabel*>(lauseet_[si]), lausevarjot_[si]}) {
            l->setFont(arial(pienin));
            l->setWordWrap(true);
        }
        lauseet_[si]->setGeometry(platform::twipsEdgesToPixels(r));
        // The shadow has the label's rectangle moved right and down by the same amount, which
        // Varjon_siirto derives from the font size.
        lausevarjot_[si]->setGeometry(platform::twipsEdgesToPixels(
            r.translated(static_cast<int>(siirto), static_cast<int>(siirto))));
        lauseet_[si]->setToolTip(peli_.Tiedot.kohta(i).Vihje.trimmed());
    }
}

// Finds one font size for all the words by fitting the widest of them, then places each word and
// its shadow on its row. It needs the fonts of Skaalaa_lauseet and the shuffled words of peli_.
void FrmYhdistely::Skaalaa_sanat() {
    const int n = peli_.Tiedot.Yhdistelykohtien_määrä;
    // Without rows there is no first sentence to read the font from.
    if (n == 0) return;
    const int f = static_cast<int>(platform::roundHalfEven(lauseet_[1]->font().pointSizeF()));
    // Finds the widest word at the sentences' size. The first of equally wide words is kept, and
    // row 1 stands if every text measures zero.
    int w = 1;
    int pisin = 0;
    for (int i = 1; i <= n; ++i) {
        const int leveys = rivin_koko(peli_.Sanan_teksti(i), f).first;
        if (leveys > pisin) {
            pisin = leveys;
            w = i;
        }
    }
    // The widest word sets the size, and as the others are narrower in the same font, they keep
    // within the width too.
    const int g = static_cast<int>(platform::roundHalfEven(startup::Sovita_fonttikoko(
        peli_.Sanan_teksti(w), QStringLiteral("Arial"),
        Sanan_leveysraja(mitat_, PicTausta->width() * yhdistelyn_twips), mitat_.S, 0, f)));
    const double siirto = Varjon_siirto(g);
    // Row 1's sentence width stands for all the rows, so the words line up on one left edge.
    const int lauseleveys = mitat_.lauseet[1].width();
    const int vasen = Sanojen_vasen(mitat_, lauseleveys);
    for (int j = 1; j <= n; ++j) {
        const auto sj = static_cast<size_t>(j);
        for (QLabel* l : {static_cast<QLabel*>(sanat_[sj]), sanavarjot_[sj]})
            l->setFont(arial(g));
        // Measured again at the final size g, as the widths above were taken at f.
        const auto [lw, lh] = rivin_koko(peli_.Sanan_teksti(j), g);
        // Two pixels are added to the measured width as slack at the end of the word.
        const QRect r(vasen, Sanan_yläreuna(mitat_, j, lh), lw + 2 * yhdistelyn_twips, lh);
        sanat_[sj]->setGeometry(platform::twipsEdgesToPixels(r));
        sanavarjot_[sj]->setGeometry(platform::twipsEdgesToPixels(
            r.translated(static_cast<int>(siirto), static_cast<int>(siirto))));
        // The hint comes from the item the shuffled word belongs to and not from the row. An empty
        // tooltip is set when button hints are off or the item has no word parts, which also
        // clears an earlier one.
        sanat_[sj]->setToolTip(
            startup::Käyttäjäasetukset().Painikevihjeet == 1 &&
                    !peli_.Tiedot.kohta(peli_.Sanan_kohta(j)).Sanaosat.empty()
                ? peli_.Tiedot.kohta(peli_.Sanan_kohta(j)).Sanaosat[0].Vihje.trimmed()
                : QString());
    }
}

// Starts composing the theme picture on a worker, after the box and mitat_ have their final sizes.
// Without a theme package it returns an empty handle; Sommittele_tausta then leaves the box in its
// plain palette colour.
media::Tuleva_tausta FrmYhdistely::Aloita_tausta() {
    const QString teema = media::ui::Kuvien_tila().Olemuksen_polut->TeemaPaketti();
    if (teema.isEmpty()) return {};
    const int n = peli_.Tiedot.Yhdistelykohtien_määrä;
    std::vector<media::Paneelin_korostus> kaistat;
    // The brightened bands are computed from the row measures, so they are left out when there are
    // no rows as well as when the setting is off.
    if (users::Käyttäjien_tila().Olemusasetukset.Vaalennus == 1 && n > 0) {
        const int kuvan_vasen =
            peli_.Tiedot.kohta(1).Kuvanumero != 0 ? Kuvan_paikka_kehyksessä : mitat_.kuvat[1].x();
        for (const Kaista& k : Vaalennuskaistat(mitat_, width() * yhdistelyn_twips, kuvan_vasen,
                                                mitat_.lauseet[1].width()))
            kaistat.push_back({static_cast<float>(k.alku), static_cast<float>(k.leveys),
                               static_cast<float>(k.voimakkuus)});
    }
    // The picture stretched over the whole box, kept for the next opening.
    return media::Aloita_teeman_tausta(
        teema, PicTausta->size(), kaistat,
        {{PicTausta->rect(), PicTausta->palette().color(QPalette::Window)}});
}

void FrmYhdistely::Sommittele_tausta(media::Tuleva_tausta& tausta) {
    // Cleared before anything else, so that a theme switched off or a failed composition does not
    // leave the previous picture behind.
    PicTausta->clearPicture();
    if (!tausta.Kesken()) return;
    const std::vector<QImage> kuvat = media::Teeman_tausta(tausta);
    exercise::ui::Valmistele_taustat_piirrettyä(*this);
    // One rectangle was asked for, so one picture is expected; with any other number the palette
    // colour stays.
    if (kuvat.size() == 1) PicTausta->setImage(kuvat[0]);
}

// Brings the labels into line with the game: texts, colours, stacking and the wrong-pair timer. It
// may be called after any input, since texts, style sheets and stacking that already match are
// left untouched.
void FrmYhdistely::Päivitä() {
    const int n = peli_.Määrä();
    // The second limit keeps the loop inside the widget vectors if the game has more items than
    // there are controls.
    for (int i = 1; i <= n && i < static_cast<int>(sanat_.size()); ++i) {
        const auto si = static_cast<size_t>(i);
        const QString sana = peli_.Sanan_teksti(i);
        const QString lause = peli_.Lauseen_teksti(i);
        // The shadow has no check of its own: it changes together with its label, so the two must
        // always be set as a pair.
        if (sanat_[si]->text() != sana) {
            sanat_[si]->setText(sana);
            sanavarjot_[si]->setText(sana);
        }
        if (lauseet_[si]->text() != lause) {
            lauseet_[si]->setText(lause);
            lausevarjot_[si]->setText(lause);
        }
        // Each label in the shade of its colour that reads on the picture behind it.
        for (auto [l, väri] : {std::pair{sanat_[si], tilan_väri(peli_.Sanan_tila(i))},
                               std::pair{lauseet_[si], tilan_väri(peli_.Lauseen_tila(i))}})
            aseta_teksti_väri(
                *l, static_cast<std::int32_t>(platform::bgrFromColor(platform::Luettava_väri(
                        platform::colorFromBgr(väri),
                        taustan_sävyt_.sävyt(PicTausta->Image(), l->geometry())))));
    }
    // Every row's shadows and labels shown and on top, in row order. Once they
    // stand so, raising them again would only repaint them all.
    std::vector<QWidget*> järjestys;
    for (int i = 1; i <= n && i < static_cast<int>(sanat_.size()); ++i) {
        const auto si = static_cast<size_t>(i);
        // The shadows come before the labels, so a row's shadows never cover its word or sentence.
        järjestys.insert(järjestys.end(),
                         {sanavarjot_[si], lausevarjot_[si], sanat_[si], lauseet_[si]});
    }
    if (!ylimpänä_järjestyksessä(järjestys))
        for (QWidget* w : järjestys) {
            w->show();
            w->raise();
        }
    // Every wrong pair starts the colour timer anew.
    if (peli_.Väärät_parit() > näytetyt_väärät_) timerPalauta_värit.setEnabled(true);
    // Copied even when the count has fallen. After a reset to 0 the next wrong pair makes it 1,
    // which is greater than the stored 0 and starts the timer again.
    näytetyt_väärät_ = peli_.Väärät_parit();
}

void FrmYhdistely::AsetaINFO() {
    const Yhdistelytiedot& t = peli_.Tiedot;
    // Without items there is no result to show, so the info line is left as it is.
    if (t.Yhdistelykohtien_määrä <= 0) return;
    Näytä_harjoituksen_tulosrivi(t.Yhdistelyn_harjoitusnumero, peli_.Oikeat_parit(),
                                 peli_.Väärät_parit(), t.Yhdistelyn_aiheteksti);
}

// ---- What the play asks of the window ------------------------------------------------

void FrmYhdistely::Kirjaa_vastaus(std::int16_t k, std::int16_t tapahtuma) {
    Pisteet().Kirjaa_vastaus(k, tapahtuma, -1, 100);
}

void FrmYhdistely::Lopeta_äänet() {
    media::Lopeta_äänet();
}

// Plays the parts of an item's word one after the other. Only the last part carries the flag 1:
// three parts with clips are sent with 0, 0 and 1.
void FrmYhdistely::Soita_sanan_äänet(int k) {
    const std::vector<Yhdistelyn_sanaosa>& osat = peli_.Tiedot.kohta(k).Sanaosat;
    for (size_t j = 0; j < osat.size(); ++j) {
        // A part without a clip ends the series; the clips before it stay queued.
        if (osat[j].Äänenumero < 1) return;
        media::Soita_leike(1, osat[j].Äänenumero, j + 1 == osat.size() ? 1 : 0);
    }
}

void FrmYhdistely::Soita_lauseen_ääni(int k) {
    const std::int16_t n = peli_.Tiedot.kohta(k).Lauseen_ääni;
    // A sentence without a clip returns before the playlist is emptied, so whatever is queued
    // keeps playing.
    if (n <= 0) return;
    // The list is emptied first, so the sentence does not wait behind clips left in the queue.
    media::Tyhjennä_soittolista();
    media::Soita_leike(1, n, 1);
}

// Called by the game when the last pair is right. It starts the timer that Lataa_ikkuna stopped
// and has the bar show its feedback.
void FrmYhdistely::Kaikki_parit_oikein() {
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    menu::Valikon_tila().PalkkiTila.Palaute();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

std::int16_t FrmYhdistely::Testi() const {
    return startup::Ohjelma_asetukset().Testi;
}

bool FrmYhdistely::Palauteäänet() const {
    return startup::Käyttäjäasetukset().Palauteäänet == 1;
}

// ---- Input -----------------------------------------------------------------------

bool FrmYhdistely::event(QEvent* e) {
    // The window sees keys first: Enter checks the selected pair wherever the focus is.
    if (e->type() == QEvent::KeyPress && Ladattu()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Code 13 is the Enter key.
        if (platform::keyPressCode(*k) == 13) {
            peli_.Enter();
            Päivitä();
            AsetaINFO();
        }
        // Once the exercise is loaded, every key press reaching this point counts as handled,
        // whatever the key. QWidget does not see it, so its own key handling, such as moving the
        // focus with Tab, does not happen.
        return true;
    }
    return QWidget::event(e);
}

void FrmYhdistely::Nimike_alas(Yhdistelynimike& l, QMouseEvent& e) {
    if (!Ladattu()) return;
    const int i = l.Indeksi();
    // The point is relative to the pressed label and is stored before a menu can open, because
    // Anna_Sana uses it to find the word under the pointer.
    napsautus_ = twipseinä(e.position());
    const int b = platform::buttonCode(e.button());
    bool valikko = false;
    if (l.Sana()) {
        // The game decides from the button and its own state whether the press should open the
        // label's menu.
        valikko = peli_.Sana_alas(i, b);
    } else {
        const auto& k = Pisteet().Kohtatulokset;
        // A row without a result entry shows no progress. The check also makes front() valid,
        // since i below the size means the list is not empty.
        if (i < static_cast<int>(k.size()))
            Pisteet().Näytä_edistyminen(k[static_cast<size_t>(i)].Jäljellä_olevat_pisteet,
                                        k.front().Jäljellä_olevat_pisteet);
        valikko = peli_.Lause_alas(i, b);
    }
    // The new selection is drawn before the menu opens, so the chosen label already shows while
    // the menu is up.
    Päivitä();
    if (!valikko) return;
    if (l.Sana())
        Avaa_sanavalikko(i);
    else
        Avaa_lausevalikko(i);
}

void FrmYhdistely::Nimike_ylös(Yhdistelynimike& l, QMouseEvent& e) {
    if (!Ladattu() || !l.Sana() || e.button() != Qt::LeftButton) return;
    // Only releasing the left button over a word matters to the game. The second argument is true
    // unless bar button 3 is in state -1.
    peli_.Sana_ylös(l.Indeksi(), menu::Valikon_tila().Palkkipainikkeet[3].Tila != -1);
}

void FrmYhdistely::Nimike_kaksoisklikkaus(Yhdistelynimike& l) {
    if (!Ladattu()) return;
    if (l.Sana())
        peli_.Sana_kaksoisklikkaus(l.Indeksi());
    else
        peli_.Lause_kaksoisklikkaus(l.Indeksi());
    Päivitä();
    AsetaINFO();
}

// Handles three cases: over a sentence it shows the hint, over a word with a button held it may
// start a drag, and over a word with no button held it shows the word's hint.
void FrmYhdistely::Nimike_liikkuu(Yhdistelynimike& l, QMouseEvent& e) {
    if (!Ladattu()) return;
    const int i = l.Indeksi();
    if (!l.Sana()) {
        const Yhdistelykohta& k = peli_.Tiedot.kohta(i);
        // Truth is passed on as -1 and 0, the Visual Basic convention, and not as 1 and 0.
        const std::int16_t oikein = peli_.Lause_oikein(i) ? -1 : 0;
        exercise::ui::Aseta_vihjeteksti(&l, k.Vihje, oikein, 0, 0, 0);
        exercise::Näytä_vihjerivi(k.Vihje, oikein, 0, 0);
        return;
    }
    if (e.buttons() != Qt::NoButton) {
        // Moves keep arriving while the button is held, so the first test stops a second drag from
        // starting over the first. The game has the last word on whether this word may be dragged.
        if (!platform::dragManager().dragging() && peli_.Raahaus_alkaa(i)) {
            Päivitä();
            platform::dragManager().begin(&l);
        }
        return;
    }
    // The word's hint comes from the item it belongs to, which after the shuffle is usually
    // another than the row's.
    const Yhdistelykohta& k = peli_.Tiedot.kohta(peli_.Sanan_kohta(i));
    const std::int16_t oikein = peli_.Sana_oikein(i) ? -1 : 0;
    // An item without word parts gives empty texts instead of reading the first element of an
    // empty list.
    QString vihje = k.Sanaosat.empty() ? QString() : k.Sanaosat[0].Vihje;
    QString perusmuoto = k.Sanaosat.empty() ? QString() : k.Sanaosat[0].Perusmuoto;
    QString sana = k.Aukkosanat;
    exercise::ui::Aseta_vihjeteksti(&l, vihje, oikein, -1, 0, 0);
    exercise::Näytä_sanavihje(sana, perusmuoto, vihje, oikein);
}

// ---- Pop-up menus ------------------------------------------------------------------

void FrmYhdistely::Rakenna_valikot() {
    // The menus are built once, by the constructor, and filled anew at each opening. Each array
    // starts with entry 0, which always stays; further entries are loaded above it and removed
    // with unloadAbove0. The names given here must match those used when filling.
    platform::PopupMenu& a = mnuPOPUP_Syntaroaiheet;
    a.add(QStringLiteral("mnuPOPUP_Syntaroaiheet_otsikko"), QStringLiteral("Syntaroaiheet:"));
    a.addSeparator(QStringLiteral("mnuPOPUP_Syntaroaiheet_viiva"));
    a.add(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaiheet"),
          QStringLiteral("&Tehtävän syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaihe"), QString(),
                  [](platform::PopupEntry& e) {
                      // Only the exercise-wide topics also send a book command after opening;
                      // topics of an item just open.
                      Avaa_aihe(e);
                      startup::Anna_kirjakomennot().Lähetä_kirjakomento(10, QStringLiteral("true"));
                  });
    a.add(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaiheet"),
          QStringLiteral("Tehtävä&kohdan syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaihe"), QString(), Avaa_aihe);
    a.add(QStringLiteral("mnuPOPUP_Tehtävän_sisällysluettelo"), QStringLiteral("&Sisällysluettelo"),
          [](platform::PopupEntry&) {
              startup::Anna_kirjakomennot().Lähetä_kirjakomento(16, QString());
          });

    // The caption of the chosen entry is itself the word looked up, so Täytä_sanat must put the
    // word there.
    const auto sanakirjaan = [this](platform::PopupEntry& e) { ppSanakirja(e.caption); };
    platform::PopupMenu& l = mnuPOPUP_Lause;
    l.add(QStringLiteral("mnuPOPUP_Lause_Kuuntele"), QStringLiteral("&Kuuntele lause"),
          [this](platform::PopupEntry&) { ppKuuntelu(); });
    l.add(QStringLiteral("mnuPOPUP_Lause_Sanakirja"), QStringLiteral("&Sanakirja"))
        .addArray(QStringLiteral("mnuPOPUP_Lause_Sanat"), QStringLiteral("sana1"), sanakirjaan);
    l.add(QStringLiteral("mnuPOPUP_Lause_Syntoaiheet"), QStringLiteral("&Syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Lause_Syntoaihe"), QStringLiteral("synto1"), Avaa_aihe);
    l.add(QStringLiteral("mnuPOPUP_Lause_Apunäyttö"), QStringLiteral("&Apunäyttö"),
          [this](platform::PopupEntry&) { ppApunäyttö(); });

    platform::PopupMenu& s = mnuPOPUP_Sana;
    s.add(QStringLiteral("mnuPOPUP_Sana_Kuuntele"), QStringLiteral("&Kuuntele sana(t)"),
          [this](platform::PopupEntry&) { ppKuuntelu(); });
    // Two entries share one caption, and Avaa_sanavalikko shows at most one of them: this one for
    // a single word, and the next one, with its list, for several.
    s.add(QStringLiteral("mnuPOPUP_Sana_Sanakirjaan"), QStringLiteral("&Sanakirja"),
          [this](platform::PopupEntry&) { ppSanakirja(QString()); });
    s.add(QStringLiteral("mnuPOPUP_Sana_Sanakirja"), QStringLiteral("&Sanakirja"))
        .addArray(QStringLiteral("mnuPOPUP_Sana_Sanat"), QStringLiteral("sana1"), sanakirjaan);
    s.add(QStringLiteral("mnuPOPUP_Sana_Syntoaiheet"), QStringLiteral("Syntar&oaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Sana_Syntoaihe"), QStringLiteral("synto1"), Avaa_aihe);
    s.add(QStringLiteral("mnuPOPUP_Sana_Apunäyttö"), QStringLiteral("&Apunäyttö"),
          [this](platform::PopupEntry&) { ppApunäyttö(); });
}

// State -1 of a bar button means its command is not on offer; any other state counts as available.
// The menus hide their entries by this.
Palkin_tilat FrmYhdistely::Palkki() const {
    const auto& p = menu::Valikon_tila().Palkkipainikkeet;
    return {p[3].Tila != -1, p[4].Tila != -1, p[5].Tila != -1, p[6].Tila != -1};
}

// Lists the words of a text as menu entries and ticks the one the click fell on. Entry 0 is reused
// and the rest are loaded: three words fill entry 0 and load 1 and 2.
void FrmYhdistely::Täytä_sanat(platform::PopupMenu& valikko, const QString& nimi,
                               const QString& teksti) {
    // Has to come first: it also works out the number of the clicked word, napsautettu_sananro_,
    // which is used below.
    const QString sana = Anna_Sana();
    valikko.unloadAbove0(nimi);
    // Entry 0 survives from the last opening, so its old tick is removed.
    valikko.entry(nimi, 0).checked = false;
    const std::vector<Sanakohta> sanat = Sanakirjan_sanat(teksti, sana, napsautettu_sananro_);
    for (size_t i = 0; i < sanat.size(); ++i) {
        platform::PopupEntry& e =
            i == 0 ? valikko.entry(nimi, 0) : valikko.load(nimi, static_cast<int>(i));
        e.caption = sanat[i].otsikko;
        e.checked = sanat[i].merkitty;
    }
}

// Entry h stands for topic h, and a topic without a key hides its entry. With three topics and no
// key in the middle one, entries 0 and 2 show and 1 is hidden. ppTekstora instead numbers only the
// shown ones.
void FrmYhdistely::Täytä_aiheet(platform::PopupMenu& valikko, const QString& nimi, int k) {
    valikko.unloadAbove0(nimi);
    const std::vector<exercise::Aihepari>& aiheet = peli_.Tiedot.kohta(k).Aiheet;
    for (size_t h = 0; h < aiheet.size(); ++h) {
        platform::PopupEntry& e =
            h == 0 ? valikko.entry(nimi, 0) : valikko.load(nimi, static_cast<int>(h));
        if (aiheet[h].Avain.isEmpty()) {
            // A topic without a key has nothing to open.
            e.visible = false;
            continue;
        }
        // Set explicitly, because entry 0 may have been hidden by the item of an earlier opening.
        e.visible = true;
        e.caption = exercise::Anna_aiheen_otsikko(k, static_cast<int>(h));
        e.tag = exercise::Anna_aiheen_avain(k, static_cast<int>(h));
    }
}

void FrmYhdistely::Avaa_lausevalikko(int i) {
    platform::PopupMenu& m = mnuPOPUP_Lause;
    m.entry(QStringLiteral("mnuPOPUP_Lause_Sanakirja")).caption = QStringLiteral("&Sanakirja");
    Täytä_sanat(m, QStringLiteral("mnuPOPUP_Lause_Sanat"),
                lauseet_[static_cast<size_t>(i)]->text());
    Täytä_aiheet(m, QStringLiteral("mnuPOPUP_Lause_Syntoaihe"), i);
    const Palkin_tilat p = Palkki();
    m.entry(QStringLiteral("mnuPOPUP_Lause_Syntoaiheet")).visible = p.tekstora;
    m.entry(QStringLiteral("mnuPOPUP_Lause_Apunäyttö")).visible = p.apuohje;
    m.entry(QStringLiteral("mnuPOPUP_Lause_Kuuntele")).visible = p.kuuntelu;
    m.entry(QStringLiteral("mnuPOPUP_Lause_Sanakirja")).visible = p.sanakirja;
    m.popup();
    Päivitä();
    AsetaINFO();
}

void FrmYhdistely::Avaa_sanavalikko(int i) {
    platform::PopupMenu& m = mnuPOPUP_Sana;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Kuuntele")).caption = QStringLiteral("&Kuuntele");
    const QString teksti = sanat_[static_cast<size_t>(i)]->text();
    Täytä_sanat(m, QStringLiteral("mnuPOPUP_Sana_Sanat"), teksti);
    // A single word needs no list to choose from, so it gets the direct dictionary entry; two or
    // more get the submenu.
    const bool yksi = startup::Pilko_teksti(teksti, QStringLiteral(" ")).size() == 1;
    const Palkin_tilat p = Palkki();
    m.entry(QStringLiteral("mnuPOPUP_Sana_Sanakirja")).visible = !yksi && p.sanakirja;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Sanakirjaan")).visible = yksi && p.sanakirja;
    // The topics are those of the item the word belongs to, which is found through the shuffle and
    // not from the row number.
    Täytä_aiheet(m, QStringLiteral("mnuPOPUP_Sana_Syntoaihe"), peli_.Sanan_kohta(i));
    m.entry(QStringLiteral("mnuPOPUP_Sana_Syntoaiheet")).visible = p.tekstora;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Apunäyttö")).visible = p.apuohje;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Kuuntele")).visible = p.kuuntelu;
    m.popup();
    Päivitä();
    AsetaINFO();
}

// Finds the word under the last click in the selected label, a word or a sentence depending on
// which is active in the game. It gives an empty string when nothing valid is selected.
QString FrmYhdistely::Anna_Sana() {
    const int vs = peli_.Valittu_sana();
    const int vl = peli_.Valittu_lause();
    if (peli_.Sana_aktiivinen()) {
        if (vs < 1 || vs >= static_cast<int>(sanat_.size())) return {};
        const QFont f = sanat_[static_cast<size_t>(vs)]->font();
        // Measures with the label's own font and in twips, the unit of napsautus_; another font
        // would put the click on the wrong word.
        const auto leveys = [&f](const QString& t) {
            return static_cast<int>(QFontMetricsF(f).horizontalAdvance(t) * yhdistelyn_twips);
        };
        // Measured as the label shows it: a leading blank of the stored gap
        // words would shift every word position by one.
        return Sanan_sana_kohdasta(peli_.Sanan_teksti(vs), napsautus_.x(), leveys,
                                   napsautettu_sananro_);
    }
    if (vl < 1 || vl >= static_cast<int>(lauseet_.size())) return {};
    const QLabel& l = *lauseet_[static_cast<size_t>(vl)];
    const QFont f = l.font();
    const auto leveys = [&f](const QString& t) {
        return static_cast<int>(QFontMetricsF(f).horizontalAdvance(t) * yhdistelyn_twips);
    };
    const QString teksti = peli_.Lauseen_teksti(vl);
    // A sentence can wrap to several lines, so unlike a word it needs the height of the click and
    // the size of the label as well.
    return Lauseen_sana_kohdasta(teksti, napsautus_.x(), napsautus_.y(),
                                 l.width() * yhdistelyn_twips, l.height() * yhdistelyn_twips,
                                 leveys, napsautettu_sananro_);
}

// ---- Commands --------------------------------------------------------------------

void FrmYhdistely::ppTekstora() {
    platform::PopupMenu& m = mnuPOPUP_Syntaroaiheet;
    const QString tehtävän = QStringLiteral("mnuPOPUP_Tehtävän_syntaroaihe");
    const QString kohdan = QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaihe");
    m.unloadAbove0(tehtävän);
    m.unloadAbove0(kohdan);
    bool näkyy = false;
    int ladattu = 0;
    for (size_t i = 0; i < peli_.Tiedot.Yhdistelyn_aiheet.size(); ++i) {
        // Topics without a key are passed over and get no entry, so ladattu can fall behind i.
        // With keys in topics 0 and 2, entries 0 and 1 are filled, while caption and tag are still
        // fetched by topic numbers 0 and 2.
        if (peli_.Tiedot.Yhdistelyn_aiheet[i].Avain.isEmpty()) continue;
        platform::PopupEntry& e = ladattu == 0 ? m.entry(tehtävän, 0) : m.load(tehtävän, ladattu);
        ++ladattu;
        e.caption = exercise::Anna_aiheen_otsikko(-1, static_cast<int>(i));
        e.tag = exercise::Anna_aiheen_avain(-1, static_cast<int>(i));
        näkyy = true;
    }
    m.entry(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaiheet")).visible = näkyy;
    bool kohdan_näkyy = false;
    // When the game has no item at hand, the submenu of item topics stays hidden.
    if (const std::optional<int> k = peli_.Kohta_käsillä()) {
        const std::vector<exercise::Aihepari>& aiheet = peli_.Tiedot.kohta(*k).Aiheet;
        int n = 0;
        for (size_t i = 0; i < aiheet.size(); ++i) {
            if (aiheet[i].Avain.isEmpty()) continue;
            platform::PopupEntry& e = n == 0 ? m.entry(kohdan, 0) : m.load(kohdan, n);
            ++n;
            e.caption = exercise::Anna_aiheen_otsikko(*k, static_cast<int>(i));
            e.tag = exercise::Anna_aiheen_avain(*k, static_cast<int>(i));
            kohdan_näkyy = true;
        }
    }
    m.entry(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaiheet")).visible = kohdan_näkyy;
    m.popup();
}

void FrmYhdistely::ppSanakirja(const QString& annettu) {
    // Called with an empty text, as the bar and the single-word menu entry do, the command looks
    // up the word under the last click.
    const QString sana = annettu.isEmpty() ? Anna_Sana() : annettu;
    const int k = peli_.Sanakirjan_kohta();
    // An item number below 1 means there is no item, and it is passed on as an empty optional.
    Avaa_sanakirja_kohdalle(sana, peli_.Hakuvihje_teksti(), peli_.Hakuvihje_sana(),
                            k >= 1 ? std::optional<std::int16_t>(k) : std::nullopt);
    AsetaINFO();
}

void FrmYhdistely::ppApunäyttö() {
    const std::optional<int> k = peli_.Apunäytön_kohta();
    // Without an item there is nothing to show help for, and the command does nothing.
    if (!k) return;
    Avaa_apunäyttö_kohdalle(Valmistele_apunäyttö(peli_.Tiedot, *k), static_cast<std::int16_t>(*k));
    AsetaINFO();
}

void FrmYhdistely::ppKuuntelu() {
    if (!Ladattu()) return;
    peli_.Kuuntele();
    AsetaINFO();
}

void FrmYhdistely::ppMinimize() {
    showMinimized();
}

// Moves to the nearest matching exercise in the direction of askel, and rebuilds the rows in the
// same window. Exercises that fail to load or do not suit this window are passed over.
void FrmYhdistely::Vaihda_harjoitus(int askel) {
    // Slot 0 of the exercise list is not a playable number: a list of 21 entries gives exercises 1
    // to 20.
    const int viimeinen =
        std::max(0, static_cast<int>(exercise::Harjoitusten_tila().Harjoitusluettelo.size()) - 1);
    if (viimeinen < 1) return;
    Yhdistelytiedot& tiedot = peli_.Tiedot;
    int nro = tiedot.Yhdistelyn_harjoitusnumero;
    // One pass over the table at most: a table without another matching exercise changes nothing.
    for (int kierros = 0; kierros < viimeinen; ++kierros) {
        nro += askel;
        // The numbers go round in a circle. With 20 as the last, a step forward from 20 gives 21
        // and so 1, and a step back from 1 gives 0 and so 20.
        if (nro < 1) nro = viimeinen;
        if (nro > viimeinen) nro = 1;
        // File names have three digits, padded with zeros: exercise 7 is 007.eat. A result of 0
        // means it was not loaded, and the search goes on.
        if (exercise::Lataa_harjoitus(Ajo(),
                                      QStringLiteral("%1.eat").arg(nro, 3, 10, QChar(u'0'))) == 0)
            continue;
        if (!Tarkista_yhdistelyaineisto(Ajo().Ladattu_harjoitus).isEmpty()) continue;
        if (!Hae_yhdistelytehtävä(tiedot, Ajo().Ladattu_harjoitus, Pisteet(), 0)) continue;
        // The box is hidden while its controls are deleted and made again, so that half-built rows
        // are not seen.
        PicTausta->hide();
        tiedot.Yhdistelyn_harjoitusnumero = static_cast<std::int16_t>(nro);
        // The new item count must have its controls before the layout runs, as the layout indexes
        // them by row.
        Luo_kontrollit(tiedot.Yhdistelykohtien_määrä);
        Asettele_yhdistelylomake();
        peli_.Nollaa_oikeat_parit();
        AsetaINFO();
        PicTausta->show();
        return;
    }
}

// ---- Opening -----------------------------------------------------------------------

std::unique_ptr<FrmYhdistely> Luo_yhdistelyikkuna(const menu::Harjoitusikkunan_avaus& avaus) {
    // The window shares ownership of the exercise run with the caller's opening. It is only
    // constructed here; its rows are made when Lataa_ikkuna runs.
    return std::make_unique<FrmYhdistely>(avaus.Ajo, avaus.Harjoitusnumero);
}

} // namespace matching::ui
