/*
 * Plays the audio segment of an exercise's rule and keeps the video or slides, the captions and
 * the slider in step with it. Lataa restores the switches and opens the table, the video and the
 * sound; Avaa_Ääniraita picks the segment that fits the two sound switches, and Soittokytkin
 * starts and stops it. While the audio window holds a file, its state and position reports drive
 * the display; otherwise a timer feeds Kohtaraportti with estimated positions. The display state
 * is gathered in n_, and muuttui tells the listener that it has changed.
 */
#include "help/saantosoitin.h"

#include "exercise/nykyinen_harjoitus.h"
#include "help/aputila.h"
#include "media/aani.h"
#include "media/aaniindeksi.h"
#include "media/aanipolku.h"
#include "media/mediatila.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <algorithm>
#include <cmath>

namespace help {

namespace {

// Used both as the timer interval and as the distance to the first reported position, in the
// milliseconds that segment positions use.
constexpr std::int32_t kVanhanSoitonVäli = 500;

bool tiedostoKansiossa(const QString& kansio, const QString& nimi) {
    QString koe = kansio + nimi;
    return startup::Tiedosto_olemassa(koe, 1);
}

// Finds the file in the rule media folder or by the rule-media search; false
// when the search was cancelled.
bool etsiSääntökansioon(const QString& nimi) {
    // The folder already known is tried first. One found by searching replaces it in the shared
    // state, so later lookups start there.
    if (tiedostoKansiossa(help::Avun_tila().Sääntökansio, nimi)) return true;
    const QString kansio = media::Hae_äänipolku(nimi, 1);
    if (kansio.isEmpty()) return false;
    help::Avun_tila().Sääntökansio = kansio;
    return true;
}

QString diapaketinNimi() {
    const auto& a = startup::Ohjelma_asetukset();
    // Language code "GER", level "2" and disc 1 give "GER2s1k.QWZ".
    return a.Kielikoodi + a.Taso.trimmed() + QStringLiteral("s") +
           QString::number(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_levy) +
           QStringLiteral("k.QWZ");
}

} // namespace

Sääntösoitin::Sääntösoitin(Sääntömediaikkuna& video, Sääntömediaikkuna& ääni,
                           const Radan_mitat& rata)
    : video_(video), ääni_(ääni), rata_(rata) {
    n_.Nupin_vasen = rata_.vasen;
    // These handlers hold this object's address, so the destructor takes them off again; both
    // windows have to outlive the player.
    ääni_.Tilaraportti = [this](const QString& tila) { Tilaraportti(tila); };
    ääni_.Kohtaraportti = [this](std::int64_t kohta) { Kohtaraportti(kohta); };
    // Reports the position, moves on, and stops if the new position reaches the end. For a segment
    // from 10000 to 11200 the ticks report 10500 and 11000, and the second one stops since 11500
    // is past the end.
    timerVanhaSoitto_.Tick = [this] {
        Kohtaraportti(vanhaSoittokohta_);
        vanhaSoittokohta_ += timerVanhaSoitto_.Interval();
        if (vanhaSoittokohta_ >= jaksonLoppu_ && n_.Toistaa) Soittokytkin();
    };
}

Sääntösoitin::~Sääntösoitin() {
    timerVanhaSoitto_.setEnabled(false);
    ääni_.Tilaraportti = nullptr;
    ääni_.Kohtaraportti = nullptr;
}

void Sääntösoitin::muuttui() {
    if (Muuttui) Muuttui();
}

bool Sääntösoitin::äänellä_tiedosto() const {
    return !ääni_.Tiedosto().isEmpty();
}

bool Sääntösoitin::Varasoitto() const {
    return !äänellä_tiedosto();
}

QString Sääntösoitin::ääniraidanNimi() const {
    // The same 16 picks the index that Lataa reads and that segments are looked up in. An empty
    // name tells the callers that no track name could be formed.
    std::int32_t indeksi = 16;
    try {
        return media::Muodosta_äänitiedoston_nimi(indeksi, -1);
    } catch (const media::Ajovirhe&) {
        return {};
    }
}

Sääntösoitin::Lataus Sääntösoitin::Lataa(bool äänet) {
    auto& k = help::Avun_tila().Sääntökytkimet;
    // Set once the switches have been used in this run: later openings take the learner's choices
    // from the shared state, while the first one makes a fresh set and leaves n_ at its initial
    // values.
    if (k.Tilat_alustettu == -1) {
        n_.Dia_rasti = k.Dianäyttö_päällä != 0;
        n_.Vieras_näkyy = k.Vieras_näkyy != 0;
        n_.Suomennos_näkyy = k.Suomennos_näkyy != 0;
        n_.Taustamelu_rasti = k.Taustaääni_päällä != 0;
        n_.Ääniraita_rasti = k.Ääniraita_päällä != 0;
    } else {
        k = Sääntökytkimet_t{};
        k.Tilat_alustettu = -1;
    }
    // Kept because Avaa_Ääniraita may turn the volume to 0; Pura puts this value back.
    alkuvoimakkuus_ = ääni_.Voimakkuus();
    if (media::Median_tila().MCIkomennot.play.isEmpty()) media::Alusta_MCIkomennot();

    if (Avaa_PicDat() == PicDat_tulos::Peruttu) return Lataus::Peruttu;
    const auto ylä = help::Avun_tila().Sääntömediat.ylä();
    if (!ylä || *ylä == 0) return Lataus::Ei_mediaa;
    // An exercise outside the table, or an entry without a rule, has no media.
    media_ = Sääntömedia(exercise::Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_numero);
    if (!media_) return Lataus::Ei_mediaa;
    sääntönumero_ = Sääntönumero_tekstistä(media_->Säännöt);
    if (sääntönumero_.isEmpty()) {
        // A null media_ keeps Soittokytkin from starting and Kohtaraportti from looking for
        // captions.
        media_ = nullptr;
        return Lataus::Ei_mediaa;
    }

    if (!Avaa_VideoRaita()) {
        // Without a video only slides can be shown. diaVaihto flips the mark, so it is cleared
        // first to end up set, and the switch is then locked.
        n_.Dia_rasti = false;
        diaVaihto();
        n_.Dia_käytössä = false;
    }
    // A mark restored from the switches has not changed the view yet; clearing it and flipping it
    // back carries out the change.
    if (n_.Dia_rasti) {
        n_.Dia_rasti = false;
        diaVaihto();
    }

    // A failed index is tolerated: when the search in Avaa_Ääniraita finds no segment, it sets
    // eiRaitaa_ and nothing is played.
    try {
        media::Lataa_ääniindeksit(0);
    } catch (const std::exception&) {
    }
    const QString nimi = ääniraidanNimi();
    if (!nimi.isEmpty()) {
        QString indeksi = nimi + QStringLiteral(".in2");
        try {
            media::Lue_ääniindeksi(indeksi, 16, 1);
        } catch (const std::exception&) {
        }
    }
    jaksonAlku_ = 0;
    jaksonLoppu_ = 0;
    // Done before the sound is opened, so that the test at the end reflects this opening and not
    // an earlier cancellation.
    media::Unohda_cd_peruutus();
    Avaa_Ääniraita();
    if (!äänet) {
        // Only n_ changes here, so the learner's stored choices survive. The second opening then
        // finds both marks off and mutes the track that the first one opened.
        n_.Taustamelu_rasti = false;
        n_.Taustamelu_käytössä = false;
        n_.Ääniraita_rasti = false;
        n_.Ääniraita_käytössä = false;
        Avaa_Ääniraita();
    }
    äänetPäällä_ = äänet;
    muuttui();
    if (media::Median_tila().Ei_CD_levyä == -1) return Lataus::Peruttu;
    return Lataus::Valmis;
}

void Sääntösoitin::Pura() {
    timerVanhaSoitto_.setEnabled(false);
    ääni_.Aseta_voimakkuus(alkuvoimakkuus_);
}

bool Sääntösoitin::Avaa_VideoRaita() {
    const QString nimi = Videon_nimi(sääntönumero_);
    if (!tiedostoKansiossa(help::Avun_tila().Sääntökansio, nimi)) {
        const QString kansio = media::Hae_äänipolku(nimi, 1);
        if (!kansio.isEmpty()) help::Avun_tila().Sääntökansio = kansio;
    }
    const QString polku = help::Avun_tila().Sääntökansio + nimi;
    // The window's own path tells whether it took the file: it is read back after the assignment,
    // and a different path counts as not opened.
    bool auki = video_.Tiedosto() == polku;
    if (!auki) {
        video_.Aseta_tiedosto(polku);
        auki = video_.Tiedosto() == polku;
    }
    video_.Sovita();
    return auki;
}

void Sääntösoitin::Avaa_Ääniraita() {
    // Restored first, since an earlier call may have left the volume at 0.
    ääni_.Aseta_voimakkuus(alkuvoimakkuus_);
    QString raita;
    bool hiljaa = false;
    // Both switches on select track 03, Taustamelu alone 01 and Ääniraita alone 02.
    if (n_.Taustamelu_rasti && n_.Ääniraita_rasti) {
        raita = QStringLiteral("03");
    } else if (n_.Taustamelu_rasti) {
        raita = QStringLiteral("01");
    } else if (n_.Ääniraita_rasti) {
        raita = QStringLiteral("02");
    } else {
        ääni_.Aseta_voimakkuus(0);
        // The segment goes on without sound.
        if (äänellä_tiedosto()) return;
        // With both switches off and no file open yet, track 03 is still opened, muted, because
        // its running position moves the captions and pictures.
        raita = QStringLiteral("03");
        hiljaa = true;
    }
    const QString nimi = ääniraidanNimi();
    if (nimi.isEmpty()) return;
    const QString tiedosto = nimi + QStringLiteral(".snd");
    if (!etsiSääntökansioon(tiedosto)) return;
    const QString polku = help::Avun_tila().Sääntökansio + tiedosto;
    if (ääni_.Tiedosto() != polku) ääni_.Aseta_tiedosto(polku);
    // Has to be taken before the search below overwrites jaksonAlku_, as it is measured from the
    // start of the old segment. A newly opened file starts from 0.
    std::int64_t siirtymä = ääni_.Tiedosto() == polku ? ääni_.Kohta() - jaksonAlku_ : 0;

    // Rule 12 with track 03 gives the key 1203.
    const auto avain = std::int64_t(platform::Val(sääntönumero_)) * 100 + raita.toInt();
    const auto& jaksot = media::Median_tila().Ääniindeksi(16, 1).Äänijaksot;
    // Counts in the index's own numbering from its lower bound, so that Soittokytkin can later
    // find the same row through jaksonKohta_.
    std::int64_t kohta = jaksot.alaraja;
    bool löytyi = false;
    if (jaksot.olemassa) {
        for (const media::Äänijakso& j : jaksot.rivit) {
            if (j.Ääninumero == avain) {
                jaksonAlku_ = j.Alku;
                jaksonLoppu_ = j.Loppu;
                löytyi = true;
                break;
            }
            ++kohta;
        }
    }
    // No segment of this rule and track, or an empty one: there is no track
    // to play (and no length to divide by).
    eiRaitaa_ = !löytyi || jaksonLoppu_ <= jaksonAlku_;
    if (!löytyi) {
        jaksonAlku_ = 0;
        jaksonLoppu_ = 0;
    }
    const double pituus_s = (jaksonLoppu_ - jaksonAlku_) / 1000.0;
    // Slider distance per second of sound: a width of 300 with an inner knob width of 20 and a
    // segment of 14 seconds gives 20. Kohtaraportti multiplies by it and Nuppi_ylös divides by it.
    palkinMittakaava_ = eiRaitaa_ ? 0 : (rata_.leveys - rata_.nupin_sisäleveys) / pituus_s;
    // The place within the old segment, kept inside the new one.
    siirtymä = std::clamp<std::int64_t>(siirtymä, 0, std::max(0, jaksonLoppu_ - jaksonAlku_));

    // The window did not take the file, so the timer path will play instead. It needs the row of
    // the segment, and the knob is locked.
    if (ääni_.Tiedosto() != polku) {
        jaksonKohta_ = kohta;
        n_.Nuppi_käytössä = false;
    } else {
        n_.Nuppi_käytössä = !eiRaitaa_;
        const std::int64_t uusi = siirtymä + jaksonAlku_;
        // Read before the stop command, which changes the state; playing goes on afterwards only
        // if it was going on before.
        const QString tila = ääni_.Tila();
        ääni_.Komento(media::Median_tila().MCIkomennot.stop);
        ääni_.Aseta_kohta(uusi);
        if (tila == media::Median_tila().MCIkomennot.playing) {
            if (eiRaitaa_) {
                // The chosen track has no segment, so playing ends here, and the slide switch is
                // released as in Soittokytkin.
                n_.Toistaa = false;
                if (!video_.Tiedosto().isEmpty()) n_.Dia_käytössä = true;
            } else {
                ääni_.Komento(media::Sijoita_soittoväli(std::int32_t(uusi), jaksonLoppu_));
            }
        }
    }
    // Repeated because the first muting came before the file was assigned to the window.
    if (hiljaa) ääni_.Aseta_voimakkuus(0);
    muuttui();
}

void Sääntösoitin::Soittokytkin() {
    const bool videolla = !video_.Tiedosto().isEmpty();
    if (n_.Toistaa) {
        n_.Toistaa = false;
        if (äänellä_tiedosto()) {
            ääni_.Komento(media::Median_tila().MCIkomennot.stop);
        } else {
            timerVanhaSoitto_.setEnabled(false);
            media::Lopeta_äänet();
            // Switches the sounds setting turned off stay off.
            n_.Taustamelu_käytössä = äänetPäällä_;
            n_.Ääniraita_käytössä = äänetPäällä_;
            // In the timer path the video is stopped directly, as no state report of the audio
            // window does it.
            if (videolla) video_.Komento(media::Median_tila().MCIkomennot.stop);
        }
        // Without a video the switch stays locked, since slides are then the only view.
        if (videolla) n_.Dia_käytössä = true;
        muuttui();
        return;
    }
    // Nothing to play without a segment.
    if (eiRaitaa_ || !media_) return;
    n_.Toistaa = true;
    if (äänellä_tiedosto()) {
        n_.Dia_käytössä = false;
        muuttui();
        // Plays from the current position to the end of the segment, so a stopped track goes on
        // where it was left.
        ääni_.Komento(media::Sijoita_soittoväli(std::int32_t(ääni_.Kohta()), jaksonLoppu_));
        return;
    }
    // The timer path starts from the beginning of the segment each time, so the tracks cannot be
    // switched until it stops.
    n_.Taustamelu_käytössä = false;
    n_.Ääniraita_käytössä = false;
    timerVanhaSoitto_.setEnabled(false);
    if (videolla) {
        // The video is brought to its start and paused before the sound is started, and let run
        // only after it.
        video_.Aseta_kohta(0);
        video_.Komento(media::Median_tila().MCIkomennot.play);
        video_.Komento(media::Median_tila().MCIkomennot.pause);
    }
    const auto& jaksot = media::Median_tila().Ääniindeksi(16, 1).Äänijaksot;
    if (jaksot.olemassa && jaksonKohta_ >= jaksot.alaraja &&
        jaksonKohta_ < jaksot.alaraja + std::int64_t(jaksot.rivit.size())) {
        const auto leike =
            jaksot.rivit[static_cast<std::size_t>(jaksonKohta_ - jaksot.alaraja)].Leikenumero;
        media::Soita_mp3_paketista(0, static_cast<std::int16_t>(leike), 1,
                                   help::Avun_tila().Sääntökansio + ääniraidanNimi() +
                                       QStringLiteral(".snd"));
    }
    timerVanhaSoitto_.setInterval(kVanhanSoitonVäli);
    // The first tick comes one interval after the start, so the first position to report is
    // already that far in.
    vanhaSoittokohta_ = jaksonAlku_ + kVanhanSoitonVäli;
    timerVanhaSoitto_.setEnabled(true);
    if (videolla) video_.Komento(media::Median_tila().MCIkomennot.play);
    muuttui();
}

void Sääntösoitin::Sulje() {
    // Set to true so that Soittokytkin takes its stopping branch whether or not anything was
    // playing.
    n_.Toistaa = true;
    Soittokytkin();
}

void Sääntösoitin::vieVideoKohtaan(std::int64_t äänenKohta) {
    const std::int64_t jakso = std::int64_t(jaksonLoppu_) - jaksonAlku_;
    const std::int64_t pituus = video_.Pituus();
    // A segment or a video without length has no matching place.
    if (jakso <= 0 || pituus <= 0) return;
    // Maps by proportion, as the two lengths may differ: position 12500 in a segment from 10000 to
    // 20000 is a quarter, which is 2000 in a video 8000 long.
    const double osuus = double(äänenKohta - jaksonAlku_) / double(jakso);
    video_.Aseta_kohta(std::int64_t(osuus * double(pituus)));
}

void Sääntösoitin::Tilaraportti(const QString& tila) {
    const auto& k = media::Median_tila().MCIkomennot;
    // Being stopped exactly at the end position is what tells a finished segment from one the
    // learner stopped midway.
    if (ääni_.Kohta() == jaksonLoppu_ && tila == k.stopped && !eiRaitaa_) {
        // The segment has ended: stop and rewind to its start.
        Sulje();
        ääni_.Aseta_kohta(jaksonAlku_);
    }
    // The commands below can raise new state reports; äänenTag_ makes those return here instead of
    // starting the matching over again. A hidden video is left alone.
    if (äänenTag_ || !n_.Video_näkyy) return;
    if (tila == k.playing) {
        if (video_.Tiedosto().isEmpty() || video_.Pituus() <= 0) return;
        äänenTag_ = true;
        // Both are halted while the video is moved to the matching place, then the video starts
        // and the sound goes on to the end of the segment.
        ääni_.Komento(k.stop);
        video_.Komento(k.stop);
        vieVideoKohtaan(ääni_.Kohta());
        video_.Komento(k.play);
        ääni_.Komento(media::Sijoita_soittoväli(std::int32_t(ääni_.Kohta()), jaksonLoppu_));
        äänenTag_ = false;
    } else if (tila == k.stopped) {
        if (!video_.Tiedosto().isEmpty()) video_.Komento(k.stop);
    }
}

void Sääntösoitin::Kohtaraportti(std::int64_t P) {
    if (äänenTag_) return;
    // Only with the sound stopped does the video follow each reported position; during play it
    // runs by itself.
    if (ääni_.Tila() == media::Median_tila().MCIkomennot.stopped && n_.Video_näkyy &&
        !video_.Tiedosto().isEmpty())
        vieVideoKohtaan(P);
    // While the knob is held, reports do not move it, so it does not jump away from the pointer.
    if (tartuntaX_ == 0 && tartuntaY_ == 0)
        n_.Nupin_vasen = rata_.vasen + double(P - jaksonAlku_) / 1000.0 * palkinMittakaava_;
    // Seconds from the start of the segment, to two decimals: 12345 milliseconds in gives 12.35.
    // Caption and slide times are compared with this.
    const double T = std::round(double(P - jaksonAlku_) / 10.0) / 100.0;

    QString vieras, suomennos;
    if (media_) {
        const auto& tt = media_->Tekstitykset;
        if (const auto ylä = tt.ylä())
            for (std::int64_t j = 1; j <= *ylä; ++j)
                if (const Tekstitys* t = tt.kohta(j); t && t->Alku <= T && T <= t->Loppu) {
                    // The search goes on after a match, so where one caption ends at the very
                    // moment the next begins, the later one is shown.
                    vieras = platform::fromCp1252(t->Vieras_teksti);
                    suomennos = platform::fromCp1252(t->Suomennosteksti);
                }
    }
    // Assigned even when nothing matched, so a caption disappears in a gap between two.
    n_.Vieras = vieras;
    n_.Suomennos = suomennos;

    if (n_.Dia_näkyy && media_) {
        const auto& dd = media_->Diat;
        std::int64_t löydetty = 0;
        if (const auto ylä = dd.ylä())
            for (std::int64_t k = 1; k <= *ylä; ++k)
                if (const Dia* d = dd.kohta(k); d && d->Alku <= T && T <= d->Loppu) {
                    // The slide search stops at the first match, unlike the one for captions.
                    löydetty = k;
                    break;
                }
        // Each slide is drawn once and not at every report. In a gap between slides the last one
        // stays.
        if (löydetty != 0 && n_.Dia_tag != QString::number(löydetty)) {
            const QString paketti = diapaketinNimi();
            if (tiedostoKansiossa(help::Avun_tila().Sääntökansio, paketti) && Piirrä_dia)
                Piirrä_dia(help::Avun_tila().Sääntökansio + paketti,
                           Dian_jäsen(sääntönumero_, löydetty));
            n_.Dia_tag = QString::number(löydetty);
        }
    }
    muuttui();
}

void Sääntösoitin::Nuppi_alas(double x, double y) {
    if (!n_.Nuppi_käytössä) return;
    // Zero in these two fields stands for a knob that is not held, as the other slider methods and
    // Kohtaraportti read it.
    tartuntaX_ = std::round(x);
    tartuntaY_ = std::round(y);
}

void Sääntösoitin::Nuppi_liikkuu(double x, bool painettu) {
    if (!painettu || tartuntaX_ == 0 || tartuntaY_ == 0) return;
    // x is measured from the knob itself: a knob at 100 grabbed at 5 with the pointer now at 12
    // moves to 107. The tests below keep the whole knob on the track.
    const double uusi = n_.Nupin_vasen + x - tartuntaX_;
    if (uusi <= rata_.vasen)
        n_.Nupin_vasen = rata_.vasen;
    else if (uusi + rata_.nupin_leveys >= rata_.vasen + rata_.leveys)
        n_.Nupin_vasen = rata_.vasen + rata_.leveys - rata_.nupin_leveys;
    else
        n_.Nupin_vasen = uusi;
    muuttui();
}

void Sääntösoitin::Nuppi_ylös() {
    if (tartuntaX_ != 0 && tartuntaY_ != 0 && palkinMittakaava_ > 0) {
        const QString tila = ääni_.Tila();
        // The reverse of the calculation in Kohtaraportti: 60 from the left end at 20 per second
        // is 3 seconds, or 3000 past the start of the segment.
        const auto kohta =
            std::int64_t((n_.Nupin_vasen - rata_.vasen) / palkinMittakaava_ * 1000.0) + jaksonAlku_;
        ääni_.Aseta_kohta(kohta);
        ääni_.Komento(media::Median_tila().MCIkomennot.stop);
        if (tila == media::Median_tila().MCIkomennot.playing)
            ääni_.Komento(media::Sijoita_soittoväli(std::int32_t(kohta), jaksonLoppu_));
    }
    // Cleared on each release, whether or not the sound was moved, so that position reports move
    // the knob again.
    tartuntaX_ = 0;
    tartuntaY_ = 0;
}

void Sääntösoitin::Diakytkin() {
    // The lock binds only the learner's switch; Lataa calls diaVaihto directly and can change the
    // view regardless.
    if (n_.Dia_käytössä) diaVaihto();
}

void Sääntösoitin::diaVaihto() {
    n_.Dia_rasti = !n_.Dia_rasti;
    help::Avun_tila().Sääntökytkimet.Dianäyttö_päällä = n_.Dia_rasti ? -1 : 0;
    const auto& k = media::Median_tila().MCIkomennot;
    if (n_.Dia_rasti) {
        n_.Dia_näkyy = true;
        n_.Video_näkyy = false;
        // Shows the right slide at once instead of at the next report. Dia_näkyy must already be
        // set, as Kohtaraportti draws slides only then.
        Kohtaraportti(ääni_.Kohta());
        if (!video_.Tiedosto().isEmpty() && video_.Tila() == k.playing) video_.Komento(k.stop);
    } else {
        n_.Video_näkyy = true;
        n_.Dia_näkyy = false;
        if (ääni_.Tila() == k.playing && !video_.Tiedosto().isEmpty()) {
            // The video stood still while slides were shown, so it is moved to the sound's place
            // before it runs.
            vieVideoKohtaan(ääni_.Kohta());
            video_.Komento(k.play);
        }
    }
    muuttui();
}

void Sääntösoitin::Taustamelukytkin() {
    if (!n_.Taustamelu_käytössä) return;
    n_.Taustamelu_rasti = !n_.Taustamelu_rasti;
    help::Avun_tila().Sääntökytkimet.Taustaääni_päällä = n_.Taustamelu_rasti ? -1 : 0;
    // Opens the track for the new combination and, if the sound was playing, goes on from the same
    // place in it.
    Avaa_Ääniraita();
}

void Sääntösoitin::Ääniraitakytkin() {
    if (!n_.Ääniraita_käytössä) return;
    n_.Ääniraita_rasti = !n_.Ääniraita_rasti;
    help::Avun_tila().Sääntökytkimet.Ääniraita_päällä = n_.Ääniraita_rasti ? -1 : 0;
    Avaa_Ääniraita();
}

void Sääntösoitin::Vieraskytkin() {
    n_.Vieras_näkyy = !n_.Vieras_näkyy;
    // Stored as -1 or 0 for the next opening. The caption text is worked out in either case, and
    // only its visibility changes.
    help::Avun_tila().Sääntökytkimet.Vieras_näkyy = n_.Vieras_näkyy ? -1 : 0;
    muuttui();
}

void Sääntösoitin::Suomennoskytkin() {
    n_.Suomennos_näkyy = !n_.Suomennos_näkyy;
    help::Avun_tila().Sääntökytkimet.Suomennos_näkyy = n_.Suomennos_näkyy ? -1 : 0;
    muuttui();
}

void Nollaa_sääntökytkimet() {
    // Replaces the whole set, Tilat_alustettu included, so choices from earlier openings are not
    // carried over.
    help::Avun_tila().Sääntökytkimet = {};
}

} // namespace help
