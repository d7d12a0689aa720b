/*
 * Builds and runs the login window: the panel for name, password and level, the skin panel that
 * takes its place, and the contract object that loads, shows and unloads the window. Typing,
 * clicks and timer ticks go to Kirjautumismalli, and päivitä copies the model's fields back into
 * the widgets. Button pictures go from the login package into the shared boxes of frmNappikuvat,
 * and Aseta_napin_tila copies them from there, so the boxes must be filled before the buttons get
 * their states. The chosen looks and levels live in the shared user state, not in the window.
 */
#include "users/ui/frmkirjautuminen.h"

#include "media/muistikuva.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/nappikuvat.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "platform/learner_input.h"
#include "platform/surface_warmer.h"
#include "platform/twips.h"
#include "platform/when_quiet.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace users {

namespace {

// Store boxes and their members: key, the three boxes, member stem.
struct Varasto {
    // Matched against the button's tag, which varasto turns to lower case first, so the keys here
    // must be in lower case.
    const char* avain;
    // A pointer to a member, not to an object: the table stays constant and is applied to the
    // store form at each use, as in n.*v.laatikot.
    std::array<platform::PictureBox*, 3> media::Nappikuvat_t::*laatikot;
    const char* runko;
    std::array<int, 3> indeksit; // box index of states 1, 2, 3
};
// The box order is _a, _b, _c. So {1, 0, 2} shows _b for state 1, _a for state 2 and _c for state
// 3, while the level rows with {1, 2, 0} show _b, _c and _a. The tab rows use _a for state 3 too;
// asetaVälilehti puts _c there itself when a tab is locked.
const Varasto kVarastot[] = {
    {"ok", &media::Nappikuvat_t::PicLogin_OK, "ok", {1, 0, 2}},
    {"peruuta", &media::Nappikuvat_t::PicLogin_Peruuta, "peruuta", {1, 0, 2}},
    {"uusi", &media::Nappikuvat_t::PicLogin_Uusi, "uusi", {1, 0, 2}},
    {"muuta", &media::Nappikuvat_t::PicLogin_Muuta, "muuta", {1, 0, 2}},
    {"lopeta", &media::Nappikuvat_t::PicLogin_Lopeta, "lopeta", {1, 0, 2}},
    {"skini", &media::Nappikuvat_t::PicLogin_Olemus, "olemus", {1, 0, 2}},
    {"taso1", &media::Nappikuvat_t::PicLogin_TasoA, "taso1", {1, 2, 0}},
    {"taso2", &media::Nappikuvat_t::PicLogin_TasoK, "taso2", {1, 2, 0}},
    {"taso3", &media::Nappikuvat_t::PicLogin_TasoE, "taso3", {1, 2, 0}},
    {"valinta1", &media::Nappikuvat_t::PicOlemus_TabValikkokuva, "valinta1", {1, 0, 0}},
    {"valinta2", &media::Nappikuvat_t::PicOlemus_TabPainikepalkki, "valinta2", {1, 0, 0}},
    {"valinta3", &media::Nappikuvat_t::PicOlemus_TabHarjoitusteema, "valinta3", {1, 0, 0}},
};

// Finds the table row of a button tag, nullptr when no row has it. The row is part of the constant
// table, so the pointer stays good.
const Varasto* varasto(const QString& avain) {
    const QString a = platform::lower1252(avain);
    for (const Varasto& v : kVarastot)
        if (a == QLatin1String(v.avain)) return &v;
    return nullptr;
}

// The members of a store's three boxes end in these.
const char* const kTilojenLoput[] = {"_a.jpg", "_b.jpg", "_c.jpg"};

// The background depends on the language and the course level: language code "fi" and level "2"
// give "kir_fi_2.jpg". The level text goes in as it stands, without the limits tasonumero sets.
QString taustanNimi() {
    const auto& a = startup::Ohjelma_asetukset();
    return QStringLiteral("kir_") + a.Kielikoodi + u'_' + a.Taso + QStringLiteral(".jpg");
}

// Sizes of the login panel's layout, in pixels.
constexpr int kPaneelinLeveys = 360;
constexpr int kPaneelinKorkeus = 260;

QFont tahoma(double koko, bool lihava) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(koko);
    f.setBold(lihava);
    return f;
}

// The parent owns the label. The translucent background lets the panel's picture show behind the
// text.
QLabel* nimiö(QWidget* isä, const QString& teksti, int x, int y, int w, int h, const QFont& f) {
    auto* l = new QLabel(teksti, isä);
    l->setGeometry(x, y, w, h);
    l->setFont(f);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// The course level as a number held to 1..3, so it can index the level buttons. Text that is no
// number converts to 0 and so gives 1; "5" gives 3.
int tasonumero() {
    const int t = startup::Ohjelma_asetukset().Taso.toInt();
    return t < 1 ? 1 : (t > 3 ? 3 : t);
}

// The lighten mask laid over a picture: every pixel whose x + y is odd
// turns white.
QImage vaalennettu(const QImage& kuva) {
    // The conversion yields an image of its own, so the caller's picture keeps its pixels when the
    // mask is written. RGB32 holds one QRgb for each pixel, which the cast of the scan line below
    // relies on.
    QImage k = kuva.convertToFormat(QImage::Format_RGB32);
    // The mask covers at most 161 by 113 pixels from the top-left corner, which is 2415 by 1695
    // twips at 15 twips to the pixel, the size luoSkinipaneeli gives the preview. A smaller
    // picture is masked to its own edges.
    const int w = std::min(k.width(), 161);
    const int h = std::min(k.height(), 113);
    for (int y = 0; y < h; ++y) {
        auto* rivi = reinterpret_cast<QRgb*>(k.scanLine(y));
        // Row 0 starts at x = 1 and row 1 at x = 0, which gives the chequered pattern.
        for (int x = (y + 1) % 2; x < w; x += 2)
            rivi[x] = qRgb(255, 255, 255);
    }
    return k;
}

} // namespace

// The login window, owned by the program's context.
struct Kirjautumisikkunat {
    // The window in use. Pura moves it on to purettava, so a window is held by one of the three
    // pointers at a time.
    std::unique_ptr<FrmKirjautuminen> ikkuna;
    // An unloaded window, hidden, its password cleared, and deleted once the
    // learner and the display have been quiet for a moment.
    std::unique_ptr<FrmKirjautuminen> purettava;
    // Made while the start window stands, loaded by the next load.
    std::unique_ptr<FrmKirjautuminen> tehty;
};

namespace {

// Fetched from the context at each call instead of being kept, so callers need a context that
// still exists.
Kirjautumisikkunat& ikkunat() {
    return startup::Konteksti().Kirjautumisikkunat.Anna();
}

// Letting a screen-sized window go makes the display server finish what it
// is drawing first (the menu just shown, or an exercise opened right after
// it), and the window's thread waits for that: it goes once the learner and
// the display have been quiet for a moment.
constexpr int kPurku_hiljaisuudessa_ms = 500;

void pura_hiljaisuudessa() {
    // The callback captures no window and looks it up when it runs: one that has been replaced or
    // reset meanwhile leaves just an empty pointer. The context is tested first because ikkunat()
    // needs it, and the program may be ending by then.
    platform::runWhenQuiet(*QCoreApplication::instance(), kPurku_hiljaisuudessa_ms, [] {
        if (startup::Konteksti_olemassa()) ikkunat().purettava.reset();
    });
}

} // namespace

// Works in two passes: first each box gets its member name in the property "Tag", then each box
// loads the member its tag names. For the key "skini" the stem is "olemus", so its boxes load
// olemus_a.jpg, olemus_b.jpg and olemus_c.jpg. Lataa_kuvat later reads the background's tag again.
void Lataa_kirjautumiskuvat() {
    auto& n = media::frmNappikuvat();
    const QString& paketti = startup::Paketit().Kirjautumispaketti;
    n.PicLogin_Tausta->setProperty("Tag", taustanNimi());
    n.PicLogin_Kehys->setProperty("Tag", QStringLiteral("kehystausta.jpg"));
    for (const Varasto& v : kVarastot) {
        for (int i = 0; i < 3; ++i)
            (n.*v.laatikot)[static_cast<size_t>(i)]->setProperty(
                "Tag", QString::fromLatin1(v.runko) + QLatin1String(kTilojenLoput[i]));
    }
    for (platform::PictureBox* b : {n.PicLogin_Tausta, n.PicLogin_Kehys})
        media::Näytä_kuva(b, paketti, 0, b->property("Tag").toString(), media::Laji_jpg);
    for (const Varasto& v : kVarastot)
        for (platform::PictureBox* b : n.*v.laatikot)
            media::Näytä_kuva(b, paketti, 0, b->property("Tag").toString(), media::Laji_jpg);
}

// The same names Lataa_kirjautumiskuvat writes into the tags: two backgrounds and three for each
// of the twelve table rows, 38 in all. A change to the naming there must be made here too.
QStringList Kirjautumiskuvien_nimet() {
    QStringList nimet{taustanNimi(), QStringLiteral("kehystausta.jpg")};
    for (const Varasto& v : kVarastot)
        for (const char* loppu : kTilojenLoput)
            nimet << QString::fromLatin1(v.runko) + QLatin1String(loppu);
    return nimet;
}

void Tyhjennä_kirjautumiskuvat() {
    // The window's destructor calls this as well, and the store form may be gone by then; there is
    // nothing left to clear in that case.
    if (!media::frmNappikuvat_olemassa()) return;
    auto& n = media::frmNappikuvat();
    n.PicLogin_Tausta->clearPicture();
    n.PicLogin_Kehys->clearPicture();
    for (const Varasto& v : kVarastot)
        for (platform::PictureBox* b : n.*v.laatikot)
            b->clearPicture();
}

// The model is made before the controls, and its callbacks capture the window that owns it. The
// controls' handlers reach the model through malli_, so it has to stand before they can run.
FrmKirjautuminen::FrmKirjautuminen(std::unique_ptr<Salasanatarkistin> tarkistin, QWidget* parent)
    : QWidget(parent) {
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Opsaro"));
    Kirjautumismalli::Ikkuna ikkuna;
    ikkuna.päivitä = [this] { päivitä(); };
    ikkuna.käynnistä_otsikkoajastin = [this] { timerOtsikko.setEnabled(true); };
    ikkuna.olemukset_päivitetty = [this] {
        for (int laji = 0; laji < 3; ++laji) {
            const int valittu =
                users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)].valittu;
            auto& s = solmut_[static_cast<size_t>(laji)];
            // Item n - 1 belongs to node n. The check matters because the tree in the user state
            // can hold another number of nodes than the widget was filled with. setCurrentItem
            // moves just the highlight: choosing hangs on itemClicked, which it does not emit.
            if (valittu >= 1 && valittu <= static_cast<int>(s.size()))
                TV_Skinit[static_cast<size_t>(laji)]->setCurrentItem(s[size_t(valittu - 1)]);
        }
        if (chkVaalennetut_taustat) chkVaalennetut_taustat->setChecked(malli_->vaalennusruutu == 1);
    };
    ikkuna.lopeta = [this](int koodi) { startup::Lopeta_ohjelma(this, koodi); };
    ikkuna.piilota_paneeli = [this] {
        // The border lines are children of the window, not of the panel, so hiding the panel alone
        // would leave them on the screen.
        for (QFrame* l : LineReunaviiva)
            l->hide();
        PictureTiedot->hide();
    };
    malli_ = std::make_unique<Kirjautumismalli>(std::move(ikkuna), std::move(tarkistin));
    // Both ticks switch their timer off before they call the model, so one start gives one call,
    // and the model may ask for the timer again during it.
    timerOhitaKirjautuminen.Tick = [this] {
        timerOhitaKirjautuminen.setEnabled(false);
        malli_->Ohita_kirjautuminen();
    };
    timerOtsikko.Tick = [this] {
        timerOtsikko.setEnabled(false);
        malli_->Palauta_otsikko();
    };
    luoKontrollit();
    luoSkinipaneeli();
    // Comes after both panels are built, because the filter reaches just the children that exist
    // now. A control added later needs its own installEventFilter, or Esc pressed in it would not
    // be seen.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

FrmKirjautuminen::~FrmKirjautuminen() {
    // The timers stop first, so no tick can reach the model while the window is going.
    timerOhitaKirjautuminen.setEnabled(false);
    timerOtsikko.setEnabled(false);
    txtSalasana->clear();
    malli_->Unohda();
    Tyhjennä_kirjautumiskuvat();
}

void FrmKirjautuminen::luoKontrollit() {
    // Siblings made later lie on top, so the background picture has to be made before the panels.
    ImageTausta = new platform::ImageBox(this);
    ImageTausta->Stretch = true;
    PictureTiedot = new platform::PictureBox(this);
    PictureTiedot->resize(kPaneelinLeveys, kPaneelinKorkeus);

    const QFont tavallinen = tahoma(8.25, true);
    lblOtsikko = nimiö(PictureTiedot, QStringLiteral("Käyttäjätiedot"), 0, 8, kPaneelinLeveys, 24,
                       tahoma(12, true));
    lblOtsikko->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblNimi = nimiö(PictureTiedot, QStringLiteral("Nimi:"), 100, 44, 60, 18, tavallinen);
    lblSalasana = nimiö(PictureTiedot, QStringLiteral("Salasana:"), 100, 76, 60, 18, tavallinen);
    txtNimi = new QLineEdit(PictureTiedot);
    txtNimi->setGeometry(164, 42, 180, 22);
    // The same limit as Nimen_enimmäispituus, the longest name Laske_Tunnusluku accepts.
    txtNimi->setMaxLength(45);
    txtSalasana = new QLineEdit(PictureTiedot);
    txtSalasana->setGeometry(164, 74, 180, 22);
    txtSalasana->setMaxLength(15);
    txtSalasana->setEchoMode(QLineEdit::Password);
    // The mask character is given by its code; 42 is the asterisk.
    txtSalasana->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    lblViimeksiKäytetty_Otsikko =
        nimiö(PictureTiedot, QString(), 100, 106, 160, 16, tahoma(8.25, false));
    lblViimeksiKäytetty = nimiö(PictureTiedot, QString(), 260, 106, 90, 16, tavallinen);
    lblViimeksiKäytetty_Otsikko->hide();
    lblViimeksiKäytetty->hide();

    // Both arrays are indexed by the Nappi_ constants, so their order must follow those. The loop
    // below goes in another order, since the order of making decides which button lies on top.
    static const char* const avaimet[] = {"ok", "peruuta", "uusi", "muuta", "skini", "lopeta"};
    const QPoint paikat[] = {{16, 40}, {16, 200}, {16, 72}, {16, 104}, {16, 136}, {16, 200}};
    // Peruuta lies under Lopeta: the one shown is on top.
    for (int i : {int(Nappi_Peruuta), int(Nappi_OK), int(Nappi_Uusi), int(Nappi_Muuta),
                  int(Nappi_Skini), int(Nappi_Lopeta)}) {
        auto* b = new platform::PictureButton(PictureTiedot);
        b->tag = QString::fromLatin1(avaimet[i]);
        b->setGeometry(QRect(paikat[i], QSize(65, 25)));
        b->autoSize = true;
        napit[static_cast<size_t>(i)] = b;
    }
    napit[Nappi_OK]->command = [this] { malli_->OK(); };
    napit[Nappi_Peruuta]->command = [this] { malli_->Peruuta(); };
    napit[Nappi_Uusi]->command = [this] { malli_->Uusi(); };
    napit[Nappi_Muuta]->command = [this] { malli_->Muuta(); };
    napit[Nappi_Lopeta]->command = [this] { malli_->Lopeta(); };
    // This button's press and release pictures are set by the handlers below, and the panel opens
    // on release, so a press can still be given up by leaving the button.
    napit[Nappi_Skini]->behaviour = platform::PictureButton::Behaviour::Plain;
    napit[Nappi_Skini]->mouseDown = [this](int nappi, int, int, int) {
        if (nappi == 1) Aseta_napin_tila(napit[Nappi_Skini], 1);
    };
    napit[Nappi_Skini]->mouseUp = [this](int nappi, int, int x, int y) {
        if (nappi != 1) return;
        Aseta_napin_tila(napit[Nappi_Skini], 2);
        // The tabs get their state before the panel opens, because avaaSkinipaneeli picks the
        // first enabled one.
        for (int laji = 0; laji < 3; ++laji)
            asetaVälilehti(laji);
        if (napit[Nappi_Skini]->inside(x, y)) avaaSkinipaneeli();
    };
    napit[Nappi_Skini]->lostFocus = [this] { Aseta_napin_tila(napit[Nappi_Skini], 2); };

    // The level buttons are numbered from 1, like the levels, and btnTaso[0] is not filled here.
    // They stand 1080 twips apart: 1680, 2760 and 3840.
    for (int i = 1; i <= 3; ++i) {
        auto* b = new platform::PictureButton(PictureTiedot);
        b->behaviour = platform::PictureButton::Behaviour::Plain;
        b->tag = QStringLiteral("taso%1").arg(i);
        b->setGeometry(platform::twipsToPixels(1680 + (i - 1) * 1080),
                       platform::twipsToPixels(2400), 65, 25);
        b->autoSize = true;
        // A click on a level must not take the focus from the name or password field.
        b->setFocusPolicy(Qt::NoFocus);
        b->mouseDown = [this, i](int nappi, int, int, int) { tasoAlas(i, nappi); };
        b->mouseUp = [this, i](int nappi, int, int x, int y) { tasoYlös(i, nappi, x, y); };
        btnTaso[static_cast<size_t>(i)] = b;
    }
    lblTaso = nimiö(PictureTiedot, QString(), platform::twipsToPixels(1680),
                    platform::twipsToPixels(2775), platform::twipsToPixels(4065), 15, tavallinen);
    lblTaso->hide();

    // Children of the window, so that kehystä can lay the same lines round whichever panel is
    // shown.
    for (QFrame*& l : LineReunaviiva) {
        l = new QFrame(this);
        l->setFrameShape(QFrame::NoFrame);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::black);
        l->setPalette(p);
        l->hide();
    }

    // textEdited comes from the learner's typing and not from setText, so the texts päivitä writes
    // do not come back to the model as input. The cursor goes along because päivitä later puts it
    // where the model says.
    connect(txtNimi, &QLineEdit::textEdited, this,
            [this](const QString& t) { malli_->Nimi_muuttui(t, txtNimi->cursorPosition()); });
    connect(txtSalasana, &QLineEdit::textEdited, this,
            [this](const QString& t) { malli_->Salasana_muuttui(t); });
}

void FrmKirjautuminen::luoSkinipaneeli() {
    using platform::twipsToPixels;
    PictureSkini = new platform::PictureBox(this);
    PictureSkini->setSizeTwips(7215, 3165);
    PictureSkini->setAutoFillBackground(true);
    QPalette pal = PictureSkini->palette();
    pal.setColor(QPalette::Window, QColor(255, 192, 192));
    PictureSkini->setPalette(pal);
    PictureSkini->hide();
    // The skin panel's layout is given in twips, and this turns a rectangle of them into pixels.
    auto paikka = [](int x, int y, int w, int h) {
        return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h));
    };
    lblOlemus =
        nimiö(PictureSkini, QStringLiteral("Valitse olemus:"), 0, 0, 0, 0, tahoma(15.75, false));
    lblOlemus->setGeometry(paikka(1785, 240, 4935, 375));
    lblOlemus->setAlignment(Qt::AlignCenter);
    const int vasen[] = {1815, 3480, 5160};
    for (int laji = 0; laji < 3; ++laji) {
        auto* b = new platform::PictureButton(PictureSkini);
        b->behaviour = platform::PictureButton::Behaviour::Plain;
        b->tag = QStringLiteral("valinta%1").arg(laji + 1);
        b->setGeometry(paikka(vasen[laji], 645, 1575, 375));
        // Disabled until asetaVälilehti has asked whether the settings lock the kind.
        b->setEnabled(false);
        // The pressed tab goes to state 1 and the other enabled tabs to 2. Disabled tabs are
        // passed over, so a locked one keeps its grey picture.
        b->mouseDown = [this, b](int nappi, int, int, int) {
            if (nappi != 1) return;
            for (platform::PictureButton* t : btnOlemusValinta) {
                t->setBorder(false);
                if (t->isEnabled()) Aseta_napin_tila(t, t == b ? 1 : 2);
            }
        };
        b->mouseUp = [this, laji, b](int nappi, int, int x, int y) {
            if (nappi == 1) valitseLaji(laji, b->inside(x, y));
        };
        b->gotFocus = [this, b] {
            for (platform::PictureButton* t : btnOlemusValinta)
                t->setBorder(false);
            b->setBorder(true);
        };
        // Does nothing on purpose of the border: the chosen tab keeps it when the focus moves on
        // into its tree.
        b->lostFocus = [] {};
        btnOlemusValinta[static_cast<size_t>(laji)] = b;

        auto* puu = new QTreeWidget(PictureSkini);
        puu->setGeometry(paikka(1800, 1080, 2505, 1695));
        puu->setHeaderHidden(true);
        puu->setIndentation(twipsToPixels(200));
        puu->setRootIsDecorated(true);
        puu->hide();
        connect(puu, &QTreeWidget::itemClicked, this, [this, laji](QTreeWidgetItem* item) {
            const auto& s = solmut_[static_cast<size_t>(laji)];
            // The item's place in solmut_ gives the node number, which counts from 1. An item that
            // is not in the list is ignored.
            const auto it = std::find(s.begin(), s.end(), item);
            if (it != s.end()) Valitse_olemussolmu(laji, static_cast<int>(it - s.begin()) + 1);
        });
        TV_Skinit[static_cast<size_t>(laji)] = puu;
    }
    // The preview's sunken single border.
    auto* reuna = new QFrame(PictureSkini);
    reuna->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    reuna->setLineWidth(1);
    // Two pixels larger than the preview on each side. The preview is made after the frame and
    // lies on it, so at equal size it would cover the border.
    reuna->setGeometry(paikka(4320, 1080, 2415, 1695).adjusted(-2, -2, 2, 2));
    picPreview = new platform::PictureBox(PictureSkini);
    picPreview->setGeometry(paikka(4320, 1080, 2415, 1695));
    picPreview->setToolTip(QStringLiteral("Esikatselu"));
    picPreview->setMouseTracking(true);
    lblSkinit = nimiö(PictureSkini, QString(), 0, 0, 0, 0, tahoma(8.25, true));
    lblSkinit->setGeometry(paikka(1800, 2760, 2415, 255));
    lblEsikatselu = nimiö(PictureSkini, QString(), 0, 0, 0, 0, tahoma(8.25, true));
    lblEsikatselu->setGeometry(paikka(4320, 2760, 2685, 255));
    for (int i = 0; i < 2; ++i) {
        auto* b = new platform::PictureButton(PictureSkini);
        b->behaviour = platform::PictureButton::Behaviour::Plain;
        // The tags are those of the login panel's own OK and cancel buttons, so both panels draw
        // from the same store pictures. The index i goes on to suljeSkinipaneeli, where 0 keeps
        // the choice and 1 gives it up.
        b->tag = i == 0 ? QStringLiteral("ok") : QStringLiteral("peruuta");
        b->setGeometry(paikka(360, 480 + 480 * i, 975, 375));
        b->autoSize = true;
        b->mouseDown = [this, b](int nappi, int, int, int) {
            if (nappi == 1) Aseta_napin_tila(b, 1);
        };
        b->mouseUp = [this, i, b](int nappi, int, int x, int y) {
            if (nappi == 1) {
                Aseta_napin_tila(b, 2);
                if (b->inside(x, y)) suljeSkinipaneeli(i, true);
            }
            // The focus goes back where it was; a hidden field cannot take it.
            QLineEdit* kenttä = malli_->Fokus_salasanassa == -1 ? txtSalasana : txtNimi;
            if (kenttä->isVisibleTo(this) && PictureTiedot->isVisible()) kenttä->setFocus();
        };
        b->lostFocus = [this, b] { Aseta_napin_tila(b, 2); };
        btnOKP[static_cast<size_t>(i)] = b;
    }
    chkVaalennetut_taustat = new QCheckBox(PictureSkini);
    chkVaalennetut_taustat->setGeometry(paikka(315, 1680, 210, 225));
    chkVaalennetut_taustat->hide();
    // toggled also comes when code calls setChecked with a new value, so the model's field and the
    // preview follow the box either way. Lataa blocks the signal where that is not wanted.
    connect(chkVaalennetut_taustat, &QCheckBox::toggled, this, [this](bool päällä) {
        malli_->vaalennusruutu = päällä ? 1 : 0;
        Vaalenna_esikatselu(päällä ? -1 : 0);
    });
    lblVaalennetut_taustat =
        nimiö(PictureSkini, QStringLiteral("Vaalennetut taustat"), 0, 0, 0, 0, tahoma(8.25, true));
    lblVaalennetut_taustat->setGeometry(paikka(600, 1575, 1140, 435));
    lblVaalennetut_taustat->setWordWrap(true);
    lblVaalennetut_taustat->hide();
}

// Gives a button the pictures of its tag and then its state. The pictures are copied from the
// store at the time of the call, so calling this after the store has been cleared leaves the
// button with empty ones.
void FrmKirjautuminen::Aseta_napin_tila(platform::PictureButton* nappi, int tila) {
    const Varasto* v = varasto(nappi->tag);
    if (!v) {
        for (int s = 1; s <= 3; ++s)
            nappi->setPicture(s, QImage());
        nappi->setState(tila);
        return;
    }
    // The button keeps all three pictures, so its own press and release
    // show the right ones too.
    auto& n = media::frmNappikuvat();
    // For the tag "ok", state 1 takes box 1, loaded from ok_b.jpg, and state 2 takes box 0, loaded
    // from ok_a.jpg.
    for (int s = 1; s <= 3; ++s) {
        const int indeksi = v->indeksit[static_cast<size_t>(s - 1)];
        nappi->setPicture(s, (n.*v->laatikot)[static_cast<size_t>(indeksi)]->Picture());
    }
    // A value other than 1 or 2 counts as 3, so a button with a table row does not get a state
    // without a picture.
    nappi->setState(tila == 1 || tila == 2 ? tila : 3);
}

void FrmKirjautuminen::asetaVälilehti(int laji) {
    platform::PictureButton* b = btnOlemusValinta[static_cast<size_t>(laji)];
    const bool lukittu = Olemus_lukittu(laji);
    b->setEnabled(!lukittu);
    Aseta_napin_tila(b, lukittu ? 3 : 2);
    // A tab the settings lock shows the store's grey picture.
    if (lukittu) {
        // Must follow Aseta_napin_tila, which has just put box 0, the _a picture, into state 3 of
        // the tab; box 2 replaces it here.
        if (const Varasto* v = varasto(b->tag))
            b->setPicture(3, (media::frmNappikuvat().*v->laatikot)[2]->Picture());
    }
}

// The order of these steps matters. Lataa_kuvat fills the store and unlocks the tabs, Hae_tekstit
// sets level buttons from that store, and Täytä_puut needs both the trees Hae_olemukset built and
// the tabs' enabled state. The model loads after that, when its callbacks find filled trees, and
// päivitä at the end shows what it decided.
void FrmKirjautuminen::Lataa() {
    move(0, 0);
    malli_->Valittu_olemuslaji = 0;
    Lataa_kuvat();
    Hae_tekstit();
    Tutki_tasonapit();
    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->geometry());
    kehystä(PictureTiedot);
    Hae_olemukset(this);
    Täytä_puut();
    malli_->Lataa();
    // The box shows the lighten value from the start, so OK without a visit to
    // the theme tab keeps it; the preview shown now is not a theme's.
    {
        // Unblocked, the change would run the toggled handler, which writes vaalennusruutu and
        // redraws the preview.
        const QSignalBlocker hiljaa(chkVaalennetut_taustat);
        chkVaalennetut_taustat->setChecked(malli_->vaalennusruutu == 1);
    }
    // The login is skipped from a timer tick and not from here, so the model's Ohita_kirjautuminen
    // runs after the loading is done.
    if (malli_->ohitusajastin) timerOhitaKirjautuminen.setEnabled(true);
    päivitä();
}

void FrmKirjautuminen::Lataa_kuvat() {
    Lataa_kirjautumiskuvat();
    auto& n = media::frmNappikuvat();
    // Every command button starts with its three pictures from the store.
    for (platform::PictureButton* b : napit)
        Aseta_napin_tila(b, 2);
    // When the settings fix all three kinds there is nothing to choose, so the button that opens
    // the skin panel is switched off.
    const bool kaikkiLukittu = Olemus_lukittu(0) && Olemus_lukittu(1) && Olemus_lukittu(2);
    for (int laji = 0; laji < 3; ++laji)
        asetaVälilehti(laji);
    if (kaikkiLukittu) {
        napit[Nappi_Skini]->setEnabled(false);
        Aseta_napin_tila(napit[Nappi_Skini], 3);
    }
    for (platform::PictureButton* b : btnOKP)
        Aseta_napin_tila(b, 2);
    const int taso = tasonumero();
    for (int i = 1; i <= 3; ++i) {
        platform::PictureButton* b = btnTaso[static_cast<size_t>(i)];
        // With course level 2, buttons 1 and 2 are enabled in state 3 and button 3 is disabled in
        // state 2. Hae_tekstit runs next in Lataa and moves the enabled ones to state 1 through
        // Valitse_taso.
        b->setEnabled(i <= taso);
        Aseta_napin_tila(b, i <= taso ? 3 : 2);
    }
    ImageTausta->setGeometry(0, 0, width(), height());
    // Both pictures at their own size, drawn once into a bitmap of that size;
    // one that does not load leaves the background as it was.
    const QString paketti = startup::Paketit().Kirjautumispaketti;
    const auto luonnollinen = [&paketti](const QString& nimi) {
        media::cMemoryPic kuva;
        media::Näytä_kuva(&kuva, paketti, 0, nimi, media::Laji_jpg);
        return kuva.hdc();
    };
    if (const QImage tausta = luonnollinen(n.PicLogin_Tausta->property("Tag").toString());
        !tausta.isNull())
        ImageTausta->setPicture(tausta);
    // The panel takes the frame picture's size, at least the layout's.
    const QImage kehys = luonnollinen(QStringLiteral("kehystausta.jpg"));
    // Width and height are compared apart: a frame picture of 400 by 200 gives a panel of 400 by
    // 260, so the fixed places of the fields still fit.
    const QSize koko = kehys.isNull()
                           ? QSize(kPaneelinLeveys, kPaneelinKorkeus)
                           : kehys.size().expandedTo(QSize(kPaneelinLeveys, kPaneelinKorkeus));
    PictureTiedot->resize(koko);
    // The test also protects the loops: a picture that did not load has width and height 0, and
    // steps of 0 would never end.
    if (!kehys.isNull()) {
        // The frame picture tiles the panel from its top-left corner.
        QImage pinta(koko, QImage::Format_RGB32);
        pinta.fill(Qt::white);
        QPainter p(&pinta);
        // In the 400 by 260 example the second row starts at y = 200, and the painter cuts off
        // what reaches below the panel.
        for (int y = 0; y <= koko.height(); y += kehys.height())
            for (int x = 0; x <= koko.width(); x += kehys.width())
                p.drawImage(x, y, kehys);
        // The painter has to be finished with the image before the panel takes it.
        p.end();
        PictureTiedot->setPicture(pinta);
    }
}

void FrmKirjautuminen::Hae_tekstit() {
    lblOtsikko->setText(QStringLiteral("Käyttäjätiedot"));
    lblNimi->setText(QStringLiteral("Nimi:"));
    lblSalasana->setText(QStringLiteral("Salasana:"));
    lblOlemus->setText(QStringLiteral("Valitse olemus:"));
    lblSkinit->setText(QStringLiteral("Olemukset"));
    lblEsikatselu->setText(QStringLiteral("Esikatselu"));
    napit[Nappi_OK]->setToolTip(QStringLiteral("OK"));
    btnOKP[0]->setToolTip(QStringLiteral("OK"));
    napit[Nappi_Peruuta]->setToolTip(QStringLiteral("Peruuta"));
    btnOKP[1]->setToolTip(QStringLiteral("Peruuta"));
    napit[Nappi_Uusi]->setToolTip(QStringLiteral("Uusi"));
    napit[Nappi_Muuta]->setToolTip(QStringLiteral("Muuta"));
    napit[Nappi_Skini]->setToolTip(QStringLiteral("Olemus"));
    const char* const tasot[] = {"Alkeet", "Keskitaso", "Edistynyt"};
    const char* const välilehdet[] = {"Valikon tausta", "Painikepalkki", "Harjoitusten teema"};
    const char* const puut[] = {"Valitse valikon taustakuva", "Valitse painikepalkki",
                                "Valitse harjoitusten teema"};
    for (int i = 0; i < 3; ++i) {
        // The text arrays count from 0 and the level buttons from 1, hence i + 1 here and plain i
        // for the tabs and trees.
        btnTaso[static_cast<size_t>(i + 1)]->setToolTip(QString::fromUtf8(tasot[i]));
        btnOlemusValinta[static_cast<size_t>(i)]->setToolTip(QString::fromUtf8(välilehdet[i]));
        TV_Skinit[static_cast<size_t>(i)]->setToolTip(QString::fromUtf8(puut[i]));
    }
    // Also puts the levels back to the course's default, so a choice of levels does not outlast a
    // new call of this method.
    Valitse_taso();
}

void FrmKirjautuminen::Valitse_taso() {
    const int taso = tasonumero();
    // The qualification is needed: inside the class the bare name finds this member, which takes
    // no argument.
    users::Valitse_taso(taso);
    // Just the buttons up to the course level are touched; those above it keep the disabled state
    // Lataa_kuvat gave them.
    for (int i = 1; i <= taso; ++i) {
        btnTaso[static_cast<size_t>(i)]->setEnabled(true);
        Aseta_napin_tila(btnTaso[static_cast<size_t>(i)], 1);
    }
}

void FrmKirjautuminen::Tutki_tasonapit() {
    // At least one level has to be on. In a course of level 2 with both switched off, Tutki_tasot
    // turns both on again, Valitse_taso redraws the buttons, and the caption read afterwards is
    // "Alkeet ja keskitaso valittuna."
    if (Tutki_tasot(tasonumero())) Valitse_taso();
    lblTaso->setText(Tasoteksti(users::Käyttäjien_tila().Tasot));
    lblTaso->show();
}

void FrmKirjautuminen::tasoAlas(int i, int nappi) {
    if (nappi != 1) return;
    // The level switches on the press, and tasoYlös takes it back if the release falls outside the
    // button. The picture follows the new value: state 1 for on, 2 for off.
    Vaihda_taso(i);
    Aseta_napin_tila(btnTaso[static_cast<size_t>(i)],
                     users::Käyttäjien_tila().Tasot[static_cast<size_t>(i - 1)] ? 1 : 2);
}

void FrmKirjautuminen::tasoYlös(int i, int nappi, int x, int y) {
    // A second switch undoes the first: -1 became 0 on the press and becomes -1 again here. The
    // check for no level at all waits until after this, otherwise pressing the last level that is
    // on would bring back the default before the press could be given up.
    if (nappi == 1 && !btnTaso[static_cast<size_t>(i)]->inside(x, y)) tasoAlas(i, 1);
    Tutki_tasonapit();
}

// Lays the four lines, numbered top, left, bottom and right from 1, round a panel. It must be
// called again whenever the panel moves or changes size, since the lines do not follow by
// themselves. The geometry is read in the window's coordinates, which holds as long as the panel
// is a direct child of the window.
void FrmKirjautuminen::kehystä(QWidget* p) {
    const QRect r = p->geometry();
    const int v = 3;
    LineReunaviiva[1]->setGeometry(r.left() - 1, r.top() - 1, r.width() + v, v);
    LineReunaviiva[2]->setGeometry(r.left() - 1, r.top() - 1, v, r.height() + v);
    LineReunaviiva[3]->setGeometry(r.left() - 1, r.bottom() - 1, r.width() + v, v);
    LineReunaviiva[4]->setGeometry(r.right() - 1, r.top() - 1, v, r.height() + v);
    for (int i = 1; i <= 4; ++i) {
        LineReunaviiva[static_cast<size_t>(i)]->show();
        LineReunaviiva[static_cast<size_t>(i)]->raise();
    }
}

void FrmKirjautuminen::closeEvent(QCloseEvent* e) {
    // The window manager's close (Alt+F4) is the learner's Lopeta; the
    // program's own unloading of the window is not spontaneous and passes.
    if (e->spontaneous()) {
        // Refusing the event keeps the window open, and the model decides what closing means.
        e->ignore();
        malli_->Lopeta();
        return;
    }
    QWidget::closeEvent(e);
}

void FrmKirjautuminen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Leaves three tenths of the panel's height free below it: in a window 1080 high, a panel of
    // 260 goes to 1080 - 338 = 742 and ends 78 above the bottom.
    PictureTiedot->move(width() / 2 - PictureTiedot->width() / 2,
                        height() - PictureTiedot->height() * 13 / 10);
    // isVisibleTo asks about the panel's own state, so it answers also while the window is still
    // hidden. The skin panel takes its height from the login panel, which is why that one is moved
    // first even when it is hidden.
    if (PictureSkini->isVisibleTo(this)) {
        PictureSkini->move(width() / 2 - PictureSkini->width() / 2, PictureTiedot->y());
        kehystä(PictureSkini);
    } else if (PictureTiedot->isVisibleTo(this)) {
        kehystä(PictureTiedot);
    }
    ImageTausta->setGeometry(0, 0, width(), height());
}

void FrmKirjautuminen::Täytä_puut() {
    for (int laji = 0; laji < 3; ++laji) {
        QTreeWidget* puu = TV_Skinit[static_cast<size_t>(laji)];
        auto& s = solmut_[static_cast<size_t>(laji)];
        puu->hide();
        // Clearing the widget deletes its items, so the pointers in solmut_ have to go at the same
        // time.
        puu->clear();
        s.clear();
        const Olemuspuu& malli = users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)];
        for (int i = 1; i <= malli.määrä(); ++i) {
            const Olemussolmu& n = malli.solmu(i);
            // A parent must come before its children in the tree, as its item is looked up among
            // those already made. Node 3 with vanhempi 1 goes under s[0]; 0 makes a top-level
            // item.
            auto* item = n.vanhempi ? new QTreeWidgetItem(s[size_t(n.vanhempi - 1)])
                                    : new QTreeWidgetItem(puu);
            item->setText(0, n.teksti);
            s.push_back(item);
        }
        if (malli.valittu >= 1) puu->setCurrentItem(s[size_t(malli.valittu - 1)]);
    }
    // The first kind the settings leave to the learner is selected.
    for (int laji = 0; laji < 3; ++laji) {
        // Locked kinds are passed over. With all three locked no tree is shown, and the chosen
        // kind stays at the 0 set in Lataa.
        if (!btnOlemusValinta[static_cast<size_t>(laji)]->isEnabled()) continue;
        TV_Skinit[static_cast<size_t>(laji)]->show();
        valitseLaji(laji, true);
        break;
    }
}

// Makes a kind the chosen one in the skin panel; sisällä tells whether the mouse was released on
// the tab.
void FrmKirjautuminen::valitseLaji(int laji, bool sisällä) {
    platform::PictureButton* b = btnOlemusValinta[static_cast<size_t>(laji)];
    if (!sisällä) {
        Aseta_napin_tila(b, 2);
        // A press given up returns to the kind chosen before. The call passes true, so it goes one
        // level deep and no further.
        valitseLaji(malli_->Valittu_olemuslaji, true);
        return;
    }
    // Just this tab's picture changes here. The others are already in state 2 or 3, from the press
    // handler or from asetaVälilehti.
    Aseta_napin_tila(b, 1);
    malli_->Valittu_olemuslaji = static_cast<std::int16_t>(laji);
    for (platform::PictureButton* t : btnOlemusValinta)
        t->setBorder(false);
    b->setBorder(true);
    Näytä_lista(laji);
}

// Shows the tree of one kind, marks the look in use there and draws its preview, then sets the
// lighten box, which belongs to themes alone.
void FrmKirjautuminen::Näytä_lista(int laji) {
    const auto& a = startup::Ohjelma_asetukset();
    for (QTreeWidget* p : TV_Skinit)
        p->hide();
    QTreeWidget* puu = TV_Skinit[static_cast<size_t>(laji)];
    puu->show();
    puu->raise();
    lblSkinit->setText(Olemuslistan_otsikko(laji));
    const int solmu = users::Käyttäjien_tila().NykyisetOlemukset[static_cast<size_t>(laji)].solmu;
    const auto& s = solmut_[static_cast<size_t>(laji)];
    if (solmu >= 1 && solmu <= static_cast<int>(s.size())) {
        puu->setCurrentItem(s[size_t(solmu - 1)]);
        // Called by hand because setCurrentItem does not raise the click the tree is wired to.
        Valitse_olemussolmu(laji, solmu);
    }
    const bool näytä = laji == Laji_teema && a.Vaalennus_valittavissa != 0;
    // The value is set even when the box stays hidden, because closing the panel with OK stores
    // whatever the box holds. The learner's own value counts when the settings allow the choice
    // and Kirjautumistila is 1 or 2; otherwise the settings' value does. For the other two kinds
    // the box keeps what it had.
    if (laji == Laji_teema) {
        const bool arvo = a.Vaalennus_valittavissa != 0
                              ? (malli_->Kirjautumistila == 1 || malli_->Kirjautumistila == 2
                                     ? users::Käyttäjien_tila().Olemusasetukset.Vaalennus == 1
                                     : a.Taustavaalennus == 1)
                              : a.Taustavaalennus == 1;
        chkVaalennetut_taustat->setChecked(arvo);
    }
    chkVaalennetut_taustat->setEnabled(näytä);
    chkVaalennetut_taustat->setVisible(näytä);
    lblVaalennetut_taustat->setEnabled(näytä);
    lblVaalennetut_taustat->setVisible(näytä);
    // While the window is loading the tree is not visible, and the focus stays where it is.
    if (puu->isVisible()) puu->setFocus();
}

void FrmKirjautuminen::Valitse_olemussolmu(int laji, int solmu) {
    const Olemuspuu& puu = users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)];
    if (solmu < 1 || solmu > puu.määrä()) return;
    // A node with children is a heading, not a look. The learner is asked to pick a bar, the
    // preview empties, and the choice in use stays as it was.
    if (puu.lapsia(solmu)) {
        lblEsikatselu->setText(QStringLiteral("Valitse painikepalkki!"));
        picPreview->clearPicture();
        esikatselussaKuva_ = false;
        return;
    }
    lblEsikatselu->setText(Esikatselun_otsikko(puu.solmu(solmu).teksti));
    // Set before the preview, because Näytä_esikatselu takes its node from here and not from an
    // argument. Valitse_solmu then makes the node's entry the current look.
    users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)].valittu = solmu;
    Näytä_esikatselu(laji);
    Valitse_solmu(laji, solmu);
}

void FrmKirjautuminen::Näytä_esikatselu(int laji) {
    // The call with 0 at the end of the method puts the pointer back, so a return added in between
    // would have to do so as well.
    startup::Vaihda_hiiren_osoitin(11);
    const Olemuspuu& puu = users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)];
    const int solmu = puu.valittu;
    // While the panel is hidden (the window loading) only the paths are
    // chosen: opening the panel selects its kind again and draws the preview
    // then. A theme's preview is a picture drawn at random, so it is drawn
    // now, as the random source's order stays the same.
    const bool piilossa = !PictureSkini->isVisibleTo(this) && laji != Laji_teema;
    // Aseta_olemuspolku stands first in the test, so the package path is set even when piilossa
    // keeps the picture from being drawn.
    if (Aseta_olemuspolku(laji, solmu) && !piilossa) {
        const int n = Avaimen_numero(puu.solmu(solmu).avain);
        const QImage ennen = picPreview->Picture();
        switch (laji) {
        case Laji_valikkotausta:
            // The key's number is the index in the list: "nro3" reads entry 3. Entry 0 is not
            // reached, as 0 means that the key gave no number.
            if (n > 0 && n < static_cast<int>(users::Käyttäjien_tila().Taustakuvapaketit.size()))
                media::Näytä_kuva(
                    picPreview, users::Käyttäjien_tila().TaustakuvaPaketti, 0,
                    users::Käyttäjien_tila().Taustakuvapaketit[static_cast<size_t>(n)].nimi +
                        QStringLiteral(".jpg"),
                    media::Laji_jpg);
            break;
        case Laji_painikepalkki:
            media::Näytä_kuva(picPreview, users::Käyttäjien_tila().PainikepalkkiPaketti, 0,
                              QStringLiteral("esikatselu.jpg"), media::Laji_jpg);
            break;
        default:
            media::Näytä_kuva(picPreview, users::Käyttäjien_tila().TeemaPaketti, 1, QString(),
                              media::Laji_jpg);
            break;
        }
        esikatselussaKuva_ = !picPreview->Picture().isNull();
        // Kept without the lightening, so the box can be switched on and off without drawing
        // again, which for a theme could bring another picture.
        picOrig_ = picPreview->Picture();
        if (laji == Laji_teema && chkVaalennetut_taustat->isChecked()) Vaalenna_esikatselu(-1);
        (void)ennen;
    }
    picPreview->show();
    startup::Vaihda_hiiren_osoitin(0);
}

void FrmKirjautuminen::Vaalenna_esikatselu(int vaalennus) {
    // Nothing has been drawn yet, for instance when the box changes before the first preview.
    if (picOrig_.isNull()) return;
    // Starts from the kept picture each time, so repeated calls do not pile up and any value but
    // -1 brings the plain picture back.
    picPreview->setPicture(vaalennus == -1 ? vaalennettu(picOrig_) : picOrig_);
}

bool FrmKirjautuminen::skinipaneeli_näkyvissä() const {
    return PictureSkini->isVisibleTo(this);
}

void FrmKirjautuminen::avaaSkinipaneeli() {
    PictureSkini->move(width() / 2 - PictureSkini->width() / 2, PictureTiedot->y());
    PictureTiedot->hide();
    // The choice and paths are saved before valitseLaji runs below, since that selects a node
    // again and writes both. Cancel relies on these copies.
    malli_->Olemukset_tallessa = users::Käyttäjien_tila().NykyisetOlemukset;
    malli_->Polut_tallessa = {users::Käyttäjien_tila().TaustakuvaPaketti,
                              users::Käyttäjien_tila().PainikepalkkiPaketti,
                              users::Käyttäjien_tila().TeemaPaketti};
    for (platform::PictureButton* b : btnOKP)
        Aseta_napin_tila(b, 2);
    kehystä(PictureSkini);
    // The panel has to be shown before valitseLaji: the previews of backgrounds and bars are
    // skipped while it is hidden, and the tree takes the focus only when visible.
    PictureSkini->show();
    PictureSkini->raise();
    // Raising the panel has put it above the lines kehystä had just raised.
    for (QFrame* l : LineReunaviiva)
        l->raise();
    // The panel's background: the frame picture stretched over it.
    QImage pinta(PictureSkini->size(), QImage::Format_RGB32);
    // The colour that remains when the login panel has no picture to stretch.
    pinta.fill(QColor(255, 192, 192));
    if (!PictureTiedot->Picture().isNull()) {
        QPainter p(&pinta);
        p.drawImage(pinta.rect(), PictureTiedot->Picture());
    }
    PictureSkini->setPicture(pinta);
    for (int laji = 0; laji < 3; ++laji) {
        if (!btnOlemusValinta[static_cast<size_t>(laji)]->isEnabled()) continue;
        TV_Skinit[static_cast<size_t>(laji)]->show();
        valitseLaji(laji, true);
        break;
    }
}

// Closes the skin panel: index 0 stores the choice, another index gives it up. Esc comes here with
// 1, just as the cancel button does.
void FrmKirjautuminen::suljeSkinipaneeli(int indeksi, bool sisällä) {
    if (!sisällä) return;
    PictureSkini->hide();
    PictureTiedot->show();
    if (indeksi == 0) {
        Tallenna_olemusvalinta(chkVaalennetut_taustat->isChecked() ? 1 : 0);
        malli_->Olemus_valittu = -1;
    } else {
        // Cancel puts back the choice and the packages it was made with.
        users::Käyttäjien_tila().NykyisetOlemukset = malli_->Olemukset_tallessa;
        users::Käyttäjien_tila().TaustakuvaPaketti = malli_->Polut_tallessa[0];
        users::Käyttäjien_tila().PainikepalkkiPaketti = malli_->Polut_tallessa[1];
        users::Käyttäjien_tila().TeemaPaketti = malli_->Polut_tallessa[2];
    }
    // The lines still stand round the skin panel and have to move back.
    kehystä(PictureTiedot);
    Aseta_napin_tila(napit[Nappi_Skini], 2);
}

void FrmKirjautuminen::päivitä() {
    // Moving the focus or changing a field below can lead back here through eventFilter and the
    // model. Such an inner call returns at once, and what the model changed in it shows at the
    // next update.
    if (päivittää_) return;
    päivittää_ = true;
    Kirjautumismalli& m = *malli_;
    // Written only when different, because setText moves the cursor and drops the field's undo
    // steps even for an equal text.
    if (txtNimi->text() != m.nimi) txtNimi->setText(m.nimi);
    if (txtNimi->hasFocus() || txtNimi->cursorPosition() != m.nimen_kohdistin)
        txtNimi->setCursorPosition(m.nimen_kohdistin);
    if (txtSalasana->text() != m.salasana) {
        txtSalasana->setText(m.salasana);
        txtSalasana->end(false);
    }
    txtNimi->setEnabled(m.nimi_käytössä);
    txtSalasana->setEnabled(m.salasana_käytössä);
    lblOtsikko->setText(m.otsikko);
    lblViimeksiKäytetty_Otsikko->setText(m.viimeksi.otsikko);
    lblViimeksiKäytetty->setText(m.viimeksi.päivä);
    // The date reads on as the end of the heading's sentence, one blank
    // after its last word, whatever the heading's width.
    {
        const QFontMetrics mitat(lblViimeksiKäytetty_Otsikko->font());
        const int väli = m.viimeksi.päivä.startsWith(u' ') ? 0 : mitat.horizontalAdvance(u' ');
        // With the heading at x = 100, a text 130 wide and a blank of 3, the date starts at 233. A
        // date that brings its own leading blank gets no second one.
        lblViimeksiKäytetty->move(lblViimeksiKäytetty_Otsikko->x() +
                                      mitat.horizontalAdvance(m.viimeksi.otsikko) + väli,
                                  lblViimeksiKäytetty->y());
    }
    lblViimeksiKäytetty_Otsikko->setVisible(m.viimeksi.näkyvissä);
    lblViimeksiKäytetty->setVisible(m.viimeksi.näkyvissä);
    for (int i = 0; i < Nappeja; ++i) {
        const Nappitila& t = m.napit[static_cast<size_t>(i)];
        platform::PictureButton* b = napit[static_cast<size_t>(i)];
        // Disabling a button that has the focus would make Qt pass the focus to the next control;
        // giving it up first prevents that.
        if (!t.käytössä && b->hasFocus()) b->clearFocus();
        b->setEnabled(t.käytössä);
        b->setVisible(t.näkyvissä);
        // A button held down keeps its pressed picture while the model updates, unless it has just
        // been disabled.
        if (b->state() != 1 || !t.käytössä) Aseta_napin_tila(b, t.kuva);
    }
    napit[Nappi_Lopeta]->raise();
    if (!m.napit[Nappi_Lopeta].näkyvissä) napit[Nappi_Peruuta]->raise();
    // The wish for focus is taken and cleared before it is carried out, so it works once and later
    // updates leave the focus alone. The fields have their enabled state by now, which the tests
    // below need.
    const Fokuskohde f = m.fokus;
    m.fokus = Fokuskohde::Ei;
    if (f == Fokuskohde::Nimi && txtNimi->isEnabled()) txtNimi->setFocus();
    if (f == Fokuskohde::Salasana && txtSalasana->isEnabled()) txtSalasana->setFocus();
    päivittää_ = false;
}

bool FrmKirjautuminen::eventFilter(QObject* kohde, QEvent* e) {
    // Returning true stops the event here, so a window on its way out takes no more keys, clicks
    // or composed text.
    if (syöteLoppunut_ &&
        (platform::isLearnerInput(e->type()) || e->type() == QEvent::ShortcutOverride ||
         e->type() == QEvent::InputMethod))
        return true;
    if (e->type() == QEvent::FocusIn) {
        if (kohde == txtNimi) malli_->Nimi_sai_fokuksen();
        if (kohde == txtSalasana) malli_->Salasana_sai_fokuksen();
    }
    // The filter runs before the preview handles the event, so the text set here is the one about
    // to be shown: the chosen item's name, or the plain word when no picture is drawn.
    if (e->type() == QEvent::ToolTip && kohde == picPreview) {
        QTreeWidgetItem* item =
            TV_Skinit[static_cast<size_t>(malli_->Valittu_olemuslaji)]->currentItem();
        picPreview->setToolTip(esikatselussaKuva_ && item ? item->text(0)
                                                          : QStringLiteral("Esikatselu"));
    }
    // The caption is a label apart from the box, so its click is passed on by hand.
    if (e->type() == QEvent::MouseButtonRelease && kohde == lblVaalennetut_taustat &&
        lblVaalennetut_taustat->isEnabled()) {
        chkVaalennetut_taustat->setChecked(!chkVaalennetut_taustat->isChecked());
        return true;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int vk = platform::virtualKeyCode(*k);
    // Press and release are both swallowed, and the key acts on the first press alone. If repeats
    // counted, holding Esc would close the skin panel and then go on to the model's Esc as well.
    if (vk == platform::vkEscape) {
        // The window sees Esc first, wherever the focus is.
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat()) {
            if (skinipaneeli_näkyvissä())
                suljeSkinipaneeli(1, true);
            else
                malli_->Esc();
        }
        return true;
    }
    if (vk == platform::vkReturn && (kohde == txtNimi || kohde == txtSalasana)) {
        // Enter acts on its release; the press is swallowed too, so the field does not handle it.
        // Releases made by key repeat do not count.
        if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat()) {
            if (kohde == txtNimi)
                malli_->Nimi_enter();
            else
                malli_->Salasana_enter();
        }
        return true;
    }
    const auto puu = std::find(TV_Skinit.begin(), TV_Skinit.end(), kohde);
    if (puu != TV_Skinit.end()) {
        // Typed characters do not move the selection; a move by the keys
        // chooses the skin it lands on, as a click does.
        const QString teksti = k->text();
        if (e->type() == QEvent::KeyPress && !teksti.isEmpty() && teksti.at(0).isPrint())
            return true;
        if (e->type() == QEvent::KeyRelease) {
            const int laji = static_cast<int>(puu - TV_Skinit.begin());
            const auto& s = solmut_[static_cast<size_t>(laji)];
            const auto it = std::find(s.begin(), s.end(), (*puu)->currentItem());
            const int solmu = it == s.end() ? 0 : static_cast<int>(it - s.begin()) + 1;
            // A key that left the selection in place does not choose again; for a theme that would
            // draw another random preview.
            if (solmu >= 1 &&
                solmu != users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)].valittu)
                Valitse_olemussolmu(laji, solmu);
        }
    }
    return false;
}

void FrmKirjautuminen::Näytä() {
    // The model may want the login to run without a window; then nothing is shown and the focus is
    // not touched.
    if (malli_->näkymätön) {
        hide();
        return;
    }
    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->geometry());
    show();
    raise();
    activateWindow();
    if (txtNimi->isEnabled()) txtNimi->setFocus();
}

// ---- The contract ----

void Kirjautumisikkuna_toteutus::Lataa() {
    // A window of an earlier login is replaced. One unloaded and not gone
    // yet goes first: going, it clears the login's pictures the new one draws.
    // One made ahead is the new one.
    ikkunat().purettava.reset();
    ikkunat().ikkuna.reset();
    // Moving leaves tehty empty, so a window made ahead serves one login. The next load makes its
    // own unless Tee_ennalta has run again.
    ikkunat().ikkuna =
        ikkunat().tehty ? std::move(ikkunat().tehty) : std::make_unique<FrmKirjautuminen>();
    ikkunat().ikkuna->Lataa();
}

void Kirjautumisikkuna_toteutus::Tee_ennalta() {
    // One window in use or one made ahead is enough, so repeated calls do nothing.
    if (ikkunat().ikkuna || ikkunat().tehty) return;
    // This builds just the controls. Pictures, looks and the model's data are read later, in the
    // window's Lataa.
    ikkunat().tehty = std::make_unique<FrmKirjautuminen>();
    // The screen-sized window's store, its pages mapped meanwhile on a thread
    // of their own: the show asks for the same size.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        ikkunat().tehty->setGeometry(s->geometry());
        platform::mapSurfaceAhead(*ikkunat().tehty);
    }
}

void Kirjautumisikkuna_toteutus::Näytä() {
    // Showing without a load first makes and loads the window, so the calls may come in either
    // order.
    if (!ikkunat().ikkuna) Lataa();
    ikkunat().ikkuna->Näytä();
}

void Kirjautumisikkuna_toteutus::Pura() {
    // Called from the window's own command: it goes when that has returned.
    if (!ikkunat().ikkuna) return;
    // From here on ikkuna is empty, so Nimi and Salasana return empty texts; a caller that needs
    // them must ask first. A window still waiting in purettava from an earlier call is deleted by
    // this assignment.
    ikkunat().purettava = std::move(ikkunat().ikkuna);
    // The caller takes it off the screen once the window that comes in its
    // place stands over it: hidden now, the display server's answer its
    // hiding waits for would come before that window's first paint.
    ikkunat().purettava->Lopeta_syöte();
    // It lingers until a quiet moment: a tick pending then would act on it.
    ikkunat().purettava->timerOhitaKirjautuminen.setEnabled(false);
    ikkunat().purettava->timerOtsikko.setEnabled(false);
    // Clearing the field by code does not emit textEdited, so the model does not hear of it and
    // has to forget its own copy separately.
    ikkunat().purettava->txtSalasana->clear();
    ikkunat().purettava->malli().Unohda();
    pura_hiljaisuudessa();
}

QString Kirjautumisikkuna_toteutus::Nimi() const {
    return ikkunat().ikkuna ? ikkunat().ikkuna->malli().nimi : QString();
}

QString Kirjautumisikkuna_toteutus::Salasana() const {
    return ikkunat().ikkuna ? ikkunat().ikkuna->malli().salasana : QString();
}

// The caller does not own the pointer. It is null when no window is loaded, and must not be kept
// past Pura or the next Lataa.
FrmKirjautuminen* Kirjautumisikkuna_toteutus::ikkuna() const {
    return ikkunat().ikkuna.get();
}

namespace {
// The windows themselves lie in the context and not in this object, so it can live as long as the
// program.
Kirjautumisikkuna_toteutus toteutus;
} // namespace

Kirjautumisikkuna_toteutus& Kirjautumisikkunan_toteutus() {
    return toteutus;
}

void Nollaa_kirjautumisikkuna() {
    // Deletes the three at once, without waiting for a quiet moment. A quiet-time callback still
    // pending then finds an empty pointer.
    ikkunat().tehty.reset();
    ikkunat().ikkuna.reset();
    ikkunat().purettava.reset();
}

} // namespace users
