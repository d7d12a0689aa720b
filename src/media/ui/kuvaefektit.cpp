#include "media/ui/kuvaefektit.h"

#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "media/ui/nappikuvat.h"
#include "platform/memory.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/worker_pool.h"
#include "startup/konteksti.h"

#include <QByteArray>
#include <QPainter>
#include <QPaintEngine>
#include <QPalette>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace media {
namespace {

// The new value of each of the 256 channel values: lightened toward white
// or darkened toward black by the factor. None when the factor does
// nothing: a factor above 1 is a percentage (above 100 does nothing); below
// 0.001 does nothing.
std::optional<std::array<unsigned char, 256>> korostustaulu(float f, bool vaalenna) {
    if (std::isnan(f)) return std::nullopt;
    if (f > 1) {
        if (f > 100) return std::nullopt;
        f = f / 100;
    }
    if (f < 0.001f) return std::nullopt;
    std::array<unsigned char, 256> taulu{};
    for (int arvo_i = 0; arvo_i < 256; ++arvo_i) {
        const float arvo = static_cast<float>(arvo_i);
        const float uusi = vaalenna ? arvo + f * (255.0f - arvo) : arvo - f * arvo;
        const double pyöristetty = platform::roundHalfEven(static_cast<double>(uusi));
        taulu[static_cast<size_t>(arvo_i)] =
            static_cast<unsigned char>(std::clamp(pyöristetty, 0.0, 255.0));
    }
    return taulu;
}

void muuta(platform::Dib_kuva& kuva, float f, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
           std::int32_t ala, bool vaalenna) {
    const auto taulu = korostustaulu(f, vaalenna);
    if (!taulu) return;
    if (kuva.tyhjä()) return;
    const qint64 w = kuva.biWidth;
    const qint64 h = kuva.biHeight;
    const qint64 koko = std::min<qint64>(kuva.biSizeImage, kuva.bitit.size());
    if (koko < 3 * w * h) return;
    const qint64 rivi = 3 * w + (koko - 3 * w * h) / h;
    const qint64 ekaSarake = std::max<qint64>(x1, 0);
    const qint64 vikaSarake = std::min<qint64>(x2, w - 1);
    const qint64 ekaRivi = std::max<qint64>(static_cast<qint64>(ylä) + 1, 1);
    const qint64 vikaRivi = std::min<qint64>(ala, h);
    if (ekaSarake > vikaSarake || ekaRivi > vikaRivi) return;
    // Each new value depends on the old one alone: the scan lines run
    // through the table.
    auto* bitit = reinterpret_cast<unsigned char*>(kuva.bitit.data());
    for (qint64 r = ekaRivi; r <= vikaRivi; ++r) {
        unsigned char* c = bitit + (h - r) * rivi + 3 * ekaSarake;
        unsigned char* const loppu = bitit + (h - r) * rivi + 3 * (vikaSarake + 1);
        for (; c != loppu; ++c)
            *c = (*taulu)[*c];
    }
}

// The first and last column of a panel band, as Korosta_paneeli works them
// out from the picture's width; none when they are not numbers.
std::optional<std::pair<std::int32_t, std::int32_t>> paneelin_sarakkeet(double w, float vasen,
                                                                        float leveys) {
    const double a = platform::roundHalfEven(static_cast<double>(vasen) * w);
    const double b = platform::roundHalfEven(static_cast<double>(vasen) * w +
                                             static_cast<double>(leveys) * w - 1);
    if (!std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
    return std::make_pair(static_cast<std::int32_t>(std::clamp(a, -1.0, w)),
                          static_cast<std::int32_t>(std::clamp(b, -1.0, w)));
}

// Draws the whole picture over the whole surface, nearest pixel, no blending.
void venytä_lähimmin(QImage& pinta, const QImage& kuva) {
    QPainter p(&pinta);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(pinta.rect(), kuva);
}

// A run of columns alku .. loppu - 1 whose colours go through one table
// (none: they are copied as they are).
struct Sarakkeiden_muutos {
    int alku = 0;
    int loppu = 0;
    const Sävytaulu* taulu = nullptr;
};

// Which of `lähde` source pixels each of `kohde` pixels along one axis (the
// columns, or the rows) is copied from when the painter stretches a picture
// to that length, nearest pixel: a line of pixel numbers stretched the same
// way.
std::vector<int> lähimmät_lähteet(int lähde, int kohde, bool sarakkeet = true) {
    QImage numerot(sarakkeet ? lähde : 1, sarakkeet ? 1 : lähde, QImage::Format_RGB32);
    for (int i = 0; i < lähde; ++i)
        *reinterpret_cast<QRgb*>(sarakkeet ? numerot.scanLine(0) + 4 * i : numerot.scanLine(i)) =
            0xFF000000u | QRgb(i);
    QImage venytetty(sarakkeet ? kohde : 1, sarakkeet ? 1 : kohde, QImage::Format_RGB32);
    venytä_lähimmin(venytetty, numerot);
    std::vector<int> lähteet(static_cast<size_t>(kohde));
    for (int i = 0; i < kohde; ++i) {
        const uchar* p =
            sarakkeet ? venytetty.constScanLine(0) + 4 * i : venytetty.constScanLine(i);
        lähteet[static_cast<size_t>(i)] =
            std::clamp(int(*reinterpret_cast<const QRgb*>(p) & 0xFFFFFFu), 0, lähde - 1);
    }
    return lähteet;
}

// The same picture as venytä_lähimmin gives over a whole RGB32 surface from
// an RGB32 picture, copied pixel by pixel along the painter's own choice of
// source columns and rows (the painter's scaling takes tens of milliseconds
// at a window's size, on the window's thread as it opens), each column's
// colours changed on the way as `muutokset` change that column.
void venytä_lähimmin_nopeasti(
    QImage& pinta, const QImage& kuva,
    const std::function<std::vector<Sarakkeiden_muutos>(const std::vector<int>&)>& muutokset) {
    const std::vector<int> sarakkeet = lähimmät_lähteet(kuva.width(), pinta.width());
    const std::vector<int> rivit = lähimmät_lähteet(kuva.height(), pinta.height(), false);
    const int w = pinta.width();
    const std::vector<Sarakkeiden_muutos> jaksot = muutokset(sarakkeet);
    for (int y = 0; y < pinta.height(); ++y) {
        auto* kohde = reinterpret_cast<QRgb*>(pinta.scanLine(y));
        // A row copied from the same source row as the one above is the same.
        if (y > 0 && rivit[static_cast<size_t>(y)] == rivit[static_cast<size_t>(y - 1)]) {
            std::memcpy(kohde, pinta.constScanLine(y - 1), size_t(w) * sizeof(QRgb));
            continue;
        }
        const auto* lähde =
            reinterpret_cast<const QRgb*>(kuva.constScanLine(rivit[static_cast<size_t>(y)]));
        for (const Sarakkeiden_muutos& j : jaksot) {
            if (!j.taulu) {
                for (int x = j.alku; x < j.loppu; ++x)
                    kohde[x] = lähde[sarakkeet[static_cast<size_t>(x)]];
                continue;
            }
            const Sävytaulu& t = *j.taulu;
            for (int x = j.alku; x < j.loppu; ++x) {
                const QRgb v = lähde[sarakkeet[static_cast<size_t>(x)]];
                kohde[x] = Sävytetty(v, t);
            }
        }
    }
}

// Which of `lähde` columns (or rows) each of `kohde` is copied from when a
// bitmap is stretched as Piirrä_kuvadata stretches one for a window (nearest
// pixel, in the bitmap's own 24-bit format, whose stretch picks its pixels
// apart from a 32-bit one's): a line of pixel numbers stretched the same way.
std::vector<int> bittikartan_lähteet(int lähde, int kohde, bool sarakkeet) {
    QImage numerot(sarakkeet ? lähde : 1, sarakkeet ? 1 : lähde, QImage::Format_BGR888);
    for (int i = 0; i < lähde; ++i) {
        uchar* p = sarakkeet ? numerot.scanLine(0) + 3 * i : numerot.scanLine(i);
        p[0] = uchar(i >> 16);
        p[1] = uchar(i >> 8);
        p[2] = uchar(i);
    }
    const QImage venytetty = numerot.scaled(sarakkeet ? kohde : 1, sarakkeet ? 1 : kohde,
                                            Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::vector<int> lähteet(static_cast<size_t>(kohde));
    for (int i = 0; i < kohde; ++i) {
        const uchar* p =
            sarakkeet ? venytetty.constScanLine(0) + 3 * i : venytetty.constScanLine(i);
        lähteet[static_cast<size_t>(i)] =
            std::clamp((p[0] << 16) | (p[1] << 8) | p[2], 0, lähde - 1);
    }
    return lähteet;
}

// What the bands, the tone and the column bands of a composed background do
// to each column of the picture `leveys` wide stretched over `sarake.size()`
// columns (`sarake`: the source column of each): runs of columns, each with
// the one table that does all its changes in their order, or none. A panel
// band changes the stretched columns copied from its columns of the picture.
std::vector<Sarakkeiden_muutos>
sarakkeiden_muutokset(const std::vector<int>& sarake, int leveys,
                      const std::vector<Paneelin_korostus>& kaistat, const Sävytaulu* sävy,
                      const std::vector<Sarakekaista>& sarakekaistat,
                      std::vector<Sävytaulu>& taulut) {
    // Each change with the columns it takes.
    struct Muutos {
        Sävytaulu taulu;
        std::function<bool(int)> koskee;
    };
    std::vector<Muutos> muutokset;
    for (const Paneelin_korostus& k : kaistat) {
        const auto sarakkeet = paneelin_sarakkeet(leveys, k.vasen, k.leveys);
        if (!sarakkeet) continue;
        const bool tummenna = k.voimakkuus < 0 || std::isnan(k.voimakkuus);
        const auto taulu = korostustaulu(tummenna ? -k.voimakkuus : k.voimakkuus, !tummenna);
        if (!taulu) continue;
        const int eka = std::max(sarakkeet->first, 0);
        const int vika = std::min(sarakkeet->second, leveys - 1);
        muutokset.push_back({*taulu, [&sarake, eka, vika](int x) {
                                 const int s = sarake[static_cast<size_t>(x)];
                                 return s >= eka && s <= vika;
                             }});
    }
    if (sävy) muutokset.push_back({*sävy, [](int) { return true; }});
    for (const Sarakekaista& k : sarakekaistat)
        muutokset.push_back({k.taulu, [k](int x) { return x >= k.vasen && x < k.oikea; }});
    // Columns changed alike share one table: runs by the table's number
    // first, as the tables are still being made.
    std::map<std::vector<bool>, int> taulun_numero;
    std::vector<std::array<int, 3>> numeroin; // first column, past the last, table or -1
    std::vector<bool> osuvat(muutokset.size());
    for (int x = 0, n = static_cast<int>(sarake.size()); x < n; ++x) {
        bool mikään = false;
        for (size_t i = 0; i < muutokset.size(); ++i) {
            osuvat[i] = muutokset[i].koskee(x);
            mikään = mikään || osuvat[i];
        }
        int numero = -1;
        if (mikään) {
            const auto [it, uusi] = taulun_numero.emplace(osuvat, static_cast<int>(taulut.size()));
            if (uusi) {
                Sävytaulu t{};
                for (int v = 0; v < 256; ++v)
                    t[static_cast<size_t>(v)] = static_cast<unsigned char>(v);
                for (size_t i = 0; i < muutokset.size(); ++i)
                    if (osuvat[i])
                        for (unsigned char& v : t)
                            v = muutokset[i].taulu[v];
                taulut.push_back(t);
            }
            numero = it->second;
        }
        if (!numeroin.empty() && numeroin.back()[2] == numero)
            numeroin.back()[1] = x + 1;
        else
            numeroin.push_back({x, x + 1, numero});
    }
    std::vector<Sarakkeiden_muutos> jaksot;
    for (const auto& [alku, loppu, numero] : numeroin)
        jaksot.push_back(
            {alku, loppu, numero < 0 ? nullptr : &taulut[static_cast<size_t>(numero)]});
    return jaksot;
}

// Composed theme backgrounds by package, picture, size, bands and parts.
struct Taustan_avain {
    QString teema;
    int numero = 0;
    int leveys = 0;
    int korkeus = 0;
    std::vector<std::array<float, 3>> kaistat;
    std::vector<std::array<int, 5>> osat;
    std::vector<unsigned char> sävy;
    std::vector<std::tuple<int, int, Sävytaulu>> sarakkeet;
    bool operator<(const Taustan_avain& o) const {
        return std::tie(teema, numero, leveys, korkeus, kaistat, osat, sävy, sarakkeet) <
               std::tie(o.teema, o.numero, o.leveys, o.korkeus, o.kaistat, o.osat, o.sävy,
                        o.sarakkeet);
    }
};
struct Koottu_tausta {
    std::vector<QImage> osat;
    QImage purettu; // the picture as decoded, for Viimeisin_jpg
};
std::map<Taustan_avain, Koottu_tausta> kootut_taustat;
qint64 kootut_taustat_tavuja = 0;
// Past this the store starts afresh: ten pictures of a full screen with their
// decoded pictures fit.
constexpr qint64 kKootutTaustatEnintään = 56LL * 1024 * 1024;

} // namespace

void Vaalenna_alue(platform::Dib_kuva& kuva, float kerroin, std::int32_t x1, std::int32_t ylä,
                   std::int32_t x2, std::int32_t ala) {
    muuta(kuva, kerroin, x1, ylä, x2, ala, true);
}

void Tummenna_alue(platform::Dib_kuva& kuva, float kerroin, std::int32_t x1, std::int32_t ylä,
                   std::int32_t x2, std::int32_t ala) {
    muuta(kuva, kerroin, x1, ylä, x2, ala, false);
}

void Vaalenna_alue(float kerroin, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
                   std::int32_t ala) {
    Vaalenna_alue(Viimeisin_jpg(), kerroin, x1, ylä, x2, ala);
}

void Tummenna_alue(float kerroin, std::int32_t x1, std::int32_t ylä, std::int32_t x2,
                   std::int32_t ala) {
    Tummenna_alue(Viimeisin_jpg(), kerroin, x1, ylä, x2, ala);
}

void Korosta_paneeli(platform::Dib_kuva& kuva, float vasen, float leveys, float voimakkuus) {
    if (kuva.tyhjä()) return;
    const auto sarakkeet = paneelin_sarakkeet(kuva.biWidth, vasen, leveys);
    if (!sarakkeet) return;
    const auto [x1, x2] = *sarakkeet;
    // The rectangle's rows are ylä + 1 .. ala, so 0 .. H covers every row.
    if (voimakkuus < 0 || std::isnan(voimakkuus))
        Tummenna_alue(kuva, -voimakkuus, x1, 0, x2, kuva.biHeight);
    else
        Vaalenna_alue(kuva, voimakkuus, x1, 0, x2, kuva.biHeight);
}

void Korosta_paneeli(float vasen, float leveys, float voimakkuus) {
    Korosta_paneeli(Viimeisin_jpg(), vasen, leveys, voimakkuus);
}

void Piirrä_kuvadata(const platform::Dib_kuva& kuva, Kuvadatan_kohde kohde) {
    const QImage kuvana = kuva.kuvaksi();
    if (kuvana.isNull()) return;
    const auto venytä = [&](QImage& pinta, int w, int h) {
        if (pinta.isNull() || w <= 0 || h <= 0) return;
        QPainter p(&pinta);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(0, 0, w, h), kuvana);
    };
    if (auto* b = std::get_if<platform::PictureBox*>(&kohde); b && *b) {
        venytä((*b)->Image(), platform::twipsToPixels((*b)->Width()),
               platform::twipsToPixels((*b)->Height()));
        (*b)->update();
    } else if (auto* c = std::get_if<platform::ImageBox*>(&kohde); c && *c) {
        platform::PictureBox& tmp = *frmNappikuvat().PictureTMP;
        tmp.resize(kuvana.size());
        venytä(tmp.Image(), kuvana.width(), kuvana.height());
        (*c)->setPicture(tmp.Image().copy());
    } else if (auto* m = std::get_if<cMemoryPic*>(&kohde); m && *m) {
        venytä((*m)->hdc(), (*m)->Width(), (*m)->Height());
    } else if (auto* ikkuna = std::get_if<QWidget*>(&kohde); ikkuna && *ikkuna) {
        Näytä_ikkunan_taustana(**ikkuna, kuvana.scaled((*ikkuna)->size(), Qt::IgnoreAspectRatio,
                                                       Qt::FastTransformation));
    }
}

void Näytä_ikkunan_taustana(QWidget& ikkuna, const QImage& kuva) {
    QPalette pal = ikkuna.palette();
    pal.setBrush(QPalette::Window, QBrush(kuva));
    ikkuna.setPalette(pal);
    ikkuna.setAutoFillBackground(true);
    ikkuna.update();
}

namespace {

// The 32-bit picture the painter writes straight into, when it does: a
// raster painter on a picture (a window's backing store, too) that only
// moves what is drawn, writes it over as it is and stretches nearest pixel.
QImage* suoraan_kirjoitettava(QPainter& p) {
    QPaintEngine* kone = p.paintEngine();
    if (!kone || kone->type() != QPaintEngine::Raster || !kone->paintDevice()) return nullptr;
    if (kone->paintDevice()->devType() != QInternal::Image) return nullptr;
    auto* pinta = static_cast<QImage*>(kone->paintDevice());
    if (pinta->format() != QImage::Format_RGB32 &&
        pinta->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QTransform& t = p.deviceTransform();
    if (pinta->devicePixelRatio() != 1 || t.type() > QTransform::TxTranslate ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    if (p.hasClipping() || p.opacity() != 1 ||
        p.testRenderHint(QPainter::SmoothPixmapTransform) ||
        (p.compositionMode() != QPainter::CompositionMode_SourceOver &&
         p.compositionMode() != QPainter::CompositionMode_Source))
        return nullptr;
    return pinta;
}

} // namespace

void Piirrä_venyttäen(QPainter& p, const QRect& kohde, const QImage& kuva, const QRegion& alue) {
    if (kuva.isNull() || kohde.isEmpty() || alue.isEmpty()) return;
    QImage* pinta = kuva.format() == QImage::Format_RGB32 ? suoraan_kirjoitettava(p) : nullptr;
    if (!pinta) {
        p.save();
        p.setClipRegion(alue, Qt::IntersectClip);
        p.drawImage(kohde, kuva);
        p.restore();
        return;
    }
    // Where the painter would write: the region moved onto the picture, and
    // within what the painter is bound to there (a window's paint covers the
    // part of its backing store being painted now).
    const QPoint siirto(int(p.deviceTransform().dx()), int(p.deviceTransform().dy()));
    QRegion kirjoitettava = (alue & kohde).translated(siirto) & pinta->rect();
    const QRegion rajattu = p.paintEngine()->systemClip();
    if (!rajattu.isEmpty()) kirjoitettava &= rajattu;
    if (kirjoitettava.isEmpty()) return;
    const std::vector<int> sarakkeet = lähimmät_lähteet(kuva.width(), kohde.width());
    const std::vector<int> rivit = lähimmät_lähteet(kuva.height(), kohde.height(), false);
    const QPoint alku = kohde.topLeft() + siirto;
    // Written where the painter itself writes: the picture is not detached.
    uchar* const bitit = const_cast<uchar*>(pinta->constBits());
    const qsizetype rivin_tavut = pinta->bytesPerLine();
    for (const QRect& r : kirjoitettava) {
        const size_t tavuja = size_t(r.width()) * sizeof(QRgb);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* rivi = reinterpret_cast<QRgb*>(bitit + y * rivin_tavut) + r.left();
            const size_t lähderivi = size_t(y - alku.y());
            // A row copied from the same source row as the one above is the same.
            if (y > r.top() && rivit[lähderivi] == rivit[lähderivi - 1]) {
                std::memcpy(rivi, bitit + (y - 1) * rivin_tavut + 4 * r.left(), tavuja);
                continue;
            }
            const auto* lähde = reinterpret_cast<const QRgb*>(kuva.constScanLine(rivit[lähderivi]));
            const int* sarake = sarakkeet.data() + (r.left() - alku.x());
            for (int x = 0; x < r.width(); ++x)
                rivi[x] = lähde[sarake[x]];
        }
    }
}

QImage Venytetty_korostus(const QImage& kuva, QSize koko, float voimakkuus) {
    if (kuva.isNull() || koko.isEmpty()) return QImage();
    const QImage lähde =
        kuva.format() == QImage::Format_RGB32 || kuva.format() == QImage::Format_ARGB32
            ? kuva
            : kuva.convertToFormat(QImage::Format_RGB32);
    QImage venytetty(koko, QImage::Format_RGB32);
    if (lähde.isNull() || venytetty.isNull()) return QImage();
    // The columns and rows the bitmap's stretch copies from, found without
    // making the bitmap of the whole picture.
    const std::vector<int> sarakkeet = bittikartan_lähteet(lähde.width(), koko.width(), true);
    const std::vector<int> rivit = bittikartan_lähteet(lähde.height(), koko.height(), false);
    const bool tummenna = voimakkuus < 0 || std::isnan(voimakkuus);
    const auto taulu = korostustaulu(tummenna ? -voimakkuus : voimakkuus, !tummenna);
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<size_t>(i)] =
            taulu ? (*taulu)[static_cast<size_t>(i)] : static_cast<unsigned char>(i);
    // The change works on each colour value alone, so it comes out the same
    // on the stretched picture's pixels, each one copied from the picture.
    for (int y = 0; y < koko.height(); ++y) {
        const auto* l =
            reinterpret_cast<const QRgb*>(lähde.constScanLine(rivit[static_cast<size_t>(y)]));
        auto* rivi = reinterpret_cast<QRgb*>(venytetty.scanLine(y));
        for (int x = 0; x < koko.width(); ++x) {
            const QRgb v = l[sarakkeet[static_cast<size_t>(x)]];
            rivi[x] = Sävytetty(v, t);
        }
    }
    return venytetty;
}

void Muuta_sarakkeet(QImage& kuva, const std::vector<Sarakekaista>& kaistat) {
    if (kuva.isNull()) return;
    for (const Sarakekaista& k : kaistat) {
        const int a = std::max(k.vasen, 0);
        const int b = std::min(k.oikea, kuva.width());
        if (a >= b) continue;
        const Sävytaulu& t = k.taulu;
        for (int y = 0; y < kuva.height(); ++y) {
            auto* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
            for (int x = a; x < b; ++x) {
                const QRgb v = rivi[x];
                rivi[x] = Sävytetty(v, t);
            }
        }
    }
}

void Piirrä_kuvadata(Kuvadatan_kohde kohde) {
    Piirrä_kuvadata(Viimeisin_jpg(), kohde);
}

namespace {

Taustan_avain taustan_avain(const QString& teema, int numero, QSize koko,
                            const std::vector<Paneelin_korostus>& kaistat,
                            const std::vector<Taustan_osa>& osat, const Sävytaulu* sävy,
                            const std::vector<Sarakekaista>& sarakkeet) {
    Taustan_avain avain{teema, numero, koko.width(), koko.height(), {}, {}, {}, {}};
    if (sävy) avain.sävy.assign(sävy->begin(), sävy->end());
    for (const Sarakekaista& k : sarakkeet)
        avain.sarakkeet.emplace_back(k.vasen, k.oikea, k.taulu);
    for (const Paneelin_korostus& k : kaistat)
        avain.kaistat.push_back({k.vasen, k.leveys, k.voimakkuus});
    for (const Taustan_osa& o : osat)
        avain.osat.push_back(
            {o.alue.x(), o.alue.y(), o.alue.width(), o.alue.height(), int(o.väri.rgb())});
    return avain;
}

// What a window's background asks for, copied, so a worker can compose it.
struct Taustan_tilaus {
    QSize koko;
    std::vector<Paneelin_korostus> kaistat;
    std::vector<Taustan_osa> osat;
    std::optional<Sävytaulu> sävy;
    std::vector<Sarakekaista> sarakkeet;
};

// A background composed, with the picture as decoded and the bytes it takes.
struct Koottu_kuva {
    QImage purettu;
    std::vector<QImage> osat;
    qint64 tavuja = 0;
};

// Decodes the bytes unless the picture is given, and composes the parts.
// Any thread: it touches no store.
Koottu_kuva koosta(QImage kuva, const QByteArray& tavut, const Taustan_tilaus& t) {
    if (kuva.isNull()) kuva = Pura_jpg_tavut(tavut);
    if (kuva.isNull()) return {};
    Koottu_kuva tulos{kuva, {}, 0};
    // Nearest pixel, no blending, as Näytä_kuva stretches a picture.
    auto* koottu = new QImage(Uusi_kuvapohja(t.koko));
    const QImage lähde = kuva.convertToFormat(QImage::Format_RGB32);
    if (koottu->isNull() || lähde.isNull()) {
        delete koottu;
        return tulos;
    }
    // The bands, the tone and the column bands go on as the picture is
    // stretched: each composed pixel is written once.
    std::vector<Sävytaulu> taulut;
    const Sävytaulu* sävy = t.sävy ? &*t.sävy : nullptr;
    venytä_lähimmin_nopeasti(*koottu, lähde, [&](const std::vector<int>& sarake) {
        return sarakkeiden_muutokset(sarake, lähde.width(), t.kaistat, sävy, t.sarakkeet, taulut);
    });
    // A part inside the picture reads the composed picture's own lines; one
    // reaching past it is drawn onto the area's colour.
    const auto vapauta = [](void* k) { delete static_cast<QImage*>(k); };
    // The decoded picture kept with it counts too, though the service's
    // store of decoded pictures usually shares it.
    tulos.tavuja = koottu->sizeInBytes() + kuva.sizeInBytes();
    for (const Taustan_osa& o : t.osat) {
        if (!o.alue.isEmpty() && koottu->rect().contains(o.alue)) {
            const QImage& k = *koottu;
            tulos.osat.emplace_back(k.constScanLine(o.alue.y()) + 4 * o.alue.x(), o.alue.width(),
                                    o.alue.height(), k.bytesPerLine(), QImage::Format_RGB32,
                                    vapauta, new QImage(k));
            continue;
        }
        QImage osa(o.alue.size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
        if (!osa.isNull()) {
            osa.fill(o.väri);
            QPainter p(&osa);
            p.drawImage(0, 0, *koottu, o.alue.x(), o.alue.y(), o.alue.width(), o.alue.height());
        }
        tulos.tavuja += osa.sizeInBytes();
        tulos.osat.push_back(std::move(osa));
    }
    delete koottu;
    return tulos;
}

} // namespace

struct Tuleva_tausta::Tila {
    QString teema;
    int numero = 0;
    Taustan_avain avain;
    // Found in the store, or nothing to show.
    std::optional<std::vector<QImage>> valmis;
    platform::PoolTask<Koottu_kuva> työ;
    // The same work for the caller's own thread.
    std::function<Koottu_kuva()> itse;
};

Tuleva_tausta::Tuleva_tausta() = default;
Tuleva_tausta::Tuleva_tausta(std::unique_ptr<Tila> tila) : tila_(std::move(tila)) {}
Tuleva_tausta::Tuleva_tausta(Tuleva_tausta&&) noexcept = default;
Tuleva_tausta& Tuleva_tausta::operator=(Tuleva_tausta&&) noexcept = default;
Tuleva_tausta::~Tuleva_tausta() = default;

namespace {

Tuleva_tausta aloita(const QString& teema, QSize koko,
                     const std::vector<Paneelin_korostus>& kaistat,
                     const std::vector<Taustan_osa>& osat, const Sävytaulu* sävy,
                     const std::vector<Sarakekaista>& sarakkeet, bool työlle) {
    auto oma = std::make_unique<Tuleva_tausta::Tila>();
    Tuleva_tausta::Tila& tila = *oma;
    Tuleva_tausta tuleva(std::move(oma));
    tila.teema = teema;
    tila.numero = Arvo_teemakuva(teema);
    if (tila.numero <= 0 || koko.isEmpty()) {
        tila.valmis.emplace();
        return tuleva;
    }
    tila.avain = taustan_avain(teema, tila.numero, koko, kaistat, osat, sävy, sarakkeet);
    if (const auto it = kootut_taustat.find(tila.avain); it != kootut_taustat.end()) {
        tila.valmis = it->second.osat;
        return tuleva;
    }
    Jpg_jäsen jäsen = Purettu_tai_tavut(teema, tila.numero);
    if (jäsen.kuva.isNull() && jäsen.tavut.isEmpty()) {
        tila.valmis.emplace();
        return tuleva;
    }
    Taustan_tilaus tilaus{koko, kaistat, osat, std::nullopt, sarakkeet};
    if (sävy) tilaus.sävy = *sävy;
    std::function<Koottu_kuva()> työ =
        [kuva = std::move(jäsen.kuva), tavut = std::move(jäsen.tavut), tilaus = std::move(tilaus)] {
            return koosta(kuva, tavut, tilaus);
        };
    // The decoding and the composing need nothing of the window: a worker
    // does them while the window makes the rest of itself.
    if (työlle)
        tila.työ = platform::PoolTask<Koottu_kuva>(startup::Konteksti().Taustatyöt, std::move(työ));
    else
        tila.itse = std::move(työ);
    return tuleva;
}

} // namespace

Tuleva_tausta Aloita_teeman_tausta(const QString& teema, QSize koko,
                                   const std::vector<Paneelin_korostus>& kaistat,
                                   const std::vector<Taustan_osa>& osat, const Sävytaulu* sävy,
                                   const std::vector<Sarakekaista>& sarakkeet) {
    return aloita(teema, koko, kaistat, osat, sävy, sarakkeet, true);
}

std::vector<QImage> Teeman_tausta(Tuleva_tausta& tuleva) {
    const std::unique_ptr<Tuleva_tausta::Tila> tila = std::move(tuleva.tila_);
    if (!tila) return {};
    if (tila->valmis) {
        if (!tila->valmis->empty()) {
            if (const auto it = kootut_taustat.find(tila->avain); it != kootut_taustat.end())
                Aseta_viimeisin_jpg(it->second.purettu);
        }
        return *tila->valmis;
    }
    Koottu_kuva koottu = tila->itse ? tila->itse() : tila->työ.take();
    // Kept and made Viimeisin_jpg as Pura_jpg_jäsen keeps a picture.
    const QImage kuva = Ota_purettu_jpg(tila->teema, tila->numero, std::move(koottu.purettu));
    if (kuva.isNull() || koottu.osat.empty()) return {};
    if (kootut_taustat_tavuja + koottu.tavuja > kKootutTaustatEnintään) Nollaa_teeman_taustat();
    kootut_taustat_tavuja += koottu.tavuja;
    kootut_taustat.emplace(std::move(tila->avain), Koottu_tausta{koottu.osat, kuva});
    return std::move(koottu.osat);
}

std::vector<QImage> Teeman_tausta(const QString& teema, QSize koko,
                                  const std::vector<Paneelin_korostus>& kaistat,
                                  const std::vector<Taustan_osa>& osat, const Sävytaulu* sävy,
                                  const std::vector<Sarakekaista>& sarakkeet) {
    Tuleva_tausta tuleva = aloita(teema, koko, kaistat, osat, sävy, sarakkeet, false);
    return Teeman_tausta(tuleva);
}

void Nollaa_teeman_taustat() {
    kootut_taustat.clear();
    kootut_taustat_tavuja = 0;
}

void Vapauta_harjoituksen_jäljet() {
    Nollaa_teeman_taustat();
    startup::Konteksti().Taustatyöt.start([] { platform::returnFreedMemory(); });
}

} // namespace media
