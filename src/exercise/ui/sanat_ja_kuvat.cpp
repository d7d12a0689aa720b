/*
 * Handles mouse and picture details of the exercise screens: swapping the headphone button's two
 * pictures, greying a listening picture when listening is unavailable, and finding the caption
 * word under a point. The word search rebuilds the label's line break by measuring growing runs of
 * words in the label's font, in twips like the point it is given.
 */
#include "exercise/ui/sanat_ja_kuvat.h"

#include "exercise/kuuntelu.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QFontMetricsF>
#include <QLabel>

namespace exercise::ui {

namespace {

using platform::twips;

// The text's width in twips in the label's font, as the measuring label gives it.
double leveys(const QFontMetricsF& mitat, const QString& teksti) {
    return mitat.horizontalAdvance(teksti) * twips;
}

// Takes off one mark at most: "no?!" becomes "no?".
QString poista_loppumerkki(QString sana) {
    if (sana.endsWith(u'?') || sana.endsWith(u'!') || sana.endsWith(u'.') || sana.endsWith(u','))
        sana.chop(1);
    return sana;
}

} // namespace

bool Päivitä_kuulokenappi(Kuulokenappi& nappi, int painike, float x, float y, int vaihe) {
    if (painike != 1) return false;
    const QString paketti = startup::Paketit().Sovelluspaketti;
    if (vaihe == 0) {
        nappi.clearPicture();
        media::Näytä_kuva(&nappi, paketti, 0, QStringLiteral("KUULOKKEET2.JPG"), media::Laji_jpg);
        nappi.Tag = QStringLiteral("Alhaalla");
        return false;
    }
    if (vaihe == 2) {
        nappi.clearPicture();
        media::Näytä_kuva(&nappi, paketti, 0, QStringLiteral("KUULOKKEET1.JPG"), media::Laji_jpg);
        nappi.Tag = QStringLiteral("Ylhäällä");
        // The release point decides, with the edges counted as inside, so letting go after
        // dragging off the button gives false.
        return x >= 0 && x <= nappi.Width() && y >= 0 && y <= nappi.Height();
    }
    return false;
}

void Näytä_kuuntelunappi(platform::PictureBox& nappi) {
    const bool päällä = exercise::Kuuntelu_käytettävissä();
    nappi.setEnabled(päällä);
    // A usable button is just enabled; its picture is left as drawn. The greying below rewrites
    // the pixels in place, so the picture has to be drawn afresh before each call: a second pass
    // would turn black from 128 to 192.
    if (päällä) return;
    nappi.setCursor(Qt::ArrowCursor);
    // Grey and pale, as a switched-off control looks.
    QImage& kuva = nappi.Image();
    // The loop below reads each row as 32-bit QRgb values, so an image in another format is
    // converted first.
    if (kuva.format() != QImage::Format_RGB32 && kuva.format() != QImage::Format_ARGB32)
        kuva = kuva.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < kuva.height(); ++y) {
        auto* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
        for (int x = 0; x < kuva.width(); ++x) {
            // Maps grey 0..255 to 128..255: black becomes 128 and white 128 + 127 = 255. Alpha is
            // kept.
            const int harmaa = 128 + qGray(rivi[x]) / 2;
            rivi[x] = qRgba(harmaa, harmaa, harmaa, qAlpha(rivi[x]));
        }
    }
    nappi.pictureFromImage();
}

QString Hae_sana_kohdasta(std::int32_t x, std::int32_t y, QLabel& label,
                          std::int16_t* Löydetyn_sanan_indeksi) {
    if (label.wordWrap())
        label.resize(label.width(), label.heightForWidth(label.width()));
    else
        label.adjustSize();
    const double W = label.width() * twips;
    const double H = label.height() * twips;
    const QFontMetricsF mitat(label.font());
    const QStringList sanat =
        startup::Pilko_teksti(platform::Trim(label.text()), QStringLiteral(" "));
    // A caption of fewer than two words gives an empty result, and the index is left untouched.
    if (sanat.size() < 2) return QString();

    // Does the caption wrap at all?
    double m = 0;
    QString apu;
    for (qsizetype j = 0; j < sanat.size(); ++j) {
        apu += sanat[j] + u' ';
        // The blank after the last word is trimmed, so it cannot make a fitting caption look too
        // wide.
        if (j == sanat.size() - 1) apu = platform::Trim(apu);
        if (leveys(mitat, apu) > W) {
            // A wrapped caption is treated as two lines parted at half the height: with H = 600, y
            // = 300 is on the first line and 301 on the second. For a caption that fits, m stays 0
            // and the second line is ruled out.
            m = platform::roundHalfEven(H / 2);
            break;
        }
    }
    const bool toisella_rivillä = m >= 1 && y > m;

    apu.clear();
    bool toinen_alkanut = false;
    QString löydetty;
    for (qsizetype j = 0; j < sanat.size(); ++j) {
        apu = apu.isEmpty() ? sanat[j] : apu + u' ' + sanat[j];
        // For a point on the second line, words are passed over until the run reaches the label
        // width; that word starts the second line and measuring begins again from it. With W =
        // 1000 and runs of 900 and 1300, the word that made 1300 comes first.
        if (toisella_rivillä && !toinen_alkanut && leveys(mitat, apu) >= W) {
            apu = sanat[j];
            toinen_alkanut = true;
        }
        // The first word whose right edge reaches x is taken, so the blank before a word belongs
        // to that word. The index counts from 0.
        if ((toinen_alkanut || !toisella_rivillä) && leveys(mitat, apu) >= x) {
            if (Löydetyn_sanan_indeksi) *Löydetyn_sanan_indeksi = static_cast<std::int16_t>(j);
            löydetty = sanat[j];
            break;
        }
    }
    return poista_loppumerkki(löydetty);
}

} // namespace exercise::ui
