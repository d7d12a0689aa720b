/*
 * Plans an exercise start, carries it out, and moves the menu by typed numbers.
 * Suunnittele_aloitus only reads the tables and gives either a complete plan or a refusing
 * message, so Aloita_harjoitus can turn a start down before it has changed anything. An accepted
 * plan becomes a run shared by the menu and the exercise window, and the call lasts until that
 * window closes. A guard object restores the menu if the start is left halfway. Menu paths are
 * found by table position, which Harjoituksen_paikka gives from an exercise number.
 */
#include "menu/aloita_harjoitus.h"

#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/pisteytys.h"
#include "media/aani.h"
#include "media/aukkoaanipaketti.h"
#include "media/cdnumerot.h"
#include "media/mediatila.h"
#include "menu/harjoitusindeksi.h"
#include "menu/inforivi.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/messagebox.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

namespace menu {

// Compares the whole name, letter case included. No match means no window, and Suunnittele_aloitus
// then leaves Avaus empty.
std::optional<Harjoitusikkunalaji> Ikkuna_tyypille(const QString& t) {
    if (t == QStringLiteral("Osuma")) return Harjoitusikkunalaji::frmOsuma;
    if (t == QStringLiteral("Ristikko")) return Harjoitusikkunalaji::frmIsoristikko;
    if (t == QStringLiteral("Kuuntelu")) return Harjoitusikkunalaji::FrmSanelu;
    if (t == QStringLiteral("Järjestys")) return Harjoitusikkunalaji::FrmSijoittelu;
    if (t == QStringLiteral("Yhdistely")) return Harjoitusikkunalaji::frmYhdistely;
    for (const char* aukko : {"Aukko", "Cloze", "Valinta", "Muunnos", "Sääntö"})
        if (t == QString::fromUtf8(aukko)) return Harjoitusikkunalaji::FrmAukko;
    return std::nullopt;
}

// Writes only to its own result, and each refusal returns before the caller has touched the menu
// or the running flag.
std::variant<Harjoituksen_aloitus, QString>
Suunnittele_aloitus(int numero, const QString& rivin_teksti, int valittu_rivi,
                    const exercise::Harjoituskuvaus& edellinen) {
    const auto& luettelo = exercise::Harjoitusten_tila().Harjoitusluettelo;
    // One row throughout: the one the index names, which the menu paths use too.
    const auto p = static_cast<std::size_t>(Harjoituksen_paikka(numero));
    // A negative position becomes a huge value in the cast and fails the size test. The number is
    // compared as well, so that a row holding some other exercise is refused.
    if (p >= luettelo.size() || luettelo[p].Numero != numero)
        return QStringLiteral("Harjoitusta %1 ei ole harjoitusluettelossa.").arg(numero);
    const exercise::Harjoitusrivi& rivi = luettelo[p];

    Harjoituksen_aloitus a;
    a.Paikka = static_cast<int>(p);
    // What a start does not set keeps its value, as a level code without A, K or E does.
    a.Harjoitus = edellinen;
    auto& h = a.Harjoitus;
    h.Harjoituksen_osa = 0;
    // The title carries the table position, not the exercise number: position 12 with the title
    // "Talo" gives "12. Talo".
    a.Ikkunaotsikko = QString::number(p) + QStringLiteral(". ") + rivi.Otsikko;
    h.Harjoituksen_alalaji = rivi.Alalaji == 0 ? 1 : rivi.Alalaji;
    QString t = rivi.Tyyppinimi;
    // Turns the table's type name into the window-type name; a name not in the table stays as it
    // is. The break matters, since t has just changed and a later row could match the new name and
    // translate it again.
    for (const auto& tyyppi : menu::Valikon_tila().Harjoitustyyppitaulu)
        if (tyyppi.Taulunimi == t) {
            t = tyyppi.Lomaketyyppi;
            break;
        }
    h.Harjoituksen_tyyppi = startup::Hae_harjoitustyypin_numero(t);
    h.Harjoituksen_otsikko = a.Ikkunaotsikko;

    const int pääaiherivi = Hae_valikkokohdan_numero(rivi.Pääaihe);
    // Row 0 is refused along with negative ones, so the topic code is read from row 1 upwards.
    if (pääaiherivi < 1 ||
        static_cast<std::size_t>(pääaiherivi) >= menu::Valikon_tila().Pääaihenumerot.size())
        return QStringLiteral("Harjoituksen %1 pääaihetta ei ole valikossa.").arg(numero);
    h.Harjoituksen_pääaihe =
        menu::Valikon_tila().Pääaihenumerot[static_cast<std::size_t>(pääaiherivi)];
    h.Harjoituksen_numero = rivi.Numero;

    // Here the menu row decides which part is started. With the text "Cloze" on row 2 the type
    // becomes that of "Cloze", the part 2 and the subtype the row's Cloze_alalaji. A text other
    // than the three keeps the subtype set above.
    if (t == QStringLiteral("Tripla")) {
        t = rivin_teksti;
        h.Harjoituksen_tyyppi = startup::Hae_harjoitustyypin_numero(t);
        h.Harjoituksen_osa = static_cast<std::int16_t>(valittu_rivi);
        const QString osa = t.toLower();
        if (osa == QStringLiteral("aukko"))
            h.Harjoituksen_alalaji = rivi.Aukko_alalaji;
        else if (osa == QStringLiteral("cloze"))
            h.Harjoituksen_alalaji = rivi.Cloze_alalaji;
        else if (osa == QStringLiteral("valinta"))
            h.Harjoituksen_alalaji = rivi.Valinta_alalaji;
    }
    a.Lomaketyyppi = t;

    // The last letter found wins: A before K before E.
    if (rivi.Tasokoodi.contains(u'E')) h.Harjoituksen_taso = 3;
    if (rivi.Tasokoodi.contains(u'K')) h.Harjoituksen_taso = 2;
    // The tests run one after another without else: "EA" sets 3 and then 1, and 1 stays.
    if (rivi.Tasokoodi.contains(u'A')) h.Harjoituksen_taso = 1;

    // Topic codes count from 1 and the CD list from 0, so topic 1 reads entry 0.
    const int cd = h.Harjoituksen_pääaihe - 1;
    if (cd < 0 || cd >= media::Median_tila().CD_numerot.size())
        return QStringLiteral("Harjoituksen %1 CD-levyä ei tunneta.").arg(numero);
    h.Harjoituksen_levy = platform::CIntClamped(platform::Val(media::Median_tila().CD_numerot[cd]));

    // Types 1 to 5 form family 2, whose data Aloita_harjoitus loads from a file. The rest are
    // family 1 and get a sound package named by level and language: level 2 gives "SNDAU2", then
    // the language code and ".QVZ". The level must be settled before this.
    if (h.Harjoituksen_tyyppi >= 1 && h.Harjoituksen_tyyppi <= 5) {
        h.Harjoitusperhe = 2;
    } else {
        h.Harjoitusperhe = 1;
        const auto& s = startup::Ohjelma_asetukset();
        a.Aukkoäänipaketti = s.Aanet + QStringLiteral("SNDAU") +
                             QString::number(h.Harjoituksen_taso) + s.Kielikoodi +
                             QStringLiteral(".QVZ");
    }
    // The run is not in the plan yet; Aloita_harjoitus adds it to Avaus once it exists.
    if (const auto ikkuna = Ikkuna_tyypille(t)) {
        Harjoitusikkunan_avaus avaus;
        avaus.Ikkuna = *ikkuna;
        avaus.Harjoitusnumero = h.Harjoituksen_numero;
        // The row's own subtype decides, not the one in the descriptor: 1 gives 0, any other value
        // -1.
        avaus.Osuman_harjoitustila =
            QString::number(rivi.Alalaji).toLower() == QStringLiteral("1") ? 0 : -1;
        a.Avaus = avaus;
    }
    return a;
}

namespace {

// Puts the main menu back in working order however the start ends: the flag
// cleared, the main-menu preset drawn, the blink running, the pointer plain.
class Aloituksen_vartija {
  public:
    explicit Aloituksen_vartija(Valikon_toimet& v) : v_(v) {}
    // Does the work only when Valmis was not called, as when an exception leaves Aloita_harjoitus
    // early.
    ~Aloituksen_vartija() {
        if (valmis_) return;
        menu::Valikon_tila().HarjoitusKäynnissä = 0;
        menu::Valikon_tila().Lomake_suljettu = 0;
        menu::Valikon_tila().PalkkiTila.Päävalikko();
        v_.Piirrä_palkit();
        v_.Jatka_numerokenttää();
        startup::Vaihda_hiiren_osoitin(0);
    }
    void Valmis() { valmis_ = true; }

  private:
    Valikon_toimet& v_;
    bool valmis_ = false;
};

} // namespace

// Runs in a fixed order: plan, mark as running, make the run, load, show, restore the menu. The
// menu object must live through the whole call, since the guard holds a reference to it.
void Aloita_harjoitus(Valikon_toimet& valikko, int numero, const QString& rivin_teksti) {
    // The flag is -1 while an exercise runs, so a second start during the modal window does
    // nothing.
    if (menu::Valikon_tila().HarjoitusKäynnissä == -1) return;
    auto suunnitelma =
        Suunnittele_aloitus(numero, rivin_teksti, valikko.Valittu_rivi(),
                            menu::Valikon_tila().Harjoitusajo.Ajo().Nykyinen_harjoitus);
    // Returns before the flag, the pointer or the number field is touched, so there is nothing to
    // put back.
    if (const QString* virhe = std::get_if<QString>(&suunnitelma)) {
        platform::msgBox(*virhe, QStringLiteral("Virhe"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    }
    Harjoituksen_aloitus& a = std::get<Harjoituksen_aloitus>(suunnitelma);

    startup::Vaihda_hiiren_osoitin(11);
    // Set just before the guard is made, so from here on each way out clears it again.
    menu::Valikon_tila().HarjoitusKäynnissä = -1;
    Aloituksen_vartija vartija(valikko);
    valikko.Pysäytä_numerokenttä();
    valikko.Pienennä_nappikuvat();

    startup::Konteksti().Ikkunaotsikko = a.Ikkunaotsikko;
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    valikko.Piirrä_palkit();
    // A fresh run with a fresh scorer; the menu keeps it while the window is open.
    const std::shared_ptr<exercise::Harjoitusajo> ajo =
        menu::Valikon_tila().Harjoitusajo.Aloita(a.Harjoitus);
    media::Lopeta_äänet();
    if (a.Harjoitus.Harjoitusperhe == 2) {
        // A file that cannot be read has been told and the record emptied.
        const QString nimi =
            QString::number(a.Harjoitus.Harjoituksen_numero).rightJustified(3, u'0');
        // File names have at least three digits: exercise 7 loads "007.eat".
        exercise::Lataa_harjoitus(*ajo, nimi + QStringLiteral(".eat"));
    } else {
        media::Aseta_aukkoäänipaketti(a.Aukkoäänipaketti);
    }
    // The load sets the family too; the start's is the one that stays.
    ajo->Nykyinen_harjoitus.Harjoitusperhe = a.Harjoitus.Harjoitusperhe;
    menu::Valikon_tila().PalkkiTila.Harjoitus();
    menu::Valikon_tila().Perusinfoteksti.clear();
    // Must come before the modal show, which returns only when the window has closed.
    startup::Vaihda_hiiren_osoitin(0);

    if (a.Avaus) {
        a.Avaus->Ajo = ajo;
        menu::Valikon_tila().Harjoitusikkunoiden_näyttäjä->Näytä_modaalisesti(*a.Avaus);
    }

    valikko.Poista_temp_kuvat();
    menu::Valikon_tila().Lomake_suljettu = 0;
    menu::Valikon_tila().HarjoitusKäynnissä = 0;
    // The number is read back from the run, not from the plan, so the menu follows what the run
    // holds when the window has closed.
    const int paikka = Harjoituksen_paikka(ajo->Nykyinen_harjoitus.Harjoituksen_numero);
    if (paikka >= 0 &&
        static_cast<std::size_t>(paikka) < menu::Valikon_tila().Harjoituspolut.size())
        valikko.Siirry_valikkopolkuun(
            menu::Valikon_tila().Harjoituspolut[static_cast<std::size_t>(paikka)]);
    // The field shows the table position, the same kind of number Siirry_harjoitusnumeroon takes.
    valikko.Aseta_harjoitusnumero(QString::number(paikka));
    valikko.Aseta_perusinfoteksti(QString());
    menu::Valikon_tila().PalkkiTila.Päävalikko();
    valikko.Piirrä_palkit();
    startup::Konteksti().Ikkunaotsikko = startup::Valmistajarivi;
    valikko.Piirrä_otsikkopalkki();
    valikko.Jatka_numerokenttää();
    startup::Vaihda_hiiren_osoitin(0);
    // Last on purpose: a failure in any step above still leaves the restoring to the guard.
    vartija.Valmis();
}

namespace {

// Empties the field with the cursor at 0, ready for new digits; an empty entry below sets it to -1
// instead.
void aloitaNumeronSyöttöAlusta(Valikon_toimet& valikko) {
    menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin = 0;
    menu::Valikon_tila().Harjoitusnumerokenttä.Vilkkuvaihe = -1;
    valikko.Aseta_harjoitusnumero(QString());
}

} // namespace

// The typed number is a position in the exercise table, not an exercise number.
void Siirry_harjoitusnumeroon(Valikon_toimet& valikko, const QString& teksti) {
    QString t = teksti;
    // Keeps the last character, so "007" becomes "7" and "000" becomes "0", which the range test
    // below turns away.
    while (t.startsWith(u'0') && t.size() > 1)
        t.remove(0, 1);
    if (t.isEmpty()) {
        menu::Valikon_tila().Harjoitusnumerokenttä.Vilkkuvaihe = 0;
        menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin = -1;
        valikko.Aseta_harjoitusnumero(QString());
        return;
    }
    // Counted after the zeros are gone: "0012" passes as "12", while "1234" restarts the entry.
    if (t.size() >= 4) {
        aloitaNumeronSyöttöAlusta(valikko);
        return;
    }
    // A half goes to the even neighbour, 2.5 to 2 and 3.5 to 4. The text is then rewritten, so the
    // field shows the whole number used.
    const double n = platform::roundHalfEven(platform::Val(t));
    t = QString::number(static_cast<long long>(n));
    const auto& tila = exercise::Harjoitusten_tila();
    // Position 0 is not accepted, and both the row count and the list's real size bound the index.
    if (n < 1 || n > tila.Harjoitusrivien_määrä ||
        static_cast<std::size_t>(n) >= tila.Harjoitusluettelo.size()) {
        aloitaNumeronSyöttöAlusta(valikko);
        return;
    }
    const exercise::Harjoitusrivi& rivi = tila.Harjoitusluettelo[static_cast<std::size_t>(n)];
    if (exercise::OnkoTasolla(rivi.Tasokoodi, QString()) == 0) {
        aloitaNumeronSyöttöAlusta(valikko);
        return;
    }
    // The path is looked up by the row's exercise number. A negative position fails the size test
    // after the cast, and the menu then stays where it is while the field still gets the number.
    const auto paikka = static_cast<std::size_t>(Harjoituksen_paikka(rivi.Numero));
    if (paikka < menu::Valikon_tila().Harjoituspolut.size())
        valikko.Siirry_valikkopolkuun(menu::Valikon_tila().Harjoituspolut[paikka]);
    valikko.Aseta_harjoitusnumero(t);
}

} // namespace menu
