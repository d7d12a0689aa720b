/*
 * Builds the settings dialog in code and keeps its widgets as a picture of malli_. A click or a
 * list choice goes to the model, and näytä then writes the model's whole state back into the
 * widgets. After construction Lataa has to fill the model and the report, as Näytä_asetukset does
 * before it shows the window. OK and Käytä both go through käytä, which hands the choices to the
 * services and saves them.
 */
#include "startup/ui/frmasetukset.h"

#include "platform/kuvakontrollit.h"
#include "platform/messagebox.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "startup/apurutiinit.h"
#include "startup/jarjestelmatiedot.h"
#include "startup/liitannat.h"
#include "startup/tallennusvirhe.h"
#include "startup/ui/kayttoliittymatila.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <algorithm>
#include <memory>

namespace startup {

namespace {

// Does not own the window. The constructor sets it, and closing or destroying that same window
// clears it.
FrmAsetukset* avoinIkkuna = nullptr;

int px(int twips) {
    return platform::twipsToPixels(twips);
}

QRect twipsit(int x, int y, int w, int h) {
    return {px(x), px(y), px(w), px(h)};
}

// A check box whose click the dialog's rules decide: the box never changes
// its own state.
class Asetusruutu final : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    // Qt calls this on a click to move the box to its next state, and still emits clicked
    // afterwards. Since nothing happens here, the box changes only when näytä sets its state, so a
    // click handler that left out näytä would seem to do nothing.
    void nextCheckState() override {}
};

// The widget gets the size its content asks for, in pixels, while its place is given in twips.
// Returning the pointer lets the call stand inside an assignment.
template <class W> W* sijoita(W* w, int x, int y) {
    w->adjustSize();
    w->move(px(x), px(y));
    return w;
}

// The design widths of the two drop-down lists of the style frame; the
// style list's width is all the room the frame has.
constexpr int kTyylilistanLeveys = 2835;
constexpr int kTaustalistanLeveys = 1875;

// A drop-down list grows from its design width to what its longest choice
// needs, up to the room of its frame, so that a chosen name is not cut at
// its edge; its open list shows every choice whole.
void sovitaPudotus(QComboBox* w, int leveys) {
    // Finds the widest choice in the list's own font; an empty list gives 0 and so ends at its
    // design width.
    int teksti = 0;
    for (int i = 0; i < w->count(); ++i)
        teksti = std::max(teksti, w->fontMetrics().horizontalAdvance(w->itemText(i)));
    QStyleOptionComboBox o;
    o.initFrom(w);
    o.frame = w->hasFrame();
    // The style adds the frame and the arrow to the bare text width, so the result fits the look
    // in use.
    const int tarve = w->style()
                          ->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(teksti, w->height()), w)
                          .width();
    // With 15 twips to the pixel the background list may be 125 to 189 pixels wide: a need of 150
    // gives 150, a need of 220 gives 189, and the open list still gets 220. The style list has
    // equal limits and so keeps its width. A design width above kTyylilistanLeveys must not be
    // passed, because std::clamp needs its low limit to be no greater than its high one.
    w->resize(std::clamp(tarve, px(leveys), px(kTyylilistanLeveys)), w->height());
    w->view()->setMinimumWidth(tarve);
}

// The mouse pointer back to its default however the apply ends.
struct Tiimalasi {
    Tiimalasi() { Vaihda_hiiren_osoitin(11); }
    ~Tiimalasi() { Vaihda_hiiren_osoitin(0); }
};

} // namespace

FrmAsetukset::FrmAsetukset() : QWidget(nullptr) {
    using K = Asetuskontrolli;
    setObjectName(QStringLiteral("frmAsetukset"));
    setWindowTitle(QStringLiteral("Asetukset"));
    // CustomizeWindowHint drops the default title bar features, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(px(7485), px(5685));

    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnOK->setGeometry(twipsit(2940, 5040, 1395, 495));
    BtnPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    BtnPeruuta->setGeometry(twipsit(4440, 5040, 1395, 495));
    BtnKäytä = new QPushButton(QStringLiteral("&Käytä"), this);
    BtnKäytä->setGeometry(twipsit(5940, 5040, 1395, 495));

    TabAsetukset = new QTabWidget(this);
    TabAsetukset->setGeometry(twipsit(120, 120, 7245, 4815));
    auto* yleiset = new QWidget;
    auto* valikko = new QWidget;
    auto* tietoja = new QWidget;
    TabAsetukset->addTab(yleiset, QStringLiteral("Yleiset"));
    TabAsetukset->addTab(valikko, QStringLiteral("Valikko"));
    TabAsetukset->addTab(tietoja, QStringLiteral("Tietoja"));
    // The pages' places are given from the tab control's top; the tab row
    // takes the first part of it.
    const int sivunYlä = 420;
    // Turns a height measured from the tab control's top into one on the page: 540 becomes 120. It
    // is meant for widgets placed straight on a page; those inside a group box are measured from
    // the box.
    auto sivulla = [&](int y) { return y - sivunYlä; };

    // ---- Yleiset ----
    FrmÄänet = new QGroupBox(QStringLiteral("Äänet"), yleiset);
    FrmÄänet->setGeometry(twipsit(300, sivulla(540), 3255, 1575));
    lisääRuutu(K::ChkÄänetKäytössä, FrmÄänet, QStringLiteral("Äänet käytössä"), 240, 240);
    lisääRuutu(K::ChkPalauteÄänet, FrmÄänet, QStringLiteral("Palauteäänet"), 480, 540);
    lisääRuutu(K::ChkKuunteleVastaus, FrmÄänet, QStringLiteral("Kuuntele vastaus"), 720, 840);
    lisääRuutu(K::ChkKuunteleKonteksti, FrmÄänet, QStringLiteral("Kuuntele konteksti"), 720, 1140);
    lisääRuutu(K::ChkToolTip, yleiset, QStringLiteral("Näytä painikevihjeet"), 300, sivulla(2280));
    lisääRuutu(K::ChkValikonTilarivi, yleiset, QStringLiteral("Näytä tilarivi"), 300,
               sivulla(2640));
    lisääRuutu(K::ChkKuvavaalennus, yleiset, QStringLiteral("Käytä vaalennettuja taustakuvia"), 300,
               sivulla(3000));

    auto* aukot = new QGroupBox(QStringLiteral("Harjoitukset (kertomukset)"), yleiset);
    aukot->setObjectName(QStringLiteral("FrmAukkoHarjoitukset"));
    aukot->setGeometry(twipsit(3720, sivulla(540), 3255, 3495));
    auto* kuva = new QLabel(aukot);
    kuva->setObjectName(QStringLiteral("Image1"));
    kuva->setFrameShape(QFrame::Box);
    kuva->setGeometry(twipsit(240, 300, 2775, 2110));
    kuva->setStyleSheet(QStringLiteral("background: white;"));
    // A plain child widget does not paint its own background, so automatic filling must be on for
    // the colour to show. The widths come from the model's preview constants, which keeps the
    // drawn rectangles in step with the places the model gives them.
    auto suorakulmio = [&](const char* nimi, int leveys, const QColor& väri) {
        auto* s = new QWidget(aukot);
        s->setObjectName(QString::fromUtf8(nimi));
        s->setAutoFillBackground(true);
        QPalette p = s->palette();
        p.setColor(QPalette::Window, väri);
        s->setPalette(p);
        s->setGeometry(twipsit(300, 360, leveys, 1995));
        return s;
    };
    ShpAukkoA =
        suorakulmio("ShpAukkoA", Aukkoesikatselu::ShpAukkoA_leveys, QColor(0xE8, 0xF0, 0xFF));
    ShpAukkoB =
        suorakulmio("ShpAukkoB", Aukkoesikatselu::ShpAukkoB_leveys, QColor(0xD0, 0xD8, 0xE8));
    // The label is sized only after the font is set, because bold text is wider and the width is
    // read further down for the preview.
    auto selite = [&](const QString& teksti, int y, const QColor& väri, bool lihava) {
        auto* l = new QLabel(teksti, aukot);
        QFont f = l->font();
        f.setBold(lihava);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, väri);
        l->setPalette(p);
        l->adjustSize();
        l->move(px(300), px(y));
        return l;
    };
    LblAukkoA = selite(QStringLiteral("A"), 480, Qt::black, true);
    LblAukkoB = selite(QStringLiteral("B"), 480, Qt::black, true);
    const QString näytteet[] = {QStringLiteral("Abcd "), QStringLiteral("(1) "),
                                QStringLiteral("____ "), QStringLiteral("xyz.")};
    // Index 1 is the exercise number, in bold blue; näytä hides or shows that label alone.
    for (int i = 0; i < 4; ++i)
        LblAukkoText[i] = selite(näytteet[i], 1020, i == 1 ? Qt::blue : Qt::black, i == 1);
    LblAukkoVihje = selite(QStringLiteral("efghijklm"), 1260, Qt::red, true);
    lisääRuutu(K::ChkTXAB, aukot, QStringLiteral("Tekstisarake vasemmalla"), 240, 2580);
    // The one box here made with three states; the model's value 2 shows in it as partly checked.
    lisääRuutu(K::ChkNumeroiAukko, aukot, QStringLiteral("Numeroi tehtäväkohta"), 240, 2820, true);
    lisääRuutu(K::ChkAukkoVihje, aukot, QStringLiteral("Vihje keskellä"), 240, 3060);
    // The labels are sized to their text; the preview's places follow them.
    auto& e = malli_.Esikatselu;
    // The model reckons in twips, so the pixel widths are converted here, and näytä converts the
    // resulting places back. This has to follow the creation of the labels, whose widths depend on
    // the font in use.
    e.LblAukkoA_leveys = platform::pixelsToTwips(LblAukkoA->width());
    e.LblAukkoB_leveys = platform::pixelsToTwips(LblAukkoB->width());
    for (int i = 0; i < 4; ++i)
        e.LblAukkoText_leveys[i] = platform::pixelsToTwips(LblAukkoText[i]->width());
    e.LblAukkoVihje_leveys = platform::pixelsToTwips(LblAukkoVihje->width());

    // ---- Valikko ----
    auto* toiminta = new QGroupBox(QStringLiteral("Toiminta"), valikko);
    toiminta->setGeometry(twipsit(300, sivulla(540), 3255, 1695));
    sijoita(new QLabel(QStringLiteral("Sijainti"), toiminta), 240, 240);
    const QString sijoitukset[] = {QStringLiteral("Vierekkäin"), QStringLiteral("Päällekkäin")};
    for (int i = 0; i < 2; ++i) {
        OptValikonSijoitus[i] =
            sijoita(new QRadioButton(sijoitukset[i], toiminta), 480, 480 + 240 * i);
        // Qt emits clicked for the user's click but not for setChecked, so the radio buttons need
        // no näyttää_ test, unlike the lists.
        connect(OptValikonSijoitus[i], &QRadioButton::clicked, this, [this, i] {
            malli_.Aseta(Asetuskontrolli::OptValikonSijoitus, i);
            näytä();
        });
    }
    lisääRuutu(K::ChkValikonSulkeminen, toiminta, QStringLiteral("Sulkeutuu automaattisesti"), 240,
               1020);

    auto* tulokset = new QGroupBox(QStringLiteral("Arvostelun esitystapa"), valikko);
    tulokset->setGeometry(twipsit(300, sivulla(2340), 3255, 2235));
    const QString tapa[] = {QStringLiteral("Ei mitään"),       QStringLiteral("Prosentti"),
                            QStringLiteral("Numero"),          QStringLiteral("Palkki"),
                            QStringLiteral("Pätkitty palkki"), QStringLiteral("Arvosana")};
    for (int i = 0; i < 6; ++i) {
        OptTulos[i] = sijoita(new QRadioButton(tapa[i], tulokset), 240, 480 + 240 * i);
        connect(OptTulos[i], &QRadioButton::clicked, this, [this, i] {
            malli_.Aseta(Asetuskontrolli::OptTulos, i);
            näytä();
        });
    }
    // The list stands right of the longest caption ("Pätkitty palkki"), so
    // that no caption runs under it.
    sijoita(new QLabel(QStringLiteral("Arvosana:"), tulokset), 2010, 300);
    ListTuloksenEsitystapa = new QListWidget(tulokset);
    ListTuloksenEsitystapa->setGeometry(twipsit(1950, 540, 1125, 1425));
    connect(ListTuloksenEsitystapa, &QListWidget::currentRowChanged, this, [this](int rivi) {
        // currentRowChanged also comes when näytä refills the list or sets its row. Without the
        // flag those changes would go back to the model as choices. A negative row means that
        // nothing is selected.
        if (näyttää_ || rivi < 0) return;
        malli_.Aseta(Asetuskontrolli::ListTuloksenEsitystapa, rivi);
        näytä();
    });

    auto* tyyli = new QGroupBox(QStringLiteral("Tyyli"), valikko);
    tyyli->setGeometry(twipsit(3720, sivulla(540), 3255, 4035));
    ComboValikkotyyli = new QComboBox(tyyli);
    ComboValikkotyyli->setGeometry(twipsit(240, 300, kTyylilistanLeveys, 315));
    connect(ComboValikkotyyli, &QComboBox::currentIndexChanged, this, [this](int rivi) {
        if (näyttää_ || rivi < 0) return;
        malli_.Aseta(Asetuskontrolli::ComboValikkotyyli, rivi);
        näytä();
    });
    sijoita(new QLabel(QStringLiteral("Kirjasinkoko"), tyyli), 240, 720);
    const QString koot[] = {QStringLiteral("Oletus"), QStringLiteral("Pieni"),
                            QStringLiteral("Suuri")};
    for (int i = 0; i < 3; ++i) {
        OptFonttikoko[i] = sijoita(new QRadioButton(koot[i], tyyli), 540, 960 + 240 * i);
        connect(OptFonttikoko[i], &QRadioButton::clicked, this, [this, i] {
            malli_.Aseta(Asetuskontrolli::OptFonttikoko, i);
            näytä();
        });
    }
    lisääRuutu(K::ChkValikonNumerointi, tyyli, QStringLiteral("Rivien numerointi"), 240, 1740);
    lisääRuutu(K::ChkValikonLiukuvärjäys, tyyli, QStringLiteral("Rivien liukuvärjäys"), 240, 1980);
    ComboValikkoTausta = new QComboBox(tyyli);
    ComboValikkoTausta->setGeometry(twipsit(240, 2340, kTaustalistanLeveys, 315));
    connect(ComboValikkoTausta, &QComboBox::currentIndexChanged, this, [this](int rivi) {
        if (näyttää_ || rivi < 0) return;
        malli_.Aseta(Asetuskontrolli::ComboValikkoTausta, rivi);
        näytä();
        // The picture follows this list's chosen text alone, so it is drawn here and in Lataa and
        // not at each näytä.
        näytäTaustakuva();
    });
    ImgValikkoTausta = new platform::ImageBox(tyyli);
    ImgValikkoTausta->Stretch = true;
    ImgValikkoTausta->setGeometry(twipsit(240, 2700, 1875, 1245));
    auto* taustakuva = new QLabel(QStringLiteral("Valikon tausta"), tyyli);
    taustakuva->setAlignment(Qt::AlignCenter);
    taustakuva->setWordWrap(true);
    taustakuva->setGeometry(twipsit(2280, 3060, 735, 555));

    // ---- Tietoja ----
    auto* frame1 = new QGroupBox(QStringLiteral("Tietoja järjestelmästä"), tietoja);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twipsit(240, sivulla(540), 6735, 3975));
    btnTXVersio = new QPushButton(QStringLiteral("TX versio"), frame1);
    btnTXVersio->setGeometry(twipsit(5520, 240, 975, 375));
    RtfInfo = new platform::RichTextView(frame1);
    RtfInfo->setGeometry(twipsit(300, 660, 6195, 3135));
    // A plain report: a narrow margin and room for its widest line.
    platform::PageSetup sivu;
    sivu.width = 7400;
    sivu.left = sivu.right = sivu.top = sivu.bottom = 60;
    RtfInfo->document().setPage(sivu);
    RtfInfo->setEditMode(2);
    RtfInfo->setCaretVisible(false);

    connect(btnTXVersio, &QPushButton::clicked, this, [] {
        platform::msgBox(QStringLiteral("Opsaro-tekstikontrolli") + Rivinvaihto +
                             QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
                         QStringLiteral("TX versio"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
    });
    // tabBarClicked comes from a click, even on the tab already open, and not from setCurrentIndex
    // in Lataa. The model is told of the first tab only.
    connect(TabAsetukset, &QTabWidget::tabBarClicked, this, [this](int välilehti) {
        if (välilehti == 0) malli_.Napsauta(Asetuskontrolli::TabAsetukset);
    });
    connect(BtnKäytä, &QPushButton::clicked, this, [this] {
        // The model hears of the apply and the widgets are redrawn before the services run. OK
        // skips both steps and closes the window after käytä.
        malli_.Käytetty();
        näytä();
        käytä();
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // The choices are applied and saved whether or not BtnKäytä is enabled.
        käytä();
        close();
    });
    // Closing calls no service, so what an earlier press of Käytä applied stays in effect.
    connect(BtnPeruuta, &QPushButton::clicked, this, [this] { close(); });

    // Puts the window's centre on the centre of the free screen area. A free area of 1920 x 1040
    // at the origin has its centre at 959, 519 and a window of 499 x 379 at 249, 189, so the
    // corner goes to 710, 330. Without a screen the window is not moved.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    avoinIkkuna = this;
}

FrmAsetukset::~FrmAsetukset() {
    // The test keeps an older window's end from clearing the pointer to a newer one.
    if (avoinIkkuna == this) avoinIkkuna = nullptr;
}

void FrmAsetukset::lisääRuutu(Asetuskontrolli k, QWidget* isä, const QString& teksti, int x, int y,
                              bool kolmitila) {
    auto* r = sijoita(new Asetusruutu(teksti, isä), x, y);
    r->setTristate(kolmitila);
    // näytä goes through this map, so a box left out of it would never show its state. Each
    // control can have one box, since a second would replace the first here.
    ruudut_[k] = r;
    connect(r, &QCheckBox::clicked, this, [this, k] {
        malli_.Käyttäjä_napsauttaa(k);
        näytä();
    });
}

QCheckBox* FrmAsetukset::Ruutu(Asetuskontrolli k) const {
    const auto i = ruudut_.find(k);
    // A control that is not a check box, such as OptTulos, has no entry and gives nullptr.
    return i == ruudut_.end() ? nullptr : i->second;
}

void FrmAsetukset::Lataa() {
    TabAsetukset->setCurrentIndex(0);
    // The services must be in place before the dialog loads, because the pointer is used here
    // without a test. The model is filled before näytä and näytäTaustakuva, which both read from
    // it.
    malli_.Lataa(startup::Käyttöliittymän_tila().Asetusnäytön_palvelut->Olemukset());
    näytä();
    näytäTaustakuva();
    Kerää_järjestelmätiedot(
        Lue_koneen_tiedot(), AseMCI,
        startup::Käyttöliittymän_tila().Asetusnäytön_palvelut->Äänikokeen_polku(6));
    QString raportti = Järjestelmäraportti();
    // The report's own line break is turned into a single newline before the text goes to the
    // document.
    raportti.replace(Rivinvaihto, QStringLiteral("\n"));
    RtfInfo->document().setText(raportti);
    RtfInfo->setScrollTop(0);
}

void FrmAsetukset::näytä() {
    // From here to the last line the list handlers ignore their signals. An early return in
    // between would leave the flag set and make the lists deaf to the user.
    näyttää_ = true;
    const auto& m = malli_;
    for (const auto& [k, r] : ruudut_) {
        // The model must hold a state for every control registered through lisääRuutu; the pointer
        // is used without a test.
        Valintaruutu* tila = malli_.Ruutu(k);
        // 1 is checked, 2 is partly checked, and every other value is unchecked.
        r->setCheckState(tila->Arvo == 1   ? Qt::Checked
                         : tila->Arvo == 2 ? Qt::PartiallyChecked
                                           : Qt::Unchecked);
        r->setEnabled(tila->Käytössä);
    }
    FrmÄänet->setEnabled(m.FrmÄänet_käytössä);
    // Qt does not let the chosen button of a group be unchecked directly; checking another one
    // clears it. The order of the loop therefore does not matter, but an index that matches no
    // button leaves the old choice showing.
    for (int i = 0; i < 2; ++i)
        OptValikonSijoitus[i]->setChecked(m.OptValikonSijoitus == i);
    for (int i = 0; i < 6; ++i)
        OptTulos[i]->setChecked(m.OptTulos == i);
    for (int i = 0; i < 3; ++i)
        OptFonttikoko[i]->setChecked(m.OptFonttikoko == i);
    auto lista = [](QListWidget* w, const Valintalista& l) {
        // The rows are rebuilt only when they differ, so an ordinary redraw does not empty the
        // list under the user. Counts are compared first, which keeps the index into Rivit within
        // range.
        if (w->count() != l.Rivit.size() || [&] {
                for (int i = 0; i < w->count(); ++i)
                    if (w->item(i)->text() != l.Rivit[i]) return true;
                return false;
            }()) {
            w->clear();
            w->addItems(l.Rivit);
        }
        w->setCurrentRow(l.Valittu);
        w->setEnabled(l.Käytössä);
    };
    auto pudotus = [](QComboBox* w, const Valintalista& l, int leveys) {
        QStringList nyt;
        for (int i = 0; i < w->count(); ++i)
            nyt << w->itemText(i);
        if (nyt != l.Rivit) {
            w->clear();
            w->addItems(l.Rivit);
            // The width depends on the choices, so it is fitted again only when they change.
            sovitaPudotus(w, leveys);
        }
        w->setCurrentIndex(l.Valittu);
        w->setEnabled(l.Käytössä);
    };
    lista(ListTuloksenEsitystapa, m.ListTuloksenEsitystapa);
    pudotus(ComboValikkotyyli, m.ComboValikkotyyli, kTyylilistanLeveys);
    pudotus(ComboValikkoTausta, m.ComboValikkoTausta, kTaustalistanLeveys);
    BtnKäytä->setEnabled(m.BtnKäytä_käytössä);

    const auto& e = m.Esikatselu;
    // The model decides the left edges only; the tops stay as the constructor set them.
    ShpAukkoA->move(px(e.ShpAukkoA_vasen), ShpAukkoA->y());
    ShpAukkoB->move(px(e.ShpAukkoB_vasen), ShpAukkoB->y());
    LblAukkoA->move(px(e.LblAukkoA_vasen), LblAukkoA->y());
    LblAukkoB->move(px(e.LblAukkoB_vasen), LblAukkoB->y());
    for (int i = 0; i < 4; ++i) {
        LblAukkoText[i]->move(px(e.LblAukkoText_vasen[i]), LblAukkoText[i]->y());
        // The preview's parts overlap, and the last one raised lies on top: first the sample
        // texts, then A and B, and the hint above them all.
        LblAukkoText[i]->raise();
    }
    LblAukkoText[1]->setVisible(e.Numero_näkyy);
    LblAukkoVihje->move(px(e.LblAukkoVihje_vasen), LblAukkoVihje->y());
    LblAukkoA->raise();
    LblAukkoB->raise();
    LblAukkoVihje->raise();
    näyttää_ = false;
}

void FrmAsetukset::näytäTaustakuva() {
    const QString nimi = malli_.ComboValikkoTausta.Valittu_teksti();
    // The picture is asked for by the name shown in the list, not by its row.
    startup::Käyttöliittymän_tila().Asetusnäytön_palvelut->Näytä_taustakuva(ImgValikkoTausta, nimi);
}

void FrmAsetukset::käytä() {
    // Lives to the end of the method, so the pointer is restored also when a service throws.
    Tiimalasi tiimalasi;
    auto& p = *startup::Käyttöliittymän_tila().Asetusnäytön_palvelut;
    p.Ota_olemusvalinta(malli_.Hae_asetusnäytöltä());
    // The value is read from the model, which the boxes only mirror; 2 would count as not chosen.
    p.Päivitä_tilarivi(malli_.ChkValikonTilarivi.Arvo == 1);
    p.Ota_asetukset_käyttöön();
    // The preferences stay in effect when the save fails; the next save
    // stores them.
    Tallenna_ja_ilmoita();
    // Runs after a failed save too, since the result of the save is not looked at.
    p.Sovita_aukkoikkuna();
}

void FrmAsetukset::closeEvent(QCloseEvent* e) {
    // The object lives on until Näytä_asetukset returns, so the pointer is cleared already at
    // closing and Asetusikkuna stops giving out a closed window.
    if (avoinIkkuna == this) avoinIkkuna = nullptr;
    QWidget::closeEvent(e);
}

void FrmAsetukset::keyPressEvent(QKeyEvent* e) {
    // As in the program's other dialogs: Esc cancels, Enter presses the
    // focused button, or OK.
    switch (e->key()) {
    case Qt::Key_Escape:
        // Goes through the button, so Esc and a click on Peruuta take the same path.
        BtnPeruuta->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The cast gives nullptr when the focus is on something other than a push button, or
        // nowhere. Enter on a radio button that passes the key on therefore presses OK, while on
        // Peruuta it cancels.
        auto* nappi = qobject_cast<QPushButton*>(focusWidget());
        (nappi && nappi->isEnabled() ? nappi : BtnOK)->click();
        return;
    }
    default:
        QWidget::keyPressEvent(e);
    }
}

FrmAsetukset* Asetusikkuna() {
    return avoinIkkuna;
}

void Näytä_asetukset(const std::function<void(QWidget&)>& näytä_modaalisesti) {
    // The window is destroyed when this function returns, so the given show must block until the
    // dialog has closed; one that returned at once would lose the window.
    auto ikkuna = std::make_unique<FrmAsetukset>();
    ikkuna->Lataa();
    näytä_modaalisesti(*ikkuna);
}

} // namespace startup
