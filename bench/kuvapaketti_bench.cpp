// Reading one member by name from a package of 500 members, and drawing a
// 640 x 480 JPEG member into a memory bitmap.
#include "builder/builder.h"
#include "media/kuvapaketti.h"
#include "media/ui/kuvapalvelu.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Aineisto {
    QTemporaryDir dir;
    QString paketti;
    Aineisto() {
        QImage kuva(640, 480, QImage::Format_RGB32);
        QPainter p(&kuva);
        QLinearGradient g(0, 0, 640, 480);
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(230, 200, 120));
        p.fillRect(kuva.rect(), g);
        p.end();
        const QByteArray jpeg = builder::jpegTavut(kuva);
        std::vector<builder::Pakettijäsen> j;
        for (int i = 1; i <= 500; ++i) {
            // Every member a real picture of the usual size of an item picture.
            j.push_back({QStringLiteral("kuvat\\kohta\\kuva%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
                         i, i == 437 ? jpeg : jpeg.left(20000 + i)});
        }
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

void BM_JasenNimella(benchmark::State& state) {
    const QString p = aineisto().paketti;
    for (auto _ : state) {
        media::Kuvapaketti k;
        k.avaa(p);
        int numero = 0;
        media::Etsi_jäsen(*k.hakemisto(), QStringLiteral("kuva437.jpg"),
                          media::Nimisääntö::Viimeinen_osa, numero);
        auto tavut = k.lue_jäsen(numero, media::Seuraava_jäsen::Seuraava_ei_tyhjä);
        benchmark::DoNotOptimize(tavut);
    }
}
BENCHMARK(BM_JasenNimella)->Unit(benchmark::kMicrosecond);

void BM_Jpg640x480Muistikuvaan(benchmark::State& state) {
    const QString p = aineisto().paketti;
    media::cMemoryPic m;
    for (auto _ : state) {
        media::Näytä_kuva(&m, p, 0, QStringLiteral("kuva437.jpg"), media::Laji_jpg);
        benchmark::DoNotOptimize(m.hdc().constBits());
    }
    if (m.Width() != 640) state.SkipWithError("the picture was not drawn");
}
BENCHMARK(BM_Jpg640x480Muistikuvaan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
