/*
 * Builds the start window from fixed twip rectangles, paints its background and keeps a running
 * status text. A new status line is appended, the whole is measured in the label's own font,
 * trimmed at the top if too high, and then shown. The stored text keeps its CR LF breaks, while
 * copies with plain newlines serve for measuring and display. Trimming and address placement are
 * free functions working on plain numbers and texts, so they need no window.
 */
#include "startup/ui/frmkaynnistys.h"

#include "platform/twips.h"
#include "startup/apurutiinit.h"
#include "startup/ohjelmatila.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace startup {
namespace {

using platform::twipsRect;

QLabel* läpinäkyvä(QWidget* parent, QRect r) {
    auto* l = new QLabel(parent);
    l->setGeometry(r);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

QString Rajaa_tilarivit(const QString& teksti,
                        const std::function<int(const QString&)>& korkeus_twips,
                        int rajakorkeus_twips) {
    if (korkeus_twips(teksti) > rajakorkeus_twips) {
        const qsizetype kohta = teksti.indexOf(Rivinvaihto);
        if (kohta >= 0) return teksti.mid(kohta + Rivinvaihto.size());
    }
    return teksti;
}

QRect Verkko_osoitteen_paikka(int tekstin_leveys, int ikkunan_leveys) {
    const QRect suunniteltu = twipsRect(6060, 780, 2265, 285);
    // The designed label reaches past the window's right edge.
    constexpr int reunus = 8;
    const int raja = ikkunan_leveys - reunus;
    // With 15 twips to a pixel the design is x 404, width 151, window 518: the limit is 510 and
    // the width 106. A text of 130 then widens the label to 130 and moves it to x 380.
    int leveys = std::min(suunniteltu.width(), raja - suunniteltu.x());
    if (tekstin_leveys > leveys) leveys = std::min(tekstin_leveys, raja);
    return {std::min(suunniteltu.x(), raja - leveys), suunniteltu.y(), leveys,
            suunniteltu.height()};
}

FrmKaynnistys::FrmKaynnistys() {
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(platform::twipsToPixels(7770), platform::twipsToPixels(4845));
    setWindowTitle(QStringLiteral("Syntaro Opsaro"));
    lbWWW = läpinäkyvä(this, twipsRect(6060, 780, 2265, 285));
    lbVersio = läpinäkyvä(this, twipsRect(3180, 2550, 2265, 345));
    lbCopyrights = läpinäkyvä(this, twipsRect(3150, 3060, 3945, 285));
    lbCopyrights->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    lbCopyrights->setFont(f);
    lbInfo = läpinäkyvä(this, twipsRect(3150, 3540, 4125, 1065));
    lbInfo->setWordWrap(true);
    lbWWW->setText(Verkko_osoite);
    // The text must be set first, because the size hint is measured from it.
    lbWWW->setGeometry(Verkko_osoitteen_paikka(lbWWW->sizeHint().width(), width()));
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

int FrmKaynnistys::Tilatekstin_korkeus(const QString& teksti) const {
    const QFontMetrics m(lbInfo->font());
    QString näytettävä = teksti;
    näytettävä.replace(Rivinvaihto, QStringLiteral("\n"));
    // The width is the label's, so lines wrap as on screen; the large height leaves room for any
    // number of them.
    const QRect r =
        m.boundingRect(QRect(0, 0, lbInfo->width(), 100000), Qt::TextWordWrap, näytettävä);
    return platform::pixelsToTwips(r.height());
}

void FrmKaynnistys::Lisää_tilarivi(const QString& teksti) {
    // The first call also puts a break in front, so the first trim removes only that empty line.
    // 1065 is the designed height of lbInfo and must change with it.
    tilateksti_ = Rajaa_tilarivit(
        tilateksti_ + Rivinvaihto + teksti,
        [this](const QString& t) { return Tilatekstin_korkeus(t); }, 1065);
    QString näytettävä = tilateksti_;
    näytettävä.replace(Rivinvaihto, QStringLiteral("\n"));
    lbInfo->setText(näytettävä);
}

void FrmKaynnistys::Aseta_taustakuva(const QImage& kuva) {
    tausta_ = kuva;
    update();
}

void FrmKaynnistys::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Until a picture is set the window is filled with the palette colour; a picture is stretched
    // to the whole window.
    if (tausta_.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(rect(), tausta_);
}

} // namespace startup
