/*
 * Shows the crossword and turns mouse, key and menu events into calls on the play object peli_,
 * whose state it then draws. Lataa_ikkuna reads the exercise, prepares a layout, places the areas,
 * starts the play and fits the grid in that order, because each step uses what the earlier ones
 * left in peli_ and asettelu_; the last leaves the cell sizes in mitat_. After that a handler
 * usually tells peli_ what happened and calls Päivitä, which brings the widgets in line, and
 * AsetaINFO for the result line. Grid painting and Päivitä do nothing until the window is marked
 * loaded.
 */
#include "crossword/ui/frmisoristikko.h"

#include "crossword/ristikkosanat.h"
#include "crossword/tallennettu_asettelu.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvatila.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "platform/ajastinrekisteri.h"
#include "platform/caps_lock.h"
#include "platform/clock.h"
#include "platform/colors.h"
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

#include <QCursor>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace crossword::ui {

namespace {

// Layout figures and cell sizes are in twips, widgets and events in pixels: positions are
// multiplied by this on the way in and divided by it on the way out.
constexpr int twips = platform::kTwipsPerPixel;
// The height of the clue line in twips.
constexpr int Vihjeen_korkeus = 495;
// Colours are written with blue in the high byte and red in the low one, so 0xFF8080 is a light
// blue and not a light red.
constexpr std::int32_t Kehyksen_väri = 0xC0FFC0;
constexpr std::int32_t Ikkunan_väri = 0xFF8080;
constexpr std::int32_t Keltainen = 0x00FFFF;

// Sets only the Window role of the palette. Sommittele_tausta reads the same role back as the
// area's own colour, so an area coloured in another way would get the wrong ground there.
void aseta_taustaväri(QWidget& w, std::int32_t bgr) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, platform::colorFromBgr(bgr));
    w.setPalette(p);
}

// Hands the menu builders the look-ups for a topic's title and its key, in that order.
Aiheotsikot aiheotsikot() {
    return {[](int kohta, int aihe) { return exercise::Anna_aiheen_otsikko(kohta, aihe); },
            [](int kohta, int aihe) { return exercise::Anna_aiheen_avain(kohta, aihe); }};
}

} // namespace

// ---- The grid box ------------------------------------------------------------

Ristikkopohja::Ristikkopohja(FrmIsoristikko& ikkuna)
    : platform::PictureBox(&ikkuna), ikkuna_(ikkuna) {
    setObjectName(QStringLiteral("pohja"));
    // Without tracking Qt reports moves only while a button is held, and the hint could not follow
    // the pointer.
    setMouseTracking(true);
}

// Paints in two passes over the grid: first the shadows of all letter cells, then the cells with
// their letters. It reads the play and the cell sizes afresh each time and keeps nothing, so an
// update() after a change is enough. Before loading, or with no cell size yet, only the base box
// is painted.
void Ristikkopohja::paintEvent(QPaintEvent* e) {
    platform::PictureBox::paintEvent(e);
    const Ristikkopeli& peli = ikkuna_.peli_;
    const Ruudukon_mitat& m = ikkuna_.mitat_;
    if (!ikkuna_.Ladattu() || m.Ruudun_koko <= 0) return;
    const Ristikkoruudukko& r = peli.Ruudukko();
    QPainter p(this);
    // Divides in floating point; whole division would drop the fractions and shift cell edges by
    // up to a pixel.
    const auto px = [](const QRect& t) {
        return QRectF(t.x() / double(twips), t.y() / double(twips), t.width() / double(twips),
                      t.height() / double(twips));
    };
    // The layouts never reach the last row and column of the grid.
    constexpr int rivit = Ruudukon_rivit - 1;
    constexpr int sarakkeet = Ruudukon_sarakkeet - 1;
    // The shadows need a pass of their own: drawn together with its cell, a shadow could fall on a
    // neighbour that is already painted.
    p.setPen(platform::colorFromBgr(Värit::Reuna));
    p.setBrush(platform::colorFromBgr(Värit::Varjo));
    for (int y = 0; y < rivit; ++y)
        for (int x = 0; x < sarakkeet; ++x)
            if (r(x, y).Kirjainruutu())
                p.drawRect(px(Ruudun_alue(m, {x, y}).translated(Varjon_siirto, Varjon_siirto)));

    const QFont fontti = ikkuna_.Ruudukon_fontti(m.Fonttikoko);
    // One point smaller, for the letters that Piirretään_pienempänä picks out; these are also set
    // lower by Aksentin_lasku.
    const QFont pienempi = ikkuna_.Ruudukon_fontti(m.Fonttikoko - 1);
    QFont apu(QStringLiteral("MS Sans Serif"));
    apu.setBold(true);
    apu.setPointSizeF(m.Fonttikoko);
    // The letter centred across the cell, its top at the cell's top.
    const auto kirjain = [&](const QRect& alue, const QString& teksti, const QFont& f, int lasku) {
        p.setFont(f);
        const QFontMetricsF fm(f, this);
        // The width is brought to twips to match the cell. In a cell 300 wide at x 600, a letter
        // 180 wide starts at (300 - 180) / 2 + 600 = 660. drawText wants the baseline, so the
        // font's ascent is added to the top.
        const double leveys = fm.horizontalAdvance(teksti) * twips;
        const double x = platform::Int((alue.width() - leveys) / 2 + alue.x());
        p.drawText(QPointF(x / twips, (alue.y() + lasku) / double(twips) + fm.ascent()), teksti);
    };
    for (int y = 0; y < rivit; ++y)
        for (int x = 0; x < sarakkeet; ++x) {
            const Ruutu& C = r(x, y);
            const std::optional<std::int32_t> täyttö = Ruudun_täyttöväri(peli, {x, y});
            // A cell without a fill colour is left out altogether, its letter included.
            if (!täyttö) continue;
            const QRect alue = Ruudun_alue(m, {x, y});
            p.setPen(platform::colorFromBgr(Värit::Reuna));
            p.setBrush(platform::colorFromBgr(*täyttö));
            p.drawRect(px(alue));
            if (C.Näytetty_kirjain.isEmpty()) continue;
            // The letter's colour as near its own as reads on the cell's fill.
            p.setPen(platform::colorFromBgr(
                platform::Luettava_bgr(static_cast<std::uint32_t>(Kirjaimen_väri(C.Tila)),
                                       {static_cast<std::uint32_t>(*täyttö)})));
            // A hyphen is printed twice, once in the measuring label's face.
            if (C.Näytetty_kirjain == QLatin1String("-")) kirjain(alue, C.Näytetty_kirjain, apu, 0);
            if (Piirretään_pienempänä(C.Näytetty_kirjain))
                kirjain(alue, C.Näytetty_kirjain, pienempi, Aksentin_lasku);
            else
                kirjain(alue, C.Näytetty_kirjain, fontti, 0);
        }
}

// The four mouse handlers pass their events to one method of the window, so that finding the cell
// and refreshing the display are written once.
void Ristikkopohja::mousePressEvent(QMouseEvent* e) {
    ikkuna_.Hiiri_pohjalla(*e, QEvent::MouseButtonPress);
}
void Ristikkopohja::mouseReleaseEvent(QMouseEvent* e) {
    ikkuna_.Hiiri_pohjalla(*e, QEvent::MouseButtonRelease);
}
void Ristikkopohja::mouseDoubleClickEvent(QMouseEvent* e) {
    ikkuna_.Hiiri_pohjalla(*e, QEvent::MouseButtonDblClick);
}
void Ristikkopohja::mouseMoveEvent(QMouseEvent* e) {
    ikkuna_.Hiiri_pohjalla(*e, QEvent::MouseMove);
}

// ---- Picture clues ---------------------------------------------------------------

Vihjekuva::Vihjekuva(FrmIsoristikko& ikkuna, QWidget* vanhempi, int paikka)
    : platform::ImageBox(vanhempi), ikkuna_(ikkuna), paikka_(paikka) {
    // Numbers up to Kuvapaikkoja are picture slots; 100 and 101 are the enlarged copies in the
    // left and right frame. The handlers tell the two kinds apart by the same comparison, so slot
    // numbers must stay below 100.
    Stretch = true;
    setMouseTracking(true);
    setObjectName(paikka <= Kuvapaikkoja ? QStringLiteral("Vihjekuva%1").arg(paikka)
                                         : QStringLiteral("valinta2_%1").arg(paikka - 100));
}

namespace {} // namespace

void Vihjekuva::mousePressEvent(QMouseEvent* e) {
    ikkuna_.Kuva_alas(paikka_, platform::buttonCode(e->button()));
}
// Qt delivers the first press of a double click before this event, so Kuva_alas has already told
// peli_ which picture is meant.
void Vihjekuva::mouseDoubleClickEvent(QMouseEvent*) {
    ikkuna_.ppKuuntelu();
}
void Vihjekuva::mouseMoveEvent(QMouseEvent*) {
    ikkuna_.Kuvan_vihje(*this);
}

// ---- The window ------------------------------------------------------------------

FrmIsoristikko::FrmIsoristikko(std::shared_ptr<exercise::Harjoitusajo> ajo,
                               std::int16_t harjoitusnumero, QWidget* vanhempi)
    : Harjoitusikkuna(std::move(ajo), vanhempi, Qt::Window | Qt::FramelessWindowHint),
      peli_(*this, Pisteet()) {
    // Vaihda_harjoitus steps on from this number, so it must be set before the first change of
    // exercise.
    peli_.Tiedot.Ristikon_harjoitusnumero = harjoitusnumero;
    setObjectName(QStringLiteral("frmIsoristikko"));
    setWindowTitle(QStringLiteral("Isoristikko"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    aseta_taustaväri(*this, Ikkunan_väri);
    QFont f(QStringLiteral("MS Sans Serif"), 12);
    f.setBold(true);
    setFont(f);

    // Each side gets a frame, inside it a holder for the enlarged picture, and inside that the
    // picture itself. The holder stays hidden until Päivitä finds a selected slot on its side;
    // sizes come later, from Asettele_ristikkolomake.
    for (int g = 0; g < 2; ++g) {
        auto* kehys = new platform::PictureBox(this);
        kehys->setObjectName(QStringLiteral("Kuvakehyspohja%1").arg(g));
        aseta_taustaväri(*kehys, Kehyksen_väri);
        Kuvakehyspohja[static_cast<size_t>(g)] = kehys;
        auto* valinta = new platform::PictureBox(kehys);
        valinta->setObjectName(QStringLiteral("Valinta%1").arg(g));
        aseta_taustaväri(*valinta, 0xFFFFFF);
        valinta->hide();
        Valinta[static_cast<size_t>(g)] = valinta;
        valinta2[static_cast<size_t>(g)] = new Vihjekuva(*this, valinta, 100 + g);
    }
    pohja = new Ristikkopohja(*this);
    aseta_taustaväri(*pohja, Värit::Ruudukon_tausta);
    lblVarjo = new QLabel(QStringLiteral("Varjo"), pohja);
    lblVarjo->setObjectName(QStringLiteral("lblVarjo"));
    LB_vihje = new QLabel(QStringLiteral("Vihje"), pohja);
    LB_vihje->setObjectName(QStringLiteral("LB_vihje"));
    // The label has no click handler of its own, so the window watches its events in eventFilter.
    LB_vihje->installEventFilter(this);
    for (QLabel* l : {lblVarjo, LB_vihje}) {
        // Centred across; like the toolkit's labels, the text starts at the top.
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(false);
        // The clicks of the shadow go to the grid box like those of a transparent label.
        l->setAttribute(Qt::WA_TransparentForMouseEvents, l == lblVarjo);
    }

    // The bars stand over every other area.
    Palkkiruutu_palkki().raise();
    Palkkiruutu_otsikko().raise();

    // -1 means that the slot shows no word's picture, which is true of every slot at the start.
    näytetyt_kuvat_.fill(-1);
    TimerLisävihje.Tick = [this] { TimerLisävihje_Timer(); };
    platform::Aseta_ajastimen_omistaja(TimerLisävihje, this);
    Rakenna_valikot();
}

// The timer's Tick holds a pointer to this window, so the timer is stopped before the window goes
// away.
FrmIsoristikko::~FrmIsoristikko() {
    TimerLisävihje.setEnabled(false);
}

// The size is kept at 1 point or more, since Qt takes only positive sizes and the painting asks
// for one point less than the fitted size: a fitted 1 would ask for 0.
QFont FrmIsoristikko::Ruudukon_fontti(float koko) const {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSizeF(std::max(1.0f, koko));
    return f;
}

// A negative item number asks for the topics of the whole exercise, and one past the end gives
// null. The pointer leads into peli_.Tiedot, so it must not be kept over a change of exercise.
const std::vector<exercise::Aihepari>* FrmIsoristikko::Aiheet(std::int16_t, int kohta) const {
    const Ristikon_tiedot& t = peli_.Tiedot;
    if (kohta < 0) return &t.Ristikon_aiheet;
    if (kohta >= static_cast<int>(t.Ristikkosanat.size())) return nullptr;
    return &t.Ristikkosanat[static_cast<size_t>(kohta)].Aiheet;
}

// Returns false when no layout came together; the exercise has then already been ended and the
// window must not be used for play. The numbers given to Edisty rise to 100 as the steps are
// passed.
bool FrmIsoristikko::Lataa_ikkuna() {
    Latausodotus odotus;
    exercise::ui::Luo_työkaluvihjeet(*this);
    peli_.Nollaa_yritykset();
    Edisty(10);
    const QScreen* näyttö = QGuiApplication::primaryScreen();
    // Covers the whole primary screen; 800 x 600 serves when Qt reports no screen.
    setGeometry(näyttö ? näyttö->geometry() : QRect(0, 0, 800, 600));
    // Maximising places the bars at once, before the window is first shown.
    Sijoita_palkit();
    Lue_ristikkoharjoitus(peli_.Tiedot, Ajo().Ladattu_harjoitus, 0);
    Edisty(20);

    const std::optional<Valmis_asettelu> valmis = Valmistele_asettelu(
        peli_.Tiedot.Ristikkosanat, peli_.Tiedot.Tallennettu_asettelu, platform::rng());
    if (!valmis) {
        // Nothing was answered: leaving stores no result.
        startup::Käyttöliittymän_tila().OdotusDlg.Sulje(1);
        platform::msgBox(Ristikko_ei_valmistu_viesti(), QStringLiteral("Virhe"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        exercise::Lopeta_harjoitus(Ajo());
        return false;
    }
    Edisty(30);
    // Must come before Aloita_peli, which passes on the number of picture slots worked out here.
    Asettele_ristikkolomake();
    Edisty(40);
    // The result line first: the first word's extra hint then stands over it.
    AsetaINFO();
    Edisty(50);
    Aloita_peli(valmis->sanat);
    Edisty(60);
    Edisty(70);
    // The fitting looks at the words in the grid, so the play must have been started first.
    Sovita_ruudukko();
    Edisty(80);
    // From here on Päivitä and the input handlers act; a call to Päivitä before this line would
    // return at once.
    Aseta_ladatuksi();
    Päivitä();
    Edisty(90);
    Tutki_Kuvat();
    exercise::ui::Luo_työkaluvihjeet(*this);
    // A word solved is spoken: its sound file is taken once the window
    // stands, another exercise's file let go of before it is drawn.
    media::Sulje_vieras_leiketiedosto(1);
    exercise::ui::Äänitiedosto_piirron_jälkeen(*this, "opsaro_sanaaanet", [] {
        // The setting is read when the callback runs, not when it is handed over.
        if (startup::Käyttäjäasetukset().Palauteäänet == 1) media::Valmistele_leikkeet(1);
    });
    Edisty(99);
    Edisty(100);
    return true;
}

// The remembered words and the pictures are cleared together. With only the memory set to -1, a
// slot that has no word in the new layout would look unchanged to Päivitä and keep the old
// picture.
void FrmIsoristikko::Aloita_peli(const Sijoitetut_sanat& sanat) {
    näytetyt_kuvat_.fill(-1);
    for (Vihjekuva* k : Vihjekuvat)
        if (k) k->setPicture(QImage());
    peli_.Aloita(sanat, asettelu_.paikkoja);
}

// Computes the areas in twips from the window's present size and gives every widget its place. The
// picture holders are built anew on each call, since their number depends on the size; the other
// widgets are only moved.
void FrmIsoristikko::Asettele_ristikkolomake() {
    const double W = width() * twips;
    const double H = height() * twips;
    const menu::Palkin_mitat_t& palkki = menu::Valikon_tila().Palkin_mitat;
    asettelu_ = crossword::Asettele_ristikkolomake(W, H, palkki.Otsikkopalkin_korkeus * twips,
                                                   palkki.Palkin_korkeus * twips, Vihjeen_korkeus);
    const Ristikkolomakkeen_asettelu& a = asettelu_;
    Kuvakehyspohja[0]->setGeometry(platform::twipsEdgesToPixels(a.vasen_kehys));
    Kuvakehyspohja[1]->setGeometry(platform::twipsEdgesToPixels(a.oikea_kehys));
    pohja->setGeometry(platform::twipsEdgesToPixels(a.pohja));

    // Deleting a holder also deletes the picture inside it, so both arrays are emptied before
    // anything can follow an old pointer.
    for (QFrame* f : Kuvapohja)
        delete f;
    Kuvapohja.fill(nullptr);
    Vihjekuvat.fill(nullptr);
    for (int i = 1; i <= a.paikkoja; ++i)
        for (int g = 0; g < 2; ++g) {
            // The left side has slots from 1 and the right side from 13: i = 3 gives slots 3 and
            // 15. Päivitä finds the side again by comparing with 12. Both holders of a pair use
            // the same rectangle, each within its own frame.
            const int s = i + 12 * g;
            auto* pidin = new QFrame(Kuvakehyspohja[static_cast<size_t>(g)]);
            pidin->setObjectName(g == 0 ? QStringLiteral("Kuvapohja_A%1").arg(i)
                                        : QStringLiteral("Kuvapohja_B%1").arg(i));
            pidin->setFrameShape(QFrame::Box);
            pidin->setAutoFillBackground(true);
            aseta_taustaväri(*pidin, 0xFFFFFF);
            pidin->setGeometry(platform::twipsEdgesToPixels(a.pitimet[static_cast<size_t>(i - 1)]));
            auto* kuva = new Vihjekuva(*this, pidin, s);
            kuva->setGeometry(platform::twipsEdgesToPixels(a.kuva));
            // A child made after its parent is on the screen stays hidden until it is shown.
            pidin->show();
            Kuvapohja[static_cast<size_t>(s)] = pidin;
            Vihjekuvat[static_cast<size_t>(s)] = kuva;
        }
    for (int g = 0; g < 2; ++g) {
        Valinta[static_cast<size_t>(g)]->setGeometry(platform::twipsEdgesToPixels(a.valinta));
        valinta2[static_cast<size_t>(g)]->setGeometry(platform::twipsEdgesToPixels(a.valinta2));
        // The holders just made stand above older siblings, so the enlarged copy has to be lifted
        // over them again.
        Valinta[static_cast<size_t>(g)]->raise();
    }

    // One font size serves every clue of the exercise.
    const float koko = startup::Sovita_fonttikoko(
        Pisin_vihje(peli_.Tiedot.Ristikkosanat), QStringLiteral("Arial"), Vihjeen_leveysraja(a),
        static_cast<int>(platform::roundHalfEven(a.vihje.height())), Vihjeen_pienin_koko,
        Vihjeen_suurin_koko);
    QFont vihjefontti(QStringLiteral("Arial"));
    vihjefontti.setBold(true);
    vihjefontti.setPointSizeF(koko);
    LB_vihje->setFont(vihjefontti);
    LB_vihje->setGeometry(platform::twipsEdgesToPixels(a.vihje));
    LB_vihje->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;")
            .arg(platform::colorFromBgr(startup::Ohjelma_asetukset().Tehtävävärit[5]).name()));
    // The same font and text as the clue itself, or the shadow would not match the letters above
    // it.
    lblVarjo->setFont(vihjefontti);
    lblVarjo->setGeometry(platform::twipsEdgesToPixels(a.varjo));
    lblVarjo->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;")
            .arg(platform::colorFromBgr(startup::Ohjelma_asetukset().Tehtävävärit[4]).name()));
    LB_vihje->raise();
    Palkkiruutu_palkki().raise();
    Palkkiruutu_otsikko().raise();
    // Comes last because it reads the position and size that the three areas were given above.
    Sommittele_tausta();
}

// Gives the two frames and the grid box their share of one common background, so that the theme
// picture runs on from area to area. The lists alueet, osat and kuvat are matched by index and
// must keep the same order.
void FrmIsoristikko::Sommittele_tausta() {
    const Ristikkolomakkeen_asettelu& a = asettelu_;
    const QString teema = media::ui::Kuvien_tila().Olemuksen_polut->TeemaPaketti();
    const std::array<platform::PictureBox*, 3> alueet{Kuvakehyspohja[0], Kuvakehyspohja[1],
                                                      static_cast<platform::PictureBox*>(pohja)};
    // Each area shows its own colour until a theme picture is drawn over it.
    for (platform::PictureBox* b : alueet)
        b->clearPicture();
    if (teema.isEmpty()) return;
    // One composed picture; each area shows its part from its own origin.
    const QSize koko(std::max(0, platform::twipsToPixels(static_cast<int>(a.tausta.width()))),
                     std::max(0, platform::twipsToPixels(static_cast<int>(a.tausta.height()))));
    // Stays empty unless the user has lightening switched on; the picture is then used without
    // lighter bands.
    std::vector<media::Paneelin_korostus> kaistat;
    if (users::Käyttäjien_tila().Olemusasetukset.Vaalennus == 1)
        for (const Vaalennuskaista& k : a.kaistat)
            kaistat.push_back({static_cast<float>(k.alku), static_cast<float>(k.leveys),
                               static_cast<float>(k.voimakkuus)});
    std::vector<media::Taustan_osa> osat;
    // An area's x in the window is also its x in the common picture, except that the left frame is
    // taken from 0. Vertically each part starts at the picture's top, wherever the area stands in
    // the window.
    for (platform::PictureBox* b : alueet)
        osat.push_back({QRect(b == Kuvakehyspohja[0] ? 0 : b->x(), 0, b->width(), b->height()),
                        b->palette().color(QPalette::Window)});
    std::vector<QImage> kuvat = media::Teeman_tausta(teema, koko, kaistat, osat);
    exercise::ui::Valmistele_taustat_piirrettyä(*this);
    // Anything but one picture for each area counts as failure, which also keeps the indexing at
    // the end within bounds.
    if (kuvat.size() != alueet.size()) {
        // No picture: the areas show the empty work picture's colour.
        QImage tyhjä(koko, QImage::Format_RGB32);
        tyhjä.fill(QPalette().color(QPalette::Window));
        kuvat.clear();
        for (const media::Taustan_osa& o : osat) {
            QImage osa(o.alue.size(), QImage::Format_RGB32);
            // The area's own colour remains visible only where the area reaches beyond the blank
            // picture drawn over it.
            osa.fill(o.väri);
            QPainter p(&osa);
            p.drawImage(0, 0, tyhjä, o.alue.x(), o.alue.y(), o.alue.width(), o.alue.height());
            p.end();
            kuvat.push_back(osa);
        }
    }
    for (size_t i = 0; i < alueet.size(); ++i)
        alueet[i]->setImage(kuvat[i]);
}

// Cell sizes depend on the words laid out, so this is repeated after every Aloita_peli. Font
// heights are measured for the box that will be painted and turned into twips, the unit of the
// other figures.
void FrmIsoristikko::Sovita_ruudukko() {
    mitat_ = crossword::Sovita_ruudukko(
        peli_.Ruudukko(), asettelu_.vihje.top(), asettelu_.pohja.width(), [this](float koko) {
            return QFontMetricsF(Ruudukon_fontti(koko), pohja).height() * twips;
        });
}

// Judges by the pictures that Päivitä has put in, so it must run after it; earlier, every holder
// would still be empty and be hidden. Slots beyond the number that fits have no holder and are
// passed over.
void FrmIsoristikko::Tutki_Kuvat() {
    for (int s = 1; s <= Kuvapaikkoja; ++s)
        if (Kuvapohja[static_cast<size_t>(s)] &&
            Vihjekuvat[static_cast<size_t>(s)]->Picture().isNull())
            Kuvapohja[static_cast<size_t>(s)]->hide();
}

// Adds in twips and divides last, so that rounding happens once. At 15 twips to a pixel, a cell at
// 600 and 300 wide has its centre at 750 / 15 = pixel 50.
QPoint FrmIsoristikko::Ruudun_keskipiste(Paikka p) const {
    const QRect r = Ruudun_alue(mitat_, p);
    return {(r.x() + r.width() / 2) / twips, (r.y() + r.height() / 2) / twips};
}

// -1 answers both for a number that is no slot and for a slot without a picture.
int FrmIsoristikko::Näytetty_kuvan_sana(int paikka) const {
    if (paikka < 1 || paikka > Kuvapaikkoja) return -1;
    return näytetyt_kuvat_[static_cast<size_t>(paikka)];
}

// Brings the widgets in line with peli_. The grid box is always repainted, but pictures and the
// clue text are touched only when they differ from what is shown, so it can be called after every
// event without loading pictures again.
void FrmIsoristikko::Päivitä() {
    if (!Ladattu()) return;
    pohja->update();
    const Ristikkoruudukko& r = peli_.Ruudukko();
    for (int s = 1; s <= Kuvapaikkoja; ++s) {
        Vihjekuva* kuva = Vihjekuvat[static_cast<size_t>(s)];
        if (!kuva) continue;
        const int sana = peli_.Kuvapaikka_nro(s).sana;
        // A reference, so the assignment below records the new word in the window's memory.
        int& näytetty = näytetyt_kuvat_[static_cast<size_t>(s)];
        if (sana == näytetty) continue;
        näytetty = sana;
        if (sana >= 0)
            media::Näytä_kuva(kuva, startup::Paketit().Harjoituskuvapaketti,
                              r.Vihjeet[static_cast<size_t>(sana)].Kuvanumero, QString(),
                              media::Laji_wmf);
        else
            kuva->setPicture(QImage());
    }
    // Runs after the loop above because the enlarged copy takes its picture from the slot, which
    // must hold the right one by then.
    if (const std::optional<int> s = peli_.Valittu_kuvapaikka();
        s && Vihjekuvat[static_cast<size_t>(*s)]) {
        // Slot 15 gives side 1: the copy on the left is hidden and the one on the right shown, so
        // the two are never visible together.
        const int g = *s <= 12 ? 0 : 1;
        Valinta[static_cast<size_t>(1 - g)]->hide();
        platform::PictureBox& valinta = *Valinta[static_cast<size_t>(g)];
        valinta.move(50 / twips, static_cast<int>(Valinnan_yläreuna(asettelu_, *s)) / twips);
        valinta2[static_cast<size_t>(g)]->setPicture(
            Vihjekuvat[static_cast<size_t>(*s)]->Picture());
        valinta.show();
        valinta.raise();
    }
    if (LB_vihje->text() != peli_.Vihjeteksti()) {
        LB_vihje->setText(peli_.Vihjeteksti());
        // Changed along with the clue, as the comparison above looks at the clue label alone.
        lblVarjo->setText(peli_.Vihjeteksti());
    }
}

// ---- What the play asks of the window ------------------------------------------------

void FrmIsoristikko::Näytä_edistyminen(float jäljellä, float arvo) {
    Pisteet().Näytä_edistyminen(jäljellä, arvo);
}

void FrmIsoristikko::Lopeta_äänet() {
    media::Lopeta_äänet();
}

void FrmIsoristikko::Soita_sana(std::int16_t äänenumero) {
    media::Soita_leike(1, äänenumero, 1);
}

// An empty hint leaves the info line and a running timer as they are.
void FrmIsoristikko::Näytä_lisävihje(const QString& lisävihje) {
    if (lisävihje.isEmpty()) return;
    exercise::Anna_inforivi().Aseta_infoteksti(Lisävihjerivi(lisävihje));
    lisävihje_näkyvissä_ = true;
    // Switching off and on again restarts the count, so a second hint gets its full time even when
    // the first is still showing.
    TimerLisävihje.setEnabled(false);
    TimerLisävihje.setInterval(Lisävihjeen_aika_ms);
    TimerLisävihje.setEnabled(true);
}

// Stops itself first, so each hint is ended once. The result line's Lähetetty is zeroed before
// AsetaINFO writes that line back in the hint's place.
void FrmIsoristikko::TimerLisävihje_Timer() {
    TimerLisävihje.setEnabled(false);
    lisävihje_näkyvissä_ = false;
    exercise::Harjoitusten_tila().Inforivin_muisti[exercise::Tulosrivi].Lähetetty = 0;
    AsetaINFO();
}

void FrmIsoristikko::Ristikko_ratkaistu() {
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    // Until the final feedback the bar offers only what the other exercises' end offers.
    menu::Valikon_tila().PalkkiTila.Palaute();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

void FrmIsoristikko::AsetaINFO() {
    const Tulosrivi t = Ristikon_tulosrivi(peli_);
    exercise::Näytä_tulosrivi(t.tulos, t.paras, t.oikeat, t.väärät, t.aihe);
}

// ---- Input -----------------------------------------------------------------------

bool FrmIsoristikko::event(QEvent* e) {
    // Every key reaches the window's own handlers first, Tab included.
    if (e->type() == QEvent::KeyPress && Ladattu()) {
        Näppäin(*static_cast<QKeyEvent*>(e));
        // Reported as handled whatever the key was, so Qt does not go on to move the focus or
        // offer the key to a parent.
        return true;
    }
    return QWidget::event(e);
}

// One key press can reach peli_ twice, first as a key code with its shift state and then as a
// character. A code of 0 means that the key has none of that kind, and that call is left out.
void FrmIsoristikko::Näppäin(const QKeyEvent& e) {
    const int koodi = platform::virtualKeyCode(e);
    if (koodi != 0)
        peli_.Näppäin_alas(koodi, platform::shiftBits(e.modifiers()), platform::capsLockOn());
    const int merkki = platform::keyPressCode(e);
    if (merkki != 0) peli_.Näppäin_painettu(merkki);
    Päivitä();
    AsetaINFO();
}

// Finds the cell under the pointer, passes the event on and refreshes. Outside the cells ruutu is
// empty, and it is passed on like that, so peli_ decides what such a press means.
void FrmIsoristikko::Hiiri_pohjalla(const QMouseEvent& e, QEvent::Type tyyppi) {
    if (!Ladattu()) return;
    const QPointF piste = e.position() * twips;
    const std::optional<Paikka> ruutu = Ruutu_pisteessä(mitat_, piste.x(), piste.y());
    switch (tyyppi) {
    case QEvent::MouseButtonPress:
        if (e.button() == Qt::LeftButton) {
            peli_.Hiiri_alas(ruutu);
        } else if (e.button() == Qt::RightButton) {
            const bool valikko = peli_.Hiiri_alas_oikea(ruutu);
            // Refreshed before the menu opens, so that the effect of the press is already visible
            // behind it.
            Päivitä();
            if (valikko) Avaa_sanavalikko();
        }
        break;
    case QEvent::MouseButtonRelease:
        // Qt sends the release to the box that got the press even when the pointer has left it; a
        // button let go outside is no click.
        if (e.button() == Qt::LeftButton && pohja->rect().contains(e.position().toPoint()))
            peli_.Klikkaus();
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends press, release, double click and release, so peli_ gets a Klikkaus both before
        // and after this call.
        if (e.button() == Qt::LeftButton) peli_.Kaksoisklikkaus();
        break;
    case QEvent::MouseMove: {
        const QString t = peli_.Hiiri_liikkuu(ruutu);
        // When AddTool returns false, Qt's own tool tip is used, with line breaks turned into two
        // blanks. It is set only when the first 50 characters differ, so small moves within a cell
        // do not keep setting it.
        if (!exercise::ui::Anna_työkaluvihje().AddTool(pohja, t)) {
            QString rivi = t;
            rivi.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
            if (rivi.left(50) != pohja->toolTip().left(50)) pohja->setToolTip(rivi);
        }
        AsetaINFO();
        // Leaves without Päivitä: moves come in great numbers, and the grid is not repainted for
        // them.
        return;
    }
    default:
        return;
    }
    Päivitä();
    AsetaINFO();
}

// A left button let go on the clue text plays the word and stops there; everything else goes the
// normal way.
bool FrmIsoristikko::eventFilter(QObject* kohde, QEvent* e) {
    if (kohde == LB_vihje && e->type() == QEvent::MouseButtonRelease && Ladattu() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        ppKuuntelu();
        return true;
    }
    return QWidget::eventFilter(kohde, e);
}

void FrmIsoristikko::Kuva_alas(int paikka, int painike) {
    if (!Ladattu()) return;
    // The enlarged copy stands for the slot it shows.
    if (paikka > Kuvapaikkoja) paikka = peli_.Valittu_kuvapaikka().value_or(0);
    const bool valikko = peli_.Kuva_alas(paikka, painike);
    Päivitä();
    if (valikko) Avaa_sanavalikko();
}

void FrmIsoristikko::Kuvan_vihje(Vihjekuva& kuva) {
    if (!Ladattu()) return;
    int paikka = kuva.Paikka();
    // As in Kuva_alas, an enlarged copy is answered with the slot it shows; the hint is still
    // attached to the widget under the pointer.
    if (paikka > Kuvapaikkoja) paikka = peli_.Valittu_kuvapaikka().value_or(0);
    const std::optional<crossword::Kuvan_vihje> v = Kuvan_vihjeteksti(peli_, paikka);
    if (!v) return;
    exercise::ui::Aseta_vihjeteksti(&kuva, v->vihje, v->ratkaistu ? -1 : 0, 0, 0, 0);
}

// ---- Commands --------------------------------------------------------------------

void FrmIsoristikko::Rakenna_valikot() {
    // The entry names are the keys by which ppTekstora, Avaa_sanavalikko and Täytä_aiheet find the
    // entries later, so a name must be changed in both places. Each topic array starts with
    // element 0 alone and grows when its menu is opened.
    platform::PopupMenu& a = mnuPOPUP_Syntaroaiheet;
    a.add(QStringLiteral("mnuPOPUP_Syntaroaiheet_otsikko"), QStringLiteral("Syntaroaiheet:"));
    a.addSeparator(QStringLiteral("mnuPOPUP_Syntaroaiheet_viiva"));
    a.add(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaiheet"),
          QStringLiteral("&Tehtävän syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaihe"), QString(), Avaa_aihe);
    a.add(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaiheet"),
          QStringLiteral("Tehtävä&kohdan syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaihe"), QString(), Avaa_aihe);
    a.add(QStringLiteral("mnuPOPUP_Tehtävän_sisällysluettelo"), QStringLiteral("&Sisällysluettelo"),
          [](platform::PopupEntry&) {
              startup::Anna_kirjakomennot().Lähetä_kirjakomento(16, QString());
          });

    platform::PopupMenu& s = mnuPOPUP_Sana;
    s.add(QStringLiteral("mnuPOPUP_Sana_Kuuntele"), QStringLiteral("&Kuuntele sana(t)"),
          [this](platform::PopupEntry&) { ppKuuntelu(); });
    s.add(QStringLiteral("mnuPOPUP_Sana_Sanakirja"), QStringLiteral("&Sanakirja"),
          [this](platform::PopupEntry&) { ppSanakirja(); });
    s.add(QStringLiteral("mnuPOPUP_Sana_Syntoaiheet"), QStringLiteral("Syntar&oaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Sana_Syntoaihe"), QStringLiteral("synto1"), Avaa_aihe);
    s.add(QStringLiteral("mnuPOPUP_Sana_Apunäyttö"), QStringLiteral("&Apunäyttö"),
          [this](platform::PopupEntry&) { ppApunäyttö(); });
}

// Three topics fill element 0 and load elements 1 and 2. With no topics element 0 keeps its
// earlier text, and it is left to the caller to set whether the submenu is visible.
void FrmIsoristikko::Täytä_aiheet(platform::PopupMenu& valikko, const QString& nimi,
                                  const std::vector<Valikkokohta>& kohdat) {
    // Every opening starts again from element 0 alone.
    valikko.unloadAbove0(nimi);
    for (size_t i = 0; i < kohdat.size(); ++i) {
        platform::PopupEntry& e =
            i == 0 ? valikko.entry(nimi, 0) : valikko.load(nimi, static_cast<int>(i));
        e.caption = kohdat[i].otsikko;
        // The key travels in the tag, where the array's shared handler can tell the entries apart.
        e.tag = kohdat[i].avain;
    }
}

void FrmIsoristikko::Avaa_sanavalikko() {
    // The menu offers only what the bar offers: test mode switches some off.
    const auto päällä = [](int n) {
        // A state of -1 marks a button that is switched off; any other state counts as on.
        return menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)].Tila != -1;
    };
    Palkin_tilat palkki;
    palkki.tekstora = päällä(menu::Tekstora);
    palkki.sanakirja = päällä(menu::Sanakirja);
    palkki.apuohje = päällä(menu::Apunäyttö);
    palkki.kuuntelu = päällä(menu::Kuuntelu);
    // What to show is decided here from the play and the bar's state; the lines below only copy
    // the answer into the menu, which opens last.
    const Sanavalikko v = Rakenna_sanavalikko(peli_, palkki, aiheotsikot());
    platform::PopupMenu& m = mnuPOPUP_Sana;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Kuuntele")).caption = v.kuuntele;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Sanakirja")).caption = v.sanakirja;
    Täytä_aiheet(m, QStringLiteral("mnuPOPUP_Sana_Syntoaihe"), v.aiheet);
    m.entry(QStringLiteral("mnuPOPUP_Sana_Kuuntele")).visible = v.kuuntele_näkyy;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Sanakirja")).visible = v.sanakirja_näkyy;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Syntoaiheet")).visible = v.aiheet_näkyvät;
    m.entry(QStringLiteral("mnuPOPUP_Sana_Apunäyttö")).visible = v.apunäyttö_näkyy;
    m.popup();
}

// Opens the topic menu with two lists, the topics of the whole exercise and those of the current
// item, each hidden or shown on its own.
void FrmIsoristikko::ppTekstora() {
    const Aihevalikko v = Rakenna_aihevalikko(peli_, aiheotsikot());
    platform::PopupMenu& m = mnuPOPUP_Syntaroaiheet;
    Täytä_aiheet(m, QStringLiteral("mnuPOPUP_Tehtävän_syntaroaihe"), v.tehtävän_aiheet);
    Täytä_aiheet(m, QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaihe"), v.kohdan_aiheet);
    m.entry(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaiheet")).visible = v.tehtävän_aiheet_näkyvät;
    m.entry(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaiheet")).visible =
        v.kohdan_aiheet_näkyvät;
    m.popup();
}

// Reached from the clue text, the pictures and the word menu, so the check for a loaded window
// stands here and not with each caller. The focus returns to the grid box, unless that is hidden.
void FrmIsoristikko::ppKuuntelu() {
    if (!Ladattu()) return;
    peli_.Kuuntele();
    Päivitä();
    if (pohja->isVisible()) pohja->setFocus();
}

// Does nothing when there is no word to look up. The display is refreshed whether or not the
// dictionary opened.
void FrmIsoristikko::ppSanakirja() {
    const std::optional<Sanakirjahaku> haku = Valmistele_sanakirja(peli_);
    if (!haku) return;
    // Only a dictionary that opened is charged.
    if (Avaa_sanakirja_kohdalle(haku->hakuteksti, haku->vihjeteksti, haku->vihjesana))
        peli_.Veloita_sanakirja();
    Päivitä();
}

void FrmIsoristikko::ppApunäyttö() {
    const std::optional<help::Apunäytön_tiedot_t> sisältö = Valmistele_apunäyttö(peli_);
    if (!sisältö) return;
    // Only a help screen that opened is charged.
    if (Avaa_apunäyttö_kohdalle(*sisältö)) peli_.Veloita_apunäyttö();
    Päivitä();
}

void FrmIsoristikko::ppEdellinenharjoitus() {
    Vaihda_harjoitus(-1);
}

void FrmIsoristikko::ppSeuraavaharjoitus() {
    Vaihda_harjoitus(1);
}

// Searches from the present exercise in steps of -1 or 1 for the next one that holds a crossword,
// and starts it in the same window. When none is found, the number and the game stay as they were.
void FrmIsoristikko::Vaihda_harjoitus(int askel) {
    // The last index is one less than the size. The size becomes an int before the subtraction, so
    // an empty list gives -1 and then 0 rather than a huge number.
    const auto viimeinen = static_cast<std::int16_t>(
        std::max<int>(0, int(exercise::Harjoitusten_tila().Harjoitusluettelo.size()) - 1));
    Ristikon_tiedot& tiedot = peli_.Tiedot;
    const std::optional<std::int16_t> numero = Etsi_ristikkoharjoitus(
        tiedot.Ristikon_harjoitusnumero, askel, viimeinen, [this, &tiedot](std::int16_t n) {
            // Number 7 becomes 007.eat. The test also does the loading: when it succeeds, tiedot
            // already holds the exercise found. The reading is tried only after the file has
            // loaded.
            return exercise::Lataa_harjoitus(
                       Ajo(), QStringLiteral("%1.eat").arg(n, 3, 10, QChar(u'0'))) != 0 &&
                   Lue_ristikkoharjoitus(tiedot, Ajo().Ladattu_harjoitus, 0);
        });
    if (!numero) return;
    tiedot.Ristikon_harjoitusnumero = *numero;
    const std::optional<Valmis_asettelu> valmis =
        Valmistele_asettelu(tiedot.Ristikkosanat, tiedot.Tallennettu_asettelu, platform::rng());
    if (!valmis) return;
    // The grid box is hidden until the new words, cell sizes and pictures are all in place, so no
    // mixture of two crosswords is seen.
    pohja->hide();
    AsetaINFO();
    Aloita_peli(valmis->sanat);
    Sovita_ruudukko();
    Päivitä();
    pohja->show();
}

// ---- Opening -----------------------------------------------------------------------

std::unique_ptr<FrmIsoristikko> Luo_ristikkoikkuna(const menu::Harjoitusikkunan_avaus& avaus) {
    // The caller owns the window. It is only constructed here; reading the exercise and starting
    // the play are left to Lataa_ikkuna.
    return std::make_unique<FrmIsoristikko>(avaus.Ajo, avaus.Harjoitusnumero);
}

} // namespace crossword::ui
