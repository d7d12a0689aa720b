#include "exercise/ui/frmpalaute.h"

#include "exercise/loppupalaute.h"
#include "help/tekstipohjat.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "platform/clock.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/vb.h"
#include "startup/kirjakomento.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace exercise::ui {

namespace {

constexpr int twips = platform::kTwipsPerPixel;

QRect twipseistä(int vasen, int ylä, int leveys, int korkeus) {
    return QRect(vasen / twips, ylä / twips, leveys / twips, korkeus / twips);
}

} // namespace

FrmPalaute::FrmPalaute(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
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
    im_poistu->installEventFilter(this);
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
    piirrä_kehys(media::Napin_tila::Normaali);
}

FrmPalaute::~FrmPalaute() = default;

void FrmPalaute::alusta_teksti(platform::RichTextView& t) {
    t.setEditMode(2);
    t.setFrameShape(QFrame::NoFrame);
    t.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The texts are set whole later on, so the face goes to the document's default.
    t.document().textDocument()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    // Every key is cancelled: the texts are read only.
    t.events.keyDown = [](int& näppäin, int&) { näppäin = 0; };
    t.events.keyPress = [](int& merkki) { merkki = 0; };
    t.events.scrolled = [this, &t] {
        if (t.scrollTop() != 0) t.setScrollTop(0);
        update();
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

int FrmPalaute::Leveys() const {
    return width() * twips;
}

int FrmPalaute::Korkeus() const {
    return height() * twips;
}

void FrmPalaute::Aseta_koko(int leveys, int korkeus) {
    const QSize koko(leveys / twips, korkeus / twips);
    setFixedSize(koko);
    resize(koko);
    piirrä_kehys(media::Napin_tila::Normaali);
}

void FrmPalaute::piirrä_kehys(media::Napin_tila sulje) {
    Suojattu_vaihe("frmPalaute", 0, [&] {
        piirros_ = QImage(size(), QImage::Format_RGB32);
        media::Kehyksen_napit napit;
        napit.Sulje = sulje;
        kehys_ = media::Piirrä_ikkunan_kehys(piirros_, media::Anna_kehyskuvat(), napit);
        // The exit box takes the drawn button's place and shows the drawing under it.
        const QRect nappi = kehys_.Sulje.adjusted(0, 5, 0, 0);
        im_poistu->setGeometry(nappi);
        im_poistu->setPicture(piirros_.copy(nappi));
        IM_TAUSTA->setSizeTwips(IM_TAUSTA->Width(), kehys_.Yläreuna * twips);
        update();
    });
}

void FrmPalaute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, piirros_);
}

void FrmPalaute::resizeEvent(QResizeEvent*) {
    piirrä_kehys(media::Napin_tila::Normaali);
}

bool FrmPalaute::eventFilter(QObject* kohde, QEvent* e) {
    if (kohde != im_poistu) return false;
    if (e->type() == QEvent::MouseButtonPress) {
        piirrä_kehys(media::Napin_tila::Painettu);
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        const QPoint kohta = static_cast<QMouseEvent*>(e)->position().toPoint();
        piirrä_kehys(media::Napin_tila::Normaali);
        // Only a release over the button closes the window.
        if (media::Vapautus_napin_päällä(kohta, im_poistu->size())) close();
        return true;
    }
    return false;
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
            media::Soita_ääni(media::Nappikuvat_äänet.MCISoitin, QString::number(numero), -2,
                              Palauteääni, 1);
    }
}

} // namespace exercise::ui
