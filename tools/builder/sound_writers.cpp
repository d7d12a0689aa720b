// Writers of the sound files: spoken clips, their indexes and the sound-file list.
#include "builder/sound_writers.h"

#include "builder/builder.h"
#include "media/aaniindeksi.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace builder {

namespace {

QString sijainti(int rivi) {
    return QStringLiteral(" (line %1)").arg(rivi);
}

// Samples to milliseconds, rounded to nearest by adding half the divisor: 576 samples at 22050 Hz
// are 587025 / 22050 = 26. The rate must not be 0. The product needs 64 bits, as samples times
// 1000 passes the 32-bit range after about 97 seconds at that rate.
std::int64_t pyöristä(std::int64_t näytteet, std::int32_t taajuus) {
    return (näytteet * 1000 + taajuus / 2) / taajuus;
}

// True only for a program that started within 10 seconds, ended by itself within 60 and returned
// 0. The exit status is tested as well because the exit code means nothing after a crash.
bool ajo(const QString& ohjelma, const QStringList& argumentit) {
    QProcess p;
    p.start(ohjelma, argumentit);
    if (!p.waitForStarted(10000)) return false;
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Speaks every clip, a few at a time: each clip costs two short processes
// that mostly wait, so a course of a hundred clips builds in a fraction of
// the time. The first failure is reported once every worker has stopped.
void puhuKaikki(const std::vector<Äänileike*>& leikkeet) {
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned ytimiä = std::max(1u, std::thread::hardware_concurrency());
    // A hundred clips on eight cores get 4 workers, two clips get 2, and an empty list gets none,
    // so the function then returns at once.
    const std::size_t työläisiä = std::min<std::size_t>({4, ytimiä, leikkeet.size()});
    std::atomic<std::size_t> seuraava{0};
    std::atomic<bool> keskeytä{false};
    std::mutex lukko;
    std::exception_ptr virhe;
    const auto työ = [&] {
        // The stop flag is looked at only between clips: after a failure the other workers finish
        // the clip in hand and take no more.
        for (std::size_t i = seuraava++; i < leikkeet.size() && !keskeytä; i = seuraava++) {
            try {
                leikkeet[i]->mp3 = Puhu(leikkeet[i]->teksti, leikkeet[i]->ääni);
            } catch (const std::exception&) {
                const std::lock_guard<std::mutex> g(lukko);
                // The exception is kept for the calling thread, since one leaving a thread's
                // function would end the whole program. Only the first is stored; later ones are
                // dropped.
                if (!virhe) virhe = std::current_exception();
                keskeytä = true;
            }
        }
    };
    std::vector<std::thread> säikeet;
    for (std::size_t k = 0; k < työläisiä; ++k)
        säikeet.emplace_back(työ);
    for (auto& s : säikeet)
        s.join();
    // Read without the lock because all workers have been joined by now, which also makes their
    // writes visible here.
    if (virhe) std::rethrow_exception(virhe);
}

} // namespace

// Reads line by line, and the last file in the list is the current one: exercise and clip lines
// attach to it until the next "===" line. Trimming each line also removes the carriage return of
// Windows line ends. The first faulty line throws with its number, counted from 1.
std::vector<Äänitiedoston_lähde> Lue_äänilähde(const QString& teksti) {
    std::vector<Äänitiedoston_lähde> tiedostot;
    static const QRegularExpression harjoitus(
        QStringLiteral("^harjoitus\\s+(\\d+)\\s*:\\s*(\\d+)\\s*-\\s*(\\d+)$"));
    const QStringList rivit = teksti.split(u'\n');
    for (int i = 0; i < rivit.size(); ++i) {
        const QString r = rivit[i].trimmed();
        if (r.isEmpty() || r.startsWith(u'#')) continue;
        if (r.startsWith(QLatin1String("==="))) {
            Äänitiedoston_lähde t;
            t.nimi = r.mid(3).trimmed();
            if (t.nimi.isEmpty())
                throw BuildError("sound file without a name" + sijainti(i + 1).toStdString());
            tiedostot.push_back(t);
            continue;
        }
        if (tiedostot.empty())
            throw BuildError("clip before any sound file" + sijainti(i + 1).toStdString());
        auto& t = tiedostot.back();
        if (const auto m = harjoitus.match(r); m.hasMatch()) {
            const int nro = m.captured(1).toInt();
            // The first exercise line sets the lower bound and the following ones must continue
            // without gaps, because only positions are stored. After 5 only 6 is accepted; 7 or a
            // second 5 throws.
            if (t.harjoitukset.empty()) t.harjoitusten_alaraja = nro;
            if (nro != t.harjoitusten_alaraja + int(t.harjoitukset.size()))
                throw BuildError("exercises must follow each other" +
                                 sijainti(i + 1).toStdString());
            t.harjoitukset.emplace_back(m.captured(2).toInt(), m.captured(3).toInt());
            continue;
        }
        const QStringList osat = r.split(u'|');
        bool ok = false;
        const int numero = osat.value(0).trimmed().toInt(&ok);
        // The count is tested first, so osat[2] is read only when it exists. Exactly three parts
        // also means that the spoken text cannot contain "|".
        if (osat.size() != 3 || !ok || osat[2].trimmed().isEmpty())
            throw BuildError("expected number|voice|text" + sijainti(i + 1).toStdString());
        // Strictly ascending, so a repeated number fails too; gaps are allowed here.
        if (!t.leikkeet.empty() && numero <= t.leikkeet.back().numero)
            throw BuildError("sound numbers must ascend" + sijainti(i + 1).toStdString());
        t.leikkeet.push_back(Äänileike{numero, osat[1].trimmed(), osat[2].trimmed(), {}});
    }
    return tiedostot;
}


QByteArray Puhu(const QString& teksti, const QString& ääni) {
    // Each call has its own folder, so parallel workers can use the same two file names. The
    // folder is deleted on return, which is why the MP3 is handed back as bytes and not as a path.
    QTemporaryDir tmp;
    if (!tmp.isValid()) throw BuildError("no temporary folder");
    const QString wav = tmp.filePath(QStringLiteral("puhe.wav"));
    const QString mp3 = tmp.filePath(QStringLiteral("puhe.mp3"));
    // The text goes as one argument, never through a shell.
    if (!ajo(QStringLiteral("espeak-ng"),
             {QStringLiteral("-v"), ääni, QStringLiteral("-s"), QStringLiteral("150"),
              QStringLiteral("-w"), wav, teksti}))
        throw BuildError("espeak-ng failed for: " + teksti.toStdString());
    // "-t" leaves out lame's info frame; Tutki_mp3 would count it as sound and make the clip's
    // time too long.
    if (!ajo(QStringLiteral("lame"),
             {QStringLiteral("--quiet"), QStringLiteral("-t"), QStringLiteral("-m"),
              QStringLiteral("m"), QStringLiteral("-b"), QStringLiteral("32"),
              QStringLiteral("--resample"), QStringLiteral("22.05"), wav, mp3}))
        throw BuildError("lame failed for: " + teksti.toStdString());
    return readSource(mp3);
}

// Finds the playing time without decoding: each frame header gives the frame's length, which leads
// to the next header, and a fixed number of samples per frame is added up.
Mp3_tiedot Tutki_mp3(const QByteArray& mp3) {
    // Bit rates in kbit/s, indexed by the header's four-bit field: the first table for MPEG-1, the
    // second for MPEG-2 and 2.5. Field value 15 has no entry and is rejected before the lookup.
    static const int bittinopeudet1[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                         112, 128, 160, 192, 224, 256, 320};
    static const int bittinopeudet2[] = {0,  8,  16, 24,  32,  40,  48, 56,
                                         64, 80, 96, 112, 128, 144, 160};
    static const int taajuudet[] = {44100, 48000, 32000};
    qsizetype pos = 0;
    // An ID3v2 tag in front.
    if (mp3.size() >= 10 && mp3.startsWith("ID3")) {
        // The tag's size is stored with 7 bits per byte. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 =
        // 257, so with the 10-byte tag header the audio starts at 267.
        const auto b = [&](int i) { return std::int64_t(std::uint8_t(mp3[i]) & 0x7f); };
        pos = 10 + ((b(6) << 21) | (b(7) << 14) | (b(8) << 7) | b(9));
    }
    Mp3_tiedot t;
    const qsizetype alku = pos;
    while (pos + 4 <= mp3.size()) {
        const auto h = [&](int i) { return std::uint8_t(mp3[pos + i]); };
        // Eleven set bits mark a frame. The first place without them ends the walk, so a tag
        // behind the audio is left out.
        if (h(0) != 0xff || (h(1) & 0xe0) != 0xe0) break;
        const int versio = (h(1) >> 3) & 3; // 0 = 2.5, 2 = 2, 3 = 1
        const int kerros = (h(1) >> 1) & 3; // 1 = layer III
        const int nopeus = h(2) >> 4;
        const int taajuus = (h(2) >> 2) & 3;
        const int täyte = (h(2) >> 1) & 1;
        // These field values are reserved, name another layer or give no usable bit rate; rate
        // index 3 would also read past taajuudet.
        if (versio == 1 || kerros != 1 || nopeus == 0 || nopeus == 15 || taajuus == 3)
            throw BuildError("not an MPEG layer III clip");
        const bool mpeg1 = versio == 3;
        const int hz = taajuudet[taajuus] / (mpeg1 ? 1 : versio == 2 ? 2 : 4);
        const int kbps = mpeg1 ? bittinopeudet1[nopeus] : bittinopeudet2[nopeus];
        // At 32 kbit/s and 22050 Hz this is 2304000 / 22050 = 104 bytes, or 105 with the padding
        // byte. The integer division has to come before the padding is added.
        const qsizetype pituus = (mpeg1 ? 144 : 72) * kbps * 1000 / hz + täyte;
        // A frame cut off at the end is dropped with its samples, so the bytes kept and the time
        // counted agree.
        if (pos + pituus > mp3.size()) break;
        if (t.taajuus != 0 && t.taajuus != hz) throw BuildError("clip changes its sample rate");
        t.taajuus = hz;
        t.näytteet += mpeg1 ? 1152 : 576;
        pos += pituus;
    }
    if (t.näytteet == 0) throw BuildError("no MPEG audio frames in clip");
    t.kehykset = mp3.mid(alku, pos - alku);
    return t;
}

// A new name is appended as it is; for a known name only the clips are moved over and sorted into
// the existing entry. Two "===" sections of the same name within one source are joined here too.
void Yhdistä_äänilähde(std::vector<Äänitiedoston_lähde>& lähteet, Äänitiedoston_lähde uusi) {
    for (auto& vanha : lähteet) {
        if (vanha.nimi != uusi.nimi) continue;
        // Only the first entry of a name may bring exercise rows; later ones may add clips alone.
        if (!uusi.harjoitukset.empty())
            throw BuildError("exercise rows of one sound file in two sources: " +
                             uusi.nimi.toStdString());
        for (auto& leike : uusi.leikkeet)
            vanha.leikkeet.push_back(std::move(leike));
        std::stable_sort(
            vanha.leikkeet.begin(), vanha.leikkeet.end(),
            [](const Äänileike& a, const Äänileike& b) { return a.numero < b.numero; });
        // The reader checks the order only within one section, so a number can recur across
        // sections. After the sort equal numbers are neighbours, and one comparison per clip finds
        // them.
        for (std::size_t i = 1; i < vanha.leikkeet.size(); ++i)
            if (vanha.leikkeet[i].numero == vanha.leikkeet[i - 1].numero)
                throw BuildError("a sound number twice in " + uusi.nimi.toStdString());
        return;
    }
    lähteet.push_back(std::move(uusi));
}

std::vector<Äänitiedoston_lähde> Lue_äänilähteet(const QString& lähdekansio,
                                                 const QJsonObject& merkintä) {
    const QJsonValue arvo = merkintä.value(QStringLiteral("source"));
    std::vector<Äänitiedoston_lähde> kaikki;
    // A single name is wrapped in an array, so one loop serves both forms of "source". Files are
    // joined in the order listed.
    for (const QJsonValue nimi : arvo.isArray() ? arvo.toArray() : QJsonArray{arvo}) {
        const QString koko = lähdekansio + nimi.toString();
        try {
            for (auto& uusi : Lue_äänilähde(readSourceText(koko)))
                Yhdistä_äänilähde(kaikki, std::move(uusi));
        } catch (const BuildError& virhe) {
            // Puts the file in front of the parser's message, which by itself knows only the line
            // number.
            throw BuildError(koko.toStdString() + ": " + virhe.what());
        }
    }
    return kaikki;
}

// Appends the clips one after another while a running sample total supplies their times. The
// folder must end in "/", since the paths are made by plain concatenation.
void Kirjoita_äänitiedosto(const QString& kansio, const QString& kielikoodi,
                           const Äänitiedoston_lähde& lähde) {
    const bool sanaleikkeet =
        lähde.nimi == QLatin1String("_easy") || lähde.nimi == QLatin1String("_sk");
    // The player takes a feedback table whose upper bound is 1 as rows 0 and 1,
    // so a feedback file of one clip (rows 1 to 1) would never play.
    if ((lähde.nimi == QLatin1String("_pal1") || lähde.nimi == QLatin1String("_pal2")) &&
        lähde.leikkeet.size() < 2)
        throw BuildError("a feedback sound file needs at least two clips: " +
                         lähde.nimi.toStdString());
    QByteArray snd;
    std::vector<std::int32_t> alut;
    media::Ääniindeksitietue indeksi;
    indeksi.Harjoitusvälit.olemassa = true;
    indeksi.Harjoitusvälit.alaraja = lähde.harjoitusten_alaraja;
    for (const auto& [eka, vika] : lähde.harjoitukset)
        indeksi.Harjoitusvälit.rivit.push_back(media::Harjoitusväli{eka, vika});
    indeksi.Äänijaksot.olemassa = true;
    indeksi.Äänijaksot.alaraja = 1;
    std::int64_t näytteet = 0;
    std::int32_t taajuus = 0;
    for (std::size_t k = 0; k < lähde.leikkeet.size(); ++k) {
        const auto& leike = lähde.leikkeet[k];
        const auto rivi = std::int32_t(k + 1);
        // A word clip is played by its row, so its number must be the row.
        if (sanaleikkeet && leike.numero != rivi)
            throw BuildError("word clip numbers must run 1, 2, 3, ... in " +
                             lähde.nimi.toStdString());
        const Mp3_tiedot mp3 = Tutki_mp3(leike.mp3);
        if (taajuus != 0 && mp3.taajuus != taajuus)
            throw BuildError("clips of one file differ in rate");
        taajuus = mp3.taajuus;
        // Start positions count bytes from 1 and are taken before the clip is appended: if the
        // first clip has 1040 bytes, the second starts at 1041.
        alut.push_back(std::int32_t(snd.size() + 1));
        // Both ends are rounded from the running total, so rounding errors do not add up and each
        // clip starts exactly where the one before ended. Three clips of 5760 samples at 22050 Hz
        // end at 261, 522 and 784 ms; adding 261 three times would give 783.
        const auto alku = std::int32_t(pyöristä(näytteet, taajuus));
        näytteet += mp3.näytteet;
        const auto loppu = std::int32_t(pyöristä(näytteet, taajuus));
        snd.append(mp3.kehykset);
        indeksi.Äänijaksot.rivit.push_back(media::Äänijakso{leike.numero, alku, loppu, rivi});
    }
    const QString pohja = kansio + kielikoodi + lähde.nimi;
    writeTarget(pohja + QStringLiteral(".snd"), snd);
    writeTarget(pohja + QStringLiteral(".IND"), media::Muodosta_leikeindeksi(alut));
    writeTarget(pohja + QStringLiteral(".in2"), media::Muodosta_ääniindeksi(indeksi));
}

void addSoundWriters(WriterTable& table) {
    // Every sound file of the sources, spoken, with its indexes, and the list
    // of sound files ("list", enciphered) naming each ".snd" and ".in2".
    table[QStringLiteral("sounds")] = [](const Context& c) {
        const QString kielikoodi = c.entry.value(QStringLiteral("language")).toString();
        if (kielikoodi.isEmpty()) throw BuildError("sounds entry without a language");
        QString kansio = c.target();
        if (!kansio.endsWith(u'/')) kansio += u'/';
        QStringList nimet;
        auto lähteet = Lue_äänilähteet(c.sourceDir, c.entry);
        // These pointers reach into the vectors of lähteet, so nothing may be added to or removed
        // from them until the speaking is done.
        std::vector<Äänileike*> puhuttavat;
        for (auto& lähde : lähteet)
            for (auto& leike : lähde.leikkeet)
                puhuttavat.push_back(&leike);
        // Every clip is spoken before the first file is written, so a speech failure stops the
        // entry without touching its targets.
        puhuKaikki(puhuttavat);
        for (const auto& lähde : lähteet) {
            Kirjoita_äänitiedosto(kansio, kielikoodi, lähde);
            nimet << kielikoodi + lähde.nimi + QStringLiteral(".snd")
                  << kielikoodi + lähde.nimi + QStringLiteral(".in2");
        }
        const QString lista = c.entry.value(QStringLiteral("list")).toString();
        // The list is optional and goes relative to the target folder itself, not into the sound
        // folder.
        if (!lista.isEmpty())
            writeTarget(c.targetDir + lista, encipheredDataText(nimet.join(u'\n')));
    };
}

} // namespace builder
