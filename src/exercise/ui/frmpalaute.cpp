#include "exercise/ui/frmpalaute.h"

#include "exercise/loppupalaute.h"
#include "help/tekstipohjat.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/vb.h"
#include "startup/kirjakomento.h"

#include <QAbstractSlider>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace exercise::ui {

namespace {

using platform::twips;

QRect twipseistä(int vasen, int ylä, int leveys, int korkeus) {
    return QRect(vasen / twips, ylä / twips, leveys / twips, korkeus / twips);
}

} // namespace

FrmPalaute::FrmPalaute(QWidget* parent)
    : Kehysikkuna(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmPalaute"));
    setWindowTitle(QStringLiteral("Näytönohje"));
    setAttribute(Qt::WA_DeleteOnClose);
    IM_TAUSTA = new platform::ImageBox(this);
    IM_TAUSTA->setObjectName(QStringLiteral("IM_TAUSTA"));
    IM_TAUSTA->Stretch = true;
    IM_TAUSTA->setGeometry(twipseistä(0, 0, 7575, 4155));
    TXpalaute = new platform::RichTextView(this);
    TXpalaute->setObjectName(QStringLiteral("TXpalaute"));
    TXpalaute->setGeometry(twipseistä(360, 120, 6915, 3735));
    TXohje = new platform::RichTextView(this);
    TXohje->setObjectName(QStringLiteral("TXohje"));
    TXohje->setGeometry(twipseistä(360, 180, 6855, 3675));
    im_poistu = new platform::PictureBox(this);
    im_poistu->setObjectName(QStringLiteral("im_poistu"));
    im_poistu->setGeometry(twipseistä(180, 4110, 685, 535));
    Aseta_kehyksen_osat(IM_TAUSTA, im_poistu);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial"), 8));
    Label1->move(6900 / twips, 720 / twips);
    Label1->hide();

    // Load.
    Palauteääni = static_cast<std::int16_t>(7 + platform::roundHalfEven(platform::rng().next()));
    alusta_teksti(*TXpalaute);
    alusta_teksti(*TXohje);
    TXpalaute->events.linkClicked = [this](int laji, const QString& data) {
        Suojattu_vaihe("frmPalaute", 1, [&] { Linkki_napsautettu(laji, data); });
    };
    resize(7560 / twips, 4785 / twips);
    Piirrä_kehys();
}

FrmPalaute::~FrmPalaute() = default;

void FrmPalaute::alusta_teksti(platform::RichTextView& t) {
    Vain_näytettäväksi(t);
    // The texts are set whole later on, so the face goes to the document's default.
    t.document().textDocument()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    // A text fitted to the box stays at its top. One that does not fit even
    // at the smallest size it is fitted to scrolls, so that every line of it
    // can be read: by its scroll bar (Vieritä_tarvittaessa), the wheel and
    // the scrolling keys.
    t.events.scrolled = [this, &t] {
        if (t.scrollTop() != 0 && t.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            t.setScrollTop(0);
        update();
    };
    t.events.keyDown = [&t](int& näppäin, int& vaihto) {
        QScrollBar& palkki = *t.verticalScrollBar();
        switch (näppäin) {
        case platform::vkUp:
            palkki.triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case platform::vkDown:
            palkki.triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case platform::vkPrior:
            palkki.triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case platform::vkNext:
            palkki.triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case platform::vkHome:
            if (vaihto & platform::ctrlBit) palkki.triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case platform::vkEnd:
            if (vaihto & platform::ctrlBit) palkki.triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        default:
            break;
        }
        // Nothing moves the (hidden) caret or changes the text.
        näppäin = 0;
    };
}

void FrmPalaute::Aseta_asettelu(platform::RichTextView& t) {
    platform::PageSetup sivu;
    // A narrow margin keeps the text off the edges of its white area.
    sivu.left = sivu.right = 90;
    sivu.top = 60;
    sivu.bottom = 0;
    sivu.width = std::max(t.width() * twips, sivu.left + sivu.right + twips);
    sivu.height = 8505;
    t.document().setPage(sivu);
}

void FrmPalaute::Vieritä_tarvittaessa(platform::RichTextView& t) {
    // Measured to the last line that holds text: the blank lines after it
    // need no scrolling to, and a bar would narrow the text for nothing.
    // Against the control itself: its viewport takes its size only when the
    // window is first shown.
    const QString teksti = t.document().text();
    qsizetype viimeinen = teksti.size() - 1;
    while (viimeinen >= 0 && teksti[viimeinen].isSpace())
        --viimeinen;
    if (viimeinen < 0) return;
    const int ala = t.lineTop(int(viimeinen)) + t.lineHeight(int(viimeinen));
    if (ala <= t.height() * twips) return;
    t.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lines wrap beside the bar, not under it.
    const int palkki = t.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &t);
    platform::PageSetup sivu = t.document().page();
    sivu.width = std::max((t.width() - palkki) * twips, sivu.left + sivu.right + twips);
    t.document().setPage(sivu);
}

void FrmPalaute::Aseta_koko(int leveys, int korkeus) {
    const QSize koko(leveys / twips, korkeus / twips);
    setFixedSize(koko);
    resize(koko);
    Piirrä_kehys();
}

void FrmPalaute::Piirrä_kehys(const media::Kehyksen_napit& napit) {
    Suojattu_vaihe("frmPalaute", 0, [&] { Kehysikkuna::Piirrä_kehys(napit); });
}

void FrmPalaute::resizeEvent(QResizeEvent*) {
    Piirrä_kehys();
}

void FrmPalaute::Linkki_napsautettu(int laji, const QString& data) {
    QString d = help::Poista_nollamerkit(data);
    if (laji == Linkki_kirjaan) {
        const qsizetype väli = d.indexOf(u' ');
        if (väli >= 0) d = platform::Trim(d.left(väli));
        if (!d.isEmpty())
            startup::Anna_kirjakomennot().Lähetä_kirjakomento(startup::Kirjakomento_avaa_aihe, d);
    } else if (laji == Linkki_ääneen) {
        media::Lopeta_äänet();
        const std::int16_t numero = platform::CIntClamped(platform::Val(d));
        if (numero != 0)
            media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                              QString::number(numero), -2, Palauteääni, 1);
    }
}

} // namespace exercise::ui
