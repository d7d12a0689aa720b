/*
 * Reads members out of a package file, gathers the four deciphered info texts for one language,
 * and works out where windows may stand on the screen. The text path runs from a text number and
 * language to a member name, then to the member's raw bytes, and only then through the cipher. A
 * failure anywhere on that path comes back as an empty value instead of an error. The placement
 * functions keep no state: the caller passes in the rectangles and stores the result, including
 * the new grab point during a drag.
 */
#include "help/tietoja.h"

#include "media/kuvapaketti.h"
#include "platform/cipher.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

namespace help {

// With an empty name, `nro` picks the member directly; with a name it is the number handed to the
// search and receives the number found. On every failure it keeps the caller's value.
QByteArray Lue_tiedosto_paketista(std::int16_t& nro, const QString& nimi,
                                  const QString& pakettitiedosto) {
    const QString polku =
        pakettitiedosto.isEmpty() ? startup::Paketit().Tietojapaketti : pakettitiedosto;
    media::Kuvapaketti paketti;
    if (polku.isEmpty() || !paketti.avaa(polku)) return {};
    if (!nimi.isEmpty()) {
        int numero = nro;
        const auto tulos = paketti.etsi_jäsen(nimi, media::Nimisääntö::Viimeinen_osa, numero,
                                              media::Puolipisteetön_rivi::Koko_polku);
        // The texts are named in the directory; one that is not there is
        // missing, not whatever member the fallback number points at.
        if (!tulos || *tulos != media::Hakutulos::Löytyi) return {};
        nro = static_cast<std::int16_t>(numero);
    }
    const auto tavut = paketti.lue_jäsen(nro, media::Seuraava_jäsen::Seuraava_numero);
    return tavut ? *tavut : QByteArray{};
}

// The language matters only for text 4 and is compared without regard to case; an unknown language
// or number gives an empty name.
QString Tietojatekstin_nimi(int teksti, const QString& kieli) {
    switch (teksti) {
    case 1:
        return QStringLiteral("yhtiedot.sal");
    case 2:
        return QStringLiteral("lisehdot.sal");
    case 3:
        return QStringLiteral("kuvasto.sal");
    case 4: {
        const QString k = kieli.toLower();
        if (k == QLatin1String("ranska")) return QStringLiteral("tekfrar.sal");
        if (k == QLatin1String("ruotsi")) return QStringLiteral("tekswer.sal");
        if (k == QLatin1String("englanti")) return QStringLiteral("tekengr.sal");
        if (k == QLatin1String("saksa")) return QStringLiteral("tekgerr.sal");
        return {};
    }
    default:
        return {};
    }
}

// All four texts or nothing: one missing name or empty member discards those already read.
std::optional<std::array<QByteArray, 4>> Lue_tietojatekstit(const QString& kieli,
                                                            const QString& paketti) {
    std::array<QByteArray, 4> tekstit;
    for (int i = 1; i <= 4; ++i) {
        std::int16_t nro = 0;
        const QString nimi = Tietojatekstin_nimi(i, kieli);
        if (nimi.isEmpty()) return std::nullopt;
        QByteArray teksti = Lue_tiedosto_paketista(nro, nimi, paketti);
        if (teksti.isEmpty()) return std::nullopt;
        platform::PuraSalaus(teksti);
        tekstit[static_cast<std::size_t>(i - 1)] = teksti;
    }
    return tekstit;
}

// Adding the shift to the clamped edge must give the edge itself, so each clamp also zeroes its
// shift. The top and left tests come last and win for a window larger than the screen: height 700
// on 600 gives top -100, then 0.
QPoint Tutki_formin_sijainti(const QRect& ikkuna, QPoint siirto, QSize näyttö) {
    int dx = siirto.x();
    int dy = siirto.y();
    int top = ikkuna.top();
    int left = ikkuna.left();
    const int h = ikkuna.height();
    const int w = ikkuna.width();
    if (top + dy + h > näyttö.height()) {
        top = näyttö.height() - h;
        dy = 0;
    }
    if (top + dy < 0) {
        top = 0;
        dy = 0;
    }
    if (left + dx + w > näyttö.width()) {
        left = näyttö.width() - w;
        dx = 0;
    }
    if (left + dx < 0) {
        left = 0;
        dx = 0;
    }
    return {left + dx, top + dy};
}

bool Sulkunapin_osuma(int x, int y, int leveys, int korkeus) {
    return x >= 0 && x < leveys && y >= 0 && y <= korkeus;
}

Sääntöikkunan_siirto Siirrä_sääntöikkunaa(const QRect& ikkuna, QPoint tartunta, QPoint hiiri,
                                          QSize näyttö) {
    Sääntöikkunan_siirto s{ikkuna.topLeft(), tartunta};
    // A zero in either grab coordinate means no drag is under way.
    if (tartunta.x() == 0 || tartunta.y() == 0) return s;
    const int dx = hiiri.x() - tartunta.x();
    if (ikkuna.left() + dx <= 0) {
        s.paikka.setX(0);
        s.tartunta.setX(hiiri.x());
    } else if (ikkuna.left() + ikkuna.width() + dx >= näyttö.width()) {
        s.paikka.setX(näyttö.width() - ikkuna.width());
        // Moving the grab point to the mouse at an edge lets the window follow at once when the
        // mouse turns back. With left 450, width 300, screen 800, grab 50 and mouse 120, left
        // becomes 500 and the grab 120.
        s.tartunta.setX(hiiri.x());
    } else {
        s.paikka.setX(ikkuna.left() + dx);
    }
    const int dy = hiiri.y() - tartunta.y();
    if (ikkuna.top() + dy <= 0) {
        s.paikka.setY(0);
        s.tartunta.setY(hiiri.y());
    } else if (ikkuna.top() + ikkuna.height() + dy >= näyttö.height()) {
        s.paikka.setY(näyttö.height() - ikkuna.height());
        s.tartunta.setY(hiiri.y());
    } else {
        s.paikka.setY(ikkuna.top() + dy);
    }
    return s;
}

QPoint Sääntöikkunan_paikka(QSize ikkuna, const QRect& näyttö, const QRect& vapaana) {
    QPoint paikka(näyttö.left() + (näyttö.width() - ikkuna.width()) / 2,
                  näyttö.top() + (näyttö.height() - ikkuna.height()) / 2);
    if (vapaana.isEmpty() || !QRect(paikka, ikkuna).intersects(vapaana)) return paikka;
    const int ylhäällä = vapaana.top() - näyttö.top();       // room above the area
    const int alhaalla = näyttö.bottom() - vapaana.bottom(); // and below it
    const int ylös = vapaana.top() - ikkuna.height();        // the top that just clears it
    // QRect's bottom is the last row inside, hence the added one.
    const int alas = vapaana.bottom() + 1;
    const bool mahtuu_ylös = ikkuna.height() <= ylhäällä;
    const bool mahtuu_alas = ikkuna.height() <= alhaalla;
    // The smaller move from the centre wins, and a tie goes up: tops 50 and 350 around a centred
    // 200 give 50. If neither side fits, the window lies against the screen edge on the roomier
    // side and still overlaps the area.
    if (mahtuu_ylös && mahtuu_alas)
        paikka.setY(paikka.y() - ylös <= alas - paikka.y() ? ylös : alas);
    else if (mahtuu_ylös)
        paikka.setY(ylös);
    else if (mahtuu_alas)
        paikka.setY(alas);
    else
        paikka.setY(ylhäällä >= alhaalla ? näyttö.top() : näyttö.bottom() + 1 - ikkuna.height());
    return paikka;
}

} // namespace help
