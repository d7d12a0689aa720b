// Reading one member by name from a package of 500 different pictures, next
// to the floor of reading the same bytes with open, pread and close; and
// drawing a 640 x 480 JPEG member into a memory bitmap.
#include "builder/builder.h"
#include "media/kuvapaketti.h"
#include "media/ui/kuvapalvelu.h"
#include "startup/konteksti.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kJäseniä = 500;

// Member i: its own size, colours and scribbles, so no two members are alike.
QImage kuva(int i) {
    const bool iso = i == 437 || i % 7 == 0;
    const int w = iso ? 640 : 160 + (i * 37) % 320;
    const int h = iso ? 480 : 120 + (i * 53) % 240;
    QImage k(w, h, QImage::Format_RGB32);
    QRandomGenerator r(static_cast<quint32>(i));
    QPainter p(&k);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromHsv((i * 29) % 360, 160, 200));
    g.setColorAt(1, QColor::fromHsv((i * 71) % 360, 90, 240));
    p.fillRect(k.rect(), g);
    for (int n = 0; n < 20 + i % 40; ++n) {
        p.setBrush(QColor::fromRgb(r.generate()));
        p.drawEllipse(r.bounded(w), r.bounded(h), 4 + r.bounded(w / 4), 4 + r.bounded(h / 4));
    }
    p.setPen(Qt::black);
    p.drawText(k.rect(), Qt::AlignCenter, QString::number(i));
    return k;
}

struct Aineisto {
    QTemporaryDir dir;
    QString paketti;
    Aineisto() {
        std::vector<builder::Pakettijäsen> j;
        for (int i = 1; i <= kJäseniä; ++i)
            j.push_back({QStringLiteral("kuvat\\kohta\\kuva%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
                         i, builder::jpegTavut(kuva(i))});
        paketti = dir.filePath(QStringLiteral("B.QVZ"));
        QFile f(paketti);
        f.open(QIODevice::WriteOnly);
        f.write(builder::kokoaPaketti(j));
    }
};

Aineisto& aineisto() {
    static Aineisto a;
    return a;
}

QString nimi(int i) {
    return QStringLiteral("kuva%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
}

void BM_JasenNimella(benchmark::State& state) {
    const QString p = aineisto().paketti;
    const QString haettu = nimi(static_cast<int>(state.range(0)));
    qint64 tavuja = 0;
    for (auto _ : state) {
        media::Kuvapaketti k;
        k.avaa(p);
        int numero = 0;
        k.etsi_jäsen(haettu, media::Nimisääntö::Viimeinen_osa, numero);
        auto tavut = k.lue_jäsen(numero, media::Seuraava_jäsen::Seuraava_ei_tyhjä);
        tavuja = tavut ? tavut->size() : -1;
        benchmark::DoNotOptimize(tavut);
    }
    if (tavuja <= 0) state.SkipWithError("the member was not read");
    state.counters["bytes"] = static_cast<double>(tavuja);
}
BENCHMARK(BM_JasenNimella)->Arg(1)->Arg(437)->Unit(benchmark::kMicrosecond);

// The floor: the member's bytes read where they lie, with one open, one
// pread and the close. The lookup does the same and finds the place by name.
void BM_JasenNimella_floor(benchmark::State& state) {
    const QString p = aineisto().paketti;
    media::Kuvapaketti k;
    k.avaa(p);
    int numero = static_cast<int>(state.range(0));
    const auto alue = k.alue(numero, media::Seuraava_jäsen::Seuraava_ei_tyhjä);
    if (!alue) {
        state.SkipWithError("no such member");
        return;
    }
    const QByteArray nimi = QFile::encodeName(p);
    for (auto _ : state) {
        QByteArray jäsen(alue->pituus, Qt::Uninitialized);
        const int fd = ::open(nimi.constData(), O_RDONLY | O_CLOEXEC);
        const auto b = ::pread(fd, jäsen.data(), static_cast<size_t>(jäsen.size()), alue->alku);
        ::close(fd);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_JasenNimella_floor)->Arg(1)->Arg(437)->Unit(benchmark::kMicrosecond);

// A JPEG member read, decoded and drawn into a memory bitmap: the store of
// decoded pictures is emptied before each, so every one is decoded.
void BM_Jpg640x480Muistikuvaan(benchmark::State& state) {
    const QString p = aineisto().paketti;
    media::cMemoryPic m;
    for (auto _ : state) {
        state.PauseTiming();
        media::Nollaa_kuvapalvelu();
        state.ResumeTiming();
        media::Näytä_kuva(&m, p, 0, nimi(437), media::Laji_jpg);
        benchmark::DoNotOptimize(m.hdc().constBits());
    }
    if (m.Width() != 640) state.SkipWithError("the picture was not drawn");
}
BENCHMARK(BM_Jpg640x480Muistikuvaan)->Unit(benchmark::kMillisecond);

// Its floor: the member's bytes read with open, pread and close, decoded by
// Qt and drawn into a bitmap of the same size.
void BM_Jpg640x480Muistikuvaan_floor(benchmark::State& state) {
    const QString p = aineisto().paketti;
    media::Kuvapaketti k;
    k.avaa(p);
    int numero = 0;
    k.etsi_jäsen(nimi(437), media::Nimisääntö::Viimeinen_osa, numero);
    const auto alue = k.alue(numero, media::Seuraava_jäsen::Seuraava_ei_tyhjä);
    if (!alue) {
        state.SkipWithError("no such member");
        return;
    }
    const QByteArray polku = QFile::encodeName(p);
    QImage bitmap(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        QByteArray tavut(alue->pituus, Qt::Uninitialized);
        const int fd = ::open(polku.constData(), O_RDONLY | O_CLOEXEC);
        const auto n = ::pread(fd, tavut.data(), static_cast<size_t>(tavut.size()), alue->alku);
        ::close(fd);
        const QImage kuva = QImage::fromData(tavut, "JPG");
        QPainter piirto(&bitmap);
        piirto.drawImage(0, 0, kuva);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Jpg640x480Muistikuvaan_floor)->Unit(benchmark::kMillisecond);

// The same picture found in the store of decoded pictures, as when a screen
// draws it again.
void BM_Jpg640x480Muistikuvaan_tallessa(benchmark::State& state) {
    const QString p = aineisto().paketti;
    media::cMemoryPic m;
    media::Näytä_kuva(&m, p, 0, nimi(437), media::Laji_jpg);
    for (auto _ : state) {
        media::Näytä_kuva(&m, p, 0, nimi(437), media::Laji_jpg);
        benchmark::DoNotOptimize(m.hdc().constBits());
    }
    if (m.Width() != 640) state.SkipWithError("the picture was not drawn");
}
BENCHMARK(BM_Jpg640x480Muistikuvaan_tallessa)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows and pictures reach the program context.
    startup::Ohjelmakonteksti konteksti;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
