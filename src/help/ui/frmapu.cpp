/*
 * Builds the help window, lays it out, and answers its links and the text control's errors.
 * Creation and size changes both end in Asettele, which hides the text and works the layout out
 * twice: first to set width, zoom and page, then again with the document height those give, for
 * the scroll bar. NappiKello brings the text back afterwards. The scroll bar drives the text
 * through its valueChanged signal, and link clicks go on to the textbook commands or the sound
 * player.
 */
#include "help/ui/frmapu.h"

#include "exercise/nykyinen_harjoitus.h"
#include "help/aputila.h"
#include "help/ikkunamitat.h"
#include "help/ikkunat.h"
#include "help/tekstipohjat.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/kuvakontrollit.h"
#include "platform/messagebox.h"
#include "platform/richtext_view.h"
#include "platform/vb.h"
#include "startup/kirjakomento.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

namespace help::ui {

namespace {

using platform::twips;
constexpr int Kirjakomento_sisällys = 16;

// Borrowed, not copied: the structure given to Aseta_näytön_koko must stay alive until another
// pointer or nullptr replaces it.
const Näytön_koko* asetettu_näyttö = nullptr;

} // namespace

Näytön_koko Anna_näytön_koko() {
    if (asetettu_näyttö) return *asetettu_näyttö;
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen the size falls back to 1024 x 768 pixels, so the layout has a width to work
    // with.
    const QSize koko = s ? s->size() : QSize(1024, 768);
    return {koko.width() * twips, koko.height() * twips};
}

void Aseta_näytön_koko(const Näytön_koko* koko) {
    asetettu_näyttö = koko;
}

FrmApu::FrmApu(QWidget* parent) : Kehysikkuna(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmApu"));
    setWindowTitle(QStringLiteral("Apunäyttö"));
    IM_TAUSTA = new platform::ImageBox(this);
    IM_TAUSTA->setObjectName(QStringLiteral("IM_TAUSTA"));
    IM_TAUSTA->Stretch = true;
    IM_TAUSTA->setGeometry(platform::twipsRect(0, 0, 8295, 4215));
    TXapunäyttö = new platform::RichTextView(this);
    TXapunäyttö->setObjectName(QStringLiteral("TXapunaytto"));
    TXapunäyttö->setGeometry(platform::twipsRect(0, 120, 7695, 3975));
    // A child of the text's viewport, so its position is counted from the visible text area and it
    // is clipped to that area.
    Kuva = new platform::ImageBox(TXapunäyttö->viewport());
    Kuva->setObjectName(QStringLiteral("Kuva"));
    Kuva->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(platform::twipsRect(7860, 60, 255, 3975));
    im_poistu = new platform::PictureBox(this);
    im_poistu->setObjectName(QStringLiteral("im_poistu"));
    im_poistu->setGeometry(platform::twipsRect(180, 4440, 685, 535));
    im_poistu->setFocusPolicy(Qt::StrongFocus);
    Aseta_kehyksen_osat(IM_TAUSTA, im_poistu);

    platform::RichTextView& t = *TXapunäyttö;
    Vain_näytettäväksi(t);
    t.events.linkClicked = [this](int laji, const QString& data) {
        Linkki_napsautettu(laji, data);
    };
    t.events.error = [this](int numero, const QString& kuvaus, bool& peruuta) {
        Tekstin_virhe(numero, kuvaus, peruuta);
    };
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int arvo) {
        TXapunäyttö->setScrollTop(arvo);
        im_poistu->setFocus();
    });
    // Works once per start: the tick shows the text hidden by Asettele and then stops its own
    // timer.
    NappiKello.Tick = [this] {
        TXapunäyttö->show();
        NappiKello.setEnabled(false);
    };

    // Load.
    platform::PageSetup sivu = t.document().page();
    sivu.height = 4032;
    // The page is made as wide as the text area shows at the present zoom: 7695 twips of text give
    // 7695 at zoom 100 and 15390 at zoom 50, plus margins. The margins added are the old ones, so
    // this must come before the two lines that replace them.
    sivu.width = int(100.0 / t.zoom() * t.width() * twips) + sivu.left + sivu.right;
    sivu.left = 1152;
    sivu.right = sivu.top = sivu.bottom = 576;
    t.document().setPage(sivu);
    resize(platform::twipsRect(0, 0, 8355, 5145).size());
    Aseta_leveys(Leveys());
}

FrmApu::~FrmApu() = default;

// Asettele is called outright because Qt holds back the resize event of a hidden window until it
// is shown. The width is cut down to whole pixels.
void FrmApu::Aseta_leveys(int leveys) {
    resize(leveys / twips, height());
    Asettele();
}

// The window's own resize below sends a resize event at once when it is visible. The asettelee_
// flag makes that inner call return, so one layout runs to its end.
void FrmApu::Asettele() {
    if (asettelee_) return;
    asettelee_ = true;
    platform::RichTextView& t = *TXapunäyttö;
    t.hide();
    // Off and on again, since the timer may still be running from an earlier layout; the text is
    // to come back after the latest one.
    NappiKello.setEnabled(false);
    NappiKello.setEnabled(true);

    Apuikkunan_syöte s;
    s.leveys = Leveys();
    s.näytön_leveys = Anna_näytön_koko().leveys;
    s.tekstin_ylä = t.y() * twips;
    s.vierityspalkin_leveys = VScroll1->width() * twips;
    s.kehyksen_korkeus = media::Kehyksen_korkeus * twips;
    s.zoomi = t.zoom();
    const platform::PageSetup sivu = t.document().page();
    s.sivun_leveys = sivu.width;
    s.vasen_marginaali = sivu.left;
    s.oikea_marginaali = sivu.right;
    s.maksimi = VScroll1->maximum();
    s.pieni_askel = VScroll1->singleStep();
    s.suuri_askel = VScroll1->pageStep();

    // The size first, so the document height below is read at the new width.
    Apuikkunan_asettelu a = Asettele_apuikkuna(s);
    // Rounded to the nearest pixel instead of cut, and compared first, so a window already of the
    // right size is not resized again.
    const QSize koko(qRound(a.leveys / double(twips)), qRound(a.korkeus / double(twips)));
    if (size() != koko) resize(koko);
    t.resize(a.tekstin_leveys / twips, a.tekstin_korkeus / twips);
    VScroll1->move(a.vierityspalkin_vasen / twips, VScroll1->y());
    t.setZoom(a.zoomi);
    platform::PageSetup uusi = t.document().page();
    uusi.width = a.sivun_leveys;
    // Replaces the 1152 set at loading. That value therefore reaches only the first layout's
    // input; later layouts read 100 here.
    uusi.left = 100;
    t.document().setPage(uusi);
    IM_TAUSTA->setSizeTwips(Leveys(), IM_TAUSTA->Height());
    // Read only now, because text size, zoom and page width all change how the lines wrap. The
    // second call also gets the zoom now in force, while the other inputs stay as gathered at the
    // start.
    s.dokumentin_korkeus = t.documentHeight();
    s.zoomi = a.zoomi;
    a = Asettele_apuikkuna(s);
    VScroll1->setGeometry(a.vierityspalkin_vasen / twips, t.y(), VScroll1->width(),
                          std::max(0, a.tekstin_korkeus / twips));
    // Steps are at least 1, as a step of 0 would leave the bar unable to move. If the new range
    // ends below the present value, Qt lowers the value and sends valueChanged, so the text
    // scrolls along.
    VScroll1->setSingleStep(std::max(1, a.pieni_askel));
    VScroll1->setPageStep(std::max(1, a.suuri_askel));
    VScroll1->setRange(0, std::max(0, a.maksimi));
    VScroll1->setVisible(a.vierityspalkki);
    Piirrä_kehys();
    t.document().select(0, 0);
    im_poistu->setFocus();
    asettelee_ = false;
}

void FrmApu::resizeEvent(QResizeEvent*) {
    Asettele();
}

void FrmApu::Linkki_napsautettu(int laji, const QString& data) {
    const QString d = Poista_nollamerkit(data);
    if (laji == Linkki_kirjaan) {
        // The exact text "SIS" sends the contents command with an empty argument; other data is
        // passed on as the topic to open.
        if (d == QStringLiteral("SIS"))
            startup::Anna_kirjakomennot().Lähetä_kirjakomento(Kirjakomento_sisällys, QString());
        else
            startup::Anna_kirjakomennot().Lähetä_kirjakomento(startup::Kirjakomento_avaa_aihe, d);
    }
    if (laji == Linkki_ääneen) {
        media::Lopeta_äänet();
        // The running exercise decides how the data is read. From type 6 up it names a sound:
        // "BG12" plays "12" with 3 as the fourth argument, plain "12" plays "12" with 2. Below 6
        // it is the number of a clip.
        if (exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi >= 6) {
            const bool konteksti = d.startsWith(QStringLiteral("BG"));
            media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                              konteksti ? d.mid(2) : d, -2, konteksti ? 3 : 2, 1);
        } else {
            // Data that is not a number reads as 0 and plays nothing.
            const std::int16_t n = platform::CIntClamped(platform::Val(d));
            if (n != 0) media::Soita_leike(1, n, 1);
        }
    }
}

// Error 57 is cancelled silently and the picture errors are cancelled with a message. For other
// numbers peruuta keeps the value the caller gave it.
void FrmApu::Tekstin_virhe(int numero, const QString& kuvaus, bool& peruuta) {
    if (numero == 57) {
        peruuta = true;
        return;
    }
    if (numero == 20057 || numero == 53 || numero == platform::errObject) {
        peruuta = true;
        // The flag lives in the shared help state, not in the window, so a help window created
        // later stays quiet too.
        if (!help::Avun_tila().Kuvafiltteri_ilmoitettu) {
            const QString rv = QStringLiteral("\r\n");
            platform::msgBox(QStringLiteral("Kuvia ei voi näyttää.") + rv + rv +
                                 QStringLiteral("Virhe: ") + kuvaus + rv + rv +
                                 QStringLiteral("Tätä virheilmoitusta EI näytetä uudestaan."),
                             QStringLiteral("Tarvittava kuvafiltteri puuttuu!"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            help::Avun_tila().Kuvafiltteri_ilmoitettu = true;
        }
    }
}

} // namespace help::ui
