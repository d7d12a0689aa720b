/*
 * Shows the hit game on screen and carries input to it. The rules and counters live in peli_; a
 * timer tick or a mouse event calls the model, then Sijoita_kuvat or Päivitä copies its state into
 * the widgets, while the model calls back for pictures, sounds and the end of the round.
 * Lataa_ikkuna must run first, since handlers return early until Ladattu() holds. The model and
 * the layout count in twips and the widgets in pixels, so coordinates are converted at each
 * crossing. Menu commands find their item by the chosen label's Tag, which names a slot.
 */
#include "matching/ui/frmosuma.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "help/apunaytto.h"
#include "help/aputila.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/inforivi.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/palkkisyote.h"
#include "menu/valikkotila.h"
#include "platform/ajastinrekisteri.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/keys.h"
#include "platform/messagebox.h"
#include "platform/pointer.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/worker_pool.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace matching::ui {

namespace {

constexpr int twips = platform::kTwipsPerPixel;
constexpr std::int16_t Lukeminen = 3;
constexpr std::int16_t Kuuntelu = 4;
// The hidden stores' design width in twips: the knob keeps it.
constexpr int Nupin_leveys = 225;

// Edges are converted, not sizes, so that neighbouring areas stay adjacent.
QRect pikseleinä(const QRectF& r) {
    // The right and bottom edges lose one pixel because QRect built from two points includes both.
    // With 15 twips to a pixel, areas at 0 and 100, each 100 wide, become pixels 0 to 6 and 7 to
    // 12: the widths differ by one, but no gap or overlap appears.
    const auto px = [](double t) { return static_cast<int>(std::lround(t / twips)); };
    return QRect(QPoint(px(r.left()), px(r.top())),
                 QPoint(px(r.left() + r.width()) - 1, px(r.top() + r.height()) - 1));
}

void avaa_aihe_näkyviin(platform::PopupEntry& e) {
    // The topic is opened first, and only then is command 10 sent to the book. Both topic arrays
    // of the Syntaroaiheet menu share this handler.
    menu::ui::Harjoitusikkuna::Avaa_aihe(e);
    startup::Anna_kirjakomennot().Lähetä_kirjakomento(10, QStringLiteral("true"));
}

// One final "?", "!", "." or "," off.
QString ilmanLoppumerkkiä(QString t) {
    // Takes off a single mark, so "Haus?!" becomes "Haus?" and a lone "." becomes empty.
    // Avaa_sanavalikko relies on the empty result to leave such pieces out of its word list.
    if (!t.isEmpty() && QStringLiteral("?!.,").contains(t.back())) t.chop(1);
    return t;
}

// A copy of the panel picture under a child box: the box shows the device beneath it.
void läpinäkyvä(platform::PictureBox& b, const QImage& pohja) {
    // The source rectangle is the box's own position, so b must be a direct child of the widget
    // that shows pohja, and pohja must already have that widget's size. The painter ends before
    // the image is made the picture, so that nothing is still drawing on it.
    QImage& kohde = b.Image();
    kohde.fill(Qt::black);
    QPainter p(&kohde);
    p.drawImage(0, 0, pohja, b.x(), b.y(), b.width(), b.height());
    p.end();
    b.pictureFromImage();
}

QImage venytä(const QImage& kuva, QSize koko) {
    // A missing picture or an area without size gives a null image instead of a failed scaling.
    // The proportions are given up on purpose: the picture must fill the area exactly, because
    // child boxes cut their backgrounds from it by pixel position.
    if (kuva.isNull() || koko.isEmpty()) return QImage();
    return kuva.scaled(koko, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The device's pictures are those of the first set: X in a name is the set.
QString sarjan(QString nimi) {
    // Replaces every capital X, so a name passed here may hold no other one. "OsumavalitsinX2.bmp"
    // becomes "Osumavalitsin12.bmp": the first digit is the set, the second belongs to the name.
    return nimi.replace(u'X', u'1');
}
const QString kLaite = sarjan(QStringLiteral("OsumalaiteX.jpg"));
const QString kNuppi = sarjan(QStringLiteral("OsumanappiX.jpg"));

// A package member drawn stretched to a size, as a picture of its own.
QImage jäsen(const QString& paketti, const QString& nimi, int laji, QSize koko) {
    // The box is a scratch surface that is never shown; it gets its size before the drawing, and
    // the returned image outlives it. Since it is a widget, this may run only on the GUI thread,
    // unlike the device picture that Lataa_ikkuna hands to a worker.
    platform::PictureBox b;
    b.ScaleMode = 3;
    b.resize(koko);
    media::Näytä_kuva(&b, paketti, 0, nimi, laji);
    return b.Picture().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// ---- Child controls --------------------------------------------------------------

Osumakuva::Osumakuva(FrmOsuma& ikkuna, QWidget* vanhempi, int indeksi)
    : platform::PictureBox(vanhempi), ikkuna_(ikkuna), indeksi_(indeksi) {
    setObjectName(QStringLiteral("P2_%1").arg(indeksi));
    // Moved a few pixels on every motion tick. An opaque widget is moved by a
    // copy on the display server, which first keeps a copy of the whole window
    // there (as much memory again, and the window sent over once more just
    // after its first paint); repainting the small box where it now stands
    // costs less.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Osumakuva::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) ikkuna_.Kuva_alas(indeksi_);
}

void Osumakuva::mouseReleaseEvent(QMouseEvent* e) {
    // Every button's release is passed on; Kuva_ylös picks out the left one. Qt sends the release
    // to the box that took the press even when the pointer has left it, so the position has to
    // travel along for the check.
    ikkuna_.Kuva_ylös(indeksi_, *e);
}

Osumasana::Osumasana(FrmOsuma& ikkuna, QWidget* vanhempi, int indeksi)
    : QLabel(vanhempi), ikkuna_(ikkuna), indeksi_(indeksi) {
    setObjectName(QStringLiteral("L1_%1").arg(indeksi));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Osumasana::mousePressEvent(QMouseEvent* e) {
    // All buttons go on, because the right one opens the word menu and the left one starts a drag.
    ikkuna_.Sana_alas(indeksi_, *e);
}

void Osumasana::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends a double click in place of the second press, so Sana_alas has run only for the
    // first. Not calling the base handler keeps the second click from being treated as another
    // press.
    if (e->button() == Qt::LeftButton) ikkuna_.Sana_kaksoisklikkaus(indeksi_);
}

Laitenappi::Laitenappi(QWidget* vanhempi, const QString& nimi) : platform::PictureBox(vanhempi) {
    setObjectName(nimi);
}

void Laitenappi::mousePressEvent(QMouseEvent* e) {
    // A button may leave any of its three handlers unset, as picMIINUS does with alas; calling an
    // empty function would throw, so each is tested first.
    if (alas) alas(*e);
}
void Laitenappi::mouseMoveEvent(QMouseEvent* e) {
    if (liikkuu) liikkuu(*e);
}
void Laitenappi::mouseReleaseEvent(QMouseEvent* e) {
    if (ylös) ylös(*e);
}

// ---- The window ------------------------------------------------------------------

FrmOsuma::FrmOsuma(const menu::Harjoitusikkunan_avaus& avaus, QWidget* vanhempi)
    : Harjoitusikkuna(avaus.Ajo, vanhempi, Qt::Window | Qt::FramelessWindowHint),
      peli_(*this, Pisteet(), [] { return platform::rng().next(); }) {
    // peli_ already holds a reference to this window as its view, but the widgets come into being
    // only below. The game must therefore not call back into the window before the constructor has
    // finished making them.
    peli_.Tiedot.Osuman_harjoitusnumero = avaus.Harjoitusnumero;
    peli_.Tiedot.Osuman_harjoitustila = avaus.Osuman_harjoitustila;
    setObjectName(QStringLiteral("frmOsuma"));
    // The motion ticks ask where the pointer rests.
    platform::followPointer();
    setWindowTitle(QStringLiteral("Osuma"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colorFromBgr(0xFFC0C0));
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);

    Paneeli = new platform::PictureBox(this);
    Paneeli->setObjectName(QStringLiteral("Paneeli"));
    Paneeli->setMouseTracking(true);
    Paneeli->installEventFilter(this);
    Osuma_Pohja = new QWidget(Paneeli);
    Osuma_Pohja->setObjectName(QStringLiteral("Osuma_Pohja"));
    // White through the base role: the pictures on it keep the window's
    // colour as theirs.
    QPalette valkoinen = Osuma_Pohja->palette();
    valkoinen.setColor(QPalette::Base, Qt::white);
    Osuma_Pohja->setPalette(valkoinen);
    Osuma_Pohja->setBackgroundRole(QPalette::Base);
    Osuma_Pohja->setAutoFillBackground(true);
    Osuma_Pohja->setMouseTracking(true);
    Osuma_Pohja->installEventFilter(this);
    // The picture boxes are children of the strip, so their positions count from its left edge and
    // they are clipped at its ends. A label dropped on box i runs the same Osuma(i) and Päivitä as
    // a click on it in Kuva_ylös; a change to one path belongs in the other too.
    for (int i = 0; i < Osumalaatikoita; ++i) {
        auto* k = new Osumakuva(*this, Osuma_Pohja, i);
        P2[static_cast<size_t>(i)] = k;
        platform::dragManager().setDropTarget(k,
                                              platform::DropTarget{{}, [this, i](QWidget*, QPoint) {
                                                                       peli_.Osuma(i);
                                                                       Päivitä();
                                                                   }});
    }
    // The labels lie on the panel, not on the strip, and stay hidden until a layout gives them
    // their places.
    for (int i = 0; i < Osumalaatikoita; ++i) {
        auto* l = new Osumasana(*this, Paneeli, i);
        l->hide();
        L1[static_cast<size_t>(i)] = l;
    }
    picNopeus_pohja = new Laitenappi(Paneeli, QStringLiteral("picNopeus_pohja"));
    picNopeus_palkki = new Laitenappi(picNopeus_pohja, QStringLiteral("picNopeus_palkki"));
    picMIINUS = new Laitenappi(Paneeli, QStringLiteral("picMIINUS"));
    picPLUS = new Laitenappi(Paneeli, QStringLiteral("picPLUS"));
    picNopeus_pohja->hide();
    // Acts on release and only while the pointer is still on the button, so a press can be called
    // off by sliding away. Näytä_nopeus follows because the model changes the speed without moving
    // the knob.
    picMIINUS->ylös = [this](QMouseEvent& e) {
        if (e.button() == Qt::LeftButton && picMIINUS->rect().contains(e.position().toPoint())) {
            peli_.Hitaammin();
            Näytä_nopeus();
        }
    };
    picPLUS->ylös = [this](QMouseEvent& e) {
        if (e.button() == Qt::LeftButton && picPLUS->rect().contains(e.position().toPoint())) {
            peli_.Nopeammin();
            Näytä_nopeus();
        }
    };
    picNopeus_pohja->alas = [this](QMouseEvent& e) {
        // Presses on the knob go to the knob itself, so only the bare track arrives here. The
        // knob's right edge divides the two directions: with 15 twips to a pixel, a knob at pixel
        // 20 that is 225 twips wide ends at 525, so a press at pixel 30 (450) slows down and one
        // at pixel 40 (600) speeds up.
        const int x = static_cast<int>(e.position().x()) * twips;
        if (x < picNopeus_palkki->Width() + picNopeus_palkki->x() * twips)
            peli_.Hitaammin();
        else
            peli_.Nopeammin();
        Näytä_nopeus();
    };
    // The knob follows a drag with the left button; its release sets the speed.
    picNopeus_palkki->alas = [this](QMouseEvent& e) {
        // Remembers where on the knob the drag took hold, in twips from the knob's own corner.
        // (-1, -1) means no drag, and a press with another button sets that too.
        vetopiste_ =
            e.button() == Qt::LeftButton ? (e.position() * twips).toPoint() : QPoint(-1, -1);
    };
    picNopeus_palkki->liikkuu = [this](QMouseEvent& e) {
        if (!(e.buttons() & Qt::LeftButton) || vetopiste_.x() < 0) {
            vetopiste_ = QPoint(-1, -1);
            return;
        }
        // The event counts from the knob, which itself moves, so the new left edge is the old one
        // plus x - alku. On a track of 3000 with a knob of 225 at 2700, a move from 100 to 250
        // would end at 3075; the first test sets the left edge to 2775 instead. The second test
        // stops at 0, and comes last so that a knob wider than its track also ends at 0.
        const int rata = picNopeus_pohja->Width();
        const int nuppi = picNopeus_palkki->Width();
        int x = static_cast<int>(e.position().x() * twips);
        int vasen = picNopeus_palkki->x() * twips;
        int alku = vetopiste_.x();
        if (x - alku + vasen + nuppi > rata) {
            vasen = rata - nuppi;
            x = 0;
            alku = 0;
        }
        if (x - alku + vasen < 0) {
            vasen = 0;
            x = alku;
        }
        vasen = x - alku + vasen;
        picNopeus_palkki->move(vasen / twips, 0);
    };
    picNopeus_palkki->ylös = [this](QMouseEvent& e) {
        if (e.button() != Qt::LeftButton) return;
        // While dragging, only the picture of the knob moves; the speed changes here, from where
        // the knob was left. Näytä_nopeus then puts the knob at the exact place of the resulting
        // speed, which can differ slightly from where it was released.
        peli_.Aseta_nopeusarvo(Arvo_nupin_paikasta(
            picNopeus_palkki->x() * twips, picNopeus_pohja->Width(), picNopeus_palkki->Width()));
        Näytä_nopeus();
    };

    picTyypin_valinta = new platform::PictureBox(Paneeli);
    picTyypin_valinta->setObjectName(QStringLiteral("picTyypin_valinta"));
    picTyypin_valinta->hide();
    // Button 0 chooses listening and button 1 reading, as Tyyppi_ylös maps them. The choice is
    // made on release; the press only draws the button down.
    for (int i = 0; i < 2; ++i) {
        auto* n = new Laitenappi(picTyypin_valinta, QStringLiteral("picTyyppi_%1").arg(i));
        n->alas = [this, i](QMouseEvent&) { Tyyppi_alas(i); };
        n->ylös = [this, i](QMouseEvent& e) {
            if (e.button() == Qt::LeftButton) Tyyppi_ylös(i, e.position().toPoint());
        };
        picTyyppi[static_cast<size_t>(i)] = n;
    }
    Kuuntelu_pohja = new platform::PictureBox(Paneeli);
    Kuuntelu_pohja->setObjectName(QStringLiteral("Kuuntelu_pohja"));
    Kuuntelu_pohja->hide();
    Lausu_ääniosuma = new exercise::ui::Kuulokenappi(Kuuntelu_pohja);
    Lausu_ääniosuma->setObjectName(QStringLiteral("Lausu_ääniosuma"));
    Lausu_ääniosuma->setMouseTracking(true);
    Lausu_ääniosuma->installEventFilter(this);

    // The bars existed before the panel, and Qt stacks later children on top, so they have to be
    // raised above it.
    Palkkiruutu_palkki().raise();
    Palkkiruutu_otsikko().raise();
    timerSalli_valinta.Tick = [this] { timerSalli_valinta_Timer(); };
    // The timer itself knows nothing of the window's state. This test drops ticks that come before
    // loading is done, while another window holds the bar, or while an earlier tick is still being
    // handled.
    Ohjelma_ajastin.Tick = [this] {
        if (Ikkuna_auki_ja_valmis()) Siirto_timer();
    };
    platform::Aseta_ajastimen_omistaja(timerSalli_valinta, this);
    // The spoken words of listening mode are the window's too: a modal
    // screen's lock stops them.
    platform::Aseta_ajastimen_omistaja(peli_.Lausunta_tauko, this);
    Rakenna_valikot();
}

FrmOsuma::~FrmOsuma() {
    // The ticks reach into this window and its game, so the timers are stopped before the members
    // begin to go.
    timerSalli_valinta.setEnabled(false);
    peli_.Lausunta_tauko.setEnabled(false);
    Ohjelma_ajastin.setEnabled(false);
}

FrmOsuma* Avoin_osumaikkuna() {
    // Gives null when no form holds the bar or when that form is another kind of exercise window,
    // so callers must test the result.
    return dynamic_cast<FrmOsuma*>(exercise::ui::Anna_palkkilomake());
}

bool FrmOsuma::Ikkuna_auki_ja_valmis() const {
    // The identity test comes first: this object may still be alive while another form already has
    // the bar. The last condition keeps a motion tick from starting inside another.
    return Avoin_osumaikkuna() == this && Ladattu() &&
           Ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi == 1 && !peli_.Osumatimeri_kesken();
}

void Osuma_päättynyt() {
    // By the time the end-of-exercise timer has run, the window may have closed or given way to
    // another; then there is no flag to clear.
    if (FrmOsuma* ikkuna = Avoin_osumaikkuna()) ikkuna->Peli().Osuma_päättyi();
}

const std::vector<exercise::Aihepari>* FrmOsuma::Aiheet(std::int16_t, int kohta) const {
    // A negative kohta asks for the topics of the whole exercise, a valid index for those of one
    // item, and an index past the list gives null. The pointer leads into the game's own data, so
    // it must not be kept over a reading of another exercise.
    const Osumatiedot& t = peli_.Tiedot;
    if (kohta < 0) return &t.Osuman_aiheet;
    if (kohta >= static_cast<int>(t.Osumalista.size())) return nullptr;
    return &t.Osumalista[static_cast<size_t>(kohta)].Aiheet;
}

QFont FrmOsuma::Sanafontti(double koko) const {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // Qt refuses a point size of zero or less, so the size never goes below 1. The fitting loops
    // also stop at 1, which keeps the measured and the drawn font the same.
    f.setPointSizeF(std::max(1.0, koko));
    return f;
}

bool FrmOsuma::Lataa_ikkuna() {
    // The order matters. The list is read before the layout because the number of slots shapes it;
    // the boxes get their sizes before the round deals pictures into them; and the window is
    // marked loaded before Päivitä, which otherwise returns at once. False means that the exercise
    // could not be read and has already been ended.
    const QScreen* näyttö = QGuiApplication::primaryScreen();
    const QRect alue = näyttö ? näyttö->geometry() : QRect(0, 0, 800, 600);
    // The device picture, the largest, is decoded and stretched on a worker
    // while the window makes the rest; the panel's size is the screen's less
    // the bars, whatever the exercise.
    const menu::Palkin_mitat_t& m = menu::Valikon_tila().Palkin_mitat;
    const QSize paneeli =
        pikseleinä(Asettele_osumalomake(alue.width() * twips, alue.height() * twips, 0,
                                        m.Otsikkopalkin_korkeus * twips, m.Palkin_korkeus * twips,
                                        0, 0)
                       .Paneeli)
            .size();
    platform::PoolTask<QImage> laite =
        media::Aloita_venytetty_jpg(startup::Paketit().Osumapaketti, kLaite, paneeli);
    Latausodotus odotus;
    // The selector's buttons stay disabled until timerSalli_valinta ticks, so a click made while
    // the window is loading chooses no mode.
    for (Laitenappi* n : picTyyppi)
        n->setEnabled(false);
    peli_.Alusta();
    setGeometry(alue);
    Sijoita_palkit();

    Osumavirhe virhe{Osumavika::Ei_kohtia, 0, {}};
    const Osumalistan_tulos tulos =
        Lue_osumalista(peli_.Tiedot, Ajo().Ladattu_harjoitus, Pisteet(), 0, &virhe);
    Edisty(20);
    if (tulos != Osumalistan_tulos::Luettu) {
        // The waiting dialog is closed before the message, which stops here until it is answered.
        startup::Käyttöliittymän_tila().OdotusDlg.Sulje(1);
        const QString viesti = tulos == Osumalistan_tulos::Virheellinen
                                   ? Osumavirheen_viesti(virhe)
                                   : QStringLiteral("Harjoitus ei ole osumaharjoitus.");
        platform::msgBox(viesti, QStringLiteral("Virhe"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        // Nothing was answered: leaving stores no result.
        exercise::Lopeta_harjoitus(Ajo());
        return false;
    }
    AsetaINFO();
    asettelu_ = Asettele_osumalomake(width() * twips, height() * twips, 0,
                                     m.Otsikkopalkin_korkeus * twips, m.Palkin_korkeus * twips,
                                     peli_.Tiedot.Osumapaikkoja, peli_.Tiedot.Osuman_harjoitustila);
    // Without the listening button the game opens in reading mode: the
    // selector never shows.
    const bool valitsin = menu::Valikon_tila().Palkkipainikkeet[6].Tila != -1;
    // The knob's picture must be read before Asettele_osat stretches it onto the track.
    Lataa_Osumakuvat(valitsin);
    Asettele_osat(asettelu_);
    Edisty(40);
    peli_.Uusi_sana_lausuttava = -1;
    peli_.Aloita_osumakierros();
    // Waits for the worker to finish. A null or wrongly sized result fails the comparison, and the
    // picture is then read here in the ordinary way, so a failed decoding on the worker only costs
    // time.
    laite_ = laite.take();
    if (laite_.size() != pikseleinä(asettelu_.Paneeli).size())
        laite_ = jäsen(startup::Paketit().Osumapaketti, kLaite, media::Laji_jpg,
                       pikseleinä(asettelu_.Paneeli).size());
    Aseta_laitekuva();
    Aseta_ladatuksi();
    Päivitä();
    Edisty(60);
    startup::Vaihda_hiiren_osoitin(0);
    exercise::ui::Luo_työkaluvihjeet(*this);
    Edisty(80);

    if (!valitsin) {
        // Plays a release on the reading button. The point (0, 0) passes the bounds test there, so
        // the same steps run as after a real choice.
        Tyyppi_ylös(1, QPoint(0, 0));
    } else {
        for (Osumasana* l : L1)
            l->hide();
        picTyypin_valinta->setPicture(valinta1_);
        const QRect v = picTyypin_valinta->geometry();
        // Centred across the panel, with its top at seven tenths of the way down to the first
        // label: a label at 400 puts it at 280. The place must be final before Tee_valitsin, which
        // cuts the device picture at exactly this position.
        picTyypin_valinta->move((Paneeli->width() - v.width()) / 2,
                                static_cast<int>(0.7 * L1[0]->y()));
        // The blended pictures replace the ones that were read, so this may be done only once for
        // each load; a second pass would blend an already blended picture. Piirrä_nappi below cuts
        // the buttons from these results.
        valinta1_ = Tee_valitsin(valinta1_);
        valinta2_ = Tee_valitsin(valinta2_);
        picTyypin_valinta->setPicture(valinta1_);
        picTyypin_valinta->show();
        picTyypin_valinta->raise();
        // The strip and the knob stay away until Tyyppi_ylös brings them back with the chosen
        // mode.
        Osuma_Pohja->hide();
        picNopeus_palkki->hide();
        Piirrä_nappi(0, 0);
        Piirrä_nappi(1, 0);
        Piilota_palkkinapit();
        timerSalli_valinta.setEnabled(true);
    }
    Edisty(99);
    Edisty(100);
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
    // Nopeus is worked out from the scroll-bar value here, and Näytä_nopeus reads Nopeus, so the
    // knob can be placed only afterwards.
    peli_.Aseta_nopeusarvo(peli_.Nopeuden_valitsin.Value);
    Näytä_nopeus();
    return true;
}

void FrmOsuma::Lataa_Osumakuvat(bool valitsin) {
    const QString paketti = startup::Paketit().Osumapaketti;
    const QSizeF v =
        Valitsimen_koko(width() * twips, height() * twips, width() * twips, height() * twips);
    const QSize vk(static_cast<int>(std::lround(v.width() / twips)),
                   static_cast<int>(std::lround(v.height() / twips)));
    // Without the selector its three pictures stay null, and nothing later needs them, as
    // Lataa_ikkuna then goes straight to reading mode.
    if (valitsin) {
        valinta1_ =
            jäsen(paketti, sarjan(QStringLiteral("OsumavalitsinX1.bmp")), media::Laji_bmp, vk);
        valinta2_ =
            jäsen(paketti, sarjan(QStringLiteral("OsumavalitsinX2.bmp")), media::Laji_bmp, vk);
        maski_ = jäsen(paketti, QStringLiteral("Osumavalitsinmaski.bmp"), media::Laji_bmp, vk);
    }
    // The height of 30 is provisional: Asettele_osat stretches the picture to the height of the
    // track.
    nuppi_ = jäsen(paketti, kNuppi, media::Laji_jpg, QSize(Nupin_leveys / twips, 30));
    picTyypin_valinta->resize(vk);
    // The buttons are placed from the rounded pixel size turned back into twips, not from the
    // exact v, so that they follow the size the selector really has.
    for (int i = 0; i < 2; ++i)
        picTyyppi[static_cast<size_t>(i)]->setGeometry(
            pikseleinä(Tyyppinapin_alue(i, QSizeF(vk.width() * twips, vk.height() * twips))));
}

// The device picture under the selector, brightened by the mask and cut by
// the selector picture: the selector blended into the device.
QImage FrmOsuma::Tee_valitsin(const QImage& valinta) const {
    // Reads the selector's present position, so it must already be in place on the panel and
    // laite_ must be loaded.
    const QRect alue = picTyypin_valinta->geometry();
    QImage tulos(alue.size(), QImage::Format_RGB32);
    tulos.fill(Qt::black);
    {
        QPainter p(&tulos);
        p.drawImage(0, 0, laite_, alue.x(), alue.y(), alue.width(), alue.height());
    }
    // With either picture missing the selector shows plain device, without a frame of its own, and
    // its buttons still work.
    if (valinta.isNull() || maski_.isNull()) return tulos;
    // Both are brought to the same size and to 32-bit pixels, because the loop walks the three
    // images by the same x and y and reads whole pixels.
    const QImage v = valinta.scaled(alue.size()).convertToFormat(QImage::Format_RGB32);
    const QImage m = maski_.scaled(alue.size()).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < tulos.height(); ++y) {
        auto* t = reinterpret_cast<QRgb*>(tulos.scanLine(y));
        const auto* vr = reinterpret_cast<const QRgb*>(v.constScanLine(y));
        const auto* mr = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        // Bit by bit, a black mask with a white selector keeps the device: (406080 | 000000) &
        // FFFFFF is 406080. A white mask gives the selector's own colour: (406080 | FFFFFF) &
        // C03020 is C03020. The last term keeps the unused top byte full.
        for (int x = 0; x < tulos.width(); ++x)
            t[x] = ((t[x] | mr[x]) & vr[x]) | 0xFF000000u;
    }
    return tulos;
}

void FrmOsuma::Asettele(const Osumalomakkeen_asettelu& a) {
    // Both halves in one for a change of exercise. Loading calls them apart, because there the
    // round is started between them while the device picture is still being made.
    Asettele_osat(a);
    Aseta_laitekuva();
}

void FrmOsuma::Aseta_laitekuva() {
    // The panel's picture is set first, since each box copies its background out of it. All
    // geometry must be final by now; after a later move or resize a box would show the wrong piece
    // of the device until this runs again.
    Paneeli->setPicture(venytä(laite_, Paneeli->size()));
    for (platform::PictureBox* b : {static_cast<platform::PictureBox*>(picNopeus_pohja),
                                    static_cast<platform::PictureBox*>(picMIINUS),
                                    static_cast<platform::PictureBox*>(picPLUS)}) {
        läpinäkyvä(*b, Paneeli->Picture());
        b->show();
    }
    picNopeus_pohja->raise();
}

void FrmOsuma::Asettele_osat(const Osumalomakkeen_asettelu& a) {
    // Sets only places, sizes and visibility. The backgrounds cut from the device picture are then
    // out of date, so Aseta_laitekuva has to follow.
    Paneeli->setGeometry(pikseleinä(a.Paneeli));
    Osuma_Pohja->setGeometry(pikseleinä(a.Osuma_Pohja));
    picNopeus_pohja->setGeometry(pikseleinä(a.picNopeus_pohja));
    picMIINUS->setGeometry(pikseleinä(a.picMIINUS));
    picPLUS->setGeometry(pikseleinä(a.picPLUS));
    picNopeus_palkki->setGeometry(100 / twips, 0, Nupin_leveys / twips, picNopeus_pohja->height());
    picNopeus_palkki->setPicture(venytä(nuppi_, picNopeus_palkki->size()));
    picNopeus_palkki->show();
    picNopeus_palkki->raise();

    // The game takes the same layout as the widgets; with different ones, its boxes and labels in
    // use would no longer match what is on the screen.
    peli_.Aseta_asettelu(a);
    // Picture boxes past the row and labels past the number in use are hidden here. In listening
    // mode all the labels are hidden, since the word is to be heard and not read.
    const int koko = static_cast<int>(a.Kuvakoko);
    for (int i = 0; i < Osumalaatikoita; ++i) {
        Osumakuva* k = P2[static_cast<size_t>(i)];
        k->setGeometry(QRect(static_cast<int>(Kuvan_vasen(i, a.Kuvakoko)) / twips, 100 / twips,
                             koko / twips, koko / twips));
        k->setVisible(i < a.Kuvia_rivissä);
        Osumasana* l = L1[static_cast<size_t>(i)];
        l->setGeometry(pikseleinä(a.L1[static_cast<size_t>(i)]));
        l->setEnabled(i < a.Tekstilaatikoita);
        l->setVisible(i < a.Tekstilaatikoita && peli_.Tiedot.Tehtävälaji != Kuuntelu);
    }
    // Comes after the loop because it sets the labels' heights anew. It reads asettelu_ and not
    // the parameter, so the layout passed in must be the one stored there.
    Laske_Osuma_Tekstifontti();

    Kuuntelu_pohja->setGeometry(pikseleinä(a.Kuuntelu_pohja));
    Lausu_ääniosuma->setGeometry(pikseleinä(a.Lausu_ääniosuma));
    Lausu_ääniosuma->show();
    // The headphones button may have a new size, so its picture is marked as out of date; it is
    // drawn again only when the listening area is shown.
    kuulokkeet_piirrettävä_ = true;
    Näytä_kuuntelupohja(peli_.Tiedot.Tehtävälaji == Kuuntelu);
    Palkkiruutu_palkki().raise();
    Palkkiruutu_otsikko().raise();
}

void FrmOsuma::Näytä_kuuntelupohja(bool näkyy) {
    // The picture is read and drawn on the first showing after a layout and kept after that. An
    // exercise done in reading mode never pays for it.
    if (näkyy && kuulokkeet_piirrettävä_) {
        kuulokkeet_piirrettävä_ = false;
        Kuuntelu_pohja->Image().fill(Qt::white);
        Kuuntelu_pohja->pictureFromImage();
        media::Näytä_kuva(static_cast<platform::PictureBox*>(Lausu_ääniosuma),
                          startup::Paketit().Sovelluspaketti, 0, QStringLiteral("KUULOKKEET1.JPG"),
                          media::Laji_jpg);
    }
    Kuuntelu_pohja->setVisible(näkyy);
}

void FrmOsuma::Laske_Osuma_Tekstifontti() {
    std::vector<QString> tekstit;
    // All the texts of the exercise are measured, not just those now on labels, so the size stays
    // the same when a refill brings a longer word.
    for (int j = 0; j < peli_.Tiedot.Osumapaikkoja; ++j)
        tekstit.push_back(peli_.Tiedot.Osumapaikat[static_cast<size_t>(j)].Teksti);
    const QRectF& l0 = asettelu_.L1[0];
    // Every text is measured at one size before the next: the metrics of
    // the size at hand are made once.
    int mitattu_koko = -1;
    std::optional<QFontMetricsF> fm;
    const Tekstifontti f = matching::Laske_Osuma_Tekstifontti(
        tekstit, l0.width(), l0.height(), [&](const QString& t, int koko) {
            if (koko != mitattu_koko) {
                fm.emplace(Sanafontti(koko));
                mitattu_koko = koko;
            }
            return std::pair<double, double>(fm->horizontalAdvance(t) * twips,
                                             fm->height() * twips);
        });
    // Piirrä_nauha and Pisimmän_tekstin_koko start from this size when they fit text into a
    // picture box, so it must be known before the first hit.
    sanakoko_ = f.koko;
    for (int i = 0; i < Osumalaatikoita; ++i) {
        Osumasana* l = L1[static_cast<size_t>(i)];
        l->setFont(Sanafontti(f.koko));
        const QRectF r = asettelu_.L1[static_cast<size_t>(i)];
        // The label keeps its place and width, but its height becomes that of the tallest text at
        // the chosen size.
        l->setGeometry(pikseleinä(QRectF(r.left(), r.top(), r.width(), f.korkein)));
    }
}

void FrmOsuma::Piirrä_nappi(int nappi, int tila) {
    // The button is a child of the selector, so its position there picks out its own piece of the
    // selector's picture. State 1 takes it from the pressed picture, any other state from the
    // plain one.
    const QImage& lähde = tila == 1 ? valinta2_ : valinta1_;
    Laitenappi* b = picTyyppi[static_cast<size_t>(nappi)];
    QImage& kohde = b->Image();
    kohde.fill(Qt::black);
    QPainter p(&kohde);
    p.drawImage(0, 0, lähde, b->x(), b->y(), b->width(), b->height());
    p.end();
    b->update();
}

void FrmOsuma::Piilota_palkkinapit() {
    menu::Piilota_palkkipainikkeet(3, 8);
    menu::Piirrä_palkki(*this);
}

void FrmOsuma::Tyyppi_alas(int nappi) {
    Piirrä_nappi(nappi, 1);
}

void FrmOsuma::Tyyppi_ylös(int nappi, QPoint piste) {
    // The button is drawn up again before the bounds test, so a release outside it leaves it
    // looking normal while no mode is chosen.
    Piirrä_nappi(nappi, 0);
    const QWidget* b = picTyyppi[static_cast<size_t>(nappi)];
    if (piste.x() < 0 || piste.y() < 0 || piste.x() > b->width() || piste.y() > b->height()) return;
    peli_.Valitse_tila(nappi == 1 ? Lukeminen : Kuuntelu);
    Näytä_kuuntelupohja(nappi == 0);
    Kuuntelu_pohja->raise();
    Osuma_Pohja->show();
    // The selector must be hidden before Päivitä, which keeps the word labels hidden for as long
    // as it is visible.
    picTyypin_valinta->hide();
    picTyypin_valinta->setEnabled(false);
    Päivitä();
    menu::Piirrä_palkki(*this);
    picNopeus_palkki->show();
}

void FrmOsuma::timerSalli_valinta_Timer() {
    // Runs once for each load: the timer stops itself and the two mode buttons start to take
    // clicks.
    timerSalli_valinta.setEnabled(false);
    for (Laitenappi* n : picTyyppi)
        n->setEnabled(true);
}

void FrmOsuma::Näytä_nopeus() {
    // Rounds to the nearest pixel after the conversion, so the knob does not drift to the left as
    // it would with whole-number division.
    picNopeus_palkki->move(
        static_cast<int>(std::lround(
            Nupin_vasen(peli_.Nopeus, picNopeus_pohja->Width(), picNopeus_palkki->Width()) /
            twips)),
        0);
}

void FrmOsuma::Sijoita_kuvat() {
    for (int i = 0; i < peli_.Kuvia_rivissä; ++i) {
        // A hit picture takes clicks again once it has wrapped with its new picture.
        P2[static_cast<size_t>(i)]->setEnabled(peli_.P2[static_cast<size_t>(i)].Enabled);
        // Rounds down and not towards zero, because Left can be negative at the strip's edge. With
        // 15 twips to a pixel, -10 gives -1 and 10 gives 0; cutting off the decimals would give 0
        // for both, and the box would seem to halt at the edge.
        P2[static_cast<size_t>(i)]->move(
            static_cast<int>(std::floor(peli_.P2[static_cast<size_t>(i)].Left / twips)),
            100 / twips);
    }
}

void FrmOsuma::Päivitä() {
    // Copies the whole model to the widgets, whatever has changed, so callers need not know which
    // boxes a call touched. A motion tick uses the cheaper Sijoita_kuvat, which handles only the
    // boxes in the row.
    if (!Ladattu()) return;
    Sijoita_kuvat();
    for (int i = 0; i < Osumalaatikoita; ++i) {
        const Tekstilaatikko& t = peli_.L1[static_cast<size_t>(i)];
        Osumasana* l = L1[static_cast<size_t>(i)];
        if (l->text() != t.Caption) l->setText(t.Caption);
        // The word's colour in the shade that reads on the device picture behind it.
        const QColor väri =
            platform::Luettava_väri(platform::colorFromBgr(t.ForeColor),
                                    taustan_sävyt_.sävyt(Paneeli->Picture(), l->geometry()));
        const QString tyyli =
            QStringLiteral("color: %1; background: transparent;").arg(väri.name());
        // A style sheet set again, even the same, polishes and repaints the label anew.
        if (l->styleSheet() != tyyli) l->setStyleSheet(tyyli);
        // The selector keeps the labels hidden until a mode is chosen.
        l->setVisible(t.Visible && !picTyypin_valinta->isVisible());
        const Kuvalaatikko& k = peli_.P2[static_cast<size_t>(i)];
        P2[static_cast<size_t>(i)]->setVisible(k.Visible);
        P2[static_cast<size_t>(i)]->setEnabled(k.Enabled);
    }
}

// ---- What the game asks of the window -------------------------------------------------

void FrmOsuma::Lataa_kuva(int laatikko, int paikka) {
    // paikka must be a valid slot, as it is not checked here. The old picture is cleared first,
    // which also removes the band of an earlier hit.
    Osumakuva* k = P2[static_cast<size_t>(laatikko)];
    k->clearPicture();
    media::Näytä_kuva(static_cast<platform::PictureBox*>(k),
                      startup::Paketit().Harjoituskuvapaketti,
                      peli_.Tiedot.Osumapaikat[static_cast<size_t>(paikka)].Kuvanumero, QString(),
                      media::Laji_wmf);
    k->pictureFromImage();
}

void FrmOsuma::Piirrä_nauha(int laatikko) {
    Osumakuva* k = P2[static_cast<size_t>(laatikko)];
    const Kuvalaatikko& malli = peli_.P2[static_cast<size_t>(laatikko)];
    const QString teksti = malli.Nauhateksti;
    // The text's size: the label's, lowered until the text fits the picture.
    const auto sovita = [&](const QString& t) {
        // Starts from the labels' size and goes down a point at a time until the text fits or the
        // size reaches 1.
        double s = std::round(sanakoko_);
        while (s > 1 && QFontMetricsF(Sanafontti(s)).horizontalAdvance(t) > k->width())
            s -= 1;
        return s;
    };
    double s = sovita(teksti);
    // Below 16 points the band is also held to the size at which "OIKEIN!" fits. A text that fits
    // at 14 is drawn at 12 if that word needs 12; a text at 18 is left alone.
    if (s < 16) s = std::min(s, sovita(QStringLiteral("OIKEIN!")));
    const QFont f = Sanafontti(s);
    const QFontMetricsF fm(f);
    // Draws on top of the picture already in the box, so the upper part of it stays in view above
    // the band until the box wraps.
    QImage& kuva = k->Image();
    QPainter p(&kuva);
    const double W = k->width();
    const double H = k->height();
    const double th = fm.height();
    p.fillRect(QRectF(0, H - th, W, th), Qt::white);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, H - th, W - 40.0 / twips, th - 40.0 / twips));
    p.drawLine(QPointF(0, H - th - 5.0 / twips), QPointF(W, H - th - 5.0 / twips));
    p.setFont(f);
    p.setPen(platform::colorFromBgr(0xC000));
    // A text drawn at a point starts from its baseline, so the ascent is added to the band's top
    // edge. In a box of 100, a text 61 wide starts at 19, since half of the remaining 39 is
    // rounded down.
    p.drawText(QPointF(std::floor((W - fm.horizontalAdvance(teksti)) / 2), H - th + fm.ascent()),
               teksti);
    p.end();
    k->pictureFromImage();
}

float FrmOsuma::Pisimmän_tekstin_koko(const QString& teksti) {
    // The first box stands for all of them, because Asettele_osat gives every picture box the same
    // size.
    float s = static_cast<float>(sanakoko_);
    const double leveys = P2[0]->width();
    while (s > 1 && QFontMetricsF(Sanafontti(s)).horizontalAdvance(teksti) > leveys)
        s -= 1;
    return s;
}

void FrmOsuma::Lopeta_äänet() {
    media::Lopeta_äänet();
}

void FrmOsuma::Soita_leike(std::int16_t äänenumero) {
    media::Soita_leike(1, äänenumero, 1);
}

void FrmOsuma::Aseta_edistyminen(float jäljellä, float arvo) {
    Pisteet().Näytä_edistyminen(jäljellä, arvo);
}

void FrmOsuma::Käynnistä_liike() {
    if (!Ohjelma_ajastin.Enabled()) Ohjelma_ajastin.setEnabled(true);
}

void FrmOsuma::Kierros_päättyi() {
    // Only the motion ends here. The bar turns to feedback and Lopetuskello takes over;
    // Osuma_päättynyt later tells the game that its time has passed.
    Kuuntelu_pohja->hide();
    Ohjelma_ajastin.setEnabled(false);
    picNopeus_palkki->move(0, 0);
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    menu::Valikon_tila().PalkkiTila.Palaute();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

void FrmOsuma::AsetaINFO() {
    Näytä_harjoituksen_tulosrivi(peli_.Tiedot.Osuman_harjoitusnumero, peli_.Oikeita, peli_.Vääriä,
                                 peli_.Tiedot.Osuman_aiheteksti);
}

// ---- Motion and input -----------------------------------------------------------------

void FrmOsuma::Siirto_timer() {
    if (!Ladattu()) return;
    // The pointer as our windows' events placed it: a tick asks nothing of the
    // display server, which may still be drawing the window. A pointer over
    // none of our windows rests nowhere, and its count starts again.
    const std::optional<QPoint> kohdistin = platform::pointerOverWindows();
    constexpr int poissa = std::numeric_limits<int>::min();
    if (peli_.Kohdistin(kohdistin.value_or(QPoint(poissa, poissa))) && kohdistin)
        Hover(mapFromGlobal(*kohdistin));
    // The width goes over in twips, the unit of the boxes' Left. Only the places of the boxes are
    // copied afterwards, as a full Päivitä on every tick would also work out the labels' colours
    // again.
    peli_.Siirto(Osuma_Pohja->width() * twips);
    Sijoita_kuvat();
}

void FrmOsuma::Hover(QPoint piste) {
    const menu::Palkin_mitat_t& m = menu::Valikon_tila().Palkin_mitat;
    const QWidget& palkki = Palkkiruutu_palkki();
    // piste counts from the window's corner. The title bar and the lower bar are tested first and
    // end the search, and for the lower bar y is counted again from its own top edge.
    if (piste.y() <= m.Otsikkopalkin_korkeus) {
        menu::Palkki_MouseMove(QStringLiteral("picCaptionBar"), *this, 0, 0, piste.x(), piste.y(),
                               mapToGlobal(piste));
        return;
    }
    if (piste.y() >= palkki.y()) {
        menu::Palkki_MouseMove(QStringLiteral("picPalkki"), *this, 0, 0, piste.x(),
                               piste.y() - palkki.y(), mapToGlobal(piste));
        return;
    }
    for (int i = 0; i < Osumalaatikoita; ++i) {
        Osumasana* l = L1[static_cast<size_t>(i)];
        if (!l->isVisible()) continue;
        const QRect r(l->mapTo(this, QPoint(0, 0)), l->size());
        // The area reaches one pixel further to the right and down, so a pointer exactly on the
        // far edge still counts as on the label.
        if (!r.adjusted(0, 0, 1, 1).contains(piste)) continue;
        const int s = Osumapeli::Paikka(peli_.L1[static_cast<size_t>(i)].Tag);
        const QString vihje =
            s >= 0 ? peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Vihjeteksti : QString();
        // A label without an item gives an empty hint, which is passed on all the same so that the
        // hint of the previous label does not stay. The -1 and 0 are true and false in the old
        // Basic sense, true in reading mode.
        exercise::ui::Aseta_vihjeteksti(l, vihje, 0, peli_.Tiedot.Tehtävälaji == Lukeminen ? -1 : 0,
                                        0, 0);
        exercise::Näytä_vihjerivi(vihje, 0, 0, 0);
    }
}

void FrmOsuma::Sana_alas(int i, QMouseEvent& e) {
    // While a hit is being checked the labels are in the middle of being refilled, so a press is
    // dropped rather than kept for later.
    if (!Ladattu() || peli_.Tarkistus_kesken()) return;
    // The press point reaches the game before the menu opens, because Avaa_sanavalikko and
    // Sanakirja look up the word under Painallus.
    peli_.Laatikko_alas(i, (e.position() * twips).toPoint());
    Päivitä();
    if (e.button() == Qt::RightButton) {
        Avaa_sanavalikko(i);
        return;
    }
    // One drag at a time. Its end is handled by the drop targets set in the constructor, not by
    // this label.
    if (e.button() == Qt::LeftButton && !platform::dragManager().dragging())
        platform::dragManager().begin(L1[static_cast<size_t>(i)]);
}

void FrmOsuma::Sana_kaksoisklikkaus(int i) {
    // A Testi value of -1 keeps the word from being heard; Testi is tested in the same way before
    // the other playbacks of a single word.
    if (startup::Ohjelma_asetukset().Testi == -1) return;
    const int s = Osumapeli::Paikka(peli_.L1[static_cast<size_t>(i)].Tag);
    if (s < 0) return;
    media::Lopeta_äänet();
    media::Soita_leike(1, peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Äänenumero, 1);
}

void FrmOsuma::Kuva_alas(int i) {
    if (!Ladattu()) return;
    peli_.Kuvan_painallus(i);
}

void FrmOsuma::Kuva_ylös(int i, QMouseEvent& e) {
    if (!Ladattu() || e.button() != Qt::LeftButton) return;
    // Works like an ordinary button: moving off the picture before letting go makes no answer.
    if (!P2[static_cast<size_t>(i)]->rect().contains(e.position().toPoint())) return;
    peli_.Osuma(i);
    Päivitä();
}

bool FrmOsuma::eventFilter(QObject* kohde, QEvent* e) {
    if ((kohde == Paneeli || kohde == Osuma_Pohja) && e->type() == QEvent::MouseMove && Ladattu())
        AsetaINFO();
    if (kohde == Lausu_ääniosuma && Ladattu()) {
        // Events other than mouse events give null here and become QEvent::None, so they fall
        // through to the base class. Press and release are used up by returning true; moves return
        // false and still reach the button.
        const auto* h = dynamic_cast<QMouseEvent*>(e);
        switch (h ? e->type() : QEvent::None) {
        case QEvent::MouseButtonPress:
            media::Lopeta_äänet();
            exercise::ui::Päivitä_kuulokenappi(*Lausu_ääniosuma, platform::buttonCode(h->button()),
                                               static_cast<float>(h->position().x() * twips),
                                               static_cast<float>(h->position().y() * twips), 0);
            return true;
        case QEvent::MouseButtonRelease:
            // The click asks a new word every time.
            if (exercise::ui::Päivitä_kuulokenappi(
                    *Lausu_ääniosuma, platform::buttonCode(h->button()),
                    static_cast<float>(h->position().x() * twips),
                    static_cast<float>(h->position().y() * twips), 2)) {
                peli_.Uusi_sana_lausuttava = -1;
                ppKuuntelu();
            }
            return true;
        case QEvent::MouseMove:
            exercise::ui::Aseta_vihjeteksti(Lausu_ääniosuma, QString(), 0, 0, 0, 0);
            exercise::Näytä_vihjerivi(QString(), 0, 0, 0);
            return false;
        default:
            break;
        }
    }
    return QWidget::eventFilter(kohde, e);
}

// ---- Commands --------------------------------------------------------------------

void FrmOsuma::Rakenna_valikot() {
    // The entry names are the keys by which ppTekstora and Avaa_sanavalikko later find these
    // entries, so a name has to be changed in both places. Each array starts with only its element
    // 0, which is reused for every opening while the rest are loaded on top.
    platform::PopupMenu& a = mnuPOPUP_Syntaroaiheet;
    a.add(QStringLiteral("mnuPOPUP_Syntaroaiheet_otsikko"), QStringLiteral("Syntaroaiheet:"));
    a.addSeparator(QStringLiteral("mnuPOPUP_Syntaroaiheet_viiva"));
    a.add(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaiheet"),
          QStringLiteral("&Tehtävän syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaihe"), QString(), avaa_aihe_näkyviin);
    a.add(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaiheet"),
          QStringLiteral("Tehtävä&kohdan syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaihe"), QString(),
                  avaa_aihe_näkyviin);
    a.add(QStringLiteral("mnuPOPUP_Tehtävän_sisällysluettelo"), QStringLiteral("&Sisällysluettelo"),
          [](platform::PopupEntry&) {
              startup::Anna_kirjakomennot().Lähetä_kirjakomento(16, QString());
          });

    platform::PopupMenu& s = mnuPOPUP_Lause;
    s.add(QStringLiteral("mnuPOPUP_Lause_Kuuntele"), QStringLiteral("&Kuuntele teksti"),
          [this](platform::PopupEntry&) {
              if (startup::Ohjelma_asetukset().Testi == -1) return;
              // The chosen label can be negative when none is selected; the clamp turns it into 0
              // so that the index stays valid.
              const int p = Osumapeli::Paikka(
                  peli_.L1[static_cast<size_t>(std::clamp(peli_.Valittu_laatikko, 0, 9))].Tag);
              media::Lopeta_äänet();
              if (p >= 0)
                  media::Soita_leike(1, peli_.Tiedot.Osumapaikat[static_cast<size_t>(p)].Äänenumero,
                                     1);
          });
    // This entry hands over its tag and each word entry its caption. An empty string makes
    // Sanakirja choose the word itself.
    s.add(QStringLiteral("mnuPOPUP_Lause_SK"), QStringLiteral("&Sanakirja"),
          [this](platform::PopupEntry& e) { Sanakirja(e.tag); });
    s.add(QStringLiteral("mnuPOPUP_Lause_Sanakirja"), QStringLiteral("&Sanakirja"))
        .addArray(QStringLiteral("mnuPOPUP_Lause_Sanat"), QStringLiteral("sana1"),
                  [this](platform::PopupEntry& e) { Sanakirja(e.caption); });
    s.add(QStringLiteral("mnuPOPUP_Lause_Syntoaiheet"), QStringLiteral("&Syntaroaiheet"))
        .addArray(QStringLiteral("mnuPOPUP_Lause_Syntoaihe"), QStringLiteral("synto1"), Avaa_aihe);
    s.add(QStringLiteral("mnuPOPUP_Lause_Apunäyttö"), QStringLiteral("&Apunäyttö"),
          [this](platform::PopupEntry&) { ppApunäyttö(); });
}

void FrmOsuma::Avaa_sanavalikko(int i) {
    platform::PopupMenu& m = mnuPOPUP_Lause;
    Osumasana* l = L1[static_cast<size_t>(i)];
    const Tekstilaatikko& t = peli_.L1[static_cast<size_t>(i)];
    const int s = Osumapeli::Paikka(t.Tag);
    // Hints from an earlier opening are cleared first, since Sanakirja passes on whatever is left
    // in them.
    peli_.Vihjeteksti.clear();
    peli_.Vihjesana.clear();
    std::int16_t kohdan_indeksi = -1;
    const QString kohdalla = exercise::ui::Hae_sana_kohdasta(
        peli_.Painallus.x(), peli_.Painallus.y(), *l, &kohdan_indeksi);
    m.unloadAbove0(QStringLiteral("mnuPOPUP_Lause_Sanat"));
    m.entry(QStringLiteral("mnuPOPUP_Lause_Sanat"), 0).checked = false;
    const QStringList sanat = t.Caption.split(u' ');
    // One plain dictionary command is offered for a single word, or, when Osuman_harjoitustila is
    // 0, for a caption with leading words to skip. "der Baum" is then looked up as a whole, while
    // with -1 it gives a list of two words.
    const bool yksi =
        (peli_.Tiedot.Osuman_harjoitustila == 0 &&
         exercise::Ohita_alkusanat(t.Caption, static_cast<int>(t.Caption.size())) != t.Caption) ||
        sanat.size() <= 1;
    m.entry(QStringLiteral("mnuPOPUP_Lause_Sanakirja")).visible = !yksi;
    m.entry(QStringLiteral("mnuPOPUP_Lause_SK")).visible = yksi;
    // The lookup hints belong to the item's text as a whole, so they are not given when the user
    // picks one word out of several.
    if (yksi && s >= 0) {
        peli_.Vihjeteksti = peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Hakuvihje1;
        peli_.Vihjesana = peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Hakuvihje2;
    }
    if (!yksi) {
        // n numbers the entries and k the words, because empty pieces are skipped: a caption that
        // splits into "Er", "", "geht" and "." gives entries 0 "Er" and 1 "geht".
        int n = 0;
        for (int k = 0; k < sanat.size(); ++k) {
            const QString sana = ilmanLoppumerkkiä(sanat[k]);
            if (sana.isEmpty()) continue;
            platform::PopupEntry& e = n == 0 ? m.entry(QStringLiteral("mnuPOPUP_Lause_Sanat"), 0)
                                             : m.load(QStringLiteral("mnuPOPUP_Lause_Sanat"), n);
            e.caption = sana;
            // The position is compared as well as the text, so of a word that occurs twice only
            // the one under the pointer is ticked.
            e.checked = sana == kohdalla && k == kohdan_indeksi;
            ++n;
        }
    }
    // The topics of the label's own item.
    m.unloadAbove0(QStringLiteral("mnuPOPUP_Lause_Syntoaihe"));
    bool aiheita = false;
    if (s >= 0) {
        const int kohta = peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Listaindeksi;
        const auto& aiheet = peli_.Tiedot.Osumalista[static_cast<size_t>(kohta)].Aiheet;
        for (size_t v = 0; v < aiheet.size(); ++v) {
            if (aiheet[v].Avain.isEmpty()) continue;
            // The first topic with a key takes element 0 even if earlier ones were skipped; later
            // ones are loaded under their own index, which is then at least 1. With topic 0 empty,
            // topics 1 and 2 become elements 0 and 2.
            platform::PopupEntry& e =
                !aiheita ? m.entry(QStringLiteral("mnuPOPUP_Lause_Syntoaihe"), 0)
                         : m.load(QStringLiteral("mnuPOPUP_Lause_Syntoaihe"), static_cast<int>(v));
            e.caption = exercise::Anna_aiheen_otsikko(kohta, static_cast<int>(v));
            e.tag = exercise::Anna_aiheen_avain(kohta, static_cast<int>(v));
            aiheita = true;
        }
    }
    const auto tila = [](int n) {
        return menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)].Tila;
    };
    m.entry(QStringLiteral("mnuPOPUP_Lause_Kuuntele")).visible = tila(6) != -1;
    m.entry(QStringLiteral("mnuPOPUP_Lause_Syntoaiheet")).visible = aiheita && tila(3) != -1;
    // Comes after the choice between the two dictionary entries and overrides it: a bar button in
    // state -1 takes its command out of this menu too.
    if (tila(4) == -1) {
        m.entry(QStringLiteral("mnuPOPUP_Lause_Sanakirja")).visible = false;
        m.entry(QStringLiteral("mnuPOPUP_Lause_SK")).visible = false;
    }
    m.entry(QStringLiteral("mnuPOPUP_Lause_Apunäyttö")).visible = tila(5) != -1;
    m.popup();
}

void FrmOsuma::Sanakirja(const QString& annettu) {
    if (peli_.Valittu_laatikko < 0) peli_.Valittu_laatikko = 1;
    const int i = std::clamp(peli_.Valittu_laatikko, 0, 9);
    QString sana = annettu;
    const Tekstilaatikko& t = peli_.L1[static_cast<size_t>(i)];
    if (sana.isEmpty()) {
        // A caption that begins with an article ("der Baum") is looked up
        // without it: the dictionary's entries start with the noun.
        const QString ilman_artikkelia =
            exercise::Ohita_alkusanat(t.Caption, static_cast<int>(t.Caption.size()));
        // In listening mode the labels are hidden, so there is no word under the pointer and the
        // caption is used. In reading mode the word at the press point comes first, and the whole
        // caption is used when the press hit none.
        if (peli_.Tiedot.Tehtävälaji == Kuuntelu) {
            sana = ilman_artikkelia;
        } else if (ilman_artikkelia == t.Caption) {
            sana = exercise::ui::Hae_sana_kohdasta(peli_.Painallus.x(), peli_.Painallus.y(),
                                                   *L1[static_cast<size_t>(i)]);
            if (sana.isEmpty()) sana = t.Caption;
        } else {
            sana = ilman_artikkelia;
        }
    }
    // The spoken words pause while the dictionary is being opened, and the old state is put back
    // rather than simply turned on, so a timer that was off stays off.
    const bool tauko = peli_.Lausunta_tauko.Enabled();
    peli_.Lausunta_tauko.setEnabled(false);
    dictionary::Sanaston_tila().Sanakirjaikkuna->Avaa_sanakirja(
        dictionary::Sanakirjan_avaus_sanalle(sana, 2, 0, peli_.Vihjeteksti, peli_.Vihjesana));
    // The lookup is recorded against the item itself, by its index in the list; the slot number
    // would not do, as the scorer knows only items. A label without an item records nothing.
    if (const int s = Osumapeli::Paikka(t.Tag); s >= 0)
        Pisteet().Kirjaa_vastaus(peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Listaindeksi,
                                 exercise::Vastaus_sanakirja, -1, 100);
    peli_.Lausunta_tauko.setEnabled(tauko);
}

void FrmOsuma::ppApunäyttö() {
    if (!Ladattu()) return;
    // One pass over the labels; none holding an item shows no help screen.
    const int kohta = peli_.Apunäytön_kohta();
    // Covers both -1 for no item and an index past the list. From here on kohta is a list index
    // and not a slot, as for the Listaindeksi used elsewhere.
    if (kohta < 0 || kohta >= static_cast<int>(peli_.Tiedot.Osumalista.size())) return;
    const Osumakohta& k = peli_.Tiedot.Osumalista[static_cast<size_t>(kohta)];
    help::Apunäytön_tiedot_t t;
    t.Oikea_ratkaisu = k.Teksti;
    t.Ääninumero = k.Äänenumero;
    t.Suomennos = k.Hakuvihje1;
    t.Kuvanumero = k.Kuvanumero;
    t.Lisävihjeteksti = k.Vihjeteksti;
    t.Vihjeteksti = k.Vihjeteksti;
    t.Kohdan_aiheet = help::Aiheiden_linkit(k.Aiheet);
    t.Harjoituksen_aiheet = help::Aiheiden_linkit(Ajo().Ladattu_harjoitus.Aiheet);
    t.Suomennokset = {QString()};
    t.Vaihtoehdot = {QString()};
    t.Ratkaisujen_äänet = {0};
    t.Vaihtoehtojen_äänet = {0};
    Avaa_apunäyttö_kohdalle(t, static_cast<std::int16_t>(kohta));
}

void FrmOsuma::ppTekstora() {
    platform::PopupMenu& m = mnuPOPUP_Syntaroaiheet;
    // Fills one array and tells whether it got any entry; the answer becomes the visibility of the
    // parent, so an empty submenu is never offered. A kohta of -1 stands for the exercise as a
    // whole.
    const auto täytä = [&m](const QString& nimi, int kohta,
                            const std::vector<exercise::Aihepari>& aiheet) {
        m.unloadAbove0(nimi);
        bool yksikin = false;
        for (size_t i = 0; i < aiheet.size(); ++i) {
            if (aiheet[i].Avain.isEmpty()) continue;
            platform::PopupEntry& e =
                !yksikin ? m.entry(nimi, 0) : m.load(nimi, static_cast<int>(i));
            e.caption = exercise::Anna_aiheen_otsikko(kohta, static_cast<int>(i));
            e.tag = exercise::Anna_aiheen_avain(kohta, static_cast<int>(i));
            yksikin = true;
        }
        return yksikin;
    };
    m.entry(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaiheet")).visible =
        täytä(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaihe"), -1, peli_.Tiedot.Osuman_aiheet);
    // The item at hand is the one of the selected label's slot.
    const int s = Osumapeli::Paikka(
        peli_.L1[static_cast<size_t>(std::clamp(peli_.Valittu_laatikko, 0, 9))].Tag);
    const int kohta = s >= 0 ? peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Listaindeksi : -1;
    m.entry(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaiheet")).visible =
        kohta > 0 && täytä(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaihe"), kohta,
                           peli_.Tiedot.Osumalista[static_cast<size_t>(kohta)].Aiheet);
    m.entry(QStringLiteral("mnuPOPUP_Tehtävän_sisällysluettelo")).tag =
        QStringLiteral("sisällysluettelo");
    m.popup();
}

void FrmOsuma::ppKuuntelu() {
    if (!Ladattu()) return;
    // During a listening round the game says the word itself, even with Testi at -1; the playback
    // further down is the one that setting stops.
    if (peli_.Tiedot.Tehtävälaji == Kuuntelu && !peli_.Kierros_valmis()) {
        peli_.Kuuntele();
        return;
    }
    if (peli_.Tiedot.Tehtävälaji == Kuuntelu)
        peli_.L1[static_cast<size_t>(std::clamp(peli_.Valittu_laatikko, 0, 9))].Tag =
            QString::number(peli_.Kuunneltava_paikka);
    if (startup::Ohjelma_asetukset().Testi == -1) return;
    const int i = std::clamp(peli_.Valittu_laatikko, 0, 9);
    // Once the round is complete, the sound is that of the picture box with the chosen index;
    // until then it is that of the label.
    const QString tag = peli_.Kierros_valmis() ? peli_.P2[static_cast<size_t>(i)].Tag
                                               : peli_.L1[static_cast<size_t>(i)].Tag;
    const int s = Osumapeli::Paikka(tag);
    if (s < 0) return;
    media::Lopeta_äänet();
    media::Soita_leike(1, peli_.Tiedot.Osumapaikat[static_cast<size_t>(s)].Äänenumero, 1);
}

void FrmOsuma::Lopeta_oma_toiminta() {
    // Both timers must stop: the motion and the spoken words run independently of each other.
    Ohjelma_ajastin.setEnabled(false);
    peli_.Lausunta_tauko.setEnabled(false);
}

void FrmOsuma::Ennen_sulkemista() {
    Ohjelma_ajastin.setEnabled(false);
}

void FrmOsuma::Vaihda_harjoitus(int askel) {
    if (!Ladattu()) return;
    // The highest number to try is the table's size less one, and 0 for an empty table, so it
    // never turns negative.
    const auto viimeinen = static_cast<std::int16_t>(
        std::max<int>(0, int(exercise::Harjoitusten_tila().Harjoitusluettelo.size()) - 1));
    Osumatiedot& tiedot = peli_.Tiedot;
    const std::optional<std::int16_t> numero = Etsi_osumaharjoitus(
        tiedot, Ajo(), tiedot.Osuman_harjoitusnumero, askel, viimeinen,
        [this, &tiedot](std::int16_t n) {
            // The number is padded to three digits, so 7 loads "007.eat". Trying a candidate is
            // not free of effects: it reads the exercise into Ajo() and into tiedot, the same data
            // the game is using.
            return exercise::Lataa_harjoitus(
                       Ajo(), QStringLiteral("%1.eat").arg(n, 3, 10, QChar(u'0'))) != 0 &&
                   Lue_osumalista(tiedot, Ajo().Ladattu_harjoitus, Pisteet(), 0) ==
                       Osumalistan_tulos::Luettu;
        });
    if (!numero) return;
    tiedot.Osuman_harjoitusnumero = *numero;
    menu::Aseta_harjoitusnumero(QString::number(*numero), *this);
    // The variant of the table row that holds the exercise chooses the layout.
    const auto& taulu = exercise::Harjoitusten_tila().Harjoitusluettelo;
    const auto rivi =
        std::find_if(taulu.begin(), taulu.end(),
                     [&](const exercise::Harjoitusrivi& r) { return r.Numero == *numero; });
    // 0 only when the row was found and its Alalaji is 1; a number missing from the table gets -1
    // like every other variant.
    tiedot.Osuman_harjoitustila = rivi != taulu.end() && rivi->Alalaji == 1 ? 0 : -1;
    // One motion timer runs after the change, started again below.
    Ohjelma_ajastin.setEnabled(false);
    peli_.Lausunta_tauko.setEnabled(false);
    // The mode carries over to the new exercise, so the selector is not shown again. The layout
    // comes before the round because the new exercise may have a different number of slots, and
    // therefore other boxes to deal into.
    const std::int16_t tila = tiedot.Tehtävälaji;
    const menu::Palkin_mitat_t& m = menu::Valikon_tila().Palkin_mitat;
    asettelu_ = Asettele_osumalomake(width() * twips, height() * twips, 0,
                                     m.Otsikkopalkin_korkeus * twips, m.Palkin_korkeus * twips,
                                     tiedot.Osumapaikkoja, tiedot.Osuman_harjoitustila);
    Asettele(asettelu_);
    peli_.Valitse_tila(tila);
    // The hits must be back at 0 before the round begins; with the old count Kierros_valmis could
    // call the new round complete at once.
    peli_.Osumia = 0;
    peli_.Uusi_sana_lausuttava = -1;
    peli_.Aloita_osumakierros();
    Päivitä();
    AsetaINFO();
    Käynnistä_liike();
}

void FrmOsuma::Sijoita_palkit() {
    // A minimised window has no useful size to place the bars by.
    if (isMinimized()) return;
    menu::Sijoita_palkki(*this);
    menu::Piirrä_palkki(*this);
}

std::unique_ptr<FrmOsuma> Luo_osumaikkuna(const menu::Harjoitusikkunan_avaus& avaus) {
    // The caller owns the window. It is not ready for use until Lataa_ikkuna has returned true.
    return std::make_unique<FrmOsuma>(avaus);
}

} // namespace matching::ui
