#pragma once
// The picture service: draws a package member (JPEG, placeable metafile or
// bitmap) into a picture box, an image control or a memory bitmap, keeps the
// last decoded JPEG for the picture effects, and owns the temporary picture
// files and the picture-size tables of the window pictures.
#include "media/muistikuva.h"
#include "platform/dib.h"
#include "platform/kuvakontrollit.h"
#include "platform/worker_pool.h"
#include "startup/liitanta.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace media {

// What Näytä_kuva can draw into; monostate stands for any other object.
using Kuvakohde =
    std::variant<std::monostate, platform::PictureBox*, platform::ImageBox*, cMemoryPic*>;

// Picture kinds.
enum Kuvalaji : int { Laji_jpg = 1, Laji_wmf = 2, Laji_bmp = 3 };

// The looks in use as the service compares with them: the packages of the
// exercise theme and of the menu background, and the menu background's name.
// The looks choice implements it; the other package paths are start-up's
// Paketit.
class Olemuspolut {
  public:
    virtual ~Olemuspolut() = default;
    virtual QString TeemaPaketti() const = 0;
    virtual QString TaustakuvaPaketti() const = 0;
    virtual QString Valikkotausta() const = 0;
};

// The last JPEG picture the service decoded, as a bitmap (made when asked).
platform::Dib_kuva& Viimeisin_jpg();

// One row of the ".vk" table: a member's file name and its size in pixels.
struct Kuvakoko {
    QString nimi;
    std::int32_t leveys = 0;
    std::int32_t korkeus = 0;
};

// Sets the defaults and the work picture box; once at start-up.
void Alusta_kuvat();

// Draws the member into the target. Returns -1 when a picture box has an
// unusable scale mode, 0 otherwise. When `purettu` is given and a JPEG was
// decoded, it receives that picture (the caller's own copy for effects).
int Näytä_kuva(Kuvakohde kohde, const QString& paketti, std::int16_t numero, const QString& nimi,
               int laji, platform::Dib_kuva* purettu = nullptr);

// The member Näytä_kuva would now draw from the theme package: one draw of
// the program's random source, as Näytä_kuva makes it; 0, and no draw, when
// the package cannot be opened.
int Arvo_teemakuva(const QString& teema);
// The same for the five surface pictures of the gap-screen and placement
// packages, which Näytä_kuva draws one of when no name is given; a package
// without a name is told of as Näytä_kuva tells of it.
int Arvo_pintakuva(const QString& paketti);

// A JPEG member of a package, decoded (kept as Näytä_kuva keeps it); it also
// becomes Viimeisin_jpg, as after Näytä_kuva. Null when it cannot be read.
QImage Pura_jpg_jäsen(const QString& paketti, int numero);
// A JPEG member as far as the window's thread takes it: the picture when it
// is decoded already (or being decoded ahead), else the member's bytes, for
// Pura_jpg_tavut on another thread; both empty when it cannot be read.
struct Jpg_jäsen {
    QImage kuva;
    QByteArray tavut;
};
Jpg_jäsen Purettu_tai_tavut(const QString& paketti, int numero);
// Decodes a member's bytes as Pura_jpg_jäsen decodes them. Any thread.
QImage Pura_jpg_tavut(const QByteArray& tavut);
// What Pura_jpg_jäsen gives, for a member decoded elsewhere: kept as it keeps
// it, and made Viimeisin_jpg. Null when the picture is null or too large.
QImage Ota_purettu_jpg(const QString& paketti, int numero, QImage kuva);
// Starts decoding the named JPEG members of a package on a worker thread, in
// the order given, so a later Näytä_kuva or Pura_jpg_jäsen of one finds it
// decoded (or waits for it) instead of decoding it then. Nothing else
// changes: the picture is the one the drawing would decode itself.
void Pura_ennalta(const QString& paketti, const QStringList& nimet);
// How many of a theme package's first members a background is drawn from.
constexpr int kTeemakuvia = 10;
// A named JPEG member's bytes, found and read as Näytä_kuva finds and reads
// it; empty when it cannot be (Näytä_kuva then tells why). Its decoding can
// go to another thread.
QByteArray Lue_jpg_jäsen(const QString& paketti, const QString& nimi);
// JPEG bytes to decode and stretch on another thread, with the sizes of
// both pictures read from the header on the thread that asks.
struct Venytettävä_jpg {
    QByteArray tavut;
    QSize purettu; // the decoded picture's size
    QImage::Format muoto = QImage::Format_Invalid;
    QSize koko; // the stretched picture's size
    bool isNull() const { return tavut.isEmpty(); }
};
// Reads the bytes' header for the decoded picture's size and format; null
// when it tells none, or one too large.
Venytettävä_jpg Tarkista_venytettävä_jpg(QByteArray tavut, QSize koko);
// Decodes and stretches: the pixels Näytä_kuva draws into a picture box of
// that size. Null when the bytes do not decode. Any thread may call it; the
// decoded picture goes with it. Large pictures are in memory mapped at once
// (Kartoitettu_kuva), not page by page as they are written, and given back
// to the system wherever they go: not kept in a worker's heap.
QImage Venytä_jpg(Venytettävä_jpg jpg);
// A package's JPEG member read here, where the packages are read, and
// decoded and stretched to `koko` on a worker at the program's own priority
// (its caller waits for it). No task when the member or its header cannot be
// read; the caller then draws it itself, and the fault is told as that tells it.
platform::PoolTask<QImage> Aloita_venytetty_jpg(const QString& paketti, const QString& nimi,
                                                QSize koko);
// Makes a picture Pura_jpg_jäsen gave Viimeisin_jpg again.
void Aseta_viimeisin_jpg(const QImage& kuva);

// Plays a metafile into the rectangle of a surface; -1 on success, 0 otherwise.
int Toista_metatiedosto(QImage& pinta, const QByteArray& metatiedosto, const QRect& kohde);

// The program's private temporary folder (made on first use, readable by
// this user only), ending in a separator; "" when it cannot be made.
QString Anna_temp_kansio();
// Deletes every existing file named in the picture part's Temp_kuvat, then
// leaves one empty entry.
void Poista_temp_kuvat();
// Deletes the temporary pictures and the private folder itself; runs by
// itself when the process ends.
void Poista_temp_kansio();
// Reads Kielikoodi ".vk" and "wmf.kk" of the Data folder; false when either is
// missing or damaged (a table read before the failure stays loaded).
bool Lataa_kuvataulut();
// Reads the tables from the given files (the data builder writes the same form).
bool Lataa_kuvataulut(const QString& vkPolku, const QString& wmfPolku);

// Empties the service's stores of decoded pictures and its temporary folder;
// what the picture part keeps goes with the part.
void Nollaa_kuvapalvelu();

} // namespace media
