/*
 * Loads sound indexes into the cache shared through Median_tila() and converts them, and clip
 * indexes, to and from bytes. Lataa_ääniindeksit creates the cache, then lataa fills its slots
 * through Lue_ääniindeksi, which finds the file and has Tulkitse_ääniindeksi parse it. A slot
 * whose file cannot be read is marked, so later calls pass over it. Leikkeen_alue works on raw
 * clip-index bytes and does not touch the cache.
 */
#include "media/aaniindeksi.h"

#include "media/aani.h"
#include "media/aanipolku.h"
#include "media/mediatila.h"
#include "platform/files.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"

#include <type_traits>

namespace media {

namespace {
template <class T> struct OnTaulu : std::false_type {};
template <class T> struct OnTaulu<Taulu<T>> : std::true_type {};
} // namespace

// The stored form: both arrays always with one dimension and the bounds the
// file gives them.
template <class F, class S>
requires OnTaulu<std::remove_const_t<S>>::value void kentät(F& f, S& t) {
    f.boundedArray(t.rivit, t.alaraja, t.olemassa, platform::StoredRank::One);
}

// The order of the calls is the order of the values in the file. Reading and writing both go
// through these functions, so moving a field would misread existing index files.
template <class F, platform::RecordOf<Harjoitusväli> T> void kentät(F& f, T& v) {
    f(v.Ensimmäinen);
    f(v.Viimeinen);
}

template <class F, platform::RecordOf<Äänijakso> T> void kentät(F& f, T& j) {
    f(j.Ääninumero);
    f(j.Alku);
    f(j.Loppu);
    f(j.Leikenumero);
}

template <class F, platform::RecordOf<Ääniindeksitietue> T> void kentät(F& f, T& t) {
    f(t.Harjoitusvälit);
    f(t.Äänijaksot);
}

Ääniindeksitietue& Ääniindeksivälimuisti::operator()(int tiedosto, int paikka) {
    if (!luotu || tiedosto < 0 || tiedosto >= kÄänitiedostoja || paikka < 0 ||
        paikka >= kLukupaikkoja)
        throw Ajovirhe();
    return tietueet[static_cast<std::size_t>(tiedosto)][static_cast<std::size_t>(paikka)];
}

namespace {

void lataa(int i, int paikka) {
    try {
        auto& kohde = Median_tila().Ääniindeksi(i, paikka);
        auto& puuttuu = Median_tila().Ääniindeksi.puuttuu[std::size_t(i)][std::size_t(paikka)];
        if (kohde.ladattu() || puuttuu) return;
        std::int32_t indeksi = i;
        QString nimi = Muodosta_äänitiedoston_nimi(indeksi, -1) + QStringLiteral(".in2");
        if (Lue_ääniindeksi(nimi, kohde) == 0) puuttuu = true;
    } catch (const Ajovirhe&) {
        // A slot outside the cache only skips this step.
    }
}

} // namespace

void Lataa_ääniindeksit(std::int16_t paikka) {
    // Must come before the loading: while luotu is false the cache access throws, and lataa would
    // swallow that and load nothing.
    if (!Median_tila().Ääniindeksi.luotu) {
        Median_tila().Ääniindeksi = Ääniindeksivälimuisti();
        Median_tila().Ääniindeksi.luotu = true;
    }
    if (Nykyinen_ääniharjoitus().Harjoitusperhe == 1)
        for (int i = 0; i <= 11; ++i)
            lataa(i, paikka);
    // These files go to slot 1 whatever the chapter.
    for (int i = 12; i <= 15; ++i)
        lataa(i, 1);
}

std::int16_t Lue_ääniindeksi(QString& tiedosto, Ääniindeksitietue& kohde) {
    QString polku = Median_tila().Äänikansio + tiedosto;
    if (!startup::Tiedosto_olemassa(polku, 1)) {
        std::int32_t sääntö = 16;
        const QString sääntönimi = Muodosta_äänitiedoston_nimi(sääntö, -1) + QStringLiteral(".in2");
        // The name made for index 16 is searched for as rule media, which skips the sound-file
        // list.
        const std::int16_t laji = tiedosto.toLower() == sääntönimi.toLower() ? -1 : 0;
        const QString kansio = Hae_äänipolku(tiedosto, laji);
        // The folder found becomes the shared sound folder, so the next look-up starts there.
        // After an empty answer or "Ei!" the old folder stays, and the check below ends with 0.
        if (!kansio.isEmpty() && kansio != QLatin1String("Ei!")) Median_tila().Äänikansio = kansio;
    }
    tiedosto = Median_tila().Äänikansio + tiedosto;
    QString tutkittava = tiedosto;
    if (!startup::Tiedosto_olemassa(tutkittava, 1)) return 0;
    QByteArray tavut;
    if (!platform::readWholeFile(tiedosto, tavut)) return 0;
    // Parsing finishes before the assignment, so damaged bytes leave kohde unchanged.
    try {
        kohde = Tulkitse_ääniindeksi(tavut);
    } catch (const platform::RecordError&) {
        return 0;
    }
    return -1;
}

std::int16_t Lue_ääniindeksi(QString& tiedosto, int tiedostoindeksi, int paikka) {
    return Lue_ääniindeksi(tiedosto, Median_tila().Ääniindeksi(tiedostoindeksi, paikka));
}

Ääniindeksitietue Tulkitse_ääniindeksi(const QByteArray& tavut) {
    return platform::readRecord<Ääniindeksitietue>(tavut);
}

QByteArray Muodosta_ääniindeksi(const Ääniindeksitietue& t) {
    return platform::writeRecord(t);
}

// With the starts 1, 0, 101 and a file of 250 bytes, clip 1 gets offset 0 and length 100, clip 2
// gives false, and clip 3 gets offset 100 and length 150. The outputs may be written even when the
// result is false, so use them only after true.
bool Leikkeen_alue(const QByteArray& indeksi, std::int32_t leike, std::int64_t tiedoston_pituus,
                   std::int64_t& siirtymä, std::int64_t& pituus) {
    const std::int64_t määrä = indeksi.size() / 4;
    auto arvo = [&](std::int64_t k) {
        platform::RecordReader r(indeksi.mid(qsizetype((k - 1) * 4), 4));
        return r.i32();
    };
    if (leike < 1 || leike > määrä) return false;
    const std::int64_t alku = arvo(leike);
    if (alku == 0) return false;
    std::int64_t loppu = tiedoston_pituus + 1;
    for (std::int64_t k = leike + 1; k <= määrä; ++k) {
        if (const std::int64_t a = arvo(k); a != 0) {
            loppu = a;
            break;
        }
    }
    pituus = loppu - alku;
    siirtymä = alku - 1;
    // The clip must lie inside the file.
    return pituus > 0 && siirtymä >= 0 && siirtymä + pituus <= tiedoston_pituus;
}

QByteArray Muodosta_leikeindeksi(const std::vector<std::int32_t>& alut) {
    platform::RecordWriter w;
    for (const auto a : alut)
        w.i32(a);
    return w.data();
}

} // namespace media
