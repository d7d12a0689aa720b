#include "media/aaniindeksi.h"

#include "media/aani.h"
#include "media/aanipolku.h"
#include "platform/files.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"

namespace media {

Ääniindeksivälimuisti Ääniindeksi;

Ääniindeksitietue& Ääniindeksivälimuisti::operator()(int tiedosto, int paikka) {
    if (!luotu || tiedosto < 0 || tiedosto >= kÄänitiedostoja || paikka < 0 ||
        paikka >= kLukupaikkoja)
        throw Ajovirhe();
    return tietueet[static_cast<std::size_t>(tiedosto)][static_cast<std::size_t>(paikka)];
}

void Nollaa_ääniindeksit() {
    Ääniindeksi = Ääniindeksivälimuisti();
}

namespace {

void lataa(int i, int paikka) {
    try {
        auto& kohde = Ääniindeksi(i, paikka);
        auto& puuttuu = Ääniindeksi.puuttuu[std::size_t(i)][std::size_t(paikka)];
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
    if (!Ääniindeksi.luotu) {
        Ääniindeksi = Ääniindeksivälimuisti();
        Ääniindeksi.luotu = true;
    }
    if (Nykyinen_ääniharjoitus().Harjoitusperhe == 1)
        for (int i = 0; i <= 11; ++i)
            lataa(i, paikka);
    for (int i = 12; i <= 15; ++i)
        lataa(i, 1);
}

std::int16_t Lue_ääniindeksi(QString& tiedosto, Ääniindeksitietue& kohde) {
    QString polku = Äänikansio + tiedosto;
    if (!startup::Tiedosto_olemassa(polku, 1)) {
        std::int32_t sääntö = 16;
        const QString sääntönimi = Muodosta_äänitiedoston_nimi(sääntö, -1) + QStringLiteral(".in2");
        const std::int16_t laji = tiedosto.toLower() == sääntönimi.toLower() ? -1 : 0;
        const QString kansio = Hae_äänipolku(tiedosto, laji);
        if (!kansio.isEmpty() && kansio != QLatin1String("Ei!")) Äänikansio = kansio;
    }
    tiedosto = Äänikansio + tiedosto;
    QString tutkittava = tiedosto;
    if (!startup::Tiedosto_olemassa(tutkittava, 1)) return 0;
    QByteArray tavut;
    if (!platform::readWholeFile(tiedosto, tavut)) return 0;
    try {
        kohde = Tulkitse_ääniindeksi(tavut);
    } catch (const platform::RecordError&) {
        return 0;
    }
    return -1;
}

Ääniindeksitietue Tulkitse_ääniindeksi(const QByteArray& tavut) {
    platform::RecordReader r(tavut);
    Ääniindeksitietue t;
    const auto a = r.array1(8);
    t.Harjoitusvälit.olemassa = true;
    t.Harjoitusvälit.alaraja = a.lower;
    t.Harjoitusvälit.rivit.resize(static_cast<std::size_t>(a.count));
    for (auto& v : t.Harjoitusvälit.rivit) {
        v.Ensimmäinen = r.i32();
        v.Viimeinen = r.i32();
    }
    const auto b = r.array1(16);
    t.Äänijaksot.olemassa = true;
    t.Äänijaksot.alaraja = b.lower;
    t.Äänijaksot.rivit.resize(static_cast<std::size_t>(b.count));
    for (auto& j : t.Äänijaksot.rivit) {
        j.Ääninumero = r.i32();
        j.Alku = r.i32();
        j.Loppu = r.i32();
        j.Leikenumero = r.i32();
    }
    // Bounds whose upper end does not fit a 32-bit number are damage too.
    if (std::int64_t(a.lower) + a.count - 1 > INT32_MAX ||
        std::int64_t(b.lower) + b.count - 1 > INT32_MAX)
        throw platform::RecordError("array bounds out of range");
    return t;
}

QByteArray Muodosta_ääniindeksi(const Ääniindeksitietue& t) {
    platform::RecordWriter w;
    w.arrayDescriptor(std::int32_t(t.Harjoitusvälit.rivit.size()), t.Harjoitusvälit.alaraja);
    for (const auto& v : t.Harjoitusvälit.rivit) {
        w.i32(v.Ensimmäinen);
        w.i32(v.Viimeinen);
    }
    w.arrayDescriptor(std::int32_t(t.Äänijaksot.rivit.size()), t.Äänijaksot.alaraja);
    for (const auto& j : t.Äänijaksot.rivit) {
        w.i32(j.Ääninumero);
        w.i32(j.Alku);
        w.i32(j.Loppu);
        w.i32(j.Leikenumero);
    }
    return w.data();
}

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
