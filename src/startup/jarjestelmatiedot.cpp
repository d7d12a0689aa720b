/*
 * Gathers facts about the machine, the media support and the program settings, and presents them
 * as a Finnish text report. Lue_koneen_tiedot measures the screen, system and memory into a plain
 * record. Kerää_järjestelmätiedot turns that record, two media trials and the settings into
 * display texts in the shared context, and Järjestelmäraportti lays those texts out. Collecting
 * must therefore come before reporting. Passing the measurements in as a record lets the texts be
 * formed without reading the machine again.
 */
#include "startup/jarjestelmatiedot.h"

#include "platform/cp1252.h"
#include "platform/mediaikkuna.h"
#include "platform/paths.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

#include <cmath>
#include <sys/resource.h>
#include <sys/utsname.h>

namespace startup {

namespace {

const QString TAB = QStringLiteral("\t");

// Any value but 0 counts as available, also a negative one.
QString käytettävissä(std::int16_t kytkin) {
    return kytkin != 0 ? QStringLiteral("Käytettävissä") : QStringLiteral("Ei käytettävissä");
}

// A look that is not "oletus" in some mixture of case is a fixed one and is shown by its own name.
QString olemusteksti(const QString& arvo) {
    if (platform::lower1252(arvo) == QStringLiteral("oletus"))
        return QStringLiteral("Oletus, oppilaan valittavissa");
    return arvo + QStringLiteral(", kiinteästi määrätty");
}

// A value in kB of a "/proc" status file, in bytes; 0 when absent.
std::uint64_t kilotavuina(const QString& tiedosto, const QString& avain) {
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    const QString teksti = QString::fromLatin1(f.readAll());
    // The multiline option lets "^" match at each line's start, so the key must begin its line.
    // "MemTotal: 16384 kB" gives 16384 * 1024 = 16777216 bytes.
    const QRegularExpression rivi(QStringLiteral("^") + QRegularExpression::escape(avain) +
                                      QStringLiteral(":\\s*(\\d+)\\s*kB"),
                                  QRegularExpression::MultilineOption);
    const auto m = rivi.match(teksti);
    return m.hasMatch() ? m.captured(1).toULongLong() * 1024ULL : 0;
}

// Gives nothing when the system call fails or the release does not start with two numbers; the
// collected text then says that there is no version information.
std::optional<Koneen_tiedot::Versio> järjestelmänVersio() {
    utsname u{};
    if (uname(&u) != 0) return std::nullopt;
    Koneen_tiedot::Versio v;
    v.Nimi = QString::fromLocal8Bit(u.sysname) + QStringLiteral(": ");
    // Only the first two numbers are taken: a release "6.8.0-45" gives 6 and 8.
    const auto numerot = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)"))
                             .match(QString::fromLatin1(u.release));
    if (!numerot.hasMatch()) return std::nullopt;
    v.Pää = numerot.captured(1).toInt();
    v.Ala = numerot.captured(2).toInt();
    // The kernel's build number follows the "#" of its version text.
    const auto käännös =
        QRegularExpression(QStringLiteral("#(\\d+)")).match(QString::fromLatin1(u.version));
    if (käännös.hasMatch()) v.Koontikäännös = käännös.captured(1).toLongLong();
    v.Lisätieto = QSysInfo::prettyProductName();
    return v;
}

} // namespace

// Needs a running QGuiApplication for the screen part. Without a primary screen the screen fields
// keep the record's defaults, while the system and memory are still read.
Koneen_tiedot Lue_koneen_tiedot() {
    Koneen_tiedot k;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        k.Leveys = s->geometry().width();
        k.Korkeus = s->geometry().height();
        k.Bittejä = s->depth();
        // Rounding to whole numbers matters later, where the font size remark is chosen by exact
        // comparison with 96 and 120.
        k.Dpi_x = static_cast<int>(std::lround(s->logicalDotsPerInchX()));
        k.Dpi_y = static_cast<int>(std::lround(s->logicalDotsPerInchY()));
    }
    k.Järjestelmä = järjestelmänVersio();
    const QString meminfo = QStringLiteral("/proc/meminfo");
    k.Fyysinen = kilotavuina(meminfo, QStringLiteral("MemTotal"));
    k.Vapaa_fyysinen = kilotavuina(meminfo, QStringLiteral("MemAvailable"));
    // The address space a process may use: its limit when one is set, else
    // the user half of the machine's addresses.
    rlimit raja{};
    // The fallback is 2^47 bytes (128 TiB) for a 64-bit build and 3 GiB otherwise; the unsigned
    // suffix and width keep the shifts from overflowing.
    const std::uint64_t koko = QSysInfo::WordSize == 64 ? (1ULL << 47) : (3ULL << 30);
    k.Virtuaalinen =
        getrlimit(RLIMIT_AS, &raja) == 0 && raja.rlim_cur != RLIM_INFINITY ? raja.rlim_cur : koko;
    const std::uint64_t käytössä =
        kilotavuina(QStringLiteral("/proc/self/status"), QStringLiteral("VmSize"));
    // The values are unsigned, so a use above the limit would wrap to a huge number without this
    // check. A missing VmSize reads as 0 and makes the whole space free.
    k.Vapaa_virtuaalinen = k.Virtuaalinen > käytössä ? k.Virtuaalinen - käytössä : 0;
    return k;
}

// Tries a file by handing its path to the window and reading it back; the trial succeeds when the
// same path returns. A path the window already holds is accepted without setting it again. The
// window is left with whatever the trial put there, so trying a second file replaces the first.
bool Kokeile_mediaikkunaa(platform::Mediaikkuna& ikkuna, const QString& polku) {
    if (polku.isEmpty()) return false;
    if (ikkuna.FileName() == polku) return true;
    ikkuna.setFileName(polku);
    return ikkuna.FileName() == polku;
}

// Searches Saanto before Saanto2 and gives the full path of the first match by name, or an empty
// text. A blank or missing folder is passed over without ending the search.
QString Etsi_videotiedosto() {
    const auto& a = startup::Ohjelma_asetukset();
    for (const QString& kansio : {a.Saanto, a.Saanto2}) {
        if (kansio.trimmed().isEmpty()) continue;
        const QString k = platform::resolveCase(platform::withTrailingSeparator(kansio));
        QDir d(k);
        if (!d.exists()) continue;
        // The folder's names may be in either case.
        d.setNameFilters({QStringLiteral("*.mpg")});
        // QDir's name filters ignore case unless QDir::CaseSensitive is given, so "*.mpg" also
        // finds "A.MPG". Files alone keeps out a folder with such a name.
        d.setFilter(QDir::Files);
        d.setSorting(QDir::Name);
        const QStringList löydetyt = d.entryList();
        if (!löydetyt.isEmpty()) return k + löydetyt.first();
    }
    return QString();
}

QString Muistiteksti(std::uint64_t tavut) {
    // Whole mebibytes, rounded.
    const double mt = static_cast<double>(tavut) / 1048576.0;
    // Halves round up: 1.5 MiB, or 1572864 bytes, is shown as "2 Mt".
    return QString::number(static_cast<std::uint64_t>(std::llround(mt))) + QStringLiteral(" Mt");
}

// Rewrites the texts in the context and tries the sound file and then the video in the same
// window, which may hold another file afterwards.
void Kerää_järjestelmätiedot(const Koneen_tiedot& kone, platform::Mediaikkuna& ikkuna,
                             const QString& äänikokeen_polku) {
    const auto& a = startup::Ohjelma_asetukset();
    auto& t = Konteksti().Järjestelmätiedot;
    t.Resoluutio = QString::number(kone.Leveys) + u'x' + QString::number(kone.Korkeus);
    // One plane shows the bits as they are and four planes show 16. With another plane count the
    // text from before stays.
    if (kone.Tasot == 1)
        t.Värisyvyys = QString::number(kone.Bittejä);
    else if (kone.Tasot == 4)
        t.Värisyvyys = QStringLiteral("16");
    t.DPI = QString::number(kone.Dpi_x) + u'x' + QString::number(kone.Dpi_y);
    // The remark needs both directions to match; 96 by 120 gets none.
    if (kone.Dpi_x == 96 && kone.Dpi_y == 96)
        t.DPI += QStringLiteral(" (pienet fontit)");
    else if (kone.Dpi_x == 120 && kone.Dpi_y == 120)
        t.DPI += QStringLiteral(" (suuret fontit)");
    t.Vara.clear();

    t.Äänitekniikka = Kokeile_mediaikkunaa(ikkuna, äänikokeen_polku)
                          ? QStringLiteral("Windows (CODEC)")
                          : QStringLiteral("Velmo");

    // Without any video file there is nothing to play.
    const QString video = Etsi_videotiedosto();
    // The search result is checked first, so the window keeps its file when there is no video to
    // try.
    t.Video = !video.isEmpty() && Kokeile_mediaikkunaa(ikkuna, video)
                  ? QStringLiteral("Käytettävissä")
                  : QStringLiteral("Ei käytettävissä");

    if (kone.Järjestelmä) {
        const auto& v = *kone.Järjestelmä;
        // This assignment starts the text afresh and the later lines append to it. The name
        // already ends in a colon and a space, and the tabs form the columns of the report.
        t.Windows = TAB + v.Nimi + TAB + QString::number(v.Pää) + u'.' + QString::number(v.Ala);
        if (!v.Lisätieto.isEmpty()) t.Windows += QStringLiteral(" - ") + v.Lisätieto;
        t.Windows += Rivinvaihto + TAB + QStringLiteral("Koontikäännös: ") + TAB +
                     QString::number(v.Koontikäännös) + Rivinvaihto;
    } else {
        // The line break is needed here too, since the memory lines follow in either case.
        t.Windows = QStringLiteral("Ei versiotietoja") + Rivinvaihto;
    }
    t.Windows +=
        TAB + QStringLiteral("Fyysinen muisti:") + TAB + Muistiteksti(kone.Fyysinen) + Rivinvaihto;
    t.Windows += TAB + QStringLiteral("Vapaa fyys. muisti:") + TAB +
                 Muistiteksti(kone.Vapaa_fyysinen) + Rivinvaihto;
    t.Windows += TAB + QStringLiteral("Virtuaalimuisti:") + TAB + Muistiteksti(kone.Virtuaalinen) +
                 Rivinvaihto;
    // The last line has no break of its own, because the report adds one after the whole block.
    t.Windows +=
        TAB + QStringLiteral("Vapaa virt. muisti:") + TAB + Muistiteksti(kone.Vapaa_virtuaalinen);

    t.Asennuskansio = platform::withTrailingSeparator(a.Polku);
    // Exactly 0 means that grading is off. Other values get two decimals and the system's decimal
    // mark: 0.75 becomes "0,75, käytössä" where the mark is a comma.
    if (a.Arvostelutiukkuus == 0) {
        t.Tiukkuus = QStringLiteral("Arvostelu ei käytössä");
    } else {
        QString luku = QString::number(static_cast<double>(a.Arvostelutiukkuus), 'f', 2);
        luku.replace(u'.', QLocale::system().decimalPoint());
        t.Tiukkuus = luku + QStringLiteral(", käytössä");
    }
    t.Apunäyttö = käytettävissä(a.Apunäyttö);
    t.Sanakirja = käytettävissä(a.Sanakirja);
    t.Tekstora = käytettävissä(a.Tekstora);
    t.Ääni = käytettävissä(a.Ääni);
    t.Tulostus = käytettävissä(a.Tulostus);
    t.Rekisteri = käytettävissä(a.Rekisteri);
    t.Painikeohjeet = käytettävissä(a.Painikeohjeet);
    t.Valikkokuva = olemusteksti(a.Valikkokuva);
    t.Painikepalkki = olemusteksti(a.Painikepalkki);
    t.Taustamalli = olemusteksti(a.Taustamalli);
}

// Builds the report from the texts in the context, except for the print mode, which is read
// straight from the settings. It measures nothing itself, so it shows the state of the last
// collection.
QString Järjestelmäraportti() {
    const auto& t = Konteksti().Järjestelmätiedot;
    QString r;
    auto rivi = [&r](const QString& teksti) { r += teksti + Rivinvaihto; };
    // The tab count lines up the values: short labels pass 2 because they end before the column
    // that long labels reach. The labels are UTF-8 because of their Finnish letters.
    auto arvo = [&](const char* nimi, const QString& teksti, int sarkaimia = 1) {
        rivi(TAB + QString::fromUtf8(nimi) + TAB.repeated(sarkaimia) + teksti);
    };
    rivi(QStringLiteral("NÄYTTÖ"));
    // The colour depth joins the resolution as a third number, for example 1920x1080x24.
    arvo("Näytön resoluutio:", t.Resoluutio + u'x' + t.Värisyvyys);
    arvo("Näytön DPI:", t.DPI);
    rivi(QString());
    rivi(QString());
    rivi(QStringLiteral("ÄÄNITEKNIIKKA"));
    arvo("Tekniikka:", t.Äänitekniikka);
    rivi(QString());
    rivi(QString());
    rivi(QStringLiteral("VIDEO"));
    arvo("Videoleikkeet:", t.Video);
    rivi(QString());
    rivi(QString());
    rivi(QStringLiteral("WINDOWS-JÄRJESTELMÄ"));
    // This text holds several lines with their own tabs and breaks, so it goes in without a label.
    rivi(t.Windows);
    rivi(QString());
    rivi(QStringLiteral("ASENNUSKANSIO"));
    arvo("Asennuskansio:", t.Asennuskansio);
    rivi(QString());
    rivi(QString());
    rivi(QStringLiteral("MÄÄRITTELYTIEDOSTO"));
    arvo("Arvostelutiukkuus:", t.Tiukkuus);
    arvo("Apunäyttö:", t.Apunäyttö);
    arvo("Sanakirja:", t.Sanakirja, 2);
    arvo("Tekstora:", t.Tekstora, 2);
    arvo("Ääni:", t.Ääni, 2);
    arvo("Tulostus:", t.Tulostus, 2);
    arvo("Tulostusmoodi:", QString::number(startup::Ohjelma_asetukset().Tulostusmoodi), 2);
    arvo("Oppilasrekisteri:", t.Rekisteri);
    arvo("Painikeohjeet:", t.Painikeohjeet);
    arvo("Valikkokuva:", t.Valikkokuva);
    arvo("Painikepalkki:", t.Painikepalkki);
    arvo("Taustamalli:", t.Taustamalli);
    rivi(QString());
    return r;
}

void Nollaa_järjestelmätiedot() {
    // Clearing also removes the colour depth, which a later collection may leave as it finds it.
    Konteksti().Järjestelmätiedot = {};
}

} // namespace startup
