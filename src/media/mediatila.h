#pragma once
// What the sound and picture services keep for the whole run. A part of the
// program context (startup::Konteksti()), made at its first use and
// destroyed with the context or by the program's full reset.
#include "media/aani.h"
#include "media/aaniindeksi.h"
#include "media/ajastimet.h"
#include "media/ikkunan_kehys.h"
#include "startup/liitanta.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace media {

struct Mediatila {
    startup::Liitäntä<Äänen_harjoitusliitäntä_t> Äänen_harjoitusliitäntä{
        "media::Äänen_harjoitusliitäntä"};
    startup::Liitäntä<Ajastinvaiheet> Ajastimien_vaiheet{"media::Ajastimien_vaiheet"};
    // Installed at start by the composition; reaching it uninstalled stops the program.
    startup::Liitäntä<Kehyskuvien_lähde> Kehyskuvien_liitäntä{"media::Kehyskuvien_liitäntä"};
    // The media window's command texts, empty until filled.
    MCIkomennot_t MCIkomennot{};
    // The folder the sound files were last found in.
    QString Äänikansio{};
    // "True" when the last sound went through the media window, "False" when clip by clip.
    QString Äänitekniikka{};
    // Recording.
    std::int32_t Äänityslaite = 0;
    std::int16_t Äänitetään = 0;
    Äänilaitteet_t Äänilaitteet{};
    // -1 when the learner cancelled the CD request of the last search.
    std::int16_t Ei_CD_levyä = 0;
    // The full path "SNDAU" & level & language code & ".QVZ" in the sound folder.
    QString Aukkoäänipaketti{};
    // The CD number of each top-level menu chapter, one line per chapter.
    QStringList CD_numerot{};
    // The sound indexes read this session.
    Ääniindeksivälimuisti Ääniindeksi{};
    // The sound resources of the hidden shared window, with the play list.
    Nappikuvat_äänet_t Nappikuvat_äänet{};
    // -1 once the learner has answered No to the package-error message: the
    // message is not shown again in this run.
    std::int16_t Kuvavirheet_ohitetaan = 0;
};

// The part of the current context.
Mediatila& Median_tila();

} // namespace media
