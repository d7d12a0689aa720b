#include "media/kuvapaketti.h"

#include "media/merkkisiirto.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/vb.h"

#include <QStringList>
#include <QStringTokenizer>

namespace media {
namespace {

std::int32_t longLE(const QByteArray& b, qsizetype at) {
    const auto u = [&](qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return static_cast<std::int32_t>(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
}

// Reads exactly n bytes at offset from an open file.
std::optional<QByteArray> readAt(QFile& f, qint64 offset, qint64 n) {
    if (offset < 0 || n < 0 || offset > f.size() || n > f.size() - offset) return std::nullopt;
    if (!f.seek(offset)) return std::nullopt;
    QByteArray out = f.read(n);
    if (out.size() != n) return std::nullopt;
    return out;
}

} // namespace

QString Tavut_tekstiksi(const QByteArray& tavut) {
    return platform::fromCp1252(tavut);
}

int Lue_tiedoston_osa(const QString& polku, qint64 alku, qint64 pituus, QByteArray& out) {
    out.clear();
    QFile f(platform::resolveCase(platform::normalizePath(polku)));
    if (!f.open(QIODevice::ReadOnly)) return Avaus_epäonnistui;
    if (alku < 0 || alku > f.size() || !f.seek(alku)) return Siirto_epäonnistui;
    // A length the file cannot hold is refused before anything is allocated.
    if (pituus < 0 || pituus > f.size() - alku)
        return pituus < 0 ? Varaus_epäonnistui : Liian_vähän_tavuja;
    QByteArray b = f.read(pituus);
    if (b.size() != pituus) return Liian_vähän_tavuja;
    out = std::move(b);
    return Osa_luettu;
}

bool Kuvapaketti::avaa(const QString& polku) {
    tiedosto_.close();
    määrä_ = 0;
    osoitetaulu_.clear();
    if (polku.isEmpty()) return false;
    tiedosto_.setFileName(platform::resolveCase(platform::normalizePath(polku)));
    if (!tiedosto_.open(QIODevice::ReadOnly)) return false;
    koko_ = tiedosto_.size();
    const auto otsake = readAt(tiedosto_, 0, 8);
    bool kelpaa = otsake.has_value();
    if (kelpaa) {
        const qint64 a = longLE(*otsake, 0);
        const qint64 b = longLE(*otsake, 4);
        // The directory follows the offset table and the data area follows
        // the directory; both must start inside the file (an empty data
        // area may start at its end).
        kelpaa = a >= 9 && b >= a && b - 1 <= koko_;
        if (kelpaa) {
            hakemistonAlku_ = a - 1;
            datanAlku_ = b - 1;
            const auto taulu = readAt(tiedosto_, 8, a - 9);
            kelpaa = taulu.has_value();
            if (kelpaa) {
                osoitetaulu_ = *taulu;
                määrä_ = static_cast<int>(osoitetaulu_.size() / 4);
            }
        }
    }
    if (!kelpaa) {
        tiedosto_.close();
        määrä_ = 0;
        osoitetaulu_.clear();
    }
    return kelpaa;
}

std::optional<std::int32_t> Kuvapaketti::osoite(int n) const {
    if (n < 1 || n > määrä_) return std::nullopt;
    const qsizetype alku = static_cast<qsizetype>(n - 1) * 4;
    const QByteArray raaka = osoitetaulu_.mid(alku, 4);
    // The writer shifted each entry down; shifting up from the same start restores it.
    const QByteArray tavut = Tee_merkkisiirto(raaka, static_cast<std::int32_t>(alku));
    return longLE(tavut, 0);
}

std::optional<QString> Kuvapaketti::hakemisto() {
    if (!auki()) return std::nullopt;
    auto tavut = readAt(tiedosto_, hakemistonAlku_, datanAlku_ - hakemistonAlku_);
    if (!tavut) return std::nullopt;
    platform::PuraSalaus(*tavut);
    return Tavut_tekstiksi(*tavut);
}

std::optional<Jäsenen_alue> Kuvapaketti::alue(int k, Seuraava_jäsen sääntö) const {
    const auto omaOsoite = osoite(k);
    if (!omaOsoite || *omaOsoite <= 0) return std::nullopt;
    const qint64 alku = datanAlku_ + *omaOsoite - 1;
    qint64 pituus = 0;
    if (k == määrä_) {
        pituus = koko_ - alku;
    } else {
        std::optional<std::int32_t> seuraava;
        if (sääntö == Seuraava_jäsen::Seuraava_numero) {
            seuraava = osoite(k + 1);
        } else {
            for (int m = k + 1; m <= määrä_; ++m) {
                const auto o = osoite(m);
                if (o && *o != 0) {
                    seuraava = o;
                    break;
                }
            }
            if (!seuraava) return std::nullopt;
        }
        // The member ends where the next one begins; its copy holds no byte of the next.
        pituus = static_cast<qint64>(*seuraava) - *omaOsoite;
    }
    if (pituus <= 0 || alku < datanAlku_ || alku > koko_ || pituus > koko_ - alku)
        return std::nullopt;
    return Jäsenen_alue{alku, pituus};
}

std::optional<QByteArray> Kuvapaketti::lue_jäsen(int k, Seuraava_jäsen sääntö) {
    if (!auki()) return std::nullopt;
    const auto a = alue(k, sääntö);
    if (!a) return std::nullopt;
    return readAt(tiedosto_, a->alku, a->pituus);
}

std::optional<QByteArray> Lue_paketin_osoitetaulu(const QString& polku) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    QByteArray taulu;
    if (Lue_tiedoston_osa(polku, 8, p.hakemiston_alku() - 8, taulu) != Osa_luettu) {
        return std::nullopt;
    }
    platform::PuraSalaus(taulu);
    return taulu;
}

std::optional<std::int32_t> Lue_paketin_osoite(const QString& polku, int n) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    return p.osoite(n);
}

std::optional<QString> Lue_paketin_hakemisto(const QString& polku) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    return p.hakemisto();
}

std::optional<qint64> Lue_datan_alku(const QString& polku) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    return p.datan_alku();
}

namespace {

// Whether the text, lower-cased through 1252, equals an already lower-cased text.
bool samaPienenä(QStringView teksti, QStringView pieni) {
    if (teksti.size() != pieni.size()) return false;
    for (qsizetype i = 0; i < teksti.size(); ++i)
        if (platform::lower1252(teksti[i]) != pieni[i]) return false;
    return true;
}

} // namespace

Hakutulos Etsi_jäsen(const QString& hakemisto, const QString& nimi, Nimisääntö sääntö, int& numero,
                     Puolipisteetön_rivi puolipisteetön) {
    QStringView tutkittava(hakemisto);
    if (sääntö == Nimisääntö::Runko) {
        // The stem rule never looks at the text after the last line feed.
        const qsizetype viimeinen = hakemisto.lastIndexOf(u'\n');
        if (viimeinen < 0) return Hakutulos::Ei_osumaa;
        tutkittava = tutkittava.left(viimeinen);
    }
    const QString haettu = platform::lower1252(nimi);
    const qsizetype p = nimi.count(u'\\') + 1;

    // Lines are looked at in place; a directory of hundreds of lines is read on every draw.
    for (const QStringView rivi : qTokenize(tutkittava, u'\n')) {
        const qsizetype puolipiste = rivi.indexOf(u';');
        if (puolipiste < 0 && puolipisteetön == Puolipisteetön_rivi::Keskeytä)
            return Hakutulos::Keskeytetty;
        const QStringView polku = puolipiste < 0 ? rivi : rivi.left(puolipiste);
        bool osuu = false;
        switch (sääntö) {
        case Nimisääntö::Viimeinen_osa:
            osuu = samaPienenä(polku.mid(polku.lastIndexOf(u'\\') + 1), haettu);
            break;
        case Nimisääntö::Loppuosat: {
            // The path's last p parts start after its p-th separator from the end.
            qsizetype alku = polku.size();
            for (qsizetype k = 0; k < p; ++k) {
                alku = alku <= 0 ? -1 : polku.lastIndexOf(u'\\', alku - 1);
                if (alku < 0) {
                    // Fewer parts than the name has ends the call.
                    if (k + 1 < p) return Hakutulos::Keskeytetty;
                    break;
                }
            }
            osuu = samaPienenä(polku.mid(alku + 1), haettu);
            break;
        }
        case Nimisääntö::Runko: {
            const QStringView osa = polku.mid(polku.lastIndexOf(u'\\') + 1);
            osuu = samaPienenä(osa.chopped(std::min<qsizetype>(4, osa.size())), haettu);
            break;
        }
        }
        if (!osuu) continue;
        const QList<QStringView> kentät = rivi.split(u';');
        numero = 0;
        if (kentät.size() == 2) {
            try {
                numero = platform::CInt(platform::Val(kentät[1].toString()));
            } catch (const platform::Overflow&) {
                numero = 0;
            }
        }
        return Hakutulos::Löytyi;
    }
    return Hakutulos::Ei_osumaa;
}

} // namespace media
