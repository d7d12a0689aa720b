/*
 * Answers the settings dialog by passing its calls on to the looks, menu, sound and gap-fill code.
 * It holds no state of its own: what it reads and changes lives in the program context. Only the
 * sound test path and the gap-fill rescaling decide anything here.
 */
#include "ohjelma/asetuspalvelut.h"

#include "exercise/nykyinen_harjoitus.h"
#include "gapfill/ui/frmaukko.h"
#include "media/aani.h"
#include "media/aanipolku.h"
#include "media/mediatila.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/asetukset_kayttoon.h"
#include "menu/palkkilomake.h"
#include "menu/valikkotila.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"

namespace startup {

Olemustiedot Asetusnäytön_palvelut_toteutus::Olemukset() {
    Olemustiedot o;
    o.Vaalennus = users::Käyttäjien_tila().Olemusasetukset.Vaalennus;
    const auto& lista = users::Käyttäjien_tila().Taustakuvapaketit;
    // Element 0 is skipped, so a list of one element or none gives no names.
    for (size_t i = 1; i < lista.size(); ++i)
        o.Taustakuvat << lista[i].nimi;
    return o;
}

void Asetusnäytön_palvelut_toteutus::Näytä_taustakuva(platform::ImageBox* kuva,
                                                      const QString& nimi) {
    // The name picks both the package and the picture in it: "Meri" shows "Meri.jpg".
    media::Näytä_kuva(kuva, users::Taustakuvan_paketti(nimi), 0, nimi + QStringLiteral(".jpg"),
                      media::Laji_jpg);
}

void Asetusnäytön_palvelut_toteutus::Ota_olemusvalinta(const Olemusvalinta& valinta) {
    users::Ota_taustavalinta(valinta.Taustan_nimi, valinta.Vaalennus);
}

void Asetusnäytön_palvelut_toteutus::Päivitä_tilarivi(bool tilarivi_valittu) {
    menu::Päivitä_tilarivi(tilarivi_valittu);
}

void Asetusnäytön_palvelut_toteutus::Ota_asetukset_käyttöön() {
    menu::Ota_asetukset_käyttöön();
}

void Asetusnäytön_palvelut_toteutus::Sovita_aukkoikkuna() {
    // The exercise family is read only while an exercise runs (-1).
    if (menu::Valikon_tila().HarjoitusKäynnissä != -1 ||
        menu::Valikon_tila().Harjoitusajo.Ajo().Nykyinen_harjoitus.Harjoitusperhe != 1)
        return;
    if (auto* ikkuna = gapfill::ui::Aukkoikkuna_auki()) ikkuna->Skaalaa_AukkoNäyttö();
}

QString Asetusnäytön_palvelut_toteutus::Äänikokeen_polku(std::int32_t laji) {
    std::int32_t indeksi = -1;
    QString nimi;
    try {
        // A name that cannot be formed gives the same empty answer as a missing file.
        nimi = media::Muodosta_äänitiedoston_nimi(indeksi, laji) + QStringLiteral(".snd");
    } catch (const std::exception&) {
        return QString();
    }
    QString koe = media::Median_tila().Äänikansio + nimi;
    if (!Tiedosto_olemassa(koe, 1)) {
        // The dialog never asks for the course disc.
        const QString kansio = media::Hae_äänipolku(nimi, 0, false);
        // An empty result or "Ei!" leaves the sound folder as it was; a found one stays set after
        // this call.
        if (!kansio.isEmpty() && kansio != QLatin1String("Ei!")) media::Aseta_äänikansio(kansio);
    }
    // Built again, since the search may have changed the folder.
    koe = media::Median_tila().Äänikansio + nimi;
    return Tiedosto_olemassa(koe, 1) ? koe : QString();
}

} // namespace startup
