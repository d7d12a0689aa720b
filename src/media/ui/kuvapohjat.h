#pragma once
// Window-sized pictures whose memory is made ready ahead on a worker. A new
// picture's memory is mapped page by page as it is first written, and on
// some machines that costs tens of milliseconds for one window's background:
// work a window would do as it opens. A window asks its pictures of this
// store; once it stands on the screen, the store makes as many of the same
// sizes ready for the next opening, off the window's thread.
#include <QImage>
#include <QRect>
#include <QSize>

namespace media {

// A new RGB32 picture of the size, its content undefined: memory made ready
// ahead when some is (the smallest block that holds it, if not half again
// larger), else a picture from Kartoitettu_kuva. The size is noted for the
// next Valmistele_kuvapohjat.
QImage Uusi_kuvapohja(QSize koko);

// A new picture of the size and format (no colour table), its content
// undefined, whose memory is mapped at once rather than page by page as it
// is first written; a small one is a plain new picture.
QImage Kartoitettu_kuva(QSize koko, QImage::Format muoto);

// The part of an RGB32 picture as QImage::copy gives it, in a picture from
// Uusi_kuvapohja when the part lies inside the picture.
QImage Kuvapohjan_kopio(const QImage& kuva, const QRect& alue);

// Starts making memory ready on a worker for the pictures asked since the
// last call (as many of each size), within a fixed bound; returns at once
// (the work runs on the global thread pool).
void Valmistele_kuvapohjat();

// Starts making memory ready on a worker for one picture of the size (and
// for what else was asked since the last preparation): for a window about to
// open whose size is known ahead. A block serves a picture up to half again
// smaller.
void Valmistele_kuvapohja(QSize koko);

// How many bytes of memory are ready now.
qint64 Kuvapohjia_valmiina();

// How many bytes of the memory made ready have been handed out to pictures
// since the last reset.
qint64 Kuvapohjia_annettu();

// Waits for the worker and lets go of the memory made ready (the program's
// reset; tests).
void Nollaa_kuvapohjat();

} // namespace media
