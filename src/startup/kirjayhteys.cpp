/*
 * Starts the companion book program, finds it on its local socket and sends it commands, waiting
 * for a one-byte answer to each. A command enters through Lähetä_kirjakomento and reaches lähetä,
 * which sends it, queues it behind a start, or drops it. While a start is waited for, a timer runs
 * Tarkista_kirjan_valmius until Etsi_kirjan_ikkuna connects; the password then goes ahead of the
 * queue. The connection, queue, password and timer live in one Kirjalinkki held by the program
 * context, so that context must exist before the link is touched.
 */
#include "startup/kirjayhteys.h"

#include "platform/ajastin.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/pointer_environment.h"
#include "platform/single_instance.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kirjayhteys_tila.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>

#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace startup {

namespace {

constexpr int kYhteysaika = 2000;   // ms to connect and to be greeted
constexpr int kKuittausaika = 5000; // ms for Tekstora to handle one command
constexpr int kOdotusväli = 250;    // ms between looks for a starting Tekstora
// Nominally 120 looks at 250 ms make 30 s, but a look that waits for a connection or greeting
// takes longer, and a command given meanwhile counts as a look too.
constexpr int kOdotuskerrat = 120;  // looks before a start is given up

} // namespace

// The link is a part of the program context, so its socket and timer go
// before the application object.
struct Kirjalinkki {
    // The argument is kept as Lähetä_kirjakomento cleaned it: the queue is replayed through
    // lähetä, which does not clean it again.
    struct Odottava {
        std::int32_t komento = 0;
        QString argumentti;
    };
    std::unique_ptr<QLocalSocket> ikkuna; // KirjaIkkuna
    // The greeting's text after its first "|". Dropping the connection leaves it as it is; the
    // next accepted greeting replaces it.
    QString ikkunan_otsikko;
    std::vector<Odottava> jono;
    std::optional<QString> salasana; // goes first to a started Tekstora
    // Tekstora was there and has gone away since.
    bool kadonnut = false;
    // Failed looks since the last start; back to 0 when waiting begins or ends.
    int katsottu = 0;
    std::unique_ptr<platform::Ajastin> odotus;
    // The learner Tekstora was started for, for the starts that follow.
    QString käyttäjä;
    QString käyttäjän_salasana;
    // Empty means that käynnistäProsessi does the starting.
    Ohjelman_käynnistäjä käynnistäjä;
};

namespace {

Kirjalinkki& linkki() {
    return Konteksti().Kirjalinkki_osa.Anna();
}

// True does not prove that the peer still answers; lähetä finds that out when a frame fails.
bool yhdistetty() {
    return linkki().ikkuna && linkki().ikkuna->state() == QLocalSocket::ConnectedState;
}

// abort closes at once without waiting for unsent bytes. The title, the queue and the waiting stay
// untouched.
void pudota() {
    if (linkki().ikkuna) linkki().ikkuna->abort();
    linkki().ikkuna.reset();
}

// The peer runs as this user: no other user's program receives anything.
bool omaVertainen(const QLocalSocket& s) {
    const int fd = static_cast<int>(s.socketDescriptor());
    ucred tunnus{};
    socklen_t koko = sizeof tunnus;
    // The struct starts as zeros and uid 0 is root's, so the uid counts only after getsockopt has
    // succeeded. An unconnected socket has descriptor -1 and fails first.
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &tunnus, &koko) == 0 &&
           tunnus.uid == getuid();
}

// One frame up to its zero byte, within the time.
bool lueKehys(QLocalSocket& s, QByteArray& kehys, int aika) {
    // One deadline covers the whole frame, so bytes that trickle in do not extend it. Anything
    // read after the zero byte goes away with the local buffer.
    const QDeadlineTimer raja(aika);
    QByteArray puskuri;
    for (;;) {
        puskuri += s.readAll();
        const qsizetype loppu = puskuri.indexOf('\0');
        if (loppu >= 0) {
            kehys = puskuri.left(loppu);
            return true;
        }
        // A peer that sends more than 4096 bytes without a zero is given up, which bounds the
        // buffer.
        if (puskuri.size() > 4096 || raja.hasExpired()) return false;
        if (!s.waitForReadyRead(static_cast<int>(raja.remainingTime()))) return false;
    }
}

// Sends one text and waits until Tekstora has handled it.
bool lähetäKehys(const QString& teksti) {
    if (!yhdistetty()) return false;
    QLocalSocket& s = *linkki().ikkuna;
    const QByteArray kehys = Kirjan_kehys(teksti);
    if (s.write(kehys) != kehys.size()) return false;
    s.flush();
    // Writing and answering share this deadline: if writing takes 1200 ms, 3800 ms are left for
    // the answer.
    const QDeadlineTimer raja(kKuittausaika);
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(static_cast<int>(raja.remainingTime()))) return false;
    while (s.bytesAvailable() < 1)
        if (!s.waitForReadyRead(static_cast<int>(raja.remainingTime()))) return false;
    // The answer byte is taken out so that it cannot be counted as the answer to the next command.
    s.read(1);
    return true;
}

// These are the numbers whose text has no closing "=", so this range must follow the table in
// Kirjakomennon_teksti.
bool ilmanArgumenttia(std::int32_t komento) {
    return (komento >= 1 && komento <= 5) || komento == 16;
}

// The closing "=" decides: 9 with "true" gives "enable_print=true", while 16 gives "sisällys"
// whatever the argument is.
QString komentoteksti(std::int32_t komento, const QString& argumentti) {
    const QString k = Kirjakomennon_teksti(komento);
    return k.endsWith(u'=') ? k + argumentti : k;
}

// The queue is left to the caller: Tarkista_kirjan_valmius clears it on giving up and sends it on
// success.
void lopetaOdotus() {
    if (linkki().odotus) linkki().odotus->setEnabled(false);
    linkki().salasana.reset();
    linkki().katsottu = 0;
}

// The timer is made once and reused. A new start replaces the stored password and begins the count
// again.
void odotaKäynnistystä(const QString& salasana) {
    if (!linkki().odotus) {
        linkki().odotus = std::make_unique<platform::Ajastin>(kOdotusväli);
        linkki().odotus->Tick = [] { Tarkista_kirjan_valmius(); };
    }
    linkki().salasana = salasana;
    linkki().katsottu = 0;
    linkki().odotus->setInterval(kOdotusväli);
    linkki().odotus->setEnabled(true);
}

// The restart is visible and quiet, and the command is queued only if the program started. Any
// answer but Yes drops the command.
void käynnistäUudelleen(std::int32_t komento, const QString& argumentti) {
    const auto vastaus =
        platform::msgBox(QStringLiteral("Haluatko käynnistää tekstoran uudelleen?"),
                         QStringLiteral("Tekstora ei ole enää käynnissä!"),
                         platform::MsgButtons::YesNo, platform::MsgIcon::Question);
    if (vastaus != platform::MsgResult::Yes) return;
    const auto& a = startup::Ohjelma_asetukset();
    if (Käynnistä_kirjaohjelma(a.Kieli, linkki().käyttäjä, linkki().käyttäjän_salasana, false, true,
                               true))
        linkki().jono.push_back({komento, argumentti});
}

// Returns -1 once the command has been answered, and 0 when it was queued or dropped. Only 6 and
// 16 bring the book forward, and only they may ask the learner about a restart.
std::int16_t lähetä(std::int32_t komento, const QString& argumentti) {
    const auto& a = startup::Ohjelma_asetukset();
    const bool tuoEsiin = komento == 6 || komento == 16;
    // A started Tekstora gets its password and the commands that waited first.
    if (Kirjaa_odotetaan()) Tarkista_kirjan_valmius();
    if (!yhdistetty() && !Etsi_kirjan_ikkuna(a.Kieli)) {
        // Without a connection there are three cases: a running wait queues the command, a program
        // that went away leads to the question for 6 and 16 and drops the rest, and otherwise the
        // program is started first.
        if (Kirjaa_odotetaan()) {
            linkki().jono.push_back({komento, argumentti});
        } else if (linkki().kadonnut) {
            if (tuoEsiin) käynnistäUudelleen(komento, argumentti);
        } else {
            // Tekstora is started and the command waits until it is ready.
            if (Käynnistä_kirjaohjelma(a.Kieli, linkki().käyttäjä, linkki().käyttäjän_salasana,
                                       false, false, false))
                linkki().jono.push_back({komento, argumentti});
        }
        return 0;
    }
    const QString teksti = komentoteksti(komento, argumentti);
    if (!lähetäKehys(teksti)) {
        // Tekstora has gone away since it was found: one look for a new one.
        pudota();
        if (!Etsi_kirjan_ikkuna(a.Kieli) || !lähetäKehys(teksti)) {
            pudota();
            linkki().kadonnut = true;
            if (tuoEsiin) käynnistäUudelleen(komento, argumentti);
            return 0;
        }
    }
    if (!tuoEsiin) return -1;

    if (Konteksti().Kirjayhteys.Tulostuslupa_lähetetty == 0) {
        lähetäKehys(
            komentoteksti(9, a.Tulostus == 1 ? QStringLiteral("true") : QStringLiteral("false")));
        Konteksti().Kirjayhteys.Tulostuslupa_lähetetty = -1;
    }
    // Fetched only while empty, so a title already stored outlives a reconnection.
    if (Konteksti().Kirjayhteys.Kirjan_otsikko.isEmpty()) Hae_kirjan_otsikko();
    // Showing the book is Tekstora's own: it comes forward when it handles
    // "visible=true". No answer means it is gone.
    if (!lähetäKehys(komentoteksti(10, QStringLiteral("true")))) {
        pudota();
        if (!Etsi_kirjan_ikkuna(a.Kieli)) {
            linkki().kadonnut = true;
            käynnistäUudelleen(komento, argumentti);
        }
    }
    return -1;
}

bool käynnistäProsessi(const QString& ohjelma, const QStringList& argumentit,
                       const QString& kansio) {
    // startDetached lets the program outlive this local object. True means only that the process
    // started; whether it listens is found out by the later looks.
    QProcess prosessi;
    prosessi.setProgram(ohjelma);
    prosessi.setArguments(argumentit);
    prosessi.setWorkingDirectory(kansio);
    prosessi.setProcessEnvironment(platform::environmentForStartedPrograms());
    return prosessi.startDetached();
}

} // namespace

QString Kirjakomennon_teksti(std::int32_t komento) {
    // The numbers count from 1, so 6 is at index 5, "open=". Callers use fixed numbers, so the
    // order must stay, and the upper bound below must match the table's length.
    static const char* const tekstit[] = {
        "minimize", "maximize",      "normal",        "quit",          "unhook",
        "open=",    "sound_master=", "sound_change=", "enable_print=", "visible=",
        "topmost=", "top=",          "left=",         "height=",       "width=",
        "sisällys", "navi.visible=", "navi.aktivoi="};
    if (komento < 1 || komento > 18) return QString();
    return QString::fromUtf8(tekstit[komento - 1]);
}

// Kirjan_pistoke turns the 0 of an unknown language into an empty path, so no connection is tried
// for it.
std::uint32_t Kirjan_tunnus(const QString& kieli) {
    const QString k = platform::lower1252(kieli);
    if (k == QStringLiteral("englanti")) return 0x54454E47;
    if (k == QStringLiteral("ruotsi")) return 0x54535745;
    if (k == QStringLiteral("saksa")) return 0x54474552;
    if (k == QStringLiteral("ranska")) return 0x54465241;
    return 0;
}

QString Kirjan_pistoke(const QString& kieli) {
    const QString kansio = platform::userRuntimeFolder();
    if (kansio.isEmpty() || Kirjan_tunnus(kieli) == 0) return QString();
    return platform::withTrailingSeparator(kansio) + QStringLiteral("tekstora-") +
           platform::lower1252(kieli);
}

QByteArray Kirjan_kehys(const QString& teksti) {
    QByteArray tavut = platform::toCp1252(teksti);
    platform::SalaaTeksti(tavut);
    // A zero inside the enciphered text would end the frame early, so zeros go out after the
    // enciphering and before the cut. 300 remaining bytes become 254 and the closing zero, 255 in
    // all.
    tavut.replace('\0', QByteArray());
    // The message buffer holds 254 characters and its closing zero.
    tavut.truncate(254);
    tavut.append('\0');
    return tavut;
}

bool Lue_rekisteriarvo(const QString& juuri, const QString& avain, const QString& nimi,
                       QString& tulos) {
    // An empty language makes the caller's key end in a backslash and is refused here. On false,
    // tulos keeps its old value.
    if (avain.startsWith(u'\\') || avain.endsWith(u'\\') || avain.contains(QStringLiteral("\\\\")))
        return false;
    const auto arvo = platform::iniValue(startup::Ohjelma_asetukset().Rekisteritiedosto,
                                         juuri + u'\\' + avain, nimi);
    if (!arvo) return false;
    // Eight hexadecimal digits at most fit 32 bits: "dword:0000000a" gives "10". Text that does
    // not match is passed on unchanged.
    static const QRegularExpression luku(QStringLiteral("^dword:([0-9a-fA-F]{1,8})$"));
    if (const auto m = luku.match(*arvo); m.hasMatch())
        tulos = QString::number(m.captured(1).toUInt(nullptr, 16));
    else
        tulos = *arvo;
    return true;
}

void Aseta_ohjelman_käynnistäjä(Ohjelman_käynnistäjä käynnistäjä) {
    linkki().käynnistäjä = std::move(käynnistäjä);
}

// The folder comes from the registry value "Polku" and the program name from the language. If the
// value, folder, name, file or start fails, control falls through to the notice at the end.
// Success clears kadonnut and begins the waiting.
bool Käynnistä_kirjaohjelma(const QString& kieli, const QString& käyttäjä, const QString& salasana,
                            bool dialogi, bool näkyvä, bool hiljaa) {
    QString kansio;
    if (Lue_rekisteriarvo(QStringLiteral("HKEY_LOCAL_MACHINE"),
                          QStringLiteral("SOFTWARE\\Tarvola\\Syntaro\\") + kieli,
                          QStringLiteral("Polku"), kansio)) {
        kansio = platform::normalizePath(kansio);
        if (!kansio.trimmed().isEmpty() && Tiedosto_olemassa(kansio, 2)) {
            const QString k = platform::lower1252(kieli);
            QString ohjelma = k == QStringLiteral("englanti") ? QStringLiteral("tekstoraeh.exe")
                              : k == QStringLiteral("ranska") ? QStringLiteral("tekstorafh.exe")
                              : k == QStringLiteral("ruotsi") ? QStringLiteral("tekstorash.exe")
                              : k == QStringLiteral("saksa")  ? QStringLiteral("tekstoragh.exe")
                                                              : QString();
            QString polku = kansio + ohjelma;
            if (!ohjelma.isEmpty() && Tiedosto_olemassa(polku, 1)) {
                auto lippu = [](bool b) {
                    return b ? QStringLiteral("True") : QStringLiteral("False");
                };
                // The password is not on the command line, where every user
                // could read it: it follows over the socket.
                const QStringList argumentit = {QStringLiteral("käyttäjä=") + käyttäjä +
                                                QStringLiteral("|dialogi=") + lippu(dialogi) +
                                                QStringLiteral("|visible=") + lippu(näkyvä)};
                // The conditional makes a temporary copy of the starter, and the const reference
                // keeps it alive to the end of the block.
                const auto& käynnistä = linkki().käynnistäjä
                                            ? linkki().käynnistäjä
                                            : Ohjelman_käynnistäjä(käynnistäProsessi);
                if (käynnistä(platform::resolveCase(polku), argumentit, kansio)) {
                    linkki().kadonnut = false;
                    odotaKäynnistystä(salasana);
                    return true;
                }
            }
        }
    }
    if (hiljaa || Konteksti().Kirjayhteys.Ei_asennusilmoitusta != 0) return false;
    const QString& rv = Rivinvaihto;
    const auto vastaus = platform::msgBox(
        QStringLiteral("Tekstoraa ei voi käynnistää, koska sitä ei ole asennettu!") + rv +
            QStringLiteral("Lisätietoja Tekstorasta saa osoitteesta:") + rv + Verkko_osoite + rv +
            rv + QStringLiteral("Näytetäänkö tämä ilmoitus myöhemmin?"),
        QStringLiteral("Tekstoran käynnistäminen epäonnistui"), platform::MsgButtons::YesNo,
        platform::MsgIcon::Exclamation);
    if (vastaus == platform::MsgResult::No) Konteksti().Kirjayhteys.Ei_asennusilmoitusta = -1;
    return false;
}

// The new socket replaces the old one only after the peer's user, the greeting and the marker have
// all passed. An earlier return closes the new socket and leaves the link as it was.
bool Etsi_kirjan_ikkuna(const QString& kieli) {
    const QString k = kieli.isEmpty() ? startup::Ohjelma_asetukset().Kieli : kieli;
    const QString polku = Kirjan_pistoke(k);
    if (polku.isEmpty()) return false;
    auto s = std::make_unique<QLocalSocket>();
    s->connectToServer(polku);
    if (!s->waitForConnected(kYhteysaika) || !omaVertainen(*s)) return false;
    QByteArray tervehdys;
    if (!lueKehys(*s, tervehdys, kYhteysaika)) return false;
    platform::PuraSalaus(tervehdys);
    const QString teksti = platform::fromCp1252(tervehdys);
    const qsizetype raja = teksti.indexOf(u'|');
    bool ok = false;
    // The marker is sent as a decimal number: for "englanti" the greeting must begin with
    // "1413828167|".
    if (raja < 0 || teksti.left(raja).toUInt(&ok) != Kirjan_tunnus(k) || !ok) return false;
    pudota();
    linkki().ikkuna = std::move(s);
    linkki().kadonnut = false;
    linkki().ikkunan_otsikko = teksti.mid(raja + 1);
    return true;
}

// Nothing is sent in test mode or when the setting turns the book program off. A space before "#"
// is removed, so "a.htm #b" becomes "a.htm#b".
std::int16_t Lähetä_kirjakomento(std::int32_t komento, QString& argumentti) {
    const auto& a = startup::Ohjelma_asetukset();
    if (a.Testi == -1 || a.Tekstora == 0) return 0;
    if (ilmanArgumenttia(komento)) argumentti.clear();
    argumentti.replace(QStringLiteral(" #"), QStringLiteral("#"));
    return lähetä(komento, argumentti);
}

// The title is cut to 255 characters before the prefix is removed. An empty window title leaves
// the stored one alone.
void Hae_kirjan_otsikko() {
    QString otsikko = linkki().ikkunan_otsikko.left(255);
    if (otsikko.isEmpty()) return;
    otsikko.remove(QStringLiteral("Velmo-ohjelmat "));
    Konteksti().Kirjayhteys.Kirjan_otsikko = otsikko;
}

int Odottavat_kirjakomennot() {
    return static_cast<int>(linkki().jono.size());
}

bool Kirjaa_odotetaan() {
    return linkki().odotus && linkki().odotus->Enabled();
}

// Called by the timer and by lähetä, and does nothing unless a start is being waited for.
void Tarkista_kirjan_valmius() {
    if (!Kirjaa_odotetaan()) return;
    if (!yhdistetty() && !Etsi_kirjan_ikkuna(startup::Ohjelma_asetukset().Kieli)) {
        if (++linkki().katsottu >= kOdotuskerrat) {
            // Tekstora did not come: what waited for it is not sent.
            lopetaOdotus();
            linkki().jono.clear();
        }
        return;
    }
    // Copied first, because lopetaOdotus clears it. The waiting ends before anything is sent, so
    // lähetä does not come back here for the queued commands.
    const std::optional<QString> salasana = linkki().salasana;
    lopetaOdotus();
    if (salasana) lähetäKehys(QStringLiteral("salasana=") + *salasana);
    // The queue is emptied into a local one because lähetä may append to linkki().jono during the
    // loop.
    std::vector<Kirjalinkki::Odottava> jono;
    jono.swap(linkki().jono);
    for (const Kirjalinkki::Odottava& k : jono)
        lähetä(k.komento, k.argumentti);
}

void Kirjayhteys_t::Lähetä_kirjakomento(std::int32_t komento, const QString& argumentti) {
    // The free function edits its argument in place, so it gets a copy.
    QString a = argumentti;
    startup::Lähetä_kirjakomento(komento, a);
}

// The learner is remembered even when this start fails, since later starts from lähetä use the
// same name and password. The start is quiet, so no notice appears here.
void Kirjayhteys_t::Käynnistä(const QString& kieli, const QString& nimi, const QString& salasana) {
    linkki().käyttäjä = nimi;
    linkki().käyttäjän_salasana = salasana;
    Käynnistä_kirjaohjelma(kieli, nimi, salasana, false, false, true);
}

void Kirjayhteys_t::Lopeta(QWidget*) {
    // The waiting and the queue go first, so that no held command is sent on the way out.
    lopetaOdotus();
    linkki().jono.clear();
    const auto& a = startup::Ohjelma_asetukset();
    if (a.Tekstora == 0 || a.Testi == -1) return;
    // Without this check lähetä would start the program merely to send it "quit".
    if (!yhdistetty() && !Etsi_kirjan_ikkuna(a.Kieli)) return;
    QString tyhjä;
    startup::Lähetä_kirjakomento(4, tyhjä);
}

// The fresh Kirjalinkki also drops the timer and any starter set with Aseta_ohjelman_käynnistäjä,
// so a replaced starter must be set again.
void Nollaa_kirjayhteys() {
    pudota();
    linkki() = Kirjalinkki{};
}

} // namespace startup
