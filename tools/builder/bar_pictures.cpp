// The pictures of the demo button-bar packages, drawn to the piece layout the
// bar copies from: the main band "palkki.jpg", the info strip "infobar.jpg",
// the caption bar "captionbar.jpg" and the 14 icons with their mask.
#include "builder/builder.h"

#include "menu/palkkimalli.h"

#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace builder {

namespace {

// Takes colour i of the description's "colors" list. The default steps in only when the list is
// missing or too short: with one colour given, index 0 comes from the source and index 1 from the
// default.
QColor väri(const QJsonObject& k, int i, const char* oletus) {
    const QJsonArray v = k.value(QStringLiteral("colors")).toArray();
    return QColor(i < v.size() ? v.at(i).toString() : QString::fromLatin1(oletus));
}

QFont fontti(int pikselit, bool lihava = true) {
    QFont f(QStringLiteral("Arial"));
    // The size is set in pixels, not points, so the lettering keeps its proportion to the fixed
    // pixel pieces whatever resolution the image reports.
    f.setPixelSize(pikselit);
    f.setBold(lihava);
    return f;
}

QRect alue(const menu::Kuvapala& pala) {
    return pala.alue();
}

// A raised or pressed rounded button face inside the rectangle.
void nappi(QPainter& p, const QRectF& r, const QColor& vaalea, const QColor& tumma, bool painettu,
           qreal pyöristys) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // A raised face runs from light at the top to darker at the bottom. A pressed one starts at
    // the dark colour and lightens downwards, which makes it look hollow.
    g.setColorAt(0, painettu ? tumma : vaalea.lighter(115));
    g.setColorAt(1, painettu ? tumma.lighter(120) : vaalea.darker(115));
    // The pen and brush set from here on stay in the painter after the call, so callers that draw
    // a symbol on the face must set their own afterwards.
    p.setPen(QPen(painettu ? tumma.darker(160) : tumma, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, pyöristys, pyöristys);
    // A highlight along the top of a raised face, a shadow along a pressed one.
    p.setPen(QPen(painettu ? QColor(0, 0, 0, 70) : QColor(255, 255, 255, 150), 1));
    // The line stops short of both ends by the corner radius, so it does not cross the rounding,
    // and lies 1.5 below the top edge, just inside the one-pixel border.
    p.drawLine(QPointF(r.left() + pyöristys, r.top() + 1.5),
               QPointF(r.right() - pyöristys, r.top() + 1.5));
}

void teksti(QPainter& p, const QRectF& r, const QString& t, const QColor& c, int koko) {
    p.setFont(fontti(koko));
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

// "palkki.jpg": faces at 0 and 57, a background tile at 171, the ends at 248 and 263.
QImage pääpalkki(const QJsonObject& k) {
    const QColor tumma = väri(k, 0, "#6b6b6b");
    const QColor vaalea = väri(k, 1, "#d9d9d9");
    // The rectangles come from the same table of pieces that the menu code declares, while the
    // image size below is a literal. A piece that is moved or widened must still fit inside 278 by
    // 53.
    const auto& pp = menu::Palkkipalat;
    QImage kuva(278, 53, QImage::Format_RGB32);
    QPainter p(&kuva);
    QLinearGradient tausta(0, 0, 0, 53);
    tausta.setColorAt(0, tumma.lighter(130));
    tausta.setColorAt(1, tumma.darker(130));
    p.fillRect(kuva.rect(), tausta);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The insets end in .5 so that the one-pixel outline is centred on whole pixels and stays
    // sharp under antialiasing. The pressed face below has the same size but lies one pixel
    // further right and down (4.5, 2.5 against 3.5, 1.5).
    nappi(p, QRectF(alue(pp.Nappi)).adjusted(3.5, 1.5, -3.5, -3.5), vaalea, tumma, false, 7);
    nappi(p, QRectF(alue(pp.Painettu_nappi)).adjusted(4.5, 2.5, -2.5, -2.5), vaalea, tumma, true,
          7);
    // The ends round off the band.
    for (const auto* pää : {&pp.Vasen_pää, &pp.Oikea_pää}) {
        const QRect r = alue(*pää);
        QLinearGradient g(r.topLeft(), r.topRight());
        // The loop runs over the addresses of the two pieces, so comparing pointers tells which
        // end this is. The dark stop goes to the outer edge: position 0 for the left end, 1 for
        // the right.
        const bool vasen = pää == &pp.Vasen_pää;
        g.setColorAt(vasen ? 0 : 1, tumma.darker(180));
        g.setColorAt(vasen ? 1 : 0, tumma.lighter(110));
        p.fillRect(r, g);
    }
    return kuva;
}

// "infobar.jpg": the strip's pieces side by side.
QImage infopalkki(const QJsonObject& k) {
    const QColor tumma = väri(k, 0, "#6b6b6b");
    const QColor vaalea = väri(k, 1, "#d9d9d9");
    const QColor kenttä(30, 34, 40);
    const auto& ip = menu::Infopalat;
    QImage kuva(361, 41, QImage::Format_RGB32);
    QPainter p(&kuva);
    QLinearGradient tausta(0, 0, 0, 41);
    tausta.setColorAt(0, tumma.darker(115));
    tausta.setColorAt(1, tumma.darker(150));
    p.fillRect(kuva.rect(), tausta);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The dark field of the info line, the number and the progress: rows 10 to 37.
    const int ylä = 10;
    // This bound is exclusive: the height is 37 - 10 = 27, so the last row filled is 36, where the
    // light bottom line at ala - 1 falls.
    const int ala = 37;
    // Fills the full width of a piece without side borders, so that neighbouring pieces join into
    // one continuous field when they are put side by side.
    const auto pohja = [&](const QRect& r) {
        p.fillRect(QRect(r.left(), ylä, r.width(), ala - ylä), kenttä);
        p.fillRect(QRect(r.left(), ylä, r.width(), 1), kenttä.darker(150));
        p.fillRect(QRect(r.left(), ala - 1, r.width(), 1), tumma.lighter(110));
    };
    // The arrow pieces get the field ground as well, and must get it before the arrows are drawn,
    // as the fill would cover them.
    for (const auto* pala : {&ip.Kentän_pohja, &ip.Edellinen, &ip.Seuraava, &ip.Edellinen_painettu,
                             &ip.Seuraava_painettu})
        pohja(alue(*pala));
    // Rounds only the outer side of the field. The rounded rectangle is 7 wider than the piece and
    // the clip cuts off the rest: on the left it starts 3 pixels in and ends 10 past the right
    // edge, on the right it starts 10 before the piece and ends 3 short of its edge.
    const auto reuna = [&](const QRect& r, bool vasen) {
        QPainterPath polku;
        polku.addRoundedRect(
            QRectF(vasen ? r.left() + 3 : r.left() - 10, ylä, r.width() + 7, ala - ylä), 6, 6);
        // Saving and restoring keeps the clip to this one piece; left in place, it would cut away
        // everything drawn later outside it.
        p.save();
        p.setClipRect(r);
        p.fillPath(polku, kenttä);
        p.setPen(QPen(tumma.lighter(110), 1));
        // drawPath also fills with the painter's current brush. None has been set at this point,
        // so it only outlines; called after the arrows or the lamps, it would paint their colour
        // over the field.
        p.drawPath(polku);
        p.restore();
    };
    reuna(alue(ip.Kentän_vasen), true);
    reuna(alue(ip.Kentän_oikea), false);

    // Arrows of previous and next; the pressed ones light up.
    const auto nuoli = [&](const QRect& r, bool vasemmalle, const QColor& c) {
        const double x0 = r.left() + 1.5;
        // QRect::right() is the last pixel column, one less than left plus width. Subtracting 0.5
        // therefore gives the same 1.5 margin as on the left: a piece 10 wide at 0 spans 1.5 to
        // 8.5.
        const double x1 = r.right() - 0.5;
        // Dividing by 2.0 keeps the half: (10 + 37) / 2.0 is 23.5, the true middle of the field
        // and also the height of the lamp's centre.
        const double y = (ylä + ala) / 2.0;
        QPolygonF kolmio;
        if (vasemmalle)
            kolmio << QPointF(x0, y) << QPointF(x1, y - 5) << QPointF(x1, y + 5);
        else
            kolmio << QPointF(x1, y) << QPointF(x0, y - 5) << QPointF(x0, y + 5);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(kolmio);
    };
    nuoli(alue(ip.Edellinen), true, vaalea);
    nuoli(alue(ip.Seuraava), false, vaalea);
    nuoli(alue(ip.Edellinen_painettu), true, QColor(255, 220, 60));
    nuoli(alue(ip.Seuraava_painettu), false, QColor(255, 220, 60));

    // The lamp, off and lit.
    const auto lamppu = [&](const QRect& r, const QColor& c, bool päällä) {
        // QRect::center() gives a whole pixel, so half a pixel is added to reach the middle of
        // that pixel: a piece 11 wide at 0 gives 5 + 0.5 = 5.5.
        const QPointF keski(r.center().x() + 0.5, 23.5);
        if (päällä) {
            // The glow goes under the lamp. It fades out at radius 8 and the lamp covers radius 5,
            // so a soft ring 3 pixels wide remains visible.
            QRadialGradient hehku(keski, 8);
            hehku.setColorAt(0, QColor(255, 240, 120, 220));
            hehku.setColorAt(1, QColor(255, 240, 120, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(hehku);
            p.drawEllipse(keski, 8, 8);
        }
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(c);
        p.drawEllipse(keski, 5, 5);
    };
    lamppu(alue(ip.Lamppu), QColor(90, 40, 40), false);
    lamppu(alue(ip.Lamppu_päällä), QColor(255, 230, 40), true);

    // The ends of the strip and the groove of the lead-in.
    for (const auto* pää : {&ip.Vasen_pää, &ip.Oikea_pää}) {
        const QRect r = alue(*pää);
        const bool vasen = pää == &ip.Vasen_pää;
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(vasen ? 0 : 1, tumma.darker(200));
        g.setColorAt(vasen ? 1 : 0, tumma.darker(130));
        p.fillRect(r, g);
    }
    {
        const QRect r = alue(ip.Alkuosa);
        p.setPen(QPen(tumma.darker(200), 1));
        // One groove line every 4 pixels, kept clear of both ends of the piece. The added 0.5 puts
        // each line on a single pixel column instead of smearing it over two.
        for (int x = r.left() + 5; x < r.right() - 3; x += 4)
            p.drawLine(QPointF(x + 0.5, 14), QPointF(x + 0.5, 33));
    }

    // The special-characters button and the practice / test button.
    const QColor teksti_väri(30, 30, 30);
    nappi(p, QRectF(alue(ip.Erikoismerkit)).adjusted(2.5, 9.5, -2.5, -6.5), vaalea, tumma, false,
          5);
    // The text box is moved for the pressed look just as the face is, from (2, 9) to (3, 10), so
    // the letters sink together with the button.
    teksti(p, QRectF(alue(ip.Erikoismerkit)).adjusted(2, 9, -2, -6), QStringLiteral("é ä ß"),
           teksti_väri, 12);
    nappi(p, QRectF(alue(ip.Erikoismerkit_painettu)).adjusted(3.5, 10.5, -1.5, -5.5), vaalea, tumma,
          true, 5);
    teksti(p, QRectF(alue(ip.Erikoismerkit_painettu)).adjusted(3, 10, -1, -5),
           QStringLiteral("é ä ß"), Qt::white, 12);
    const QColor harjoitus(70, 160, 70);
    const QColor testi(190, 60, 50);
    // Draws one mode button in its own colour, with the dark shade derived from that colour, so
    // these buttons do not follow the colours of the description. Face and letter share one
    // rectangle, and both shift by a pixel when pressed.
    const auto tila = [&](const menu::Kuvapala& pala, const QColor& c, const QString& kirjain,
                          bool painettu) {
        const QRectF r = QRectF(alue(pala))
                             .adjusted(painettu ? 2.5 : 1.5, painettu ? 10.5 : 9.5,
                                       painettu ? -0.5 : -1.5, painettu ? -5.5 : -6.5);
        nappi(p, r, c, c.darker(170), painettu, 4);
        teksti(p, r, kirjain, Qt::white, 13);
    };
    tila(ip.Harjoitus, harjoitus, QStringLiteral("H"), false);
    // A pressed face repeats the colour and letter of its raised twin: Painettu_testissä looks
    // like Testi and Painettu_harjoituksessa like Harjoitus, each one pixel further right and
    // down.
    tila(ip.Painettu_testissä, testi, QStringLiteral("T"), true);
    tila(ip.Testi, testi, QStringLiteral("T"), false);
    tila(ip.Painettu_harjoituksessa, harjoitus, QStringLiteral("H"), true);
    return kuva;
}

// "captionbar.jpg": the ground column and the three items with their pressed looks.
QImage otsikkopalkki(const QJsonObject& k) {
    const QColor tumma = väri(k, 0, "#6b6b6b");
    const QColor vaalea = väri(k, 1, "#d9d9d9");
    const auto& op = menu::Otsikkopalat;
    QImage kuva(121, 40, QImage::Format_RGB32);
    QPainter p(&kuva);
    QLinearGradient tausta(0, 0, 0, 40);
    tausta.setColorAt(0, tumma.darker(170));
    // The middle stop is the lightest of the three, which gives the bar a rounded look with dark
    // upper and lower edges.
    tausta.setColorAt(0.5, tumma.darker(120));
    tausta.setColorAt(1, tumma.darker(190));
    p.fillRect(kuva.rect(), tausta);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The value merkki picks the symbol: 0 is the letter i, 1 a low line and 2 a cross. The value
    // 2 also turns the face red and its symbol white even when raised.
    const auto kohta = [&](const menu::Kuvapala& pala, bool painettu, int merkki) {
        const QRectF r = QRectF(alue(pala))
                             .adjusted(painettu ? 2.5 : 1.5, painettu ? 11.5 : 10.5,
                                       painettu ? -0.5 : -1.5, painettu ? -10.5 : -11.5);
        nappi(p, r, merkki == 2 ? QColor(200, 80, 70) : vaalea, tumma.darker(150), painettu, 3);
        // The condition groups as (merkki == 2 || painettu), so white serves the red face and the
        // dark pressed faces, and near-black only the light raised ones.
        const QColor c = merkki == 2 || painettu ? QColor(Qt::white) : QColor(30, 30, 30);
        // This must follow nappi, which leaves its highlight pen in the painter. The letter branch
        // sets its own pen, but the two line branches depend on this one.
        p.setPen(QPen(c, 2));
        // The centre is taken from the shifted rectangle, so the lines move with the face when it
        // is pressed.
        const QPointF m = r.center();
        if (merkki == 0) {
            teksti(p, r, QStringLiteral("i"), c, 13);
        } else if (merkki == 1) {
            p.drawLine(QPointF(m.x() - 4, m.y() + 4), QPointF(m.x() + 4, m.y() + 4));
        } else {
            p.drawLine(QPointF(m.x() - 4, m.y() - 4), QPointF(m.x() + 4, m.y() + 4));
            p.drawLine(QPointF(m.x() - 4, m.y() + 4), QPointF(m.x() + 4, m.y() - 4));
        }
    };
    kohta(op.Tietoja, false, 0);
    kohta(op.Tietoja_painettu, true, 0);
    kohta(op.Pienennä, false, 1);
    kohta(op.Pienennä_painettu, true, 1);
    kohta(op.Sulje, false, 2);
    kohta(op.Sulje_painettu, true, 2);
    return kuva;
}

// One icon in its 41-pixel cell, drawn without smoothing so that the mask
// can tell the icon from its white ground exactly.
void kuvake(QPainter& p, int n, const QRect& solu) {
    const QColor sininen(40, 90, 170);
    const QColor punainen(200, 40, 40);
    const QColor vihreä(40, 150, 60);
    const QColor tumma(50, 50, 60);
    const QColor keltainen(235, 180, 30);
    // The mask treats exactly 255, 255, 255 as ground. At 250 the pages, highlights and letters
    // look white but still count as part of the icon; pure white here would punch holes in it.
    const QColor valkoinen(250, 250, 250); // white that still belongs to the icon
    // In a 41-pixel cell this leaves 29 by 29 pixels with the centre 14 from each side. The fixed
    // offsets below are measured for that size.
    const QRect r = solu.adjusted(6, 6, -6, -6);
    const QPoint c = r.center();
    // Without a pen, drawRect covers exactly the width and height given; an outline would add a
    // row and a column. Cases that write text or draw arcs set a pen themselves, after their
    // filled shapes.
    p.setPen(Qt::NoPen);
    switch (n) {
    case 1: // back
        p.setBrush(sininen);
        p.drawPolygon(
            QPolygon({QPoint(r.left(), c.y()), QPoint(c.x(), r.top()), QPoint(c.x(), c.y() - 5),
                      QPoint(r.right(), c.y() - 5), QPoint(r.right(), c.y() + 5),
                      QPoint(c.x(), c.y() + 5), QPoint(c.x(), r.bottom())}));
        break;
    case 2: // screen instructions
        p.setBrush(tumma);
        p.drawRect(r.left(), r.top() + 2, r.width(), 20);
        p.setBrush(valkoinen);
        p.drawRect(r.left() + 3, r.top() + 5, r.width() - 6, 14);
        p.setBrush(tumma);
        p.drawRect(c.x() - 2, r.top() + 22, 5, 4);
        // The foot fills rows 26 to 28 from the top, so it ends exactly on the last row of the
        // 29-pixel area.
        p.drawRect(c.x() - 8, r.top() + 26, 17, 3);
        p.setFont(fontti(13));
        p.setPen(sininen);
        p.drawText(QRect(r.left() + 3, r.top() + 5, r.width() - 6, 14), Qt::AlignCenter,
                   QStringLiteral("?"));
        break;
    case 3: // dictionary: an open book
        p.setBrush(sininen);
        p.drawPolygon(QPolygon({QPoint(r.left(), r.top() + 4), QPoint(c.x(), r.top() + 8),
                                QPoint(r.right(), r.top() + 4), QPoint(r.right(), r.bottom() - 2),
                                QPoint(c.x(), r.bottom() + 1), QPoint(r.left(), r.bottom() - 2)}));
        // The pages are laid over the blue cover and stop one pixel short of the centre on either
        // side, so the cover shows between them as the spine and around them as a rim.
        p.setBrush(valkoinen);
        p.drawPolygon(
            QPolygon({QPoint(r.left() + 3, r.top() + 6), QPoint(c.x() - 1, r.top() + 9),
                      QPoint(c.x() - 1, r.bottom() - 3), QPoint(r.left() + 3, r.bottom() - 5)}));
        p.drawPolygon(
            QPolygon({QPoint(c.x() + 1, r.top() + 9), QPoint(r.right() - 3, r.top() + 6),
                      QPoint(r.right() - 3, r.bottom() - 5), QPoint(c.x() + 1, r.bottom() - 3)}));
        p.setFont(fontti(10));
        p.setPen(tumma);
        // Both letter boxes come out 10 wide (14 - 4), matching the two pages, so each letter is
        // centred on its own page.
        p.drawText(QRect(r.left() + 3, r.top() + 8, c.x() - r.left() - 4, 14), Qt::AlignCenter,
                   QStringLiteral("A"));
        p.drawText(QRect(c.x() + 1, r.top() + 8, r.right() - c.x() - 4, 14), Qt::AlignCenter,
                   QStringLiteral("Ö"));
        break;
    case 4: // companion book: a closed book
        p.setBrush(punainen.darker(130));
        p.drawRect(r.left() + 4, r.top(), r.width() - 8, r.height());
        p.setBrush(valkoinen);
        // The cover spans columns 4 to 24 and this block columns 20 to 23, so one column of cover
        // remains to the right of the page edges.
        p.drawRect(r.right() - 8, r.top() + 2, 4, r.height() - 4);
        p.setBrush(keltainen);
        p.drawRect(r.left() + 9, r.top() + 6, 12, 4);
        break;
    case 5: // stop
        p.setBrush(punainen);
        p.drawRect(r.adjusted(4, 4, -4, -4));
        break;
    case 6: // play
        p.setBrush(vihreä);
        p.drawPolygon(QPolygon({QPoint(r.left() + 5, r.top() + 2), QPoint(r.right() - 2, c.y()),
                                QPoint(r.left() + 5, r.bottom() - 2)}));
        break;
    case 7: // record
        p.setBrush(punainen);
        p.drawEllipse(c, 11, 11);
        p.setBrush(valkoinen);
        p.drawEllipse(c + QPoint(-4, -4), 3, 3);
        break;
    case 8: // print
        p.setBrush(valkoinen);
        p.drawRect(r.left() + 6, r.top(), r.width() - 12, 10);
        p.setBrush(tumma);
        // The order makes the depth: the body overlaps the last row of the sheet behind it, and
        // the printed sheet drawn next lies over the lower part of the body.
        p.drawRect(r.left(), r.top() + 9, r.width(), 13);
        p.setBrush(valkoinen);
        p.drawRect(r.left() + 6, r.top() + 18, r.width() - 12, 11);
        p.setBrush(tumma);
        p.drawRect(r.left() + 9, r.top() + 22, r.width() - 18, 1);
        p.drawRect(r.left() + 9, r.top() + 25, r.width() - 18, 1);
        p.setBrush(vihreä);
        p.drawRect(r.right() - 5, r.top() + 12, 3, 3);
        break;
    case 9: // report: a bar chart
        p.setBrush(tumma);
        p.drawRect(r.left(), r.bottom() - 1, r.width(), 2);
        p.setBrush(sininen);
        // For each bar the top offset and the height add up to r.height() - 1 (14 + 14, 4 + 24, 10
        // + 18), so all three stand on the same row of the base line.
        p.drawRect(r.left() + 2, r.top() + 14, 6, r.height() - 15);
        p.setBrush(vihreä);
        p.drawRect(r.left() + 11, r.top() + 4, 6, r.height() - 5);
        p.setBrush(keltainen);
        p.drawRect(r.left() + 20, r.top() + 10, 6, r.height() - 11);
        break;
    case 10: // settings: a cog
        p.setBrush(tumma);
        for (int a = 0; a < 8; ++a) {
            // The saved state is restored for every tooth; otherwise the shifts and turns would
            // add up and the teeth would leave the centre. Each tooth reaches from 14 to 6 above
            // the centre, so the disc of radius 10 drawn afterwards covers its root.
            p.save();
            p.translate(c);
            p.rotate(a * 45);
            p.drawRect(-3, -14, 7, 8);
            p.restore();
        }
        p.drawEllipse(c, 10, 10);
        p.setBrush(valkoinen);
        p.drawEllipse(c, 4, 4);
        break;
    case 11: // help file: a question mark in a ring
        p.setBrush(sininen);
        p.drawEllipse(c, 13, 13);
        p.setFont(fontti(20));
        p.setPen(valkoinen);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 12: // help screen: a life buoy
        p.setBrush(punainen);
        p.drawEllipse(c, 13, 13);
        p.setBrush(valkoinen);
        for (int a = 0; a < 4; ++a) {
            p.save();
            p.translate(c);
            // The four patches sit on the diagonals, at 45, 135, 225 and 315 degrees, and reach
            // from the rim at 13 in to 6, where the hole begins.
            p.rotate(45 + a * 90);
            p.drawRect(-4, -13, 8, 7);
            p.restore();
        }
        // Pure white on purpose, unlike the patches: the mask then counts the middle as ground,
        // and the buoy gets a real hole.
        p.setBrush(Qt::white);
        p.drawEllipse(c, 6, 6);
        break;
    case 13: // listen: a loudspeaker with waves
        p.setBrush(tumma);
        p.drawRect(r.left() + 1, c.y() - 5, 7, 11);
        p.drawPolygon(
            QPolygon({QPoint(r.left() + 7, c.y() - 5), QPoint(r.left() + 15, r.top() + 1),
                      QPoint(r.left() + 15, r.bottom() - 1), QPoint(r.left() + 7, c.y() + 5)}));
        p.setPen(QPen(sininen, 3));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, with 0 at three o'clock. The arc starts
        // at -60 and spans 120 degrees, so it bulges to the right, away from the loudspeaker.
        p.drawArc(QRect(c.x() - 6, c.y() - 8, 12, 16), -60 * 16, 120 * 16);
        p.drawArc(QRect(c.x() - 8, c.y() - 13, 20, 26), -60 * 16, 120 * 16);
        break;
    case 14: // exit: a door with an arrow out
        p.setBrush(tumma);
        p.drawRect(r.left() + 2, r.top(), 16, r.height());
        p.setBrush(keltainen);
        p.drawRect(r.left() + 13, c.y(), 3, 3);
        p.setBrush(punainen);
        p.drawPolygon(QPolygon({QPoint(r.right(), c.y()), QPoint(r.right() - 8, c.y() - 8),
                                QPoint(r.right() - 8, c.y() - 3), QPoint(r.left() + 12, c.y() - 3),
                                QPoint(r.left() + 12, c.y() + 3), QPoint(r.right() - 8, c.y() + 3),
                                QPoint(r.right() - 8, c.y() + 8)}));
        break;
    default:
        // A number outside 1 to 14 draws nothing: its cell stays white in the icon picture and
        // becomes black in the mask.
        break;
    }
    p.setPen(Qt::NoPen);
}

QImage kuvakkeet(const QJsonObject& k, bool maski) {
    // Only the width of "size" is used, and whole cells are counted: 574 / 41 is 14, and 600 would
    // also give 14. A missing size gives 14 cells, a width below 41 gives one, and the height is
    // fixed at 41.
    const int solut = std::max(1, k.value(QStringLiteral("size")).toArray().at(0).toInt(574) / 41);
    QImage kuva(solut * 41, 41, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    {
        // The inner block ends the painter before the mask step reads and rewrites the pixels
        // directly.
        QPainter p(&kuva);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Text smoothing is a separate hint in Qt. Blended edge pixels would not be pure white, so
        // the mask would count them as icon and a pale fringe would show around the letters.
        p.setRenderHint(QPainter::TextAntialiasing, false);
        for (int n = 1; n <= solut; ++n)
            kuvake(p, n, menu::Palkkipalat.Kuvakesolu(n).alue());
    }
    // The mask is made from the icons just drawn rather than drawn on its own, so the two pictures
    // agree pixel for pixel when their descriptions give the same width.
    if (maski) {
        // White wherever the icon has pixels, black elsewhere.
        for (int y = 0; y < kuva.height(); ++y) {
            // Format_RGB32 stores each pixel as one 32-bit value, which is what allows a row to be
            // read as QRgb. The comparison drops the top byte, which holds no colour: 0xFFFFFFFF
            // becomes black and 0xFFFAFAFA white.
            auto* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
            for (int x = 0; x < kuva.width(); ++x)
                rivi[x] = (rivi[x] & 0xFFFFFF) == 0xFFFFFF ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return kuva;
}

} // namespace

QImage piirräPalkkikuva(const QJsonObject& k) {
    // The band, info and caption pictures read only "colors" and have fixed sizes; the icons and
    // the mask read only "size" and have fixed colours.
    const QString laji = k.value(QStringLiteral("draw")).toString();
    if (laji == QStringLiteral("bar-band")) return pääpalkki(k);
    if (laji == QStringLiteral("bar-info")) return infopalkki(k);
    if (laji == QStringLiteral("bar-caption")) return otsikkopalkki(k);
    if (laji == QStringLiteral("bar-icons")) return kuvakkeet(k, false);
    if (laji == QStringLiteral("bar-mask")) return kuvakkeet(k, true);
    return {};
}

} // namespace builder
