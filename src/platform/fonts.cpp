#include "platform/fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QStringList>

#ifdef OPSARO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

void rasterizeGlyphsAhead(const QFont& font, const QString& letters) {
    // Glyphs are cached per font engine, whatever picture they are drawn
    // into; a tiny one clips the drawing, not the caching.
    QImage surface(8, 8, QImage::Format_RGB32);
    QPainter p(&surface);
    p.setFont(font);
    const qreal baseline = QFontMetricsF(font, &surface).ascent();
    for (int quarter = 0; quarter < 4; ++quarter)
        p.drawText(QPointF(quarter / 4.0, baseline), letters);
}

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"),
                                                               QStringLiteral("DejaVu Sans Mono")});
    for (const char* name : {"MS Sans Serif", "System"})
        QFont::insertSubstitutions(QString::fromLatin1(name), {QStringLiteral("DejaVu Sans"),
                                                               QStringLiteral("Liberation Sans")});
}

FontConfigPreload::FontConfigPreload() {
#ifdef OPSARO_HAVE_FONTCONFIG
    // Loading it twice at once is safe: fontconfig keeps the first and drops
    // the other, so the toolkit never waits for this thread.
    worker_ = std::thread([] { FcInit(); });
#endif
}

FontConfigPreload::~FontConfigPreload() {
    wait();
}

void FontConfigPreload::wait() {
    if (worker_.joinable()) worker_.join();
}

} // namespace platform
