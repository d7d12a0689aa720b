/*
 * Shows the dictionary window and passes its input to the model malli_, which decides what
 * happens. The constructor builds the controls, the timer and the sound service, then the model on
 * top of them. Keys, focus changes and button clicks arrive through eventFilter(), typed text and
 * list clicks through Qt signals, and the entry text through its own event hooks. After telling
 * the model, the handlers call näytä(), which copies the model's state back to the controls. Two
 * members guard that loop: päivittää_ is above zero while the controls are being written, and
 * sulkee_ is set once the window has begun to close.
 */
#include "dictionary/ui/frmsanakirja.h"

#include "dictionary/sanakirjan_asettelu.h"
#include "dictionary/sanastotiedostot.h"
#include "exercise/kuuntelu.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "media/aani.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/nappikuvat.h"
#include "platform/caps_lock.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"
#include "startup/viestit.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <map>

namespace dictionary::ui {

namespace {

constexpr int twips = platform::kTwipsPerPixel;
// The inner size: 9345 twips wide; the strip's top lies 5 pixels above the
// frame buttons' top (2280 twips), and the strip is 53 pixels high.
constexpr int kLeveys = 9345 / twips;
constexpr int kKorkeus = 2280 / twips - 5 + media::Kehyksen_korkeus;
const QColor kTaustaväri(0xE0, 0xE0, 0xE0);
const QColor kValkoinen(0xFF, 0xFF, 0xFF);
const QColor kHarmaa(0xC0, 0xC0, 0xC0);

// Each of the four values is divided on its own and rounded towards zero, so a right or bottom
// edge can land a pixel short of the edge's own twip value divided.
QRect pikseleinä(const QRect& t) {
    return QRect(t.left() / twips, t.top() / twips, t.width() / twips, t.height() / twips);
}

// The flag pictures of the hidden flag images, drawn here.
QImage lippu(const QString& nimi) {
    QImage kuva(32, 32, QImage::Format_RGB32);
    QPainter p(&kuva);
    auto risti = [&](QColor pohja, QColor väri) {
        kuva.fill(pohja);
        p.fillRect(QRect(9, 0, 7, 32), väri);
        p.fillRect(QRect(0, 11, 32, 8), väri);
    };
    // Band edges come from 32 * i / n, so the bands meet without gaps even when 32 does not divide
    // evenly: three colours get the edges 0, 10, 21 and 32, thus widths of 10, 11 and 11.
    auto raidat = [&](std::initializer_list<QColor> värit, bool pystyt) {
        const int n = static_cast<int>(värit.size());
        int i = 0;
        for (const QColor& v : värit) {
            const int a = 32 * i / n, b = 32 * (i + 1) / n;
            p.fillRect(pystyt ? QRect(a, 0, b - a, 32) : QRect(0, a, 32, b - a), v);
            ++i;
        }
    };
    if (nimi == QLatin1String("F_lippu")) {
        risti(Qt::white, QColor(0, 47, 108));
    } else if (nimi == QLatin1String("SWE_lippu")) {
        risti(QColor(0, 106, 167), QColor(254, 204, 0));
    } else if (nimi == QLatin1String("GER_lippu")) {
        raidat({Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, false);
    } else if (nimi == QLatin1String("FRA_lippu")) {
        raidat({QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}, true);
    } else if (nimi == QLatin1String("S_lippu")) {
        // The middle colour is given twice to make its band double: four steps of 8 pixels show as
        // 8, 16 and 8.
        raidat({QColor(170, 21, 27), QColor(241, 191, 0), QColor(241, 191, 0), QColor(170, 21, 27)},
               false);
    } else if (nimi == QLatin1String("E_lippu")) {
        kuva.fill(Qt::white);
        p.fillRect(QRect(13, 0, 6, 32), QColor(206, 17, 36));
        p.fillRect(QRect(0, 13, 32, 6), QColor(206, 17, 36));
    } else {
        return {};
    }
    p.setPen(QColor(80, 80, 80));
    // The pen adds a pixel to the right and bottom, so 31 by 31 outlines the full 32 by 32
    // picture.
    p.drawRect(0, 0, 31, 31);
    return kuva;
}

QFont arial() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

} // namespace

// NappiKello as the model sees it.
class FrmSanakirja::Kello final : public Sanakirjan_ajastin {
  public:
    explicit Kello(platform::Ajastin& ajastin) : ajastin_(ajastin) {}
    void Käynnistä(int millisekunnit) override {
        // The interval is set before the timer is enabled, so that the first tick already follows
        // the new delay.
        ajastin_.setInterval(millisekunnit);
        ajastin_.setEnabled(true);
    }
    void Pysäytä() override { ajastin_.setEnabled(false); }

  private:
    // The window's own timer, not a copy: its Tick handler is what brings control back to the
    // model.
    platform::Ajastin& ajastin_;
};

// The dictionary's clips through the media subsystem.
class FrmSanakirja::Mediaäänet final : public Sanakirjan_äänipalvelu {
  public:
    void Lopeta_äänet() override { media::Lopeta_äänet(); }
    void Soita_leike(std::int16_t numero, std::int32_t lippu) override {
        media::Soita_leike(2, numero, lippu);
    }
};

// The order of the steps matters. The model needs the timer and the sounds, the first frame
// drawing needs the model, the button boxes and the window size, and the final layout needs the
// measures from that drawing. The closing näytä() needs all of these and the tool tips.
FrmSanakirja::FrmSanakirja(Sanakirjan_äänipalvelu* äänet, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmSanakirja"));
    // close() then deletes the window through deleteLater(), so a handler that closed it can still
    // finish, but a plain pointer kept elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont ikkunafontti(QStringLiteral("MS Sans Serif"));
    ikkunafontti.setPointSizeF(8.25);
    ikkunafontti.setBold(true);
    setFont(ikkunafontti);

    const auto& asetukset = startup::Ohjelma_asetukset();
    // Without a playback device the listening button stays off.
    const bool äänet_päällä = exercise::Kuuntelu_käytettävissä();
    Sanakirjan_asetukset omat;
    omat.äänet_käytössä = äänet_päällä;
    omat.kielikoodi = asetukset.Kielikoodi;
    omat.perusmuotovihje = startup::Anna_viesti(224);
    kello_ = std::make_unique<Kello>(NappiKello);
    // A caller may hand in its own sound service, which is used as it is and not owned through
    // mediaäänet_; with null the window makes and keeps one that plays through the media
    // subsystem.
    if (!äänet) {
        mediaäänet_ = std::make_unique<Mediaäänet>();
        äänet = mediaäänet_.get();
    }
    // The view from Ladattu_sanasto() consists of spans and a pointer, not copies. Emptying or
    // reloading the tables while the window is open would pull the entries away from under it.
    malli_ = std::make_unique<Sanakirjamalli>(Ladattu_sanasto(), *kello_, *äänet, omat);
    NappiKello.Tick = [this] {
        malli_->NappiKello_tikitti();
        näytä();
    };

    // A default layout that gives the controls their first places; the layout for the language is
    // worked out further down, once the frame has been drawn.
    const Sanakirjan_asettelu a0;
    auto kuvaksi = [this](const char* nimi, const QRect& paikka) {
        auto* k = new platform::ImageBox(this);
        k->setObjectName(QString::fromLatin1(nimi));
        k->Stretch = true;
        k->setGeometry(pikseleinä(paikka));
        return k;
    };
    auto ruuduksi = [this](const char* nimi, const QRect& paikka) {
        auto* r = new QLineEdit(this);
        r->setObjectName(QString::fromLatin1(nimi));
        r->setFont(arial());
        r->setGeometry(pikseleinä(paikka));
        r->installEventFilter(this);
        return r;
    };
    auto listaksi = [this](const char* nimi, const QRect& paikka) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(nimi));
        l->setFont(arial());
        l->setGeometry(pikseleinä(paikka));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->installEventFilter(this);
        return l;
    };
    auto napiksi = [this](const char* nimi, const QRect& paikka) {
        auto* n = new platform::PictureBox(this);
        n->setObjectName(QString::fromLatin1(nimi));
        n->setGeometry(pikseleinä(paikka));
        n->installEventFilter(this);
        return n;
    };
    Suomenlippu = kuvaksi("Suomenlippu", a0.Suomenlippu);
    Suomenlippu->installEventFilter(this);
    Suomalainen_teksti = ruuduksi("Suomalainen_teksti", a0.Suomalainen_teksti);
    Lista_suomi = listaksi("Lista_suomi", a0.Lista_suomi);
    Picture1 = new platform::PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(pikseleinä(a0.Picture1));
    Picture1->setPicture([&] {
        QImage valkoinen(Picture1->size(), QImage::Format_RGB32);
        valkoinen.fill(Qt::white);
        return valkoinen;
    }());
    // A child of Picture1, so its place is counted from the panel's corner and it disappears
    // together with the panel.
    Kuva = new platform::ImageBox(Picture1);
    Kuva->setObjectName(QStringLiteral("Kuva"));
    Kuva->Stretch = true;
    Kuva->setGeometry(pikseleinä(a0.Kuva));
    Kuva->hide();
    Englanninlippu = kuvaksi("Englanninlippu", a0.Englanninlippu);
    Englanninlippu->installEventFilter(this);
    Englantilainen_teksti = ruuduksi("Englantilainen_teksti", a0.Englantilainen_teksti);
    Lista_englanti = listaksi("Lista_englanti", a0.Lista_englanti);
    im_poistu = napiksi("im_poistu", a0.im_poistu);
    IM_SOITA = napiksi("IM_SOITA", a0.IM_SOITA);
    IM_PALAA = napiksi("IM_PALAA", a0.IM_PALAA);
    SKinfo = new platform::RichTextView(this);
    SKinfo->setObjectName(QStringLiteral("SKinfo"));
    SKinfo->setGeometry(pikseleinä(a0.SKinfo));
    SKinfo->setFrameShape(QFrame::NoFrame);
    SKinfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SKinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SKinfo->setEditMode(2);
    SKinfo->setCaretVisible(false);
    SKinfo->setPaperColor(media::Paneelin_pohja);
    // With tracking on, pointer moves arrive also when no button is held, which the hover handling
    // below depends on.
    SKinfo->setMouseTracking(true);
    SKinfo->installEventFilter(this);
    SKinfo->document().textDocument()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    lSovitus = new QLabel(this);
    lSovitus->setObjectName(QStringLiteral("lSovitus"));
    lSovitus->setGeometry(pikseleinä(a0.lSovitus));
    // The label is never shown. It only keeps the font from which näytäSana() measures how wide an
    // entry will be.
    lSovitus->setFont(SKinfo->document().textDocument()->defaultFont());
    lSovitus->hide();

    // Load.
    media::Aseta_äänikansio(asetukset.Aanet);
    // Has to come before the first piirräKehys(), which makes its image as large as the window and
    // cuts the button pictures out of it.
    setFixedSize(kLeveys, kKorkeus);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // Adding the corner of the available area keeps the window centred also when a taskbar
        // takes space at the left or top.
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    // The frame is painted once to learn the measures of its buttons.
    piirräKehys();
    const Sanakirjan_asettelu a =
        Asettele_sanakirja(asetukset.Kieli, asetukset.Kielikoodi, äänet_päällä,
                           {kehys_.Sulje.width(), kehys_.Sulje.left(), width()});
    setWindowTitle(a.otsikko);
    Suomenlippu->setPicture(lippu(QStringLiteral("F_lippu")));
    Englanninlippu->setPicture(lippu(a.vieras_lippu));
    // This is a copy of the page settings, so the changes take effect only with setPage() below.
    platform::PageSetup sivu = SKinfo->document().page();
    sivu.height = 5670;
    sivu.left = sivu.right = sivu.top = sivu.bottom = 0;
    SKinfo->document().setPage(sivu);

    // Comes before the first asetaVihje() and the first näytä(), as both work through
    // Anna_työkaluvihje().
    exercise::ui::Luo_työkaluvihjeet(*this);
    asetaVihje(im_poistu, startup::Anna_viesti(221));
    asetaVihje(IM_SOITA, startup::Anna_viesti(222));
    asetaVihje(IM_PALAA, startup::Anna_viesti(223));
    // Only a starting value: each näytä() puts the model's SKinfo_vihje in its place when the two
    // differ.
    asetaVihje(SKinfo, startup::Anna_viesti(224));
    asetaVihje(Suomalainen_teksti, startup::Anna_viesti(225));
    asetaVihje(Englantilainen_teksti, startup::Anna_viesti(226));

    // A picture box of another form is borrowed to unpack the background. It is first resized to
    // this window, and the result is then taken into tausta_, from Image() when Picture() is null.
    // If both are null, paintEvent() leaves the area plain grey.
    auto& tmp = *media::frmNappikuvat().PictureTMP;
    tmp.resize(size());
    media::Näytä_kuva(&tmp, startup::Paketit().PalPin_paketti, 1, QString(), media::Laji_jpg);
    tausta_ = tmp.Picture().isNull() ? tmp.Image() : tmp.Picture();

    // Kept in twips, because näytäSana() fits the text in twips and converts to pixels only when
    // it places the view.
    skinfo_vasen_ = a.SKinfo.left();
    skinfo_leveys_ = a.SKinfo.width();
    SKinfo->setGeometry(skinfo_vasen_ / twips, SKinfo->y(), skinfo_leveys_ / twips,
                        SKinfo->height());
    IM_SOITA->setVisible(a.soittonappi_näkyy);
    // Activation widens the foreign side over the picture panel.
    aktiivinen_asettelu_ = a;

    // The event filter sees a key first; what it lets through is set to 0 here, the same value
    // that marks a swallowed character in näppäin().
    SKinfo->events.keyDown = [](int& näppäin, int&) { näppäin = 0; };
    SKinfo->events.keyPress = [](int& merkki) { merkki = 0; };
    SKinfo->events.linkClicked = [this](int, const QString& data) {
        malli_->Linkki_napsautettu(data);
        näytä();
    };
    // Both pointer handlers give the model the screen position instead of the event's own
    // coordinates, so that the positions it receives can be compared with each other.
    SKinfo->events.fieldHover = [this](int, int&) {
        malli_->Osoitin_kentän_päällä(QCursor::pos());
        näytä();
    };
    SKinfo->events.mouseMove = [this](int, int, int, int) {
        malli_->Osoitin_liikkui(QCursor::pos());
        näytä();
    };

    // textEdited is not sent for setText(), so text that näytäPuoli() writes from the model does
    // not come back as if the user had typed it.
    connect(Suomalainen_teksti, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (päivittää_) return;
        malli_->Ruutu_muuttui(Puoli::Suomi, t);
        näytä();
    });
    connect(Englantilainen_teksti, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (päivittää_) return;
        malli_->Ruutu_muuttui(Puoli::Vieras, t);
        näytä();
    });
    for (auto [lista, puoli] :
         {std::pair{Lista_suomi, Puoli::Suomi}, std::pair{Lista_englanti, Puoli::Vieras}}) {
        // Listens to clicks, not to changes of the current row, as näytäPuoli() also moves that
        // row and this must not count as the user's choice.
        connect(lista, &QListWidget::clicked, this, [this, puoli](const QModelIndex& i) {
            if (päivittää_) return;
            malli_->Rivi_napsautettu(puoli, i.row());
            näytä();
        });
        // No row is passed: the first click of the pair has already told the model which row it
        // was.
        connect(lista, &QListWidget::doubleClicked, this, [this, puoli](const QModelIndex&) {
            if (päivittää_) return;
            malli_->Rivi_tuplanapsautettu(puoli);
            näytä();
        });
    }
    näytä();
}

FrmSanakirja::~FrmSanakirja() {
    // The timer is stopped and its handler dropped before the members are destroyed, since a later
    // tick would call the model through a dead window.
    NappiKello.setEnabled(false);
    NappiKello.Tick = nullptr;
}

// The word is passed by reference through to the model, so the caller may find it changed
// afterwards.
bool FrmSanakirja::LöytyyköSanastosta(QString& sana) {
    const bool löytyi = malli_->LöytyyköSanastosta(sana);
    näytä();
    return löytyi;
}

QString FrmSanakirja::Vihje(const QWidget* kontrolli) const {
    return exercise::ui::Anna_työkaluvihje().ToolText(const_cast<QWidget*>(kontrolli));
}

void FrmSanakirja::asetaVihje(QWidget* kontrolli, const QString& teksti) {
    auto& v = exercise::ui::Anna_työkaluvihje();
    // An unchanged tip is not set again, as näytä() comes here at every refresh, even on each
    // pointer move over the entry text.
    if (v.ToolText(kontrolli) != teksti) v.setToolText(kontrolli, teksti);
}

void FrmSanakirja::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Qt sends a show event also when a hidden window is shown again; the layout change and the
    // model's activation belong to the first one only.
    if (aktivoitu_) return;
    aktivoitu_ = true;
    // Activation: the German edition has no entry pictures.
    const Sanakirjan_asettelu& a = aktiivinen_asettelu_;
    Picture1->setVisible(a.kuvapaneeli_näkyy);
    if (!a.kuvapaneeli_näkyy) Kuva->hide();
    Lista_englanti->setGeometry(pikseleinä(a.Lista_englanti));
    Englantilainen_teksti->setGeometry(pikseleinä(a.Englantilainen_teksti));
    malli_->Aktivoi();
    näytä();
}

// ---------------------------------------------------------------------------
// Showing the model

void FrmSanakirja::näytä() {
    if (sulkee_) return;
    ++päivittää_;
    näytäPuoli(Puoli::Suomi);
    näytäPuoli(Puoli::Vieras);
    näytäSana();
    piirräKehys();
    asetaVihje(SKinfo, malli_->tila().SKinfo_vihje);
    näytäFokus();
    --päivittää_;
    if (malli_->tila().Suljettu && !sulkee_) {
        sulkee_ = true;
        close();
    }
}

void FrmSanakirja::näytäPuoli(Puoli puoli) {
    const Sanakirjan_tila& t = malli_->tila();
    const Hakupuoli& h = puoli == Puoli::Suomi ? t.Suomi : t.Vieras;
    QLineEdit* ruutu = puoli == Puoli::Suomi ? Suomalainen_teksti : Englantilainen_teksti;
    QListWidget* lista = puoli == Puoli::Suomi ? Lista_suomi : Lista_englanti;
    // Written only when different: as long as the model keeps what was typed, the caret stays in
    // the middle of a word being corrected.
    if (ruutu->text() != h.teksti) ruutu->setText(h.teksti); // the caret goes to the end
    QPalette p = ruutu->palette();
    // When the active side is neither of the two, both boxes turn grey.
    const QColor väri = t.Aktiivinen == puoli ? kValkoinen : kHarmaa;
    if (p.color(QPalette::Base) != väri) {
        p.setColor(QPalette::Base, väri);
        ruutu->setPalette(p);
    }
    QStringList nyt;
    for (int i = 0; i < lista->count(); ++i)
        nyt << lista->item(i)->text();
    const QSignalBlocker esto(lista);
    // Refilling only on a real change keeps the list's scroll position. A refill also loses the
    // current row, which is why the row is compared after it and not before.
    if (nyt != h.rivit) {
        lista->clear();
        lista->addItems(h.rivit);
    }
    if (lista->currentRow() != h.valittu) lista->setCurrentRow(h.valittu);
    // A list can have no current row and still show a selected one, so the selection is cleared
    // separately.
    if (h.valittu < 0) lista->clearSelection();
}

void FrmSanakirja::näytäSana() {
    const Sanateksti& sana = malli_->tila().SKinfo;
    // The flag makes the first call write the entry even when it equals the empty value that
    // näytetty_sana_ starts with.
    if (sana_näytetty_ && sana == näytetty_sana_) return;
    sana_näytetty_ = true;
    näytetty_sana_ = sana;
    platform::RichDocument& d = SKinfo->document();
    SKinfo->setRedrawLocked(true);
    Kirjoita_sanakirjan_sana(d, sana, media::Paneelin_pohja);
    const QFont pohja = lSovitus->font();
    // The fitting tries point sizes through the callback and returns the size, top and height to
    // use. Widths are measured in bold, and pixels are multiplied by twips to match
    // skinfo_leveys_; a text of 100 pixels is reported as 100 * twips.
    const Sanatekstin_sijoitus s = Sovita_sanakirjan_sana(
        sana.teksti(), skinfo_leveys_, [&pohja](const QString& teksti, double pisteet) {
            QFont f = pohja;
            f.setBold(true);
            f.setPointSizeF(pisteet);
            return QFontMetrics(f).horizontalAdvance(teksti) * twips;
        });
    SKinfo->setGeometry(skinfo_vasen_ / twips, s.ylä / twips, skinfo_leveys_ / twips,
                        s.korkeus / twips);
    // The fitted size has to cover the whole entry, so everything is selected after the text is
    // written, and the selection is dropped again before drawing is released.
    d.select(0, d.length());
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(s.pistekoko);
    d.select(0, 0);
    SKinfo->setRedrawLocked(false);
    SKinfo->refresh();
}

void FrmSanakirja::näytäFokus() {
    QWidget* kohde = nullptr;
    switch (malli_->tila().Kohdistus) {
    case Fokus::Suomi_ruutu:
        kohde = Suomalainen_teksti;
        break;
    case Fokus::Vieras_ruutu:
        kohde = Englantilainen_teksti;
        break;
    case Fokus::Suomi_lista:
        kohde = Lista_suomi;
        break;
    case Fokus::Vieras_lista:
        kohde = Lista_englanti;
        break;
    case Fokus::Muu:
        break;
    }
    // Fokus::Muu leaves the focus where it is. The focus event that setFocus() may cause arrives
    // while päivittää_ is above zero, so eventFilter() does not report it to the model as a move
    // by the user.
    if (kohde && focusWidget() != kohde) kohde->setFocus(Qt::OtherFocusReason);
}

void FrmSanakirja::piirräKehys() {
    const Kehystila k = malli_->kehys();
    // Drawn again only when a button state or the window size has changed, since näytä() calls
    // this at every refresh.
    if (kehys_piirretty_ && k == piirretty_kehys_ && piirros_.size() == size()) return;
    kehys_piirretty_ = true;
    piirretty_kehys_ = k;
    piirros_ = QImage(size(), QImage::Format_RGB32);
    media::Kehyksen_napit napit;
    napit.Sulje = media::Napin_tila_arvosta(k.poistu);
    napit.Kuuntele = media::Napin_tila_arvosta(k.soita);
    napit.Paneeli = true;
    napit.Palaa = media::Napin_tila_arvosta(k.palaa);
    // The returned measures stay in kehys_: the constructor takes the close button's place from
    // them and paintEvent() the frame's upper edge.
    kehys_ = media::Piirrä_ikkunan_kehys(piirros_, media::Anna_kehyskuvat(), napit);
    // The button boxes show the drawing under them.
    for (platform::PictureBox* b : {im_poistu, IM_SOITA, IM_PALAA})
        b->setPicture(piirros_.copy(b->geometry()));
    update();
}

void FrmSanakirja::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, piirros_);
    // Everything above the frame less two pixels: an upper edge of 100 gives a height of 98, rows
    // 0 to 97. An edge below 2 gives an empty area, not a negative height.
    const QRect ala(0, 0, width(), std::max(0, kehys_.Yläreuna - 2));
    p.fillRect(ala, kTaustaväri);
    // Source and target have the same size, so the background is cropped and not scaled.
    if (!tausta_.isNull()) p.drawImage(ala, tausta_, QRect(0, 0, width(), ala.height()));
}

// ---------------------------------------------------------------------------
// Input

bool FrmSanakirja::eventFilter(QObject* kohde, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
        return näppäin(kohde, *static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn:
        // Focus moved by näytäFokus() is the model's own doing and is not told back to it. The
        // answer is false in either case, so the control still handles its focus event.
        if (päivittää_ || sulkee_) return false;
        fokusSaapui(kohde);
        näytä();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return nappi(kohde, *e);
    default:
        return false;
    }
}

void FrmSanakirja::fokusSaapui(QObject* kohde) {
    if (kohde == Suomalainen_teksti) malli_->Ruutu_sai_fokuksen(Puoli::Suomi);
    if (kohde == Englantilainen_teksti) malli_->Ruutu_sai_fokuksen(Puoli::Vieras);
    if (kohde == Lista_suomi) malli_->Lista_sai_fokuksen(Puoli::Suomi);
    if (kohde == Lista_englanti) malli_->Lista_sai_fokuksen(Puoli::Vieras);
    // The entry text belongs to neither side, so it is reported as Puoli::Ei.
    if (kohde == SKinfo) malli_->Ruutu_sai_fokuksen(Puoli::Ei);
}

// Returns true when the control must not see the key. The model is asked twice, first about the
// key and then about the character it produces. If it answers 97 for 97, the box types the letter
// itself; if it answers 228, the box gets "ä" instead and the key is swallowed; 0 swallows the key
// alone.
bool FrmSanakirja::näppäin(QObject* kohde, QKeyEvent& e) {
    if (sulkee_) return true;
    // A key reaches the control that has the focus, whether or not its
    // focus event came (a window that is not active gets none).
    fokusSaapui(kohde);
    const int vk = platform::virtualKeyCode(e);
    const Näppäinratkaisu r =
        malli_->Näppäin_alas(vk, platform::shiftBits(e.modifiers()), platform::capsLockOn());
    if (vk == platform::vkUp || vk == platform::vkDown) {
        // The caret of the active box goes to the end of its text.
        QLineEdit* ruutu =
            malli_->tila().Aktiivinen == Puoli::Suomi ? Suomalainen_teksti : Englantilainen_teksti;
        ruutu->end(false);
    }
    näytä();
    // The refresh just before may have closed the window, so sulkee_ is looked at again after each
    // one.
    if (r.nielaise || sulkee_) return true;
    const int koodi = platform::keyPressCode(e);
    // A key without a character goes to the control as it is.
    if (koodi == 0) return false;
    const int uusi = malli_->Näppäin_painettu(koodi);
    näytä();
    if (uusi == 0 || sulkee_) return true;
    if (uusi == koodi) return false;
    // A replacement character goes into the focused box as if typed.
    auto* ruutu = qobject_cast<QLineEdit*>(focusWidget());
    // With the focus outside the two boxes the replacement goes nowhere, and the key is still
    // swallowed.
    if (ruutu == Suomalainen_teksti || ruutu == Englantilainen_teksti) {
        ruutu->insert(QString(platform::cp1252Char(uusi)));
        malli_->Ruutu_muuttui(ruutu == Suomalainen_teksti ? Puoli::Suomi : Puoli::Vieras,
                              ruutu->text());
        näytä();
    }
    return true;
}

bool FrmSanakirja::nappi(QObject* kohde, QEvent& e) {
    // The cast holds because eventFilter() sends only the three mouse button events here.
    auto& hiiri = static_cast<QMouseEvent&>(e);
    const bool alas = e.type() == QEvent::MouseButtonPress;
    const bool ylös = e.type() == QEvent::MouseButtonRelease;
    const QPoint kohta = hiiri.position().toPoint();
    // Qt sends the release to the control that was pressed, wherever the pointer is by then, so
    // the position can be negative or past the edge. The far edges count as inside: on a box 20
    // pixels wide, x = 20 is still accepted.
    auto sisällä = [&](QWidget* w) {
        return kohta.x() >= 0 && kohta.y() >= 0 && kohta.x() <= w->width() &&
               kohta.y() <= w->height();
    };
    if (kohde == im_poistu) {
        if (alas) malli_->Poistu_painettu();
        if (ylös) malli_->Poistu_vapautettu(sisällä(im_poistu));
    } else if (kohde == IM_SOITA) {
        if (alas) malli_->Soita_painettu();
        if (ylös) malli_->Soita_vapautettu(sisällä(IM_SOITA));
    } else if (kohde == IM_PALAA) {
        if (alas) malli_->Palaa_painettu();
        if (ylös) malli_->Palaa_vapautettu();
    } else if (kohde == Suomenlippu || kohde == Englanninlippu) {
        if (ylös) {
            QLineEdit* ruutu = kohde == Suomenlippu ? Suomalainen_teksti : Englantilainen_teksti;
            ruutu->setFocus(Qt::MouseFocusReason);
            // Told directly as well, because a box that already has the focus gets no new focus
            // event.
            malli_->Ruutu_sai_fokuksen(kohde == Suomenlippu ? Puoli::Suomi : Puoli::Vieras);
        }
    } else {
        // The boxes, the lists and the entry text keep their normal mouse handling.
        return false;
    }
    näytä();
    return true;
}

} // namespace dictionary::ui
