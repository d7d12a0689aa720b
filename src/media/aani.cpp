/*
 * Plays the exercise's sounds and records the learner. Soita_ääni opens the sound file with
 * Avaa_äänitiedosto, which also loads the index tables, and looks up the clips; the media window
 * then plays a range of the file, or, when it did not take the file, the clips go on Soittolista.
 * Timer_Äänisoitto_Timer steps through that list and hands one clip at a time to
 * Soita_mp3_paketista, which cuts it from the file. The state is shared through Median_tila(),
 * where element 0 of the list is a filler. Alusta_MCIkomennot has to set the command texts before
 * the media window is given a range.
 */
#include "media/aani.h"

#include "media/aaniindeksi.h"
#include "media/aanipolku.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/sound_device.h"
#include "platform/vb.h"
#include "platform/worker_pool.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace media {

// What the clip player and the recorder keep between calls, a part of the
// program context of this file's own.
struct Leikkeiden_tila {
    // The bytes of the clip last handed to the clip player; they stay until the next clip.
    QByteArray Leikelohko{};
    // Set while Soita_mp3_paketista runs; a call that arrives meanwhile returns without touching
    // the clip.
    bool Leike_latautuu = false;
    std::int32_t Viimeisin_tulos = 0;
};

namespace {

Leikkeiden_tila& leikkeet() {
    return startup::Konteksti().Leikkeet.Anna();
}

// Throws instead of wrapping, so 32768 ends the attempt to play in the catch of Soita_ääni. The
// loops there also call it for the check alone.
std::int16_t int16(std::int64_t v) {
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        throw Ajovirhe();
    return static_cast<std::int16_t>(v);
}

std::int32_t int32(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        throw Ajovirhe();
    return static_cast<std::int32_t>(v);
}

// The clip's length is the difference of its positions, 750 for 1200 to 1950, and later becomes
// the timer's interval. Subtracting in 64 bits lets int32 see the true result before it is
// narrowed.
Soittolistan_rivi riviJaksosta(const Äänijakso& j, std::int32_t lippu, std::int32_t tiedostolaji) {
    return Soittolistan_rivi{lippu, int16(j.Leikenumero),
                             int32(std::int64_t(j.Loppu) - std::int64_t(j.Alku)), tiedostolaji};
}

void käynnistäSoittolista() {
    auto& a = Median_tila().Nappikuvat_äänet.Timer_Äänisoitto;
    a.Tag.clear();
    a.setEnabled(false);
    a.setInterval(1);
    a.setEnabled(true);
}

// Word clips take two ways: without the media window the clip is played at once, otherwise it
// joins the list and the timer plays it. Both word tables are read under topic 1, whatever topic
// the exercise has.
void sanaleike(const QString& numero, std::int32_t laji, std::int32_t lippu, bool media) {
    const std::int32_t X = laji == 5 ? 12 : 13;
    const auto& taulu = Median_tila().Ääniindeksi(X, 1);
    // Halves are rounded to even, so "2.5" becomes row 2. The negated test below also catches a
    // value that is not a number.
    const double r = platform::roundHalfEven(platform::Val(numero));
    // A number too large for any row fails before it is converted.
    if (!(r >= std::numeric_limits<std::int32_t>::min() &&
          r <= std::numeric_limits<std::int32_t>::max()))
        throw Ajovirhe();
    if (!media) {
        Soita_mp3_paketista(laji == 5 ? 1 : 2, int16(std::int64_t(r)), lippu, QString());
        return;
    }
    const Soittolistan_rivi uusi = riviJaksosta(taulu.Äänijaksot(std::int64_t(r)), lippu, X);
    auto& a = Median_tila().Nappikuvat_äänet.Timer_Äänisoitto;
    if (!a.Enabled() || Median_tila().Nappikuvat_äänet.Soittolista.size() <= 1) {
        Median_tila().Nappikuvat_äänet.Soittolista.assign(1, Soittolistan_rivi{});
        Median_tila().Nappikuvat_äänet.Soittolista.push_back(uusi);
        a.setEnabled(false);
        a.setInterval(1);
        Median_tila().Nappikuvat_äänet.Soittokohta = 0;
        a.Tag.clear();
        a.setEnabled(true);
        return;
    }
    // A list is playing: the clip replaces the first replaceable one still waiting
    // (the one already started is not waiting), or waits at the end.
    for (std::size_t k =
             std::size_t(std::max<std::int16_t>(Median_tila().Nappikuvat_äänet.Soittokohta, 0)) + 1;
         k < Median_tila().Nappikuvat_äänet.Soittolista.size(); ++k) {
        // A flag of 1 marks an entry that may be replaced, and whatever followed it is dropped.
        // With entry 1 playing and entry 2 flagged, the new clip becomes entry 2 and the list ends
        // there.
        if (Median_tila().Nappikuvat_äänet.Soittolista[k].Lippu == 1) {
            Median_tila().Nappikuvat_äänet.Soittolista[k] = uusi;
            Median_tila().Nappikuvat_äänet.Soittolista.resize(k + 1);
            return;
        }
    }
    Median_tila().Nappikuvat_äänet.Soittolista.push_back(uusi);
}

} // namespace

void Tyhjennä_soittolista() {
    Median_tila().Nappikuvat_äänet.Soittolista.assign(1, Soittolistan_rivi{});
}

// The timer counts from Tag and sanaleike reads Soittokohta, so the two are reset together. The
// next tick starts entry 1 again, but the timer is not switched on here.
void Soittolista_alkuun() {
    auto& n = Median_tila().Nappikuvat_äänet;
    n.Timer_Äänisoitto.Tag.clear();
    n.Soittokohta = 0;
}

void Aseta_äänikansio(const QString& kansio) {
    Median_tila().Äänikansio = kansio;
}

Äänen_harjoitustiedot Nykyinen_ääniharjoitus() {
    return Median_tila().Äänen_harjoitusliitäntä->Lue();
}

void Aseta_äänen_harjoituslevy(std::int16_t levy) {
    Median_tila().Äänen_harjoitusliitäntä->Aseta_levy(levy);
}

void Alusta_MCIkomennot() {
    Median_tila().MCIkomennot.play = QStringLiteral("play");
    Median_tila().MCIkomennot.playfrom = QStringLiteral("play from $(alku) to $(loppu)");
    Median_tila().MCIkomennot.pause = QStringLiteral("pause");
    Median_tila().MCIkomennot.stop = QStringLiteral("stop");
    Median_tila().MCIkomennot.playing = QStringLiteral("playing");
    Median_tila().MCIkomennot.stopped = QStringLiteral("stopped");
    Median_tila().MCIkomennot.paused = QStringLiteral("paused");
}

// With 1200 and 1950 the template set by Alusta_MCIkomennot gives "play from 1200 to 1950".
QString Sijoita_soittoväli(std::int32_t alku, std::int32_t loppu) {
    QString k = Median_tila().MCIkomennot.playfrom;
    k.replace(QStringLiteral("$(alku)"), QString::number(alku));
    k.replace(QStringLiteral("$(loppu)"), QString::number(loppu));
    return k;
}

// indeksi is both input and output. Kinds 1 to 9 set it; for another kind, such as -1, the
// caller's value stands. Kind 2 at level 3 gives (3 - 1) * 3 + 1 = 7, that is "_e" and "_aukot",
// so topic 4 makes the language code followed by "_e04_aukot". Kind 4 at level 2 gives 10 and
// "_k04_ohje".
QString Muodosta_äänitiedoston_nimi(std::int32_t& indeksi, std::int32_t laji) {
    const auto h = Nykyinen_ääniharjoitus();
    if (laji >= 1 && laji <= 4) {
        const int taso = h.Harjoituksen_taso;
        if (taso >= 1 && taso <= 3) indeksi = laji == 4 ? 8 + taso : (taso - 1) * 3 + (laji - 1);
    } else if (laji >= 5 && laji <= 9) {
        indeksi = laji + 7;
    }
    // A level outside 1 to 3 leaves indeksi as it came in, so a caller that passed -1 for kinds 1
    // to 4 ends here.
    if (indeksi < 0 || indeksi > 16) throw Ajovirhe();
    // Topic 0 shares the files of topic 1. The number takes at least two digits, with the sign in
    // front: 4 gives 04 and -4 gives -04.
    const int luku = h.Harjoituksen_pääaihe == 0 ? 1 : h.Harjoituksen_pääaihe;
    const QString C = luku < 0 ? QStringLiteral("-%1").arg(-luku, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("%1").arg(luku, 2, 10, QLatin1Char('0'));
    static const char* const tasot[] = {"_a", "_a", "_a", "_k", "_k", "_k", "_e", "_e", "_e"};
    static const char* const osat[] = {"_tekstit", "_aukot", "_bg"};
    const auto& a = startup::Ohjelma_asetukset();
    QString osa;
    if (indeksi <= 8) {
        osa = QLatin1String(tasot[indeksi]) + C + QLatin1String(osat[indeksi % 3]);
    } else if (indeksi <= 11) {
        static const char* const ohjeet[] = {"_a", "_k", "_e"};
        osa = QLatin1String(ohjeet[indeksi - 9]) + C + QStringLiteral("_ohje");
    } else if (indeksi == 12) {
        osa = QStringLiteral("_easy");
    } else if (indeksi == 13) {
        osa = QStringLiteral("_sk");
    } else if (indeksi == 14) {
        osa = QStringLiteral("_pal1");
    } else if (indeksi == 15) {
        osa = QStringLiteral("_pal2");
    } else {
        osa = a.Taso.trimmed() + QStringLiteral("s") + QString::number(h.Harjoituksen_levy) +
              QStringLiteral("a");
    }
    return a.Kielikoodi + osa;
}

// Returns -1 when the media window holds the file and 0 when it does not. A folder found by the
// search replaces Äänikansio, so the clip player, whose paths are built from it, looks in the same
// place.
std::int16_t Avaa_äänitiedosto(std::int32_t laji) {
    std::int32_t indeksi = -1;
    const QString tiedosto = Muodosta_äänitiedoston_nimi(indeksi, laji) + QStringLiteral(".snd");
    QString koe = Median_tila().Äänikansio + tiedosto;
    if (!startup::Tiedosto_olemassa(koe, 1)) {
        const QString kansio = Hae_äänipolku(tiedosto, 0);
        if (!kansio.isEmpty() && kansio != QLatin1String("Ei!")) Median_tila().Äänikansio = kansio;
    }
    const QString polku = Median_tila().Äänikansio + tiedosto;
    auto& ikkuna = Median_tila().Nappikuvat_äänet.MCISoitin;
    std::int16_t tulos = 0;
    if (ikkuna.FileName() == polku) {
        tulos = -1;
    } else {
        ikkuna.setFileName(polku);
        tulos = ikkuna.FileName() == polku ? -1 : 0;
    }
    // The tables are loaded even when the window did not take the file, since the clip list is
    // built from them.
    Lataa_ääniindeksit(Nykyinen_ääniharjoitus().Harjoituksen_pääaihe);
    return tulos;
}

namespace {

// The kind's sound file of the running exercise where Avaa_äänitiedosto
// looks for it, without asking for a disc; "" when it is not found or no
// sound file belongs to the exercise.
QString valmisteltava_äänitiedosto(std::int32_t laji) {
    try {
        std::int32_t indeksi = -1;
        const QString tiedosto =
            Muodosta_äänitiedoston_nimi(indeksi, laji) + QStringLiteral(".snd");
        QString koe = Median_tila().Äänikansio + tiedosto;
        if (!startup::Tiedosto_olemassa(koe, 1)) {
            const QString kansio = Hae_äänipolku(tiedosto, 0, false);
            if (kansio.isEmpty() || kansio == QLatin1String("Ei!")) return {};
            Median_tila().Äänikansio = kansio;
        }
        return Median_tila().Äänikansio + tiedosto;
    } catch (const Ajovirhe&) {
        return {};
    }
}

} // namespace

// Giving the window its file beforehand lets Avaa_äänitiedosto find the name already there and
// skip setting it. If the file is not found, the window keeps what it has.
void Valmistele_äänitiedosto(std::int32_t laji) {
    if (startup::Käyttäjäasetukset().Äänet_käytössä == 0) return;
    const QString polku = valmisteltava_äänitiedosto(laji);
    auto& ikkuna = Median_tila().Nappikuvat_äänet.MCISoitin;
    if (!polku.isEmpty() && ikkuna.FileName() != polku) ikkuna.setFileName(polku);
}

void Sulje_vieras_äänitiedosto(std::int32_t laji) {
    if (startup::Käyttäjäasetukset().Äänet_käytössä == 0) return;
    auto& ikkuna = Median_tila().Nappikuvat_äänet.MCISoitin;
    if (ikkuna.FileName().isEmpty()) return;
    const QString polku = valmisteltava_äänitiedosto(laji);
    // The player is closed just when the wanted file is known and differs; an unknown one leaves
    // the open file alone.
    if (!polku.isEmpty() && ikkuna.FileName() != polku) ikkuna.setCommand(QStringLiteral("close"));
}

// tila chooses how much is played: -2 the one clip, -1 from it to the last row searched, any other
// value up to the clip with that number. The clip's length is returned for -2 with kinds other
// than 5 and 6; the other ways return 0, as does a failure before the clip is found.
std::int32_t Soita_ääni(platform::Mediaikkuna& ikkuna, const QString& numero, std::int32_t tila,
                        std::int32_t laji, std::int32_t lippu) {
    if (startup::Käyttäjäasetukset().Äänet_käytössä == 0 || numero.isEmpty()) return 0;
    std::int32_t tulos = 0;
    try {
        const auto h = Nykyinen_ääniharjoitus();
        std::int16_t S = h.Harjoituksen_pääaihe;
        const bool media = Avaa_äänitiedosto(laji) == -1;
        Median_tila().Äänitekniikka = media ? QStringLiteral("True") : QStringLiteral("False");
        std::int16_t n = 0;
        if (laji == 5 || laji == 6) {
            sanaleike(numero, laji, lippu, media);
            return 0;
        }
        if (!media) Median_tila().Nappikuvat_äänet.Soittolista.assign(1, Soittolistan_rivi{});
        std::int32_t X = -1;
        Muodosta_äänitiedoston_nimi(X, laji);
        // Tables 14 and 15 are read under topic 1 and searched without regard to the exercise
        // number.
        if (X == 14 || X == 15) S = 1;
        const auto& taulu = Median_tila().Ääniindeksi(X, S);
        const auto& jaksot = taulu.Äänijaksot;

        std::int64_t eka = 0;
        std::int64_t vika = 0;
        if (X == 14 || X == 15) {
            eka = 1;
            vika = jaksot.ylä();
            if (vika == 1) eka = 0;
        } else if (h.Harjoituksen_numero > taulu.Harjoitusvälit.ylä()) {
            eka = 1;
            vika = jaksot.ylä();
        } else {
            const auto& väli = taulu.Harjoitusvälit(h.Harjoituksen_numero);
            eka = väli.Ensimmäinen;
            vika = väli.Viimeinen;
        }
        if (vika == 0) vika = jaksot.ylä();

        // Entries are numbered from 1 behind the filler, and the resize cuts off whatever an
        // earlier list had beyond n.
        auto lisää = [&](const Äänijakso& j) {
            n = int16(std::int64_t(n) + 1);
            Median_tila().Nappikuvat_äänet.Soittolista.resize(std::size_t(n) + 1);
            Median_tila().Nappikuvat_äänet.Soittolista[std::size_t(n)] = riviJaksosta(j, 0, X);
            return Median_tila().Nappikuvat_äänet.Soittolista[std::size_t(n)].Kesto;
        };

        QString työ = numero;
        bool ohitettu = false;
        // Finds the row to start from. Unless tila is -2, a number missing between two rows moves
        // on to the next one: 5 among rows 3, 4 and 7 starts at 7. If the first row is already
        // larger, nothing matches. The text "OK" takes the first row.
        for (std::int64_t i = eka; i <= vika; ++i) {
            int16(i); // the row counter is 16-bit
            const Äänijakso& rivi = jaksot(i);
            if (platform::Val(työ) > rivi.Ääninumero)
                ohitettu = true;
            else if (tila != -2 && ohitettu)
                työ = QString::number(rivi.Ääninumero);
            if (platform::Val(työ) != rivi.Ääninumero && työ != QLatin1String("OK")) continue;

            if (tila == -2) {
                if (media) ikkuna.setCommand(Sijoita_soittoväli(rivi.Alku, rivi.Loppu));
                tulos = lisää(rivi);
            } else if (media) {
                std::int64_t loppu = i;
                if (tila == -1) {
                    loppu = vika;
                } else {
                    // If no row carries the number tila, loppu stays at i and the starting clip is
                    // played alone.
                    for (std::int64_t j = i; j <= vika; ++j)
                        if (jaksot(j).Ääninumero == tila) {
                            loppu = j;
                            break;
                        }
                }
                ikkuna.setCommand(Sijoita_soittoväli(rivi.Alku, jaksot(loppu).Loppu));
                return tulos;
            } else {
                // Without the media window the stretch is listed clip by clip, until a number
                // exceeds tila: with tila 6, rows 4, 5 and 8 add two clips.
                for (std::int64_t j = i; j <= vika; ++j) {
                    int16(j);
                    const auto& jakso = jaksot(j);
                    if (tila != -1 && tila < jakso.Ääninumero) break;
                    lisää(jakso);
                }
            }
            break;
        }
        if (media) return tulos;
        // If nothing matched, n is 0 and just the filler remains; the timer then finds no entry
        // and ends the list.
        Median_tila().Nappikuvat_äänet.Soittolista.resize(std::size_t(n) + 1);
        käynnistäSoittolista();
    } catch (const Ajovirhe&) {
    } catch (const platform::Overflow&) {
    }
    return tulos;
}

void Timer_Äänisoitto_Timer() {
    auto& a = Median_tila().Nappikuvat_äänet.Timer_Äänisoitto;
    auto& ikkuna = Median_tila().Nappikuvat_äänet.MCISoitin;
    // A word clip is heard through the clip player, which may take a moment
    // to decode it before it is heard: the list waits for it too.
    if (ikkuna.Mode() == Median_tila().MCIkomennot.playing ||
        platform::soundDevice().clipPlaying()) {
        a.setInterval(500);
        return;
    }
    // Tag holds the entry started last. After entry 3 of 3 the next would be 4, beyond the last
    // index, and Lopeta_äänet clears the list and stops the timer.
    const double seuraava = platform::Val(a.Tag) + 1;
    if (seuraava > double(Median_tila().Nappikuvat_äänet.Soittolista.size()) - 1 || seuraava < 1 ||
        seuraava > 32767) {
        Lopeta_äänet();
        return;
    }
    const auto p = static_cast<std::int16_t>(seuraava);
    Median_tila().Nappikuvat_äänet.Soittokohta = p;
    a.Tag = QString::number(p);
    const Soittolistan_rivi e = Median_tila().Nappikuvat_äänet.Soittolista[std::size_t(p)];

    // An entry without a length or outside its index is skipped at once, so a
    // list always comes to its end.
    std::int32_t odotus = e.Kesto > 0 ? e.Kesto : 1;
    if (e.Kesto > 0) {
        try {
            if (e.Tiedostolaji == 12 || e.Tiedostolaji == 13) {
                // The word file is a row of whole MPEG clips: the word's own clip
                // is played from memory. A range sought in the long file after
                // the player has stood still is often not heard at all.
                static_cast<void>(
                    Median_tila().Ääniindeksi(e.Tiedostolaji, 1).Äänijaksot(e.Numero));
                Soita_mp3_paketista(e.Tiedostolaji == 12 ? 1 : 2, e.Numero, 1, QString());
            } else {
                // Turns the file index back into the kind that Muodosta_äänitiedoston_nimi takes.
                // The level comes again from the running exercise, so index 7 becomes kind 2 and
                // yields 7 just at level 3. An index without a case keeps 0: no clip is started,
                // though the entry's length is still waited.
                int laji = 0;
                switch (e.Tiedostolaji) {
                case 0:
                case 3:
                case 6:
                    laji = 1;
                    break;
                case 1:
                case 4:
                case 7:
                    laji = 2;
                    break;
                case 2:
                case 5:
                case 8:
                    laji = 3;
                    break;
                case 9:
                case 10:
                case 11:
                    laji = 4;
                    break;
                case 14:
                    laji = 7;
                    break;
                case 15:
                    laji = 8;
                    break;
                default:
                    break;
                }
                if (laji != 0) {
                    std::int32_t indeksi = -1;
                    const QString tiedosto = Median_tila().Äänikansio +
                                             Muodosta_äänitiedoston_nimi(indeksi, laji) +
                                             QStringLiteral(".snd");
                    Soita_mp3_paketista(0, e.Numero, 1, tiedosto);
                }
            }
        } catch (const Ajovirhe&) {
            odotus = 1;
        }
    }
    // The entry's length is the wait until the next tick. If the clip is still playing then, the
    // check at the top adds waits of 500: a length of 750 leads to a second look at 1250.
    a.setEnabled(false);
    a.setInterval(odotus);
    a.setEnabled(true);
}

// The list is emptied and the timer stopped before the devices, so no tick starts another clip in
// between. The timer itself calls this at the end of a list.
void Lopeta_äänet() {
    Median_tila().Nappikuvat_äänet.Soittolista.assign(1, Soittolistan_rivi{});
    auto& n = Median_tila().Nappikuvat_äänet;
    n.Timer_Äänisoitto.setEnabled(false);
    n.Timer_Äänisoitto.Tag.clear();
    Median_tila().Nappikuvat_äänet.Soittokohta = 0;
    // A device that fails to stop does not keep the other from stopping.
    try {
        n.MCISoitin.setCommand(Median_tila().MCIkomennot.stop);
    } catch (const std::exception&) {
    }
    try {
        platform::soundDevice().stopClip();
    } catch (const std::exception&) {
    }
}

namespace {

// The sound-file kind that holds the word clips of clip kind 1 or 2; 0 for
// any other.
std::int32_t leikkeiden_tiedostolaji(std::int32_t laji) {
    return laji == 1 ? 5 : laji == 2 ? 6 : 0;
}

} // namespace

// Clip kinds 1 and 2 become sound-file kinds 5 and 6, which Soita_ääni passes to sanaleike; any
// other kind is ignored. A lippu of 1 lets a later clip replace this one while it waits in the
// list.
void Soita_leike(std::int32_t laji, std::int16_t numero, std::int32_t lippu) {
    if (Median_tila().MCIkomennot.playfrom.isEmpty()) Alusta_MCIkomennot();
    if (const std::int32_t t = leikkeiden_tiedostolaji(laji))
        Soita_ääni(Median_tila().Nappikuvat_äänet.MCISoitin, QString::number(numero), -2, t, lippu);
}

void Valmistele_leikkeet(std::int32_t laji) {
    if (const std::int32_t t = leikkeiden_tiedostolaji(laji)) Valmistele_äänitiedosto(t);
}

void Sulje_vieras_leiketiedosto(std::int32_t laji) {
    if (const std::int32_t t = leikkeiden_tiedostolaji(laji)) Sulje_vieras_äänitiedosto(t);
}

void Soita_mp3_paketista(std::int32_t laji, std::int16_t leike, std::int32_t lippu,
                         const QString& polku) {
    if (leikkeet().Leike_latautuu) return;
    leikkeet().Leike_latautuu = true;
    // The destructor lowers the flag on every way out, early returns and exceptions included; a
    // flag left up would silence the later clips.
    struct Vapautus {
        ~Vapautus() { leikkeet().Leike_latautuu = false; }
    } vapautus;

    auto& laite = platform::soundDevice();
    // Playback is stopped before the bytes are cleared, because the player was handed this same
    // block.
    laite.stopClip();
    leikkeet().Leikelohko.clear();

    QString tiedosto = polku;
    try {
        if (tiedosto.isEmpty()) {
            if (laji != 1 && laji != 2) return;
            std::int32_t indeksi = laji == 1 ? 12 : 13;
            tiedosto = Median_tila().Äänikansio + Muodosta_äänitiedoston_nimi(indeksi, -1) +
                       QStringLiteral(".snd");
        }
    } catch (const Ajovirhe&) {
        return;
    }
    QString koe = tiedosto;
    if (!startup::Tiedosto_olemassa(koe, 1)) return;
    const QString indeksitiedosto =
        tiedosto.left(tiedosto.lastIndexOf(u'.') + 1) + QStringLiteral("IND");
    QByteArray indeksi;
    if (!platform::readWholeFile(indeksitiedosto, indeksi)) return;

    QFile f(platform::resolveCase(tiedosto));
    if (!f.open(QIODevice::ReadOnly)) return;
    std::int64_t siirtymä = 0;
    std::int64_t pituus = 0;
    if (!Leikkeen_alue(indeksi, leike, f.size(), siirtymä, pituus)) return;
    if (!f.seek(siirtymä)) return;
    QByteArray tavut = f.read(pituus);
    f.close();
    // A short read means a cut clip, so nothing is played; the previous clip has been stopped by
    // then.
    if (tavut.size() != pituus) return;
    leikkeet().Leikelohko = tavut;
    laite.playClip(leikkeet().Leikelohko, lippu);
}

// Returns 0 when recording has started, otherwise an error code of at least 1. Äänitetään becomes
// -1 after a successful start alone, and the timer is switched off again on failure.
std::int16_t Aloita_äänitys() {
    auto& laite = platform::soundDevice();
    auto& ajastin = Median_tila().Nappikuvat_äänet.TimerÄänitys;
    // The previous recording is discarded.
    leikkeet().Viimeisin_tulos = laite.closeRecorder();
    Median_tila().Äänitetään = 0;
    ajastin.setEnabled(true);
    auto epäonnistui = [&](std::int32_t koodi) {
        ajastin.setEnabled(false);
        // The clamp keeps a failure apart from 0 and within 16 bits: -5 becomes 1 and 40000
        // becomes 32767.
        return static_cast<std::int16_t>(std::clamp<std::int32_t>(koodi, 1, 32767));
    };
    std::int32_t r = laite.openRecorder();
    Median_tila().Äänityslaite = r == 0 ? 1 : 0;
    if (r != 0) return epäonnistui(r);
    // Sample rate and bits, tried in this order until the device accepts one; r holds the last
    // error if none is accepted.
    static constexpr int muodot[][2] = {
        {44100, 16}, {22050, 16}, {22050, 8}, {11025, 16}, {11025, 8}};
    for (const auto& m : muodot) {
        r = laite.setRecordFormat(m[0], m[1]);
        if (r == 0) break;
    }
    if (r != 0) return epäonnistui(r);
    r = laite.startRecording();
    if (r != 0) {
        platform::msgBox(QStringLiteral("Äänittäminen ei onnistu!"), QStringLiteral("Varoitus"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return epäonnistui(r);
    }
    Median_tila().Äänitetään = -1;
    return 0;
}

// Success is -1 here, unlike in Aloita_äänitys; 0 stands for no open recorder or a failed stop.
// The recording mark is cleared in either case.
std::int16_t Lopeta_äänitys() {
    Median_tila().Äänitetään = 0;
    if (Median_tila().Äänityslaite == 0) return 0;
    leikkeet().Viimeisin_tulos = platform::soundDevice().stopRecording();
    return leikkeet().Viimeisin_tulos == 0 ? -1 : 0;
}

void Soita_äänitys() {
    if (Median_tila().Äänitetään != 0) return;
    if (Median_tila().Äänityslaite == 0) return;
    leikkeet().Viimeisin_tulos = platform::soundDevice().playRecording();
}

void Tutki_äänilaitteet() {
    auto& laite = platform::soundDevice();
    Median_tila().Äänilaitteet.Ei_toistolaitetta = laite.outputDeviceCount() <= 0 ? -1 : 0;
    Median_tila().Äänilaitteet.Ei_äänityslaitetta = laite.inputDeviceCount() <= 0 ? -1 : 0;
}

void Lataa_äänikehys_ennalta() {
    if (startup::Käyttäjäasetukset().Äänet_käytössä == 0) return;
    platform::soundDevice().loadAhead(startup::Konteksti().Taustatyöt);
}

void Nollaa_äänet() {
    Nollaa_äänipolku();
}

} // namespace media
