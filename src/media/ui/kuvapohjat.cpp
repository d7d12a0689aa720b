#include "media/ui/kuvapohjat.h"

#include "platform/memory.h"
#include "platform/worker_pool.h"
#include "startup/konteksti.h"

#include <condition_variable>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace media {

namespace {

// At most this much memory is kept ready: a large screen's background and
// a little more.
constexpr qint64 kValmiitaEnintään = 12LL * 1024 * 1024;

struct Vapauta {
    void operator()(uchar* p) const { std::free(p); }
};
using Muisti = std::unique_ptr<uchar, Vapauta>;

std::mutex lukko;
// Memory made ready, by its size in bytes.
std::multimap<qint64, Muisti> valmiit;
qint64 valmiita_tavuja = 0;
// Handed out of the memory made ready, in bytes, since the last reset.
qint64 annettuja_tavuja = 0;
// Sizes asked since the last preparation.
std::vector<qint64> pyydetyt;
// Being made ready or waiting for the worker, in bytes.
qint64 tulossa_tavuja = 0;
// Work started on the worker and not finished; told when it is.
int töitä_kesken = 0;
std::condition_variable työ_valmis;

qint64 tavuja(QSize koko) {
    return qint64(koko.width()) * 4 * koko.height();
}

void vapauta_kuvan_muisti(void* p) {
    std::free(p);
}

// Below this a picture's pages are few, and a plain new picture is cheaper.
constexpr qint64 kKartoitettavaVähintään = 256LL * 1024;

struct Kartoitus {
    void* muisti = nullptr;
    qint64 tavuja = 0;
};

void vapauta_kartoitus(void* p) {
    auto* k = static_cast<Kartoitus*>(p);
    platform::freeMappedBlock(k->muisti, k->tavuja);
    delete k;
}

} // namespace

QImage Uusi_kuvapohja(QSize koko) {
    if (koko.isEmpty()) return QImage(koko, QImage::Format_RGB32);
    const qint64 n = tavuja(koko);
    Muisti muisti;
    {
        std::lock_guard<std::mutex> l(lukko);
        pyydetyt.push_back(n);
        // The smallest block that holds the picture, unless it is much
        // larger (a screen-sized block serves the area under a bar).
        if (const auto it = valmiit.lower_bound(n); it != valmiit.end() && it->first <= n + n / 2) {
            muisti = std::move(it->second);
            valmiita_tavuja -= it->first;
            annettuja_tavuja += it->first;
            valmiit.erase(it);
        }
    }
    if (!muisti) return Kartoitettu_kuva(koko, QImage::Format_RGB32);
    uchar* p = muisti.release();
    QImage kuva(p, koko.width(), koko.height(), qsizetype(koko.width()) * 4, QImage::Format_RGB32,
                vapauta_kuvan_muisti, p);
    if (kuva.isNull()) std::free(p);
    return kuva;
}

QImage Kartoitettu_kuva(QSize koko, QImage::Format muoto) {
    if (koko.isEmpty() || muoto == QImage::Format_Invalid || muoto == QImage::Format_Indexed8)
        return QImage(koko, muoto);
    const int syvyys = QImage::toPixelFormat(muoto).bitsPerPixel();
    // Rows as a new picture of its own lays them out.
    const qint64 rivi = (qint64(koko.width()) * syvyys + 31) / 32 * 4;
    const qint64 n = rivi * koko.height();
    if (syvyys < 8 || n < kKartoitettavaVähintään) return QImage(koko, muoto);
    void* muisti = platform::mapNewBlock(n);
    if (!muisti) return QImage(koko, muoto);
    auto* kartoitus = new Kartoitus{muisti, n};
    QImage kuva(static_cast<uchar*>(muisti), koko.width(), koko.height(), qsizetype(rivi), muoto,
                vapauta_kartoitus, kartoitus);
    if (kuva.isNull()) {
        vapauta_kartoitus(kartoitus);
        return QImage(koko, muoto);
    }
    return kuva;
}

QImage Kuvapohjan_kopio(const QImage& kuva, const QRect& alue) {
    if (kuva.format() != QImage::Format_RGB32 || alue.isEmpty() || !kuva.rect().contains(alue))
        return kuva.copy(alue);
    QImage kopio = Uusi_kuvapohja(alue.size());
    if (kopio.isNull()) return kuva.copy(alue);
    kopio.setDevicePixelRatio(kuva.devicePixelRatio());
    for (int y = 0; y < alue.height(); ++y)
        std::memcpy(kopio.scanLine(y), kuva.constScanLine(alue.y() + y) + 4 * alue.x(),
                    std::size_t(alue.width()) * 4);
    return kopio;
}

void Valmistele_kuvapohjat() {
    std::vector<qint64> tehtävät;
    {
        std::lock_guard<std::mutex> l(lukko);
        for (const qint64 n : pyydetyt) {
            if (valmiita_tavuja + tulossa_tavuja + n > kValmiitaEnintään) continue;
            tulossa_tavuja += n;
            tehtävät.push_back(n);
        }
        pyydetyt.clear();
        if (tehtävät.empty()) return;
        ++töitä_kesken;
    }
    // Told done when the job has run or has been dropped unrun.
    struct Kesken {
        std::vector<qint64> tehtävät;
        ~Kesken() {
            std::lock_guard<std::mutex> l(lukko);
            for (const qint64 n : tehtävät)
                tulossa_tavuja -= n;
            --töitä_kesken;
            työ_valmis.notify_all();
        }
    };
    auto kesken = std::make_shared<Kesken>();
    kesken->tehtävät = std::move(tehtävät);
    startup::Konteksti().Taustatyöt.start([kesken] {
        while (!kesken->tehtävät.empty()) {
            const qint64 n = kesken->tehtävät.back();
            Muisti muisti(static_cast<uchar*>(std::malloc(std::size_t(n))));
            // Every page mapped before a window needs it.
            platform::mapPages(muisti.get(), n);
            std::lock_guard<std::mutex> l(lukko);
            kesken->tehtävät.pop_back();
            tulossa_tavuja -= n;
            if (!muisti) continue;
            valmiita_tavuja += n;
            valmiit.emplace(n, std::move(muisti));
        }
    });
}

void Valmistele_kuvapohja(QSize koko) {
    if (koko.isEmpty()) return;
    {
        std::lock_guard<std::mutex> l(lukko);
        pyydetyt.push_back(tavuja(koko));
    }
    Valmistele_kuvapohjat();
}

qint64 Kuvapohjia_valmiina() {
    std::lock_guard<std::mutex> l(lukko);
    return valmiita_tavuja;
}

qint64 Kuvapohjia_annettu() {
    std::lock_guard<std::mutex> l(lukko);
    return annettuja_tavuja;
}

void Nollaa_kuvapohjat() {
    // The worker's work is short; a reset waits for it rather than race it.
    std::unique_lock<std::mutex> l(lukko);
    työ_valmis.wait(l, [] { return töitä_kesken == 0; });
    valmiit.clear();
    valmiita_tavuja = 0;
    annettuja_tavuja = 0;
    tulossa_tavuja = 0;
    pyydetyt.clear();
}

} // namespace media
