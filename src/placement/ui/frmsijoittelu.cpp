/*
 * Shows a word-placement exercise in a frameless, screen-sized window whose tall canvas scrolls
 * beneath fixed bars. The state of the exercise sits in the model malli_: mouse, drag, key and
 * menu handlers hand their event to it and then call Päivitä, which brings labels, thumbnails,
 * marker and canvas in line with the model's Näyttö. The model in turn calls back into the window
 * for sounds, pauses, hints and scrolling. Loading has to come before use, as it fixes the layout,
 * makes the background and opens the exercise. The background stays fixed to the window while the
 * canvas moves, so both painting and the choice of text colour work from the canvas's offset.
 */
#include "placement/ui/frmsijoittelu.h"

#include "dictionary/sanakirjan_avaus.h"
#include "exercise/harjoitukset.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/sanat_ja_kuvat.h"
#include "help/apunaytto.h"
#include "help/aputila.h"
#include "media/aani.h"
#include "media/aaniindeksi.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "media/ui/kuvatila.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "placement/naytto.h"
#include "placement/sijoittelu.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/keys.h"
#include "platform/kuvakontrollit.h"
#include "platform/messagebox.h"
#include "platform/pause.h"
#include "platform/popup_menu.h"
#include "platform/twips.h"
#include "platform/vb.h"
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

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <cmath>
#include <utility>

namespace placement::ui {

namespace {

int px(std::int32_t twips) {
    return platform::twipsToPixels(twips);
}

// Rounds to whole pixels before converting, so a position of 10.6 counts as pixel 11.
QPoint twipsOf(QPointF p) {
    return {platform::pixelsToTwips(static_cast<int>(std::lround(p.x()))),
            platform::pixelsToTwips(static_cast<int>(std::lround(p.y())))};
}

// Packs the held buttons into bits, left 1, right 2 and middle 4, so left and right together give
// 3.
int napit(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

// The palette is read at every call, so a changed exercise colour takes effect the next time Näytä
// runs for the label.
QColor rooliväri(Nimikeväri r) {
    const auto& v = startup::Ohjelma_asetukset().Tehtävävärit;
    switch (r) {
    case Nimikeväri::Pohja:
        return Qt::white;
    case Nimikeväri::Sana:
        return platform::colorFromBgr(v[3]);
    case Nimikeväri::Oikea:
        return platform::colorFromBgr(v[0]);
    case Nimikeväri::Väärä:
        return platform::colorFromBgr(v[1]);
    case Nimikeväri::Musta:
        return Qt::black;
    }
    return Qt::black;
}

// A colour component lightened toward white (strength above 0) or darkened.
int korosta(int v, double voima) {
    // A positive strength moves the value by that share of its distance to 255: 55 at 0.7 becomes
    // 55 + 0.7 * 200 = 195. A negative one scales it down: 100 at -0.55 becomes 45.
    const double t = voima >= 0 ? v + voima * (255 - v) : v * (1 + voima);
    // Strengths from -1 to 1 already stay within 0 to 255; the clamp holds the range for stronger
    // ones, since the result is stored in an unsigned char.
    return std::clamp(static_cast<int>(std::lround(t)), 0, 255);
}

// The table of korosta for every component value.
media::Sävytaulu korostustaulu(double voima) {
    // The floating-point work is done 256 times in all, instead of three times for every pixel.
    media::Sävytaulu taulu{};
    for (int v = 0; v < 256; ++v)
        taulu[static_cast<size_t>(v)] = static_cast<unsigned char>(korosta(v, voima));
    return taulu;
}

QImage korostettu(const QImage& kuva, double voima) {
    // RGB32 keeps one QRgb per pixel, which is what lets the scan lines below be read as QRgb
    // arrays.
    const QImage lähde = kuva.convertToFormat(QImage::Format_RGB32);
    // Written straight into a new picture: the source is not copied first.
    QImage k = media::Uusi_kuvapohja(lähde.size());
    // No picture could be made, so there are no scan lines to write; the caller gets the null
    // picture.
    if (k.isNull()) return k;
    // The new picture is made from the pixel size alone. Without the source's ratio it would be
    // drawn at another size on a high-density screen.
    k.setDevicePixelRatio(lähde.devicePixelRatio());
    // Each component's new value depends on its old one alone.
    const media::Sävytaulu taulu = korostustaulu(voima);
    for (int y = 0; y < k.height(); ++y) {
        const auto* mistä = reinterpret_cast<const QRgb*>(lähde.constScanLine(y));
        auto* rivi = reinterpret_cast<QRgb*>(k.scanLine(y));
        for (int x = 0, n = k.width(); x < n; ++x) {
            const QRgb v = mistä[x];
            rivi[x] = media::Sävytetty(v, taulu);
        }
    }
    return k;
}

// A part of a picture as korostettu changes it, made of that part alone.
QImage korostettu_osa(const QImage& kuva, const QRect& osa, double voima) {
    // The copy has its own pixels, so they can be changed in place while the source stays as it
    // was. Callers pass a part that lies within the picture, because copy fills whatever is
    // outside with blank pixels.
    QImage k = kuva.copy(osa).convertToFormat(QImage::Format_RGB32);
    const media::Sävytaulu taulu = korostustaulu(voima);
    for (int y = 0; y < k.height(); ++y) {
        auto* rivi = reinterpret_cast<QRgb*>(k.scanLine(y));
        for (int x = 0, n = k.width(); x < n; ++x) {
            const QRgb v = rivi[x];
            rivi[x] = media::Sävytetty(v, taulu);
        }
    }
    return k;
}

} // namespace

// An auto-sizing word label: its caption, border and colour come from the model.
class Sanaruutu : public QWidget {
  public:
    // The window is held by reference and has to outlive the label; the label is a child of the
    // window's canvas, which ties their lifetimes together. The flag sana decides whether the
    // label passes mouse events on.
    Sanaruutu(FrmSijoittelu& lomake, QWidget* vanhempi, int indeksi, bool sana)
        : QWidget(vanhempi), lomake_(lomake), indeksi_(indeksi), sana_(sana) {
        // The label fills no background of its own, so the canvas picture and the band show
        // through behind the text.
        setAttribute(Qt::WA_TranslucentBackground);
        // Moves are wanted with no button held too; the model then receives 0 as the buttons.
        setMouseTracking(true);
    }

    void Näytä(const Nimike& n) {
        QFont f(n.fontti.nimi);
        f.setPointSizeF(n.fontti.koko);
        f.setBold(n.fontti.lihava);
        const QColor väri = rooliväri(n.Väri);
        // A move or resize repaints by itself, and so does the canvas under a
        // label; the label itself only when what it draws has changed.
        const bool sama = näytetty_ && teksti_ == n.Teksti && reunus_ == n.Reunus &&
                          kolmiulotteinen_ == n.Kolmiulotteinen && väri_ == väri && font() == f;
        // The first call counts as a change whatever the fields hold, because their starting
        // values could happen to match the model's.
        if (!sama) {
            teksti_ = n.Teksti;
            setAccessibleName(teksti_);
            reunus_ = n.Reunus;
            kolmiulotteinen_ = n.Kolmiulotteinen;
            väri_ = väri;
            setFont(f);
        }
        // A model size that rounds to zero pixels still gives a widget one pixel wide and high.
        setGeometry(px(n.Vasen), px(n.Ylä), std::max(1, px(n.Leveys)), std::max(1, px(n.Korkeus)));
        setVisible(n.Näkyvä);
        if (!sama) update();
        näytetty_ = true;
    }
    const QString& Teksti() const { return teksti_; }
    int Indeksi() const { return indeksi_; }
    bool Sana() const { return sana_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Thickness of the frame in pixels, by which the text is moved in on every side: 2 when
        // sunken, 1 when plain, 0 without a border.
        const int reuna = reunus_ ? (kolmiulotteinen_ ? 2 : 1) : 0;
        if (reunus_) {
            const QRect r = rect().adjusted(0, 0, -1, -1);
            if (kolmiulotteinen_) {
                // A sunken frame: dark above and left, light below and right.
                p.setPen(QColor(128, 128, 128));
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(Qt::white);
                // Drawn after the dark lines, so the light colour wins at the two corners that
                // both pairs share.
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
                p.setPen(QColor(64, 64, 64));
                p.drawRect(r.adjusted(1, 1, -1, -1));
            } else {
                p.setPen(Qt::black);
                // With a one-pixel pen drawRect reaches one pixel past its rectangle to the right
                // and below. After the shrinking above, that lands on the label's last column and
                // row instead of being cut off.
                p.drawRect(r);
            }
        }
        // With a margin for the picture's grain between the sampled shades.
        p.setPen(platform::Luettava_väri(väri_, lomake_.taustaSävyt(geometry()),
                                         platform::kLuettava_kontrasti + 1.0));
        p.setFont(font());
        p.drawText(rect().adjusted(reuna, reuna, -reuna, -reuna), Qt::AlignLeft | Qt::AlignVCenter,
                   teksti_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Instruction labels do nothing here: asetaPudotus has given them the drag manager's
        // automatic mode, while a word's drag is started by hand from Nimike_liikkuu.
        if (sana_)
            lomake_.Nimike_alas(indeksi_, platform::buttonCode(e->button()),
                                twipsOf(e->position()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // A move event has no single button that caused it, so the set of held buttons is passed,
        // packed by napit.
        if (sana_) lomake_.Nimike_liikkuu(indeksi_, napit(e->buttons()), twipsOf(e->position()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (sana_) lomake_.Nimike_ylös(indeksi_, platform::buttonCode(e->button()));
    }

  private:
    FrmSijoittelu& lomake_;
    // Place in the model's array and in the window's list of labels, counted from 1.
    int indeksi_;
    bool sana_;
    // This and the next fields hold what was last given to the label; Näytä compares the model's
    // values with them to decide on a repaint.
    QString teksti_;
    bool reunus_ = false;
    bool kolmiulotteinen_ = false;
    QColor väri_;
    bool näytetty_ = false;
};

// The canvas: the background with the band of the current task and the row lines.
class Pohjaruutu : public QWidget {
  public:
    explicit Pohjaruutu(FrmSijoittelu& lomake) : QWidget(&lomake), lomake_(lomake) {
        // The model follows the pointer over the canvas without a button held, so moves have to
        // arrive then as well.
        setMouseTracking(true);
        // Every pixel is drawn here: the window need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The same height rakennaTaustat gives the background picture. The two sums have to change
        // together, or drawImage would stretch the picture to fit.
        const int näkyvä = lomake_.vieritys_->height() + 7;
        // The plain picture fills the part on view; the band takes the same part
        // of the highlighted picture, so the pattern runs on through it.
        const int f = -y() + lomake_.otsikonKorkeus();
        // The value f is the canvas row at the header's lower edge. Under a 40-pixel header with
        // the canvas scrolled by 300 pixels, y() is -260 and f is 300, so the picture lands at
        // window row 40 and seems to stand still.
        p.drawImage(QRect(0, f, width(), näkyvä), lomake_.tausta1_);
        // The widget promises to paint all its pixels, so the strips above and below the picture
        // must be filled too; the picture's corner pixel gives their colour.
        p.fillRect(QRect(0, 0, width(), f), lomake_.tausta1_.pixelColor(0, 0));
        p.fillRect(QRect(0, f + näkyvä, width(), height()), lomake_.tausta1_.pixelColor(0, 0));
        const QRect bändi = lomake_.bändi();
        if (!bändi.isEmpty()) {
            // Of the lines under the band alone, drawn as the whole changed
            // picture's part would be.
            const QImage& tausta = lomake_.tausta1_;
            // The source keeps the band's full height even where the band runs past the picture,
            // so the rows stay in line. For a band that starts 20 pixels above the picture, lähde
            // begins at -20 and osa at 0, and the translated source still begins at -20.
            const QRect lähde(0, bändi.top() - f, tausta.width(), bändi.height());
            const QRect osa = lähde.intersected(tausta.rect());
            if (!osa.isEmpty())
                p.drawImage(bändi, korostettu_osa(tausta, osa, lomake_.bändin_voima_),
                            lähde.translated(-osa.topLeft()));
        }
        // Drawn last, so that the row lines lie over both the background and the band.
        for (const Viiva& v : Rivien_viivat(lomake_.malli_.Näyttö)) {
            p.setPen(v.harmaa ? QColor(0xC0, 0xC0, 0xC0) : Qt::black);
            p.drawLine(px(v.x1), px(v.y1), px(v.x2), px(v.y2));
        }
    }
    void mousePressEvent(QMouseEvent* e) override { lomake_.Pohja_alas(twipsOf(e->position())); }
    void mouseMoveEvent(QMouseEvent* e) override { lomake_.Pohja_liikkuu(twipsOf(e->position())); }

  private:
    FrmSijoittelu& lomake_;
};

// The insertion marker: an arrow pointing up at the gap.
class Osoitinruutu : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xC0, 0, 0));
        p.setPen(Qt::NoPen);
        // The tip is at the middle of the top edge, the head takes the upper half, and the shaft
        // runs from 35 to 65 percent of the width. All points follow the widget's size, so the
        // marker scales with the size the model gives it.
        const QPolygonF nuoli{{width() / 2.0, 0.0},
                              {width() - 1.0, height() / 2.0},
                              {width() * 0.65, height() / 2.0},
                              {width() * 0.65, height() - 1.0},
                              {width() * 0.35, height() - 1.0},
                              {width() * 0.35, height() / 2.0},
                              {0.0, height() / 2.0}};
        p.drawPolygon(nuoli);
    }
};

FrmSijoittelu::FrmSijoittelu(std::shared_ptr<exercise::Harjoitusajo> ajo,
                             std::int16_t harjoitusnumero, QWidget* parent)
    : Harjoitusikkuna(std::move(ajo), parent), malli_(*this, Pisteet()) {
    // Set before loading, as the result line in Päivitä_info reads the exercise number from the
    // model.
    malli_.Tiedot.Sijoittelun_harjoitusnumero = harjoitusnumero;
    setObjectName(QStringLiteral("frmSijoittelu"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window itself has to take the focus, because Enter is handled in its keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // The tall canvas scrolls under both bars.
    Pidä_palkit_päällä();
    Anna_inforivi_näytettäessä();
    Palkkiruutu_otsikko().Aseta_taustaväri(0x008080FF);
    Palkkiruutu_palkki().Aseta_taustaväri(0x00C0C0FF);
    // Qt's parent link owns the canvas, the scroll bar and the marker; the members are plain
    // pointers to them.
    pohja_ = new Pohjaruutu(*this);
    pohja_->setObjectName(QStringLiteral("picPohja"));
    vieritys_ = new QScrollBar(Qt::Vertical, this);
    vieritys_->setObjectName(QStringLiteral("vslSijainti"));
    // The bar works on a scale of 0 to 100 whatever the canvas height is. The model gets that
    // value, and Päivitä then places the canvas from Pohjan_yläreuna.
    vieritys_->setRange(0, 100);
    vieritys_->setSingleStep(5);
    vieritys_->setPageStep(25);
    // A click on the bar must not take the focus, or the keys would stop reaching the window.
    vieritys_->setFocusPolicy(Qt::NoFocus);
    connect(vieritys_, &QScrollBar::valueChanged, this, [this](int v) {
        // Vieritä is moving the bar to a value the model already holds. Passing it back would make
        // the model handle its own change as if the learner had scrolled.
        if (vierittää_) return;
        malli_.Vieritys_muuttui(static_cast<std::int16_t>(v));
        Päivitä();
    });
    osoitin_ = new Osoitinruutu(pohja_);
    osoitin_->setObjectName(QStringLiteral("Osoitin"));
    osoitin_->hide();
    // Index 0 is a filler in all four lists, so that a widget has the same index as its entry in
    // the model's arrays, which are used from 1.
    sanat_.push_back(nullptr);
    ohjeet_.push_back(nullptr);
    pikkukuvat_.push_back(nullptr);
    kehykset_.push_back(nullptr);
    platform::dragManager().setDropTarget(
        pohja_, platform::DropTarget{[this](QWidget* lähde, QPoint t, int) {
                                         malli_.Raahaus_pohjan_yllä(raahattu(lähde), t.x(), t.y());
                                         Päivitä();
                                     },
                                     [this](QWidget* lähde, QPoint t) {
                                         malli_.Pudota_pohjalle(raahattu(lähde), t.x(), t.y());
                                         Päivitä();
                                     }});
}

FrmSijoittelu::~FrmSijoittelu() = default;

int FrmSijoittelu::otsikonKorkeus() const {
    // The cast serves to reach the accessor from a const method; nothing but the height is read
    // through it.
    return const_cast<FrmSijoittelu*>(this)->Palkkiruutu_otsikko().height();
}

bool FrmSijoittelu::Lataa(QSize näyttö) {
    // Stored first, because Lataa_ikkuna takes the size from the member. An invalid size makes it
    // measure the screen instead.
    näyttö_ = näyttö;
    return Harjoitusikkuna::Lataa();
}

bool FrmSijoittelu::Lataa_ikkuna() {
    QSize näyttö = näyttö_;
    if (!näyttö.isValid()) {
        // Tried in turn: the window's own screen, the primary screen, and 1024 by 768 when there
        // is no screen at all.
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        näyttö = s ? s->geometry().size() : QSize(1024, 768);
    }
    startup::clOdotusDlg& odotus = startup::Käyttöliittymän_tila().OdotusDlg;
    odotus.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                QStringLiteral("-1"));

    // The layout for the whole screen.
    odotus.Vaihda(33, QStringLiteral("-1"));
    setGeometry(0, 0, näyttö.width(), näyttö.height());
    // The bars have to be in place before the measuring, as the heights of both go into
    // Skaalaa_näyttö.
    Sijoita_palkit();
    const int vierityspalkki = vieritys_->sizeHint().width();
    const int otsikko = otsikonKorkeus();
    // The scaling works in twips, so each pixel measure is converted on the way in and px brings
    // the results back.
    const Näytön_mitat mitat = Skaalaa_näyttö(
        platform::pixelsToTwips(näyttö.width()), platform::pixelsToTwips(näyttö.height()), 0,
        platform::pixelsToTwips(otsikko), platform::pixelsToTwips(Palkkiruutu_palkki().height()),
        platform::pixelsToTwips(vierityspalkki));
    pohja_->setGeometry(0, otsikko, px(mitat.Pohjan_leveys), px(mitat.Pohjan_korkeus));
    vieritys_->setGeometry(pohja_->width() + px(50), otsikko, vierityspalkki,
                           px(mitat.Vierityspalkin_korkeus));
    // Has to follow the two setGeometry calls above: the picture takes its width from the canvas
    // and its height from the scroll bar.
    rakennaTaustat();
    // Taken before the exercise is opened, so that closeEvent can put back the colours that were
    // in force until then.
    tallennetut_värit_ = startup::Ohjelma_asetukset().Tehtävävärit;

    odotus.Vaihda(66, QStringLiteral("-1"));
    std::vector<Sijoitteluvirhe> virheet;
    const Muunnos m = malli_.Avaa(Ajo().Ladattu_harjoitus, mitat, Oletusarvonta(), &virheet);
    odotus.Vaihda(99, QStringLiteral("-1"));
    odotus.Vaihda(100, QStringLiteral("-1"));
    odotus.Sulje(1);
    // Needed on the failing path too, since closeEvent restores the colours only when Ladattu()
    // holds.
    Aseta_ladatuksi();
    if (m == Muunnos::Virheellinen) {
        platform::msgBox(Sijoitteluvirheen_ilmoitus(virheet), QStringLiteral("Virhe"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return false;
    }
    Aseta_ladatuksi();
    Päivitä();
    // A task solved is heard as its sentence, its words as they are placed:
    // their sound file is taken once the window stands, another exercise's
    // file let go of before it is drawn.
    media::Sulje_vieras_leiketiedosto(1);
    exercise::ui::Äänitiedosto_piirron_jälkeen(*this, "opsaro_lauseaanet",
                                               [] { media::Valmistele_leikkeet(1); });
    // An outcome that is neither Virheellinen nor Muunnettu shows no message here, yet still
    // counts as failed, and Luo_sijoitteluikkuna then closes the window.
    return m == Muunnos::Muunnettu;
}

void FrmSijoittelu::rakennaTaustat() {
    // The 7 extra pixels match the height paintEvent fills, and the lower limit keeps the picture
    // from being empty.
    const QSize koko(pohja_->width(), std::max(1, vieritys_->height() + 7));
    taustakuvan_numero_ = static_cast<std::int16_t>(platform::rng().between(1, 10));
    // The band is darker than the lightened background, or lighter than the darkened
    // one; the darkened one deep enough that light text reads on its lightest grain.
    const bool vaalennus = users::Käyttäjien_tila().Olemusasetukset.Vaalennus == 1;
    // The band's strength works on the background already toned. With lightening, a component of
    // 55 becomes 195 and the band takes it to 156; with darkening, 100 becomes 45 and the band
    // lifts it to 87.
    const double voima1 = vaalennus ? 0.7 : -0.55;
    const double voima2 = vaalennus ? -0.2 : 0.2;
    const QString teema = media::ui::Kuvien_tila().Olemuksen_polut->TeemaPaketti();
    if (!teema.isEmpty()) {
        // The picture as the work box would show it, its colour where none is
        // drawn, toned as the plain background; kept with its band's picture.
        const media::Sävytaulu sävy = korostustaulu(voima1);
        const std::vector<QImage> piirretty = media::Teeman_tausta(
            teema, koko, {}, {{QRect(QPoint(0, 0), koko), QPalette().color(QPalette::Window)}},
            &sävy);
        exercise::ui::Valmistele_taustat_piirrettyä(*this);
        // Anything but exactly one picture counts as the theme not being drawn, and the plain
        // paper below is made instead.
        if (piirretty.size() == 1) {
            tausta1_ = piirretty[0];
            bändin_voima_ = voima2;
            return;
        }
    }
    // Plain paper when the theme gives no picture: of the canvas's colour, or
    // of the window's when the theme's picture could not be drawn. Made only
    // then, as a window-sized picture's memory is dear to map.
    QImage kuva(koko, QImage::Format_RGB32);
    kuva.fill(teema.isEmpty() ? platform::colorFromBgr(0x00C0E0FF)
                              : QPalette().color(QPalette::Window));
    // Toned with the same strength as a theme picture gets through its table, so bändin_voima_
    // gives the band the same step from either background.
    tausta1_ = korostettu(kuva, voima1);
    bändin_voima_ = voima2;
}

QRect FrmSijoittelu::bändi() const {
    const Kohtaosoitin& ko = malli_.Näyttö.kohtaosoitin;
    // There is no band before the exercise is loaded, when the marker's top is negative, or when
    // its Näkyvä is set. Callers test for the empty rectangle.
    if (ko.Ylä < 0 || ko.Näkyvä || !Ladattu()) return {};
    // The margin around the marker, in twips. A canvas 9600 wide gives 960, then 192, then 92, so
    // the band starts 92 above the marker and is 184 taller. Below a width of about 5000 the
    // margin turns negative and the band gets smaller than the marker's area.
    const std::int32_t m =
        platform::roundHalfEven(0.2 *
                                platform::roundHalfEven(0.1 * malli_.Näyttö.mitat.Pohjan_leveys)) -
        100;
    return QRect(0, px(ko.Ylä - m), pohja_->width(), px(ko.Korkeus + 2 * m));
}

// Samples the colours that lie behind an area given in canvas coordinates, so that a label can
// choose a text colour readable on all of them. It follows the same offset as the canvas's
// paintEvent and has to change with it.
std::vector<QColor> FrmSijoittelu::taustaSävyt(const QRect& alue) const {
    // The canvas shows the pictures fixed to the window while it scrolls, the
    // band in the second picture.
    const int f = -pohja_->y() + otsikonKorkeus();
    const QRect b = bändi();
    const QRect bändissä = alue.intersected(b);
    std::vector<QColor> sävyt;
    // The first round samples the plain background, the second the part under the band.
    for (const bool toinen : {false, true}) {
        if (toinen && bändissä.isEmpty()) continue;
        // An area wholly inside the band shows nothing of the plain background, whose shades would
        // only narrow the choice of text colour.
        if (!toinen && alue.intersected(b) == alue && !b.isEmpty()) continue;
        const QRect osa = (toinen ? bändissä : alue).translated(0, -f).intersected(tausta1_.rect());
        // Outside the picture the canvas is filled with the corner pixel, so that one colour
        // stands for the area, toned in the band's round.
        if (osa.isEmpty()) {
            if (!tausta1_.isNull())
                sävyt.push_back(toinen ? korostettu_osa(tausta1_, QRect(0, 0, 1, 1), bändin_voima_)
                                             .pixelColor(0, 0)
                                       : tausta1_.pixelColor(0, 0));
            continue;
        }
        const QImage kuva =
            toinen ? korostettu_osa(tausta1_, osa, bändin_voima_) : tausta1_.copy(osa);
        // Smooth scaling to 3 by 3 averages the area into nine shades. A label that crosses the
        // band's edge thus gives up to 18, nine from each round.
        const QImage pieni = kuva.scaled(3, 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < pieni.height(); ++y)
            for (int x = 0; x < pieni.width(); ++x)
                sävyt.push_back(pieni.pixelColor(x, y));
    }
    return sävyt;
}

// Gives null for an index outside the list and for the filler at 0, so callers have to check the
// result. The two lookups below follow the same rule.
QWidget* FrmSijoittelu::Sananimike(int i) const {
    return i >= 1 && i < static_cast<int>(sanat_.size()) ? sanat_[static_cast<size_t>(i)] : nullptr;
}
QWidget* FrmSijoittelu::Ohjenimike(int i) const {
    return i >= 1 && i < static_cast<int>(ohjeet_.size()) ? ohjeet_[static_cast<size_t>(i)]
                                                          : nullptr;
}
QWidget* FrmSijoittelu::Pikkukuva(int i) const {
    return i >= 1 && i < static_cast<int>(pikkukuvat_.size()) ? pikkukuvat_[static_cast<size_t>(i)]
                                                              : nullptr;
}
QWidget* FrmSijoittelu::Pohja() const {
    return pohja_;
}
QWidget* FrmSijoittelu::Osoitin() const {
    return osoitin_;
}

void FrmSijoittelu::asetaPudotus(QWidget* kohde, int indeksi, bool sana) {
    if (!sana) {
        // Instruction words drag by themselves; the canvas takes their drops.
        platform::dragManager().setDragMode(kohde, platform::DragMode::Automatic);
        return;
    }
    // The index can be captured by value because Päivitä removes labels from the end of the list
    // alone, so a label keeps its index as long as it lives.
    platform::dragManager().setDropTarget(
        kohde, platform::DropTarget{[this, indeksi](QWidget* lähde, QPoint t, int) {
                                        malli_.Raahaus_nimikkeen_yllä(raahattu(lähde), indeksi,
                                                                      static_cast<float>(t.x()),
                                                                      static_cast<float>(t.y()));
                                        Päivitä();
                                    },
                                    [this, indeksi](QWidget* lähde, QPoint t) {
                                        malli_.Pudota_nimikkeelle(raahattu(lähde), indeksi,
                                                                  static_cast<float>(t.x()),
                                                                  static_cast<float>(t.y()));
                                        Päivitä();
                                    }});
}

Raahattu FrmSijoittelu::raahattu(QWidget* lähde) const {
    // Starts at 1, as a null source would otherwise match the filler at index 0.
    for (size_t i = 1; i < sanat_.size(); ++i)
        if (sanat_[i] == lähde) return Raahattu{true, static_cast<int>(i)};
    for (size_t i = 1; i < ohjeet_.size(); ++i)
        if (ohjeet_[i] == lähde) return Raahattu{false, static_cast<int>(i)};
    // The index -1 tells the model that the source is neither a word nor an instruction label.
    return Raahattu{false, -1};
}

// Called after the model has changed. Running it again with nothing changed is cheap, as both
// Näytä and päivitäPohja compare with what was last drawn.
void FrmSijoittelu::Päivitä() {
    const Sijoittelunäyttö& n = malli_.Näyttö;
    // Labels are made as the model's arrays grow and dropped when they shrink.
    auto sovita = [this](std::vector<Sanaruutu*>& ruudut, const std::vector<Nimike>& nimikkeet,
                         bool sana) {
        // At least one element stays even when the model's array is empty, because the filler at
        // index 0 must survive.
        while (ruudut.size() > std::max<size_t>(1, nimikkeet.size())) {
            delete ruudut.back();
            ruudut.pop_back();
        }
        // With three widgets, filler included, and five entries in the model, the labels 3 and 4
        // are made here.
        for (size_t i = ruudut.size(); i < nimikkeet.size(); ++i) {
            auto* r = new Sanaruutu(*this, pohja_, static_cast<int>(i), sana);
            r->setObjectName(sana ? QStringLiteral("lblSana") : QStringLiteral("lbl_Ohje"));
            ruudut.push_back(r);
            // Registered once, when the label is made; the drag settings stay with it until it is
            // deleted.
            asetaPudotus(r, static_cast<int>(i), sana);
        }
        for (size_t i = 1; i < nimikkeet.size(); ++i)
            ruudut[i]->Näytä(nimikkeet[i]);
    };
    // A thumbnail and its frame are made and deleted as a pair, so kehykset_ keeps the same length
    // as pikkukuvat_.
    while (pikkukuvat_.size() > std::max<size_t>(1, n.picPikku.size())) {
        delete pikkukuvat_.back();
        pikkukuvat_.pop_back();
        delete kehykset_.back();
        kehykset_.pop_back();
    }
    // Place and picture are taken once, when the thumbnail is made; later calls leave existing
    // thumbnails as they are.
    for (size_t i = pikkukuvat_.size(); i < n.picPikku.size(); ++i) {
        auto* kehys = new QWidget(pohja_);
        kehys->setObjectName(QStringLiteral("picPikkuPohja"));
        kehys->setAutoFillBackground(true);
        QPalette pal = kehys->palette();
        pal.setColor(QPalette::Window, Qt::white);
        kehys->setPalette(pal);
        // Read without a bounds check, so the model has to keep picPikkuPohja at least as long as
        // picPikku.
        const Laatikko& k = n.picPikkuPohja[i];
        kehys->setGeometry(px(k.Vasen), px(k.Ylä), px(k.Leveys), px(k.Korkeus));
        kehys->show();
        kehykset_.push_back(kehys);
        // Made after its frame, and therefore stacked above it as the later sibling.
        auto* kuva = new platform::PictureBox(pohja_);
        kuva->setObjectName(QStringLiteral("picPikku"));
        const Laatikko& l = n.picPikku[i];
        kuva->setGeometry(px(l.Vasen), px(l.Ylä), px(l.Leveys), px(l.Korkeus));
        kuva->Image().fill(Qt::white);
        const QString paketti = startup::Paketit().Harjoituskuvapaketti;
        // Here at throws when there are fewer tasks than thumbnails, whether or not a picture
        // package is set.
        const auto& tehtävä = malli_.Tiedot.Sijoittelutehtävät.at(i);
        // Without a picture package the thumbnail stays white.
        if (!paketti.isEmpty())
            media::Näytä_kuva(kuva, paketti, static_cast<std::int16_t>(tehtävä.Kuvanumero),
                              QString(), media::Laji_wmf);
        kuva->show();
        const int indeksi = static_cast<int>(i);
        // A press on the thumbnail comes to the window's eventFilter, which recognises it by the
        // property set on the next line and reads the index from it.
        kuva->installEventFilter(this);
        kuva->setProperty("pikkukuva", indeksi);
        pikkukuvat_.push_back(kuva);
    }
    sovita(ohjeet_, n.lbl_Ohje, false);
    sovita(sanat_, n.lblSana, true);
    // Instruction labels and thumbnails may have been made after a word, and would then cover it.
    for (size_t i = 1; i < sanat_.size(); ++i)
        sanat_[i]->raise();
    const Osoitinkuva& o = n.Osoitin;
    // Floored rather than cut toward zero, so a marker slightly past the left or top edge goes to
    // pixel -1 and not to 0.
    osoitin_->setGeometry(static_cast<int>(std::floor(o.Vasen / platform::kTwipsPerPixel)),
                          static_cast<int>(std::floor(o.Ylä / platform::kTwipsPerPixel)),
                          std::max(1, px(o.Leveys)), std::max(1, px(o.Korkeus)));
    osoitin_->setVisible(o.Näkyvä);
    // Raised after the words, so the marker stays visible where it overlaps one.
    osoitin_->raise();
    // The model decides the top and the height; the left edge and the width stay as Lataa_ikkuna
    // set them.
    pohja_->setGeometry(pohja_->x(), px(malli_.Pohjan_yläreuna), pohja_->width(),
                        px(n.mitat.Pohjan_korkeus));
    // Comes last, as it compares the canvas geometry that was set just above.
    päivitäPohja();
}

// Repaints no more of the canvas than needed, by comparing a snapshot of all that its picture
// depends on with the one from the last call. A new thing drawn in the canvas's paintEvent has to
// be added to the snapshot, or its changes will not show.
void FrmSijoittelu::päivitäPohja() {
    Pohjan_tila t;
    t.paikka = pohja_->geometry();
    t.bändi = bändi();
    for (const Viiva& v : Rivien_viivat(malli_.Näyttö))
        t.viivat.push_back({v.x1, v.y1, v.x2, v.y2, v.harmaa ? 1 : 0});
    // The key identifies the picture's contents, so a newly made background counts as a change
    // without comparing pixels.
    t.kuva1 = tausta1_.cacheKey();
    t.otsikko = otsikonKorkeus();
    t.näkyvä = vieritys_->height();
    if (pohja_piirretty_ && t == pohjan_tila_) return;
    // The old snapshot with the new band put in. If it equals the new snapshot, the band is all
    // that has changed.
    Pohjan_tila vain_bändi = pohjan_tila_;
    vain_bändi.bändi = t.bändi;
    if (pohja_piirretty_ && vain_bändi == t) {
        // Both places need it: the old one to clear the band, the new one to draw it.
        pohja_->update(pohjan_tila_.bändi);
        pohja_->update(t.bändi);
        // A label's text takes its colour from the shades under the whole
        // label: one the band's edge crosses is repainted whole.
        for (const auto* ruudut : {&sanat_, &ohjeet_})
            for (std::size_t i = 1; i < ruudut->size(); ++i) {
                Sanaruutu* r = (*ruudut)[i];
                if (r->geometry().intersects(pohjan_tila_.bändi) ||
                    r->geometry().intersects(t.bändi))
                    r->update();
            }
    } else {
        pohja_->update();
    }
    // Stored after the comparisons above, which still need the band's old place.
    pohjan_tila_ = std::move(t);
    pohja_piirretty_ = true;
}

void FrmSijoittelu::Nimike_alas(int i, int b, QPoint t) {
    const std::optional<placement::Sanavalikko> v =
        malli_.Nimike_alas(i, b, static_cast<float>(t.x()), static_cast<float>(t.y()));
    Päivitä();
    // The labels are brought up to date before the menu opens over them. No value means that this
    // press opens no menu.
    if (v) näytäSanavalikko(*v);
}

void FrmSijoittelu::Nimike_liikkuu(int i, int b, QPoint t) {
    // The model decides when a press and the moves after it have become a drag; the window then
    // starts it.
    const bool alkaa =
        malli_.Nimike_liikkuu(i, b, static_cast<float>(t.x()), static_cast<float>(t.y()));
    Päivitä();
    // Further moves can arrive while a drag is under way, and they must not start a second one.
    if (alkaa && !platform::dragManager().dragging())
        platform::dragManager().begin(sanat_.at(static_cast<size_t>(i)));
}

void FrmSijoittelu::Nimike_ylös(int i, int b) {
    malli_.Nimike_ylös(i, b);
    Päivitä();
}

void FrmSijoittelu::Pohja_alas(QPoint t) {
    malli_.Pohja_alas(t.y());
    Päivitä();
}

void FrmSijoittelu::Pohja_liikkuu(QPoint t) {
    malli_.Hiiri_pohjan_yllä(t.x(), t.y());
    Päivitä();
}

void FrmSijoittelu::Pikkukuva_alas(int i, int b) {
    const std::optional<placement::Sanavalikko> v = malli_.Pikkukuva_alas(i, b);
    Päivitä();
    if (v) näytäSanavalikko(*v);
}

void FrmSijoittelu::näytäSanavalikko(const placement::Sanavalikko& v) {
    // The menu is made afresh for every opening, so nothing of an earlier one stays.
    sanavalikko_ = std::make_unique<platform::PopupMenu>(QStringLiteral("mnuPOPUP_Sana"),
                                                         QStringLiteral("Sana"));
    platform::PopupMenu& m = *sanavalikko_;
    // The four plain commands are added every time and shown or hidden by the flags in v, while
    // the submenu of topics is made just when there are topics to list.
    m.add(QStringLiteral("mnuPOPUP_Sana_Kuuntele"), QStringLiteral("&Kuuntele sana(t)"),
          [this](platform::PopupEntry&) {
              malli_.Kuuntele_sanat(-1);
              Päivitä();
          })
        .visible = v.Kuuntele_sanat;
    m.add(QStringLiteral("mnuPOPUP_Lause_Kuuntele"), QStringLiteral("Kuuntele &lause"),
          [this](platform::PopupEntry&) { ppKuuntelu(); })
        .visible = v.Kuuntele_lause;
    m.add(QStringLiteral("mnuPOPUP_Sana_Sanakirja"), QStringLiteral("&Sanakirja"),
          [this](platform::PopupEntry&) { ppSanakirja(); })
        .visible = v.Sanakirja;
    if (v.Syntaroaiheet && !v.Aiheet.empty()) {
        platform::PopupEntry& ali =
            m.add(QStringLiteral("mnuPOPUP_Sana_Syntoaiheet"), QStringLiteral("Syntar&oaiheet"));
        for (size_t i = 0; i < v.Aiheet.size(); ++i) {
            const Aiheviite& a = v.Aiheet[i];
            // The first topic creates the menu array, with Avaa_aihe as its handler, and the
            // following ones are loaded into it by index. Three topics thus give the elements 0, 1
            // and 2.
            platform::PopupEntry& e =
                i == 0
                    ? ali.addArray(QStringLiteral("mnuPOPUP_Sana_Syntoaihe"), QString(), Avaa_aihe)
                    : m.load(QStringLiteral("mnuPOPUP_Sana_Syntoaihe"), static_cast<int>(i));
            e.caption = exercise::Anna_aiheen_otsikko(a.kohta, a.indeksi);
            e.tag = exercise::Anna_aiheen_avain(a.kohta, a.indeksi);
        }
    }
    m.add(QStringLiteral("mnuPOPUP_Sana_Apunäyttö"), QStringLiteral("&Apunäyttö"),
          [this](platform::PopupEntry&) { ppApunäyttö(); })
        .visible = v.Apunäyttö;
    m.popup();
    Päivitä();
}

void FrmSijoittelu::ppTekstora() {
    const Aihevalikko v = malli_.Tekstoran_aiheet();
    const auto paikat = [](const std::vector<Aiheviite>& aiheet) {
        std::vector<menu::ui::Aiheen_paikka> p;
        for (const Aiheviite& a : aiheet)
            p.push_back({a.kohta, a.indeksi});
        return p;
    };
    Näytä_aihevalikko(paikat(v.Tehtävän_aiheet), paikat(v.Kohdan_aiheet));
}

void FrmSijoittelu::keyPressEvent(QKeyEvent* e) {
    if (platform::virtualKeyCode(*e) == platform::vkReturn) {
        // Cleared before the check, so that afterwards the flag tells whether this very check
        // called Tauko.
        tauko_pidetty_ = false;
        malli_.Tarkista();
        Päivitä();
        // Done after Päivitä, as the queue may hold a close that ends the exercise.
        if (tauko_pidetty_) ohitaTauonSyöte();
        // Enter is used up here; other keys go on to QWidget.
        return;
    }
    QWidget::keyPressEvent(e);
}

namespace {

// Drops the keys that wait in the queue and holds back a window manager's
// close of the window, noting it.
class Tauon_syöte : public QObject {
  public:
    explicit Tauon_syöte(QWidget& ikkuna) : ikkuna_(ikkuna) {}
    bool eventFilter(QObject* kohde, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            // The filter sits on the application, so returning true drops the key whichever widget
            // it was meant for.
            return true;
        case QEvent::Close:
            // Holds back just the closes that come from the window system and concern this window.
            // A close() called by the program is not spontaneous and goes through, as do closes of
            // other windows.
            if (kohde != &ikkuna_ || !e->spontaneous()) return false;
            e->ignore();
            suljettu = true;
            return true;
        default:
            return false;
        }
    }
    // Read by ohitaTauonSyöte once the queue has been emptied.
    bool suljettu = false;

  private:
    QWidget& ikkuna_;
};

} // namespace

// The pause takes no input: what the learner pressed meanwhile waits in the
// queue. Taken later, each queued Enter would check again and pause again,
// and a queued close would open the final feedback under the keys still
// waiting, which closed it unseen. The keys are let go here; a close asked
// during the pause ends the exercise afterwards as the back command does.
void FrmSijoittelu::ohitaTauonSyöte() {
    Tauon_syöte suodin(*this);
    // Handling the waiting events may delete the window. The pointer then turns null, and the test
    // below stops before it touches a member.
    QPointer<FrmSijoittelu> tämä(this);
    // The filter has to be in place just while the queue is emptied. Left on longer it would
    // swallow every later key, and it lives on this function's stack.
    qApp->installEventFilter(&suodin);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&suodin);
    if (tämä && suodin.suljettu && isVisible()) ppPalaa();
}

void FrmSijoittelu::closeEvent(QCloseEvent* e) {
    // The seven exercise colours come back as they were when the window opened.
    if (Ladattu()) startup::Konteksti().Ohjelma_asetukset.Tehtävävärit = tallennetut_värit_;
    QWidget::closeEvent(e);
}

bool FrmSijoittelu::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        // Thumbnails carry their index in this property. An object without it is not one of them,
        // and its press goes on as usual.
        const QVariant i = o->property("pikkukuva");
        if (i.isValid()) {
            Pikkukuva_alas(i.toInt(), platform::buttonCode(static_cast<QMouseEvent*>(e)->button()));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---- Sijoittelunäkymä ----

void FrmSijoittelu::Piirrä_kohtaosoitin() {
    // The band is painted by the canvas and has no widget of its own, so the canvas check is
    // enough and the labels need not be refreshed from the model.
    päivitäPohja();
}

void FrmSijoittelu::Vieritä() {
    // The signal valueChanged is sent from inside setValue, so the flag covers just that call.
    vierittää_ = true;
    vieritys_->setValue(malli_.Vierityksen_arvo);
    vierittää_ = false;
    pohja_->move(pohja_->x(), px(malli_.Pohjan_yläreuna));
    // The background is fixed to the window, so the canvas must be drawn anew after a move; pixels
    // carried along with it would take the picture with them.
    pohja_->update();
}

void FrmSijoittelu::Aseta_edistyminen(float jäljellä, float arvo) {
    Aseta_palkin_edistyminen(jäljellä, arvo);
}

void FrmSijoittelu::Päivitä_info() {
    Näytä_harjoituksen_tulosrivi(malli_.Tiedot.Sijoittelun_harjoitusnumero,
                                 malli_.Oikeat_vastaukset, malli_.Väärät_vastaukset,
                                 malli_.Tiedot.Sijoittelun_aiheteksti);
}

void FrmSijoittelu::Aseta_vihjeteksti(int nimike, const QString& vihje, std::int16_t ratkaistu,
                                      std::int16_t a, std::int16_t b, std::int16_t c) {
    QWidget* w = Sananimike(nimike);
    if (!w) return;
    // The tooltip follows the button-tips preference.
    const QString teksti = startup::Käyttäjäasetukset().Painikevihjeet == 1
                               ? exercise::Vihjetekstin_sisältö(vihje, ratkaistu, a, b, c)
                               : QString();
    // With the preference off the text is empty, which also takes away a tip set earlier.
    if (w->toolTip() != teksti) w->setToolTip(teksti);
}

void FrmSijoittelu::Näytä_vihjerivi(const QString& vihje, std::int16_t ratkaistu, std::int16_t a,
                                    std::int16_t b) {
    exercise::Näytä_vihjerivi(vihje, ratkaistu, a, b);
}

void FrmSijoittelu::Lopeta_äänet() {
    media::Lopeta_äänet();
}

void FrmSijoittelu::Soita_leike(std::int16_t numero, std::int32_t lippu) {
    // The 1 is the same number that Lataa_ikkuna passes to Valmistele_leikkeet; the calls have to
    // agree on it.
    media::Soita_leike(1, numero, lippu);
}

void FrmSijoittelu::Valmistele_sanasarja() {
    media::Lataa_ääniindeksit(1);
    media::Soittolista_alkuun();
}

void FrmSijoittelu::Tauko(std::int32_t ms) {
    // The pause takes no input, so whatever the learner should see during it has to be brought up
    // to date first.
    Päivitä();
    platform::pauseFor(ms);
    // Tells keyPressEvent that keys and a close may have piled up in the queue meanwhile.
    tauko_pidetty_ = true;
}

void FrmSijoittelu::Harjoitus_päättyi() {
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    menu::Valikon_tila().PalkkiTila.Palaute();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

QString FrmSijoittelu::Hae_sana_kohdasta(int nimike, std::int32_t x, std::int32_t y) {
    // The cast holds because sanat_ contains nothing but Sanaruutu objects and the filler, for
    // which Sananimike gives null.
    auto* r = static_cast<Sanaruutu*>(Sananimike(nimike));
    if (!r) return {};
    // The search takes a QLabel, which a Sanaruutu is not. A label that is not shown stands in for
    // it, with the same text, font and size, so that the point falls on the same word.
    QLabel mitta(r->Teksti());
    mitta.setFont(r->font());
    mitta.resize(r->size());
    return exercise::ui::Hae_sana_kohdasta(x, y, mitta);
}

bool FrmSijoittelu::Avaa_sanakirja(const QString& sana, const QString& vihje,
                                   const QString& vihje2) {
    // Charged by the caller only when the dictionary really opened.
    return Avaa_sanakirja_kohdalle(sana, vihje, vihje2);
}

bool FrmSijoittelu::Näytä_apunäyttö(const Apunäytön_sisältö& s) {
    help::Apunäytön_tiedot_t t;
    t.Oikea_ratkaisu = s.Oikea_vastaus;
    t.Ääninumero = s.Äänenumero;
    t.Suomennos = s.Suomennos;
    t.Lisävihjeteksti = s.Lisävihje;
    // The substitute goes into the hint text and the extra hint itself into Lisävihjeteksti above,
    // so the two are easily swapped.
    t.Vihjeteksti = s.Lisävihjeen_korvike;
    t.Vaihtoehdot.assign(s.Vaihtoehdot.begin(), s.Vaihtoehdot.end());
    t.Vaihtoehtojen_äänet = s.Vaihtoehtojen_äänet;
    t.Kohdan_aiheet.assign(s.Kohdan_aiheet.begin(), s.Kohdan_aiheet.end());
    t.Harjoituksen_aiheet.assign(s.Harjoituksen_aiheet.begin(), s.Harjoituksen_aiheet.end());
    // Charged by the caller only when the screen really opened.
    return Avaa_apunäyttö_kohdalle(t);
}

Palkin_tilat FrmSijoittelu::Palkin_painikkeet() const {
    const auto pois = [](int n) {
        // A button whose Tila is -1 counts as off. The result is filled by position, so the order
        // of the four calls must follow the fields of Palkin_tilat.
        return menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)].Tila == -1;
    };
    return {pois(menu::Tekstora), pois(menu::Sanakirja), pois(menu::Apunäyttö),
            pois(menu::Kuuntelu)};
}

const std::vector<exercise::Aihepari>* FrmSijoittelu::Aiheet(std::int16_t tyyppi, int kohta) const {
    // Types other than 4 give null, so the caller has to check before reading the list.
    return tyyppi == 4 ? Sijoittelun_aihelista(malli_.Tiedot, kohta) : nullptr;
}

// Returns a window even when loading fails, so the caller need not expect null. The delayed close
// has the window as its context object and is dropped if the window is destroyed first.
std::unique_ptr<QWidget> Luo_sijoitteluikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                                              std::int16_t harjoitusnumero) {
    // The main menu has loaded the exercise file.
    auto ikkuna = std::make_unique<FrmSijoittelu>(std::move(ajo), harjoitusnumero);
    // An exercise that cannot be shown has been told to the learner: the
    // window closes as soon as it is up, and the menu carries on.
    if (!ikkuna->Lataa()) QTimer::singleShot(0, ikkuna.get(), [w = ikkuna.get()] { w->close(); });
    return ikkuna;
}

} // namespace placement::ui
