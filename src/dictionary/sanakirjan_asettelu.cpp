/*
 * Starts from the design places held as defaults in the layout struct and changes only what
 * depends on the language, the sound setting and the frame. The entry text's field is worked out
 * in pixels and stored in twips, while the other places are in twips from the start.
 */
#include "dictionary/sanakirjan_asettelu.h"

#include "platform/cp1252.h"
#include "platform/vb.h"

namespace dictionary {

namespace {

constexpr int kTwipsPikselissä = 15;

} // namespace

Sanakirjan_asettelu Asettele_sanakirja(const QString& kieli, const QString& kielikoodi,
                                       bool äänet_käytössä, const Kehyksen_mitat& kehys) {
    Sanakirjan_asettelu a;
    const QString suomi = platform::lower1252(QStringLiteral("Suomi"));
    a.otsikko = suomi + QStringLiteral(" - ") + kieli + QStringLiteral(" / ") + kieli +
                QStringLiteral(" - ") + suomi + QStringLiteral("   sanakirja");

    // Upper-casing makes the code's case irrelevant; a code outside the five leaves the flag name
    // empty.
    const QString koodi = platform::upper1252(kielikoodi);
    if (koodi == QStringLiteral("ENG")) a.vieras_lippu = QStringLiteral("E_lippu");
    if (koodi == QStringLiteral("SWE")) a.vieras_lippu = QStringLiteral("SWE_lippu");
    if (koodi == QStringLiteral("GER")) a.vieras_lippu = QStringLiteral("GER_lippu");
    if (koodi == QStringLiteral("FRA")) a.vieras_lippu = QStringLiteral("FRA_lippu");
    if (koodi == QStringLiteral("SPA")) a.vieras_lippu = QStringLiteral("S_lippu");

    // The entry text fills the sunken field between the painted buttons and
    // the back button.
    const int W = kehys.napin_leveys;
    const int L = kehys.vasen_pää;
    // With L = 10 and W = 40 the field starts at pixel 95 with sounds and at 55 without, where the
    // sound button's width is given back.
    const int vasen = äänet_käytössä ? L + 2 * W + 5 : L + W + 5;
    const auto oikea =
        static_cast<int>(platform::roundHalfEven(static_cast<double>(kehys.sisäleveys - W - 9)));
    a.soittonappi_näkyy = äänet_käytössä;
    a.Soittonapin_tila = äänet_käytössä ? 0 : 2;
    // The left edge is set first because QRect::setLeft keeps the right edge and so alters the
    // width, which setWidth then fixes.
    a.SKinfo.setLeft(vasen * kTwipsPikselissä);
    a.SKinfo.setWidth((oikea - vasen) * kTwipsPikselissä);

    // The German edition has no entry pictures: the foreign side takes the
    // picture panel's place.
    if (koodi == QStringLiteral("GER")) {
        a.kuvapaneeli_näkyy = false;
        // Taken before the loop moves anything: 5400 - 3955 = 1445, so the list grows from 3855 to
        // 5300 and its right end stays at 9255.
        const int d = a.Lista_englanti.left() - a.Picture1.left();
        for (QRect* r : {&a.Lista_englanti, &a.Englantilainen_teksti}) {
            r->setWidth(r->width() + d);
            r->moveLeft(a.Picture1.left());
        }
    }
    return a;
}

} // namespace dictionary
