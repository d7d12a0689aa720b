/*
 * Holds the model of the button bar: texts, icons and states of the buttons, the info colours and
 * the bar pictures, all in the shared menu state. Alusta_palkki resets the model, loads the
 * pictures and fills in the fixed parts. The presets of cPalkkiTila then set whole groups of
 * buttons for the main menu, an exercise or feedback through small methods for single buttons.
 * These change the model alone, and Redraw has to follow before the user sees a difference.
 */
#include "menu/palkkimalli.h"

#include "exercise/kuuntelu.h"
#include "exercise/nykyinen_harjoitus.h"
#include "media/aani.h"
#include "media/mediatila.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"
#include "users/kayttajatila.h"
#include "users/olemukset.h"
#include "users/olemusasetukset.h"

namespace menu {

const Palkkipalat_t Palkkipalat;
const Infopalat_t Infopalat;
const Otsikkopalat_t Otsikkopalat;

namespace {

// The texts are copied from the messages when this runs, so a later change of language needs
// another call.
void tekstit(Palkkipainike& p, int nimi, int kuvaus) {
    p.Nimi = startup::Anna_viesti(nimi);
    p.Kuvaus = startup::Anna_viesti(kuvaus);
}

// Returns a reference into the shared array, so assignments through it change the bar's model
// directly.
Palkkipainike& pää(int n) {
    return menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)];
}
Palkkipainike& info(int n) {
    return menu::Valikon_tila().Infopainikkeet[static_cast<size_t>(n)];
}

// Switches count as on for any nonzero value, so 1 and -1 mean the same here.
bool päällä(std::int16_t kytkin) {
    return kytkin != 0;
}

// Sounds are on by the learner's choice and by the settings switch.
bool äänet_käytössä() {
    // The learner's choice must be exactly 1, while the settings switch may have any nonzero
    // value.
    return startup::Käyttäjäasetukset().Äänet_käytössä == 1 &&
           päällä(startup::Ohjelma_asetukset().Ääni);
}

bool äänityslaite() {
    // The flag is negative: -1 means there is no recording device, and any other value counts as
    // having one.
    return media::Median_tila().Äänilaitteet.Ei_äänityslaitetta != -1;
}

void lataa(media::cMemoryPic& kuva, const QString& paketti, const QString& nimi,
           Palkkikuvien_lataaja_t::Laji laji) {
    // The loader must be installed in the state before the first picture is loaded, as it is
    // called straight through its pointer.
    menu::Valikon_tila().Palkkikuvien_lataaja->Lataa(kuva, paketti, nimi, laji);
}

} // namespace

// The picture objects stay in the state at size 0 x 0, so Alusta_palkki can load into them again.
void Vapauta_palkkikuvat() {
    for (media::cMemoryPic* k :
         {&menu::Valikon_tila().Palkkikuvat.palkki, &menu::Valikon_tila().Palkkikuvat.ikonit,
          &menu::Valikon_tila().Palkkikuvat.ikonit_maski, &menu::Valikon_tila().Palkkikuvat.infobar,
          &menu::Valikon_tila().Palkkikuvat.captionbar, &menu::Valikon_tila().Palkkikuvat.kieli,
          &menu::Valikon_tila().Palkkikuvat.tausta})
        k->EraseToSize(0, 0);
}

namespace {

// These names are shared by the picture list and the loading in Alusta_palkki, which keeps the two
// in step.
const QString kIkonien_maski = QStringLiteral("ikonit maski.bmp");
const QString kIkonit = QStringLiteral("ikonit.bmp");

QString valikkotaustan_nimi() {
    return users::Käyttäjien_tila().Olemusasetukset.Valikkotausta + QStringLiteral(".jpg");
}

QString kielikuvan_paketti() {
    // No separator is put between the two parts, so Kuvat has to bring whatever belongs before the
    // file name.
    return startup::Ohjelma_asetukset().Kuvat + QStringLiteral("ik.qvz");
}

QString kielikuvan_nimi() {
    return startup::Ohjelma_asetukset().Kieli + QStringLiteral(".jpg");
}

} // namespace

// Kept apart from Alusta_palkki so that a change of preferences can renew the background without
// resetting the buttons.
void Lataa_valikkotausta() {
    lataa(menu::Valikon_tila().Palkkikuvat.tausta, users::Käyttäjien_tila().TaustakuvaPaketti,
          valikkotaustan_nimi(), Palkkikuvien_lataaja_t::Jpg);
}

// Names the pictures without loading them. They are the two that Alusta_palkki loads as Bmp from
// the same package.
std::pair<QString, QStringList> Palkin_bmp_kuvat() {
    return {users::Käyttäjien_tila().PainikepalkkiPaketti, {kIkonien_maski, kIkonit}};
}

// Together with Palkin_bmp_kuvat this covers the seven pictures of Alusta_palkki; one added there
// needs an entry in one of these lists too.
std::vector<std::pair<QString, QStringList>> Palkin_jpg_kuvat() {
    // The background, much the largest, first.
    return {{users::Käyttäjien_tila().TaustakuvaPaketti, {valikkotaustan_nimi()}},
            {users::Käyttäjien_tila().PainikepalkkiPaketti,
             {QStringLiteral("captionbar.jpg"), QStringLiteral("infobar.jpg"),
              QStringLiteral("palkki.jpg")}},
            {kielikuvan_paketti(), {kielikuvan_nimi()}}};
}

// The order matters: the arrays are cleared first, because the gaps, texts, icons and states set
// further down would otherwise be lost. The picture packages and the settings must be known
// already, since file names and the back button depend on them.
void Alusta_palkki() {
    // Main buttons are numbered from 1 and carry their own index as the first field; element 0 is
    // left as it is.
    for (size_t n = 1; n < menu::Valikon_tila().Palkkipainikkeet.size(); ++n)
        menu::Valikon_tila().Palkkipainikkeet[n] =
            Palkkipainike{static_cast<std::int16_t>(n), {}, {}, 0, 0, 0, 0};
    menu::Valikon_tila().Infopainikkeet.fill(Palkkipainike{});
    menu::Valikon_tila().Infoobjektit.fill(Palkkipainike{});
    menu::Valikon_tila().Otsikkopainikkeet.fill(Palkkipainike{});

    menu::Valikon_tila().Palkin_mitat = Palkin_mitat_t{};

    const QString& palkki = users::Käyttäjien_tila().PainikepalkkiPaketti;
    lataa(menu::Valikon_tila().Palkkikuvat.captionbar, palkki, QStringLiteral("captionbar.jpg"),
          Palkkikuvien_lataaja_t::Jpg);
    lataa(menu::Valikon_tila().Palkkikuvat.ikonit_maski, palkki, kIkonien_maski,
          Palkkikuvien_lataaja_t::Bmp);
    lataa(menu::Valikon_tila().Palkkikuvat.ikonit, palkki, kIkonit, Palkkikuvien_lataaja_t::Bmp);
    lataa(menu::Valikon_tila().Palkkikuvat.infobar, palkki, QStringLiteral("infobar.jpg"),
          Palkkikuvien_lataaja_t::Jpg);
    lataa(menu::Valikon_tila().Palkkikuvat.palkki, palkki, QStringLiteral("palkki.jpg"),
          Palkkikuvien_lataaja_t::Jpg);
    Lataa_valikkotausta();
    lataa(menu::Valikon_tila().Palkkikuvat.kieli, kielikuvan_paketti(), kielikuvan_nimi(),
          Palkkikuvien_lataaja_t::Jpg);

    // Case matters in the letters: 'p' and 'P' are different colours, while 'k' and 'K' have the
    // same value.
    const std::pair<char, std::int32_t> värit[] = {
        {'n', 0xFFFFFF}, {'N', 0xC0C0C0}, {'k', 0x00FFFF}, {'K', 0x00FFFF},
        {'p', 0x8080FF}, {'P', 0x0000FF}, {'v', 0x80FF80}, {'V', 0x008000},
        {'s', 0xFFC0C0}, {'S', 0xFF0000}, {'c', 0xFFFF80}, {'C', 0xC0C000},
        {'m', 0xFFC0FF}, {'M', 0xC000C0}, {'o', 0x80C0FF}, {'O', 0x0080FF},
    };
    // Entry 0 stays a default one, and the 16 colours fill entries 1 to 16.
    menu::Valikon_tila().Infovärit[0] = Infoväri{};
    for (size_t i = 0; i < 16; ++i)
        menu::Valikon_tila().Infovärit[i + 1] =
            Infoväri{QChar::fromLatin1(värit[i].first), värit[i].second};

    pää(Näytönohje).Väli = 0.25F;
    pää(Kuuntelu).Väli = 0.25F;
    pää(Soitto).Väli = 0.5F;

    menu::Valikon_tila().Infoteksti.clear();
    menu::Valikon_tila().Harjoitusnumerokenttä.Teksti.clear();
    // The same value that Harjoitus_harjoitus sets, so the bar starts in exercise mode.
    info(Harjoitustila).Tila = 2;

    // Each pair holds the message numbers of name and description for info objects 1 to 4.
    const int infotekstit[][2] = {{21, 22}, {23, 24}, {25, 26}, {71, 72}};
    for (size_t i = 0; i < 4; ++i)
        tekstit(menu::Valikon_tila().Infoobjektit[i + 1], infotekstit[i][0], infotekstit[i][1]);
    // The info buttons use consecutive pairs: button 1 gets messages 27 and 28, button 4 gets 33
    // and 34.
    for (int i = 1; i <= 4; ++i)
        tekstit(info(i), 25 + 2 * i, 26 + 2 * i);

    // With login on, the first button goes back; without it, the button leaves the program and
    // takes the same texts as the close button Sulje.
    if (päällä(startup::Ohjelma_asetukset().Kirjautuminen)) {
        pää(Palaa).Kuvake = Kuvake_palaa;
        tekstit(pää(Palaa), 35, 36);
    } else {
        pää(Palaa).Kuvake = Kuvake_poistu;
        tekstit(pää(Palaa), 67, 68);
    }
    // The columns are button, icon and name message; the description is the message after it, so
    // Tulostus gets icon 8 and messages 55 and 56.
    const int päätaulu[][3] = {
        {Näytönohje, 2, 37}, {Tekstora, 4, 39},   {Sanakirja, 3, 41},  {Apunäyttö, 12, 43},
        {Kuuntelu, 13, 45},  {Äänitys, 7, 47},    {Soitto, 6, 51},     {Tulostus, 8, 55},
        {Raportti, 9, 57},   {Asetukset, 10, 59}, {Ohjekirja, 11, 61},
    };
    for (const auto& r : päätaulu) {
        pää(r[0]).Kuvake = static_cast<std::int16_t>(r[1]);
        tekstit(pää(r[0]), r[2], r[2] + 1);
    }
    pää(Kuuntelu).Tila = 0;

    tekstit(menu::Valikon_tila().Otsikkopainikkeet[Tietoja], 63, 64);
    tekstit(menu::Valikon_tila().Otsikkopainikkeet[Pienennä], 65, 66);
    tekstit(menu::Valikon_tila().Otsikkopainikkeet[Sulje], 67, 68);
}

// Conditional enabling leaves a button unchanged when its setting is off, so this preset alone
// does not disable such a button. It relies on the state left before it, which Tyhjä provides at
// start-up.
void cPalkkiTila::Päävalikko() {
    menu::Valikon_tila().Otsikkopainikkeet[Tietoja].Tila = 0;
    menu::Valikon_tila().Otsikkopainikkeet[Pienennä].Tila = 0;
    tekstit(menu::Valikon_tila().Otsikkopainikkeet[Sulje], 67, 68);
    // The progress object is off in the main menu; Harjoitus turns it on.
    menu::Valikon_tila().Infoobjektit[Edistymä].Tila = -1;
    // Palaa_Palaa and Palaa_Poistu change just the icon, so the texts have to be set beside them
    // or the balloon would not match the picture.
    if (päällä(startup::Ohjelma_asetukset().Kirjautuminen)) {
        Palaa_Palaa();
        tekstit(pää(Palaa), 35, 36);
    } else {
        Palaa_Poistu();
        tekstit(pää(Palaa), 67, 68);
    }
    Palaa_Enable();
    NäytönOhje_Enable();
    Tekstora_Enable();
    Sanakirja_Enable();
    Apuohje_Disable();
    Kuuntelu_Disable();
    Rec_Disable();
    Play_Disable();
    Tulostus_Disable();
    Raportti_Enable();
    Asetukset_Enable();
    Ohjekirja_Enable();
    Erikoismerkit_Enable();
    if (startup::Ohjelma_asetukset().Testi == -1)
        Harjoitus_Testi();
    else
        Harjoitus_harjoitus();
    Harjoitus_PrevNext_Enable();
}

// The current exercise must be set before this call, because printing depends on its family and
// listening on what the exercise offers.
void cPalkkiTila::Harjoitus() {
    Palaa_Palaa();
    tekstit(pää(Palaa), 35, 36);
    // The about and minimise buttons are off during an exercise, and the close button takes the
    // texts of going back.
    menu::Valikon_tila().Otsikkopainikkeet[Tietoja].Tila = -1;
    menu::Valikon_tila().Otsikkopainikkeet[Pienennä].Tila = -1;
    tekstit(menu::Valikon_tila().Otsikkopainikkeet[Sulje], 35, 36);
    menu::Valikon_tila().Infoobjektit[Edistymä].Tila = 0;
    Palaa_Enable();
    NäytönOhje_Enable();
    // Test mode switches off the aids: text, dictionary, help, listening, recording, playback and
    // the settings. Printing, the report, the manual and the special characters are enabled in
    // both modes.
    if (startup::Ohjelma_asetukset().Testi == -1) {
        Tekstora_Disable();
        Sanakirja_Disable();
        Apuohje_Disable();
        Kuuntelu_Disable();
        Rec_Disable();
        Play_Disable();
        Tulostus_Enable();
        Raportti_Enable();
        Asetukset_Disable();
        Ohjekirja_Enable();
        Erikoismerkit_Enable();
        Harjoitus_Testi();
    } else {
        Tekstora_Enable();
        Sanakirja_Enable();
        Apuohje_Enable();
        Kuuntelu_Enable();
        // Recording and playback return to their start icons first, as an earlier exercise may
        // have left the stop icon showing.
        Rec_Rec();
        Rec_Enable();
        Play_Play();
        Play_Enable();
        Tulostus_Enable();
        Raportti_Enable();
        Asetukset_Enable();
        Ohjekirja_Enable();
        Erikoismerkit_Enable();
        Harjoitus_harjoitus();
    }
    // These two calls close both branches, so the mode button ends at -1 whichever mode was set
    // above.
    Harjoitus_Disable();
    Harjoitus_PrevNext_Disable();
}

void cPalkkiTila::Palaute() {
    // The feedback preset is the empty one with the back button usable.
    Tyhjä();
    Palaa_Enable();
}

// Gives the presets a known starting point by disabling unconditionally. The caption buttons are
// not touched and keep their states and texts.
void cPalkkiTila::Tyhjä() {
    Palaa_Palaa();
    Palaa_Disable();
    NäytönOhje_Disable();
    Tekstora_Disable();
    Sanakirja_Disable();
    Apuohje_Disable();
    Kuuntelu_Disable();
    Rec_Disable();
    Play_Disable();
    Tulostus_Disable();
    Raportti_Disable();
    Asetukset_Disable();
    Ohjekirja_Disable();
    Erikoismerkit_Disable();
    Harjoitus_Disable();
    Harjoitus_PrevNext_Disable();
    menu::Valikon_tila().Infoobjektit[Edistymä].Tila = -1;
}

// Sets the icon alone; name and description stay as they were.
void cPalkkiTila::Palaa_Palaa() {
    pää(Palaa).Kuvake = Kuvake_palaa;
}
void cPalkkiTila::Palaa_Poistu() {
    pää(Palaa).Kuvake = Kuvake_poistu;
}
// In the Disable and Enable methods, Tila -1 makes a button unusable and 0 makes it usable.
void cPalkkiTila::Palaa_Disable() {
    pää(Palaa).Tila = -1;
}
void cPalkkiTila::Palaa_Enable() {
    pää(Palaa).Tila = 0;
}
void cPalkkiTila::NäytönOhje_Disable() {
    pää(Näytönohje).Tila = -1;
}
void cPalkkiTila::NäytönOhje_Enable() {
    pää(Näytönohje).Tila = 0;
}
void cPalkkiTila::Tekstora_Disable() {
    pää(Tekstora).Tila = -1;
}
// With the setting off this does nothing, which keeps a disabled button disabled but does not
// disable an enabled one. The dictionary, help and settings buttons follow the same rule.
void cPalkkiTila::Tekstora_Enable() {
    if (päällä(startup::Ohjelma_asetukset().Tekstora)) pää(Tekstora).Tila = 0;
}
void cPalkkiTila::Sanakirja_Disable() {
    pää(Sanakirja).Tila = -1;
}
void cPalkkiTila::Sanakirja_Enable() {
    if (päällä(startup::Ohjelma_asetukset().Sanakirja)) pää(Sanakirja).Tila = 0;
}
void cPalkkiTila::Apuohje_Disable() {
    pää(Apunäyttö).Tila = -1;
}
void cPalkkiTila::Apuohje_Enable() {
    if (päällä(startup::Ohjelma_asetukset().Apunäyttö)) pää(Apunäyttö).Tila = 0;
}
void cPalkkiTila::Kuuntelu_Disable() {
    pää(Kuuntelu).Tila = -1;
}
// With sounds on, this may also disable the button, when listening is not available at the moment.
// With sounds off the old state stays.
void cPalkkiTila::Kuuntelu_Enable() {
    if (äänet_käytössä()) pää(Kuuntelu).Tila = exercise::Kuuntelu_käytettävissä() ? 0 : -1;
}
void cPalkkiTila::Rec_Rec() {
    pää(Äänitys).Kuvake = Kuvake_äänitä;
}
void cPalkkiTila::Rec_Stop() {
    pää(Äänitys).Kuvake = Kuvake_pysäytä;
}
void cPalkkiTila::Rec_Disable() {
    pää(Äänitys).Tila = -1;
}
// Recording needs the sounds switched on and a recording device; lacking either, the state is
// unchanged.
void cPalkkiTila::Rec_Enable() {
    if (äänet_käytössä() && äänityslaite()) pää(Äänitys).Tila = 0;
}
void cPalkkiTila::Play_Play() {
    pää(Soitto).Kuvake = Kuvake_soita;
}
void cPalkkiTila::Play_Stop() {
    pää(Soitto).Kuvake = Kuvake_pysäytä;
}
void cPalkkiTila::Play_Disable() {
    pää(Soitto).Tila = -1;
}
// Playback has the same conditions as recording, the recording device included.
void cPalkkiTila::Play_Enable() {
    if (äänet_käytössä() && äänityslaite()) pää(Soitto).Tila = 0;
}
void cPalkkiTila::Tulostus_Disable() {
    pää(Tulostus).Tila = -1;
}
// Printing is offered just for exercises of family 1, so the answer depends on the exercise that
// is current at the time of the call.
void cPalkkiTila::Tulostus_Enable() {
    if (päällä(startup::Ohjelma_asetukset().Tulostus) &&
        menu::Valikon_tila().Harjoitusajo.Ajo().Nykyinen_harjoitus.Harjoitusperhe == 1)
        pää(Tulostus).Tila = 0;
}
void cPalkkiTila::Raportti_Disable() {
    pää(Raportti).Tila = -1;
}
void cPalkkiTila::Raportti_Enable() {
    pää(Raportti).Tila = 0;
}
void cPalkkiTila::Asetukset_Disable() {
    pää(Asetukset).Tila = -1;
}
void cPalkkiTila::Asetukset_Enable() {
    if (päällä(startup::Ohjelma_asetukset().Asetusnäyttö)) pää(Asetukset).Tila = 0;
}
void cPalkkiTila::Ohjekirja_Disable() {
    pää(Ohjekirja).Tila = -1;
}
void cPalkkiTila::Ohjekirja_Enable() {
    pää(Ohjekirja).Tila = 0;
}
void cPalkkiTila::Erikoismerkit_Disable() {
    info(Erikoismerkit).Tila = -1;
}
void cPalkkiTila::Erikoismerkit_Enable() {
    info(Erikoismerkit).Tila = 0;
}
// Tila of this button holds the mode as well as the availability: 2 is exercise mode, 4 test mode,
// -1 disabled. Disabling therefore forgets the mode, and a mode method has to be called to bring
// it back.
void cPalkkiTila::Harjoitus_harjoitus() {
    info(Harjoitustila).Tila = 2;
}
void cPalkkiTila::Harjoitus_Testi() {
    info(Harjoitustila).Tila = 4;
}
void cPalkkiTila::Harjoitus_Disable() {
    info(Harjoitustila).Tila = -1;
}
// Writes 0, which is neither of the two mode values, so a mode method must follow if the mode is
// to be kept.
void cPalkkiTila::Harjoitus_Enable() {
    info(Harjoitustila).Tila = 0;
}
// The previous and next buttons change together, so the model never has one of them usable without
// the other through these methods.
void cPalkkiTila::Harjoitus_PrevNext_Disable() {
    info(Edellinen).Tila = -1;
    info(Seuraava).Tila = -1;
}
void cPalkkiTila::Harjoitus_PrevNext_Enable() {
    info(Edellinen).Tila = 0;
    info(Seuraava).Tila = 0;
}

// Accepts nullptr because callers pass on the result of Anna_palkkilomake, which may find no
// window.
void cPalkkiTila::Redraw(Palkkilomake* lomake) {
    if (!lomake) return;
    Piirrä_palkki(*lomake);
    Piirrä_otsikkopalkki(*lomake);
}

void cPalkkiTila::Piirrä(Palkkilomake* lomake) {
    Redraw(lomake);
}

// Element 0 of the main buttons is cleared here too, and the buttons lose their numbers, texts and
// icons. Alusta_palkki has to run again before the bar can be used.
void Nollaa_palkkimalli() {
    menu::Valikon_tila().Palkkipainikkeet.fill(Palkkipainike{});
    menu::Valikon_tila().Infopainikkeet.fill(Palkkipainike{});
    menu::Valikon_tila().Infoobjektit.fill(Palkkipainike{});
    menu::Valikon_tila().Otsikkopainikkeet.fill(Palkkipainike{});
    menu::Valikon_tila().Palkin_mitat = Palkin_mitat_t{};
    // The pictures are released through the same function that the exit hook calls, so both empty
    // the same set.
    Vapauta_palkkikuvat();
    menu::Valikon_tila().Infovärit.fill(Infoväri{});
    menu::Valikon_tila().Infoteksti.clear();
    menu::Valikon_tila().Perusinfoteksti.clear();
    menu::Valikon_tila().Edistyminen = 0;
}

} // namespace menu
