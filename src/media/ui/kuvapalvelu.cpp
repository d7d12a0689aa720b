#include "media/ui/kuvapalvelu.h"

#include "media/kuvapaketti.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapohjat.h"
#include "media/ui/kuvatila.h"
#include "media/ui/nappikuvat.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/metatiedosto.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/record.h"
#include "platform/richtext_document.h"
#include "platform/vb.h"
#include "platform/worker_pool.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>

namespace media {

// What the service keeps between calls, a part of the program context of
// this file's own.
struct Kuvapalvelun_tila {
    // Guarded: the hidden window may be made anew after a reset.
    QPointer<platform::PictureBox> työlaatikkoOsoitin{};
    // The last decoded picture; its bitmap is made when Viimeisin_jpg is asked.
    QImage viimeisin_kuva{};
    platform::Dib_kuva viimeisin_dib{};
    bool viimeisin_odottaa = false;
};

namespace {

std::unique_ptr<QTemporaryDir> tempKansio;

Kuvapalvelun_tila& kuvapalvelu() {
    return startup::Konteksti().Kuvapalvelu.Anna();
}

// Bitmap sides above this are refused rather than allocated.
constexpr std::int32_t kSuurinSivu = 16384;

platform::PictureBox& työlaatikko() {
    return kuvapalvelu().työlaatikkoOsoitin ? *kuvapalvelu().työlaatikkoOsoitin
                                            : *frmNappikuvat().PictureTMP;
}

void epäonnistui() {
    platform::msgBox(QStringLiteral("Kuvan lataaminen epäonnistui."), QStringLiteral("Virhe"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical);
}

// What a drawer draws into: a control's drawing or a memory bitmap.
struct Pinta {
    int scaleMode = 0; // -100 for a memory bitmap
    std::function<QImage&()> kuva;
    // Takes the picture's own size (a control in twips or pixels, a memory bitmap).
    std::function<void(int, int)> luonnollinen_koko;
    // A memory bitmap takes a picture at its own size as it is.
    std::function<void(const QImage&)> sellaisenaan;
};

Pinta pinta(platform::PictureBox& b) {
    return Pinta{b.ScaleMode, [&b]() -> QImage& { return b.Image(); },
                 [&b](int w, int h) {
                     if (b.ScaleMode == 1 || b.ScaleMode == 3) b.resize(w, h);
                 },
                 nullptr};
}

Pinta pinta(cMemoryPic& m) {
    return Pinta{m.ScaleMode(), [&m]() -> QImage& { return m.hdc(); },
                 [&m](int w, int h) { m.EraseToSize(w, h); },
                 [&m](const QImage& k) { m.Ota_kuva(k); }};
}

// Copies the whole picture onto the rectangle from (0, 0), nearest pixel, no blending.
void venytä(QImage& kohde, const QImage& kuva, int w, int h) {
    if (kohde.isNull() || kuva.isNull() || w <= 0 || h <= 0) return;
    QPainter p(&kohde);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(0, 0, w, h), kuva);
}

bool onPolku(const QString& paketti, const QString& polku) {
    return !polku.isEmpty() && polku == paketti;
}

// Finds the number of a named member; false when the directory ends the call.
bool etsi(Kuvapaketti& p, const QString& nimi, Nimisääntö sääntö, int& numero) {
    const auto tulos = p.etsi_jäsen(nimi, sääntö, numero);
    return tulos && *tulos != Hakutulos::Keskeytetty;
}

// At most this much of a decoded picture is mapped ahead of the decoding;
// a larger one is left to the reader.
constexpr qint64 kKartoitettuPurettuEnintään = 64LL * 1024 * 1024;

// A picture for a decoding of the size and format in memory mapped at once,
// when it is within the side limit, the bound above and what the reader
// itself would allocate; else a null one, which the reader allocates (or
// refuses) itself.
QImage kartoitettu_purettava(QSize koko, QImage::Format muoto) {
    const qint64 raja = static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024;
    const qint64 tavuja = qint64(koko.width()) * koko.height() * 4;
    if (koko.isValid() && koko.width() <= kSuurinSivu && koko.height() <= kSuurinSivu &&
        tavuja <= kKartoitettuPurettuEnintään && (raja <= 0 || tavuja <= raja))
        return Kartoitettu_kuva(koko, muoto);
    return QImage();
}

// A JPEG decoded as QImage::fromData decodes it, into memory mapped at once:
// the reader fills a picture of the size and format it is given.
QImage pura_jpg(const QByteArray& tavut) {
    QBuffer puskuri;
    puskuri.setData(tavut);
    if (!puskuri.open(QIODevice::ReadOnly)) return QImage();
    QImageReader lukija(&puskuri, "JPEG");
    QImage kuva = kartoitettu_purettava(lukija.size(), lukija.imageFormat());
    if (!lukija.read(&kuva)) return QImage();
    return kuva;
}

// Decoded package pictures, kept by package and member: a background or a
// bar drawn again is not decoded and converted again. The packages do not
// change while the program runs; the program's reset empties the store.
struct Purettu_jpg {
    QImage kuva;
    // The bitmap made of it, once somebody asks for it.
    mutable std::optional<platform::Dib_kuva> dib;
    const platform::Dib_kuva& bittikartta() const {
        if (!dib) dib = platform::Dib_kuva::kuvasta(kuva);
        return *dib;
    }
};
std::map<std::pair<QString, int>, Purettu_jpg> puretut_jpg;
qint64 puretut_jpg_tavuja = 0;
// Pictures being decoded ahead on a worker (Pura_ennalta), by package and
// member. The first drawing of one takes it from here into the store above,
// waiting for it when it is not ready yet; a member that could not be read
// ahead is read and decoded there as before.
std::map<std::pair<QString, int>, std::shared_future<QImage>> ennalta_puretut;
// Past this the store starts afresh, so browsing many pictures keeps it
// small: a few screens' worth, the menu's and an exercise's pictures.
constexpr qint64 kPuretutEnintään = 32LL * 1024 * 1024;

void aseta_viimeisin(const Purettu_jpg& p) {
    if (p.dib) {
        kuvapalvelu().viimeisin_dib = *p.dib;
        kuvapalvelu().viimeisin_kuva = QImage();
        kuvapalvelu().viimeisin_odottaa = false;
    } else {
        kuvapalvelu().viimeisin_kuva = p.kuva;
        kuvapalvelu().viimeisin_odottaa = true;
    }
}

const Purettu_jpg* tallenna_purettu(const std::pair<QString, int>& avain, QImage kuva);

const Purettu_jpg* purettu_jpg(const QString& paketti, int numero, Kuvapaketti& p) {
    const auto avain = std::make_pair(paketti, numero);
    if (const auto it = puretut_jpg.find(avain); it != puretut_jpg.end()) return &it->second;
    QImage kuva;
    bool ennalta = false;
    if (const auto e = ennalta_puretut.find(avain); e != ennalta_puretut.end()) {
        // A job the workers dropped (the program's end) leaves the decoding here.
        try {
            kuva = e->second.get();
            ennalta = true;
        } catch (const std::future_error&) {
        }
        ennalta_puretut.erase(e);
    }
    if (!ennalta) {
        const auto tavut = p.lue_jäsen(numero, Seuraava_jäsen::Seuraava_ei_tyhjä);
        if (!tavut) return nullptr;
        kuva = pura_jpg(*tavut);
    }
    return tallenna_purettu(avain, std::move(kuva));
}

const Purettu_jpg* tallenna_purettu(const std::pair<QString, int>& avain, QImage kuva) {
    if (kuva.isNull() || kuva.width() > kSuurinSivu || kuva.height() > kSuurinSivu) return nullptr;
    // Counted with its bitmap, which is three bytes a pixel.
    const qint64 koko = kuva.sizeInBytes() + 3LL * kuva.width() * kuva.height();
    if (puretut_jpg_tavuja + koko > kPuretutEnintään) {
        puretut_jpg.clear();
        puretut_jpg_tavuja = 0;
    }
    puretut_jpg_tavuja += koko;
    return &(puretut_jpg[avain] = Purettu_jpg{std::move(kuva), std::nullopt});
}

// One of the first n members, drawn with the program's random source.
int satunnainen_kuva(int n) {
    return static_cast<int>(platform::Int(platform::rng().next() * n)) + 1;
}

int Piirrä_jpg_paketista(Pinta& kohde, int w, int h, const QString& paketti, int numero,
                         QString nimi, platform::Dib_kuva* purettu) {
    if (paketti.isEmpty()) {
        epäonnistui();
        return -1;
    }
    Kuvapaketti p;
    if (!p.avaa(paketti)) return -1;
    bool haeNimellä = true;
    if (nimi.isEmpty()) {
        if (onPolku(paketti, ui::Kuvien_tila().Olemuksen_polut->TeemaPaketti())) {
            numero = satunnainen_kuva(kTeemakuvia);
            haeNimellä = false;
        } else if (onPolku(paketti, startup::Paketit().AukPin_paketti) ||
                   onPolku(paketti, startup::Paketit().PalPin_paketti)) {
            numero = satunnainen_kuva(5);
            haeNimellä = false;
        } else if (onPolku(paketti, startup::Paketit().VJ_paketti)) {
            if (numero != 0) {
                haeNimellä = false;
            } else {
                epäonnistui();
            }
        } else if (onPolku(paketti, ui::Kuvien_tila().Olemuksen_polut->TaustakuvaPaketti())) {
            nimi = ui::Kuvien_tila().Olemuksen_polut->Valikkotausta() + QStringLiteral(".jpg");
        } else if (onPolku(paketti, startup::Paketit().Harjoituskuvapaketti)) {
            haeNimellä = false;
        }
    }
    if (haeNimellä) {
        const Nimisääntö sääntö =
            nimi.contains(u'\\') ? Nimisääntö::Loppuosat : Nimisääntö::Viimeinen_osa;
        if (!etsi(p, nimi, sääntö, numero)) return -1;
    }
    if (numero == 0) return -1;
    const Purettu_jpg* purettu_kuva = purettu_jpg(paketti, numero, p);
    if (!purettu_kuva) return -1;
    const QImage& kuva = purettu_kuva->kuva;
    if (w == -1 && kohde.sellaisenaan) {
        // A blank bitmap of the picture's size with the picture over it is the picture.
        kohde.sellaisenaan(kuva);
    } else {
        if (w == -1) {
            w = kuva.width();
            h = kuva.height();
            kohde.luonnollinen_koko(w, h);
        }
        // The decoded picture holds the same pixels as the bitmap made of it.
        venytä(kohde.kuva(), kuva, w, h);
    }
    if (purettu) *purettu = purettu_kuva->bittikartta();
    aseta_viimeisin(*purettu_kuva);
    return 1;
}

int Piirrä_wmf_paketista(Pinta& kohde, platform::ImageBox* kuvakontrolli, int w, int h,
                         const QString& paketti, int numero, QString nimi) {
    if (paketti.isEmpty()) {
        epäonnistui();
        return -1;
    }
    Kuvapaketti p;
    if (!p.avaa(paketti)) return -1;
    if (numero <= 0) {
        if (nimi.isEmpty()) {
            // Five digits at least, the sign in front of them ("-00003").
            const QString numerot =
                (numero < 0 ? QStringLiteral("-") : QString()) +
                QStringLiteral("%1").arg(std::abs(numero), 5, 10, QLatin1Char('0'));
            if (onPolku(paketti, startup::Paketit().Harjoituskuvapaketti))
                nimi = QStringLiteral("WP") + numerot + QStringLiteral(".WMF");
            else if (onPolku(paketti, startup::Paketit().Sovelluspaketti))
                nimi = QStringLiteral("WS") + numerot + QStringLiteral(".WMF");
        }
        if (!etsi(p, nimi, Nimisääntö::Viimeinen_osa, numero)) return -1;
    }
    if (numero == 0) return -1;
    const auto tavut = p.lue_jäsen(numero, Seuraava_jäsen::Seuraava_numero);
    if (!tavut || tavut->size() < 22 + 18) return -1;
    const QByteArray otsake = tavut->mid(22, 18);
    const auto u = [&](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(otsake[i]));
    };
    const qint64 tavuja = 2 * static_cast<qint64>(u(6) | (u(7) << 8) | (u(8) << 16) | (u(9) << 24));
    if (tavuja < 18 || tavuja > tavut->size() - 22) return -1;
    const QByteArray metatiedosto = tavut->mid(22, tavuja);

    QImage* piirtopinta = nullptr;
    if (w == -1) {
        kohde.luonnollinen_koko(ui::Kuvien_tila().Oletuskuvan_leveys,
                                ui::Kuvien_tila().Oletuskuvan_korkeus);
        w = ui::Kuvien_tila().Oletuskuvan_leveys;
        h = ui::Kuvien_tila().Oletuskuvan_korkeus;
        piirtopinta = &kohde.kuva();
    } else if (kuvakontrolli) {
        // The metafile is drawn over the part of the container the control covers.
        platform::PictureBox& tmp = työlaatikko();
        tmp.resize(std::max(0, w), std::max(0, h));
        QImage& tausta = tmp.Image();
        if (QWidget* isä = kuvakontrolli->parentWidget(); isä && !tausta.isNull()) {
            const bool näkyvä = kuvakontrolli->isVisible();
            kuvakontrolli->hide();
            const QPixmap alla = isä->grab(QRect(kuvakontrolli->pos(), QSize(w, h)));
            if (näkyvä) kuvakontrolli->show();
            QPainter pp(&tausta);
            pp.drawPixmap(0, 0, alla);
        }
        piirtopinta = &tausta;
    } else {
        piirtopinta = &kohde.kuva();
    }
    if (Toista_metatiedosto(*piirtopinta, metatiedosto, QRect(0, 0, w, h)) == 0) return -1;
    return 1;
}

int Piirrä_bmp_paketista(Pinta& kohde, int w, int h, const QString& paketti, int numero,
                         const QString& nimi) {
    if (paketti.isEmpty()) {
        epäonnistui();
        return -1;
    }
    Kuvapaketti p;
    if (!p.avaa(paketti)) return -1;
    if (!nimi.isEmpty() && !etsi(p, nimi, Nimisääntö::Viimeinen_osa, numero)) return -1;
    if (numero == 0) return -1;
    const auto tavut = p.lue_jäsen(numero, Seuraava_jäsen::Seuraava_numero);
    if (!tavut || tavut->size() < 54) return -1;
    platform::RecordReader r(*tavut);
    r.bytes(2);
    const std::int32_t bfSize = r.i32();
    r.bytes(8);
    const std::int32_t biSize = r.i32();
    const std::int32_t bw = r.i32();
    const std::int32_t bh = r.i32();
    r.i16();
    const std::int16_t bitit = r.i16();
    const std::int32_t pakkaus = r.i32();
    if (biSize < 40 || bw <= 0 || bh == 0 || bw > kSuurinSivu || bh > kSuurinSivu ||
        bh < -kSuurinSivu || pakkaus != 0)
        return -1;
    // 1- and 4-bit bitmaps have shorter colour tables than the 256 entries read here.
    if (bitit != 8 && bitit != 16 && bitit != 24 && bitit != 32) return -1;
    const int korkeus = std::abs(bh);
    const qsizetype rivi = ((static_cast<qsizetype>(bw) * bitit + 31) / 32) * 4;
    // A size the header claims is refused past what the image reader would allocate.
    const qint64 raja = static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024;
    if (raja > 0 && (static_cast<qint64>(rivi) * korkeus > raja ||
                     static_cast<qint64>(bw) * korkeus * 4 > raja))
        return -1;
    qsizetype kohta = 54;
    QVector<QRgb> paletti(256, qRgb(0, 0, 0));
    if (bitit < 16) {
        for (int i = 0; i < 256; ++i, kohta += 4) {
            if (kohta + 4 > tavut->size()) break;
            const auto* c = reinterpret_cast<const unsigned char*>(tavut->constData() + kohta);
            paletti[i] = qRgb(c[2], c[1], c[0]);
        }
        kohta = 54 + 1024;
    }
    // The bits buffer holds the file's stated size; bytes past the member stay zero.
    QByteArray puskuri(rivi * korkeus, '\0');
    const qsizetype saatavilla = std::max<qsizetype>(0, tavut->size() - kohta);
    const qsizetype kopioi =
        std::min({saatavilla, puskuri.size(), static_cast<qsizetype>(std::max(0, bfSize))});
    if (kopioi > 0)
        std::memcpy(puskuri.data(), tavut->constData() + kohta, static_cast<std::size_t>(kopioi));
    QImage kuva(bw, korkeus, bitit == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (kuva.isNull()) return -1;
    if (bitit == 8) kuva.setColorTable(paletti);
    for (int y = 0; y < korkeus; ++y) {
        const int lähde = bh > 0 ? korkeus - 1 - y : y;
        const auto* s = reinterpret_cast<const unsigned char*>(puskuri.constData() + lähde * rivi);
        uchar* d = kuva.scanLine(y);
        if (bitit == 8) {
            std::memcpy(d, s, static_cast<std::size_t>(bw));
        } else if (bitit == 16) {
            // Five bits each of red, green and blue, widened to eight.
            auto* dd = reinterpret_cast<QRgb*>(d);
            const auto laajenna = [](unsigned v) { return static_cast<int>((v << 3) | (v >> 2)); };
            for (int x = 0; x < bw; ++x) {
                const unsigned v = s[2 * x] | (static_cast<unsigned>(s[2 * x + 1]) << 8);
                dd[x] = qRgb(laajenna((v >> 10) & 31), laajenna((v >> 5) & 31), laajenna(v & 31));
            }
        } else {
            auto* dd = reinterpret_cast<QRgb*>(d);
            const int askel = bitit / 8;
            for (int x = 0; x < bw; ++x)
                dd[x] = qRgb(s[x * askel + 2], s[x * askel + 1], s[x * askel]);
        }
    }
    if (w == -1) {
        w = bw;
        h = korkeus;
        if (kohde.scaleMode == -100) kohde.luonnollinen_koko(w, h);
    }
    venytä(kohde.kuva(), kuva, w, h);
    return 1;
}

int piirrä(int laji, Pinta& kohde, platform::ImageBox* kontrolli, int w, int h,
           const QString& paketti, int numero, const QString& nimi, platform::Dib_kuva* purettu) {
    switch (laji) {
    case Laji_jpg:
        return Piirrä_jpg_paketista(kohde, w, h, paketti, numero, nimi, purettu);
    case Laji_wmf:
        return Piirrä_wmf_paketista(kohde, kontrolli, w, h, paketti, numero, nimi);
    case Laji_bmp:
        return Piirrä_bmp_paketista(kohde, w, h, paketti, numero, nimi);
    default:
        return -1;
    }
}

} // namespace

void Alusta_kuvat() {
    ui::Kuvien_tila().Oletuskuvan_leveys = 300;
    ui::Kuvien_tila().Oletuskuvan_korkeus = 300;
    kuvapalvelu().työlaatikkoOsoitin = frmNappikuvat().PictureTMP;
}

int Näytä_kuva(Kuvakohde kohde, const QString& paketti, std::int16_t numero, const QString& nimi,
               int laji, platform::Dib_kuva* purettu) {
    if (laji == Laji_wmf && onPolku(paketti, startup::Paketit().Harjoituskuvapaketti))
        laji = Laji_jpg;

    if (auto* laatikko = std::get_if<platform::PictureBox*>(&kohde); laatikko && *laatikko) {
        platform::PictureBox& b = **laatikko;
        int w = 0;
        int h = 0;
        if (b.ScaleMode == 1) {
            w = static_cast<int>(
                platform::roundHalfEven(b.ScaleWidth() / platform::kTwipsPerPixel));
            h = static_cast<int>(
                platform::roundHalfEven(b.ScaleHeight() / platform::kTwipsPerPixel));
        } else if (b.ScaleMode == 3) {
            w = static_cast<int>(b.ScaleWidth());
            h = static_cast<int>(b.ScaleHeight());
        } else {
            epäonnistui();
            return -1;
        }
        Pinta p = pinta(b);
        piirrä(laji, p, nullptr, w, h, paketti, numero, nimi, purettu);
        b.pictureFromImage();
        return 0;
    }
    if (auto* kontrolli = std::get_if<platform::ImageBox*>(&kohde); kontrolli && *kontrolli) {
        platform::ImageBox& c = **kontrolli;
        platform::PictureBox& tmp = työlaatikko();
        const int w = platform::twipsToPixels(c.Width());
        const int h = platform::twipsToPixels(c.Height());
        tmp.setSizeTwips(c.Width(), c.Height());
        tmp.clearPicture();
        Pinta p = pinta(tmp);
        int tulos = -1;
        if (laji == Laji_jpg)
            tulos = piirrä(laji, p, nullptr, -1, -1, paketti, numero, nimi, purettu);
        else if (laji == Laji_wmf)
            tulos = piirrä(laji, p, &c, w, h, paketti, numero, nimi, purettu);
        else if (laji == Laji_bmp)
            tulos = piirrä(laji, p, nullptr, w, h, paketti, numero, nimi, purettu);
        // A failed draw leaves the control's picture as it was.
        if (tulos == 1) c.setPicture(tmp.Image().copy());
        tmp.clearPicture();
        return 0;
    }
    if (auto* muisti = std::get_if<cMemoryPic*>(&kohde); muisti && *muisti) {
        Pinta p = pinta(**muisti);
        piirrä(laji, p, nullptr, -1, -1, paketti, numero, nimi, purettu);
        return 0;
    }
    epäonnistui();
    return 0;
}

int Arvo_teemakuva(const QString& teema) {
    // As Piirrä_jpg_paketista: no draw when the package does not open.
    if (teema.isEmpty()) return 0;
    Kuvapaketti p;
    if (!p.avaa(teema)) return 0;
    return satunnainen_kuva(kTeemakuvia);
}

int Arvo_pintakuva(const QString& paketti) {
    // As Piirrä_jpg_paketista: a package without a name is told of, and one
    // that does not open draws nothing.
    if (paketti.isEmpty()) {
        epäonnistui();
        return 0;
    }
    Kuvapaketti p;
    if (!p.avaa(paketti)) return 0;
    return satunnainen_kuva(5);
}

platform::Dib_kuva& Viimeisin_jpg() {
    if (kuvapalvelu().viimeisin_odottaa) {
        kuvapalvelu().viimeisin_dib = platform::Dib_kuva::kuvasta(kuvapalvelu().viimeisin_kuva);
        kuvapalvelu().viimeisin_kuva = QImage();
        kuvapalvelu().viimeisin_odottaa = false;
    }
    return kuvapalvelu().viimeisin_dib;
}

namespace {

// Reads the members not decoded yet and decodes them on a worker, in the
// order given.
void pura_jäsenet_ennalta(const QString& paketti, Kuvapaketti& p, const std::vector<int>& numerot) {
    struct Purettava {
        QByteArray tavut;
        std::promise<QImage> kuva;
    };
    auto purettavat = std::make_shared<std::vector<Purettava>>();
    for (const int numero : numerot) {
        const auto avain = std::make_pair(paketti, numero);
        if (puretut_jpg.count(avain) || ennalta_puretut.count(avain)) continue;
        auto tavut = p.lue_jäsen(numero, Seuraava_jäsen::Seuraava_ei_tyhjä);
        if (!tavut) continue;
        Purettava u{std::move(*tavut), {}};
        ennalta_puretut[avain] = u.kuva.get_future().share();
        purettavat->push_back(std::move(u));
    }
    if (purettavat->empty()) return;
    // In the order given, so the first needed is the first ready. Once the
    // program ends, the rest are left to the drawing (which no longer comes).
    platform::WorkerPool& työt = startup::Konteksti().Taustatyöt;
    työt.start([purettavat, &työt] {
        for (Purettava& u : *purettavat) {
            if (työt.stopped()) return;
            u.kuva.set_value(pura_jpg(u.tavut));
        }
    });
}

} // namespace

void Pura_ennalta(const QString& paketti, const QStringList& nimet) {
    Kuvapaketti p;
    if (paketti.isEmpty() || !p.avaa(paketti)) return;
    std::vector<int> numerot;
    for (const QString& nimi : nimet) {
        // Found and read as the drawing finds and reads it.
        const Nimisääntö sääntö =
            nimi.contains(u'\\') ? Nimisääntö::Loppuosat : Nimisääntö::Viimeinen_osa;
        int numero = 0;
        if (etsi(p, nimi, sääntö, numero) && numero != 0) numerot.push_back(numero);
    }
    pura_jäsenet_ennalta(paketti, p, numerot);
}

QImage Pura_jpg_jäsen(const QString& paketti, int numero) {
    if (paketti.isEmpty() || numero <= 0) return QImage();
    Kuvapaketti p;
    if (!p.avaa(paketti)) return QImage();
    const Purettu_jpg* purettu = purettu_jpg(paketti, numero, p);
    if (!purettu) return QImage();
    aseta_viimeisin(*purettu);
    return purettu->kuva;
}

Jpg_jäsen Purettu_tai_tavut(const QString& paketti, int numero) {
    if (paketti.isEmpty() || numero <= 0) return {};
    const auto avain = std::make_pair(paketti, numero);
    Kuvapaketti p;
    if (!p.avaa(paketti)) return {};
    if (puretut_jpg.count(avain) || ennalta_puretut.count(avain)) {
        const Purettu_jpg* purettu = purettu_jpg(paketti, numero, p);
        return {purettu ? purettu->kuva : QImage(), {}};
    }
    auto tavut = p.lue_jäsen(numero, Seuraava_jäsen::Seuraava_ei_tyhjä);
    return {QImage(), tavut ? std::move(*tavut) : QByteArray()};
}

QImage Pura_jpg_tavut(const QByteArray& tavut) {
    return tavut.isEmpty() ? QImage() : pura_jpg(tavut);
}

QImage Ota_purettu_jpg(const QString& paketti, int numero, QImage kuva) {
    const auto avain = std::make_pair(paketti, numero);
    const auto it = puretut_jpg.find(avain);
    const Purettu_jpg* purettu =
        it != puretut_jpg.end() ? &it->second : tallenna_purettu(avain, std::move(kuva));
    if (!purettu) return QImage();
    aseta_viimeisin(*purettu);
    return purettu->kuva;
}

QByteArray Lue_jpg_jäsen(const QString& paketti, const QString& nimi) {
    Kuvapaketti p;
    if (paketti.isEmpty() || nimi.isEmpty() || !p.avaa(paketti)) return {};
    const Nimisääntö sääntö =
        nimi.contains(u'\\') ? Nimisääntö::Loppuosat : Nimisääntö::Viimeinen_osa;
    int numero = 0;
    if (!etsi(p, nimi, sääntö, numero) || numero == 0) return {};
    auto tavut = p.lue_jäsen(numero, Seuraava_jäsen::Seuraava_ei_tyhjä);
    return tavut ? std::move(*tavut) : QByteArray();
}

Venytettävä_jpg Tarkista_venytettävä_jpg(QByteArray tavut, QSize koko) {
    if (tavut.isEmpty() || koko.isEmpty()) return {};
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::ReadOnly);
    QImageReader lukija(&puskuri, "JPEG");
    const QSize koko_purettuna = lukija.size();
    const QImage::Format muoto = lukija.imageFormat();
    puskuri.close();
    if (!koko_purettuna.isValid() || koko_purettuna.width() > kSuurinSivu ||
        koko_purettuna.height() > kSuurinSivu || koko.width() > kSuurinSivu ||
        koko.height() > kSuurinSivu || muoto == QImage::Format_Invalid)
        return {};
    return Venytettävä_jpg{std::move(tavut), koko_purettuna, muoto, koko};
}

QImage Venytä_jpg(Venytettävä_jpg jpg) {
    if (jpg.isNull() || jpg.purettu.isEmpty() || jpg.koko.isEmpty()) return {};
    QImage purettu = kartoitettu_purettava(jpg.purettu, jpg.muoto);
    QBuffer puskuri(&jpg.tavut);
    puskuri.open(QIODevice::ReadOnly);
    // The reader decodes into a picture of the size and format it is given.
    QImageReader lukija(&puskuri, "JPEG");
    if (!lukija.read(&purettu) || purettu.width() > kSuurinSivu || purettu.height() > kSuurinSivu)
        return {};
    // Decoded at the size asked, in the stretched picture's format, it is
    // that picture already: stretching it would copy it pixel for pixel.
    if (purettu.size() == jpg.koko && purettu.format() == QImage::Format_RGB32) return purettu;
    QImage tulos = kartoitettu_purettava(jpg.koko, QImage::Format_RGB32);
    if (tulos.isNull()) tulos = QImage(jpg.koko, QImage::Format_RGB32);
    if (tulos.isNull()) return {};
    venytä(tulos, purettu, tulos.width(), tulos.height());
    return tulos;
}

platform::PoolTask<QImage> Aloita_venytetty_jpg(const QString& paketti, const QString& nimi,
                                                QSize koko) {
    Venytettävä_jpg jpg = Tarkista_venytettävä_jpg(Lue_jpg_jäsen(paketti, nimi), koko);
    if (jpg.isNull()) return {};
    return platform::PoolTask<QImage>(
        startup::Konteksti().Taustatyöt,
        [jpg = std::move(jpg)]() mutable { return Venytä_jpg(std::move(jpg)); });
}

void Aseta_viimeisin_jpg(const QImage& kuva) {
    kuvapalvelu().viimeisin_kuva = kuva;
    kuvapalvelu().viimeisin_odottaa = true;
}

int Toista_metatiedosto(QImage& pinta, const QByteArray& metatiedosto, const QRect& kohde) {
    if (pinta.isNull()) return 0;
    QPainter p(&pinta);
    return platform::Toista_metatiedosto(p, metatiedosto, kohde);
}

QString Anna_temp_kansio() {
    if (!tempKansio || !tempKansio->isValid()) {
        tempKansio = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                     QStringLiteral("/opsaro-kuvat-XXXXXX"));
        if (!tempKansio->isValid()) {
            tempKansio.reset();
            return QString();
        }
        QFile::setPermissions(tempKansio->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The process ends without destructors: the folder goes with every exit.
        platform::atProcessEnd(Poista_temp_kansio);
        // The rich-text control shows the pictures copied here.
        platform::allowPictureFolder(tempKansio->path());
    }
    return platform::withTrailingSeparator(tempKansio->path());
}

void Poista_temp_kuvat() {
    if (ui::Kuvien_tila().Temp_kuvat_luotu) {
        for (const QString& t : ui::Kuvien_tila().Temp_kuvat) {
            if (!t.isEmpty() && QFile::exists(t)) QFile::remove(t);
        }
    }
    ui::Kuvien_tila().Temp_kuvat.assign(1, QString());
    ui::Kuvien_tila().Temp_kuvat_luotu = true;
}

void Poista_temp_kansio() {
    // At the process's end the context may be gone; the folder takes its files with it.
    if (startup::Konteksti_olemassa()) Poista_temp_kuvat();
    tempKansio.reset(); // removes the folder with whatever is left in it
}

bool Lataa_kuvataulut() {
    const auto& a = startup::Ohjelma_asetukset();
    return Lataa_kuvataulut(a.Data + a.Kielikoodi + QStringLiteral(".vk"),
                            a.Data + QStringLiteral("wmf.kk"));
}

bool Lataa_kuvataulut(const QString& vkPolku, const QString& wmfPolku) {
    const auto lue = [](const QString& polku, bool nimellä, std::vector<Kuvakoko>& taulu) {
        QByteArray data;
        if (!platform::readWholeFile(platform::normalizePath(polku), data)) return false;
        try {
            platform::RecordReader r(data);
            const std::int32_t n = r.i32();
            if (n < 0) return false;
            // Each of the n + 1 rows needs at least its fixed bytes.
            r.needElements(static_cast<qint64>(n) + 1, nimellä ? 10 : 8);
            std::vector<Kuvakoko> uusi;
            uusi.reserve(static_cast<std::size_t>(n) + 1);
            for (std::int32_t i = 0; i <= n; ++i) {
                Kuvakoko k;
                if (nimellä) k.nimi = r.text();
                k.leveys = r.i32();
                k.korkeus = r.i32();
                uusi.push_back(std::move(k));
            }
            taulu = std::move(uusi);
            return true;
        } catch (const platform::RecordError&) {
            return false;
        }
    };
    if (!lue(vkPolku, true, ui::Kuvien_tila().Kuvataulu_vk)) return false;
    return lue(wmfPolku, false, ui::Kuvien_tila().Kuvataulu_wmf);
}

void Nollaa_kuvapalvelu() {
    puretut_jpg.clear();
    puretut_jpg_tavuja = 0;
    for (const auto& [avain, kuva] : ennalta_puretut)
        kuva.wait();
    ennalta_puretut.clear();
    Nollaa_teeman_taustat();
    Nollaa_pakettihakemistot();
    tempKansio.reset();
}

} // namespace media
