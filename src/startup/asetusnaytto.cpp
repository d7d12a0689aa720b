/*
 * Keeps the settings dialog's behaviour as plain state, so that filling, clicking and taking
 * values back need no widgets. Values go from the preferences and settings through Aseta into the
 * controls, and Hae_asetusnäytöltä writes them back to the shared context. Aseta ends by raising
 * Napsauta, so a fill runs the same dependent updates as a learner's click: the sound cascade, the
 * scale list's enabled state and the preview layout. Those clicks also enable the apply button,
 * which is why Lataa disables it last. Täyttö_käynnissä and syklissä_ stop the numbering box from
 * stepping on when the program itself sets it.
 */
#include "startup/asetusnaytto.h"

#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <algorithm>

namespace startup {

namespace {

// The comparison ignores case, so "Oletus" and "OLETUS" both leave the look to the user; another
// value fixes it.
bool oletus(const QString& arvo) {
    return platform::lower1252(arvo) == QStringLiteral("oletus");
}

// Half a difference of widths, rounded to a whole twip.
int puolet(int leveys, int toinen) {
    // The result is negative when the second width is the larger: 540 and 900 give -180, which
    // starts a label 180 twips to the left of what it is centred on.
    return platform::CInt((leveys - toinen) / 2.0);
}

void täytäLista(Valintalista& lista, const std::vector<Valintapari>& parit) {
    lista.Tyhjennä();
    // The pair at index 0 is left out, so a vector with one pair or none gives an empty list.
    for (size_t i = 1; i < parit.size(); ++i)
        lista.Lisää(parit[i].nimi);
}

} // namespace

// ---- Lists ----

void Valintalista::Tyhjennä() {
    Rivit.clear();
    // An index kept from the old rows would point at an unrelated row after refilling.
    Valittu = -1;
}

void Valintalista::Lisää(const QString& rivi) {
    // A sorted list of the toolkit orders its rows without regard to case.
    const auto paikka =
        std::upper_bound(Rivit.begin(), Rivit.end(), rivi, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    // upper_bound puts a row after those that compare equal, so equal names keep their order of
    // arrival.
    const int i = static_cast<int>(paikka - Rivit.begin());
    Rivit.insert(i, rivi);
    // The selection follows its row, not its index: with A and C in the list and C selected (1),
    // adding B at 1 moves the selection to 2.
    if (Valittu >= i) ++Valittu;
}

int Valintalista::Etsi(const QString& teksti) const {
    // The match is case-sensitive although the sorting is not, so a saved name must be spelt
    // exactly as its row.
    return static_cast<int>(Rivit.indexOf(teksti));
}

QString Valintalista::Valittu_teksti() const {
    return Valittu >= 0 && Valittu < Rivit.size() ? Rivit[Valittu] : QString();
}

// ---- The dialog ----

Valintaruutu* Asetusnäyttö_t::Ruutu(Asetuskontrolli k) {
    using K = Asetuskontrolli;
    switch (k) {
    case K::ChkÄänetKäytössä:
        return &ChkÄänetKäytössä;
    case K::ChkPalauteÄänet:
        return &ChkPalauteÄänet;
    case K::ChkKuunteleVastaus:
        return &ChkKuunteleVastaus;
    case K::ChkKuunteleKonteksti:
        return &ChkKuunteleKonteksti;
    case K::ChkToolTip:
        return &ChkToolTip;
    case K::ChkValikonTilarivi:
        return &ChkValikonTilarivi;
    case K::ChkKuvavaalennus:
        return &ChkKuvavaalennus;
    case K::ChkTXAB:
        return &ChkTXAB;
    case K::ChkNumeroiAukko:
        return &ChkNumeroiAukko;
    case K::ChkAukkoVihje:
        return &ChkAukkoVihje;
    case K::ChkValikonSulkeminen:
        return &ChkValikonSulkeminen;
    case K::ChkValikonNumerointi:
        return &ChkValikonNumerointi;
    case K::ChkValikonLiukuvärjäys:
        return &ChkValikonLiukuvärjäys;
    default:
        // Aseta and Käyttäjä_napsauttaa take nullptr as the sign that the control is not a check
        // box.
        return nullptr;
    }
}

bool Asetusnäyttö_t::Ruutu_käytössä(Asetuskontrolli k) const {
    using K = Asetuskontrolli;
    // Ruutu is not const because it hands out a changeable box; here the box is only read.
    auto* itse = const_cast<Asetusnäyttö_t*>(this)->Ruutu(k);
    if (!itse) return false;
    const bool äänet = k == K::ChkÄänetKäytössä || k == K::ChkPalauteÄänet ||
                       k == K::ChkKuunteleVastaus || k == K::ChkKuunteleKonteksti;
    // The frame counts for the four sound boxes only. A box can thus be enabled by itself and
    // still be unusable while FrmÄänet_käytössä is false.
    return itse->Käytössä && (!äänet || FrmÄänet_käytössä);
}

void Asetusnäyttö_t::Lataa(const Olemustiedot& olemus) {
    const auto& a = startup::Ohjelma_asetukset();
    auto& k = startup::Konteksti().Käyttäjäasetukset;
    // With sound switched off the preferences themselves are cleared, before the fill copies them
    // into the boxes. The learner's earlier sound choices are lost in the context, not just
    // hidden.
    if (a.Ääni == 0) {
        k.Äänet_käytössä = 0;
        k.Palauteäänet = 0;
        k.Kuuntele_konteksti = 0;
        k.Kuuntele_vastaus = 0;
        FrmÄänet_käytössä = false;
    }
    if (a.Painikeohjeet == 0) ChkToolTip = {0, false};
    if (!oletus(a.Valikkokuva)) ComboValikkoTausta.Käytössä = false;
    Aseta_asetusnäyttö(olemus);
    BtnKäytä_käytössä = false;
}

void Asetusnäyttö_t::Aseta_asetusnäyttö(const Olemustiedot& olemus) {
    using K = Asetuskontrolli;
    const auto& a = startup::Ohjelma_asetukset();
    auto& k = startup::Konteksti().Käyttäjäasetukset;
    const auto& v = k.Valikkovalinnat;
    // Marks the fill for the numbering box, whose first click clears the flag again. The fill must
    // therefore set that box once: a second Aseta would count as a click and step its state.
    Täyttö_käynnissä = -1;

    Aseta(K::ChkÄänetKäytössä, k.Äänet_käytössä);
    // This comes after Aseta, which would put the preference's value back, and before the next
    // Aseta, whose click recomputes the cascade from the cleared box.
    if (a.Ääni == 0) {
        ChkÄänetKäytössä.Käytössä = false;
        ChkÄänetKäytössä.Arvo = 0;
    }
    Aseta(K::ChkPalauteÄänet, k.Palauteäänet);
    Aseta(K::ChkKuunteleKonteksti, k.Kuuntele_konteksti);
    Aseta(K::ChkKuunteleVastaus, k.Kuuntele_vastaus);
    Aseta(K::ChkToolTip, k.Painikevihjeet);
    // Repeats what Lataa did, because the Aseta just above has restored the value from the
    // preference.
    if (a.Painikeohjeet == 0) ChkToolTip = {0, false};

    // The looks record overrides the dimming stored in the preferences, so the box and the
    // preference agree from here on.
    k.Vaalennetut_taustat = olemus.Vaalennus;
    Aseta(K::ChkKuvavaalennus, k.Vaalennetut_taustat);
    // Only 0 locks the box; the default -1 leaves it open to the learner. Aseta changes the value
    // alone, so the order against it is free.
    if (a.Vaalennus_valittavissa == 0) ChkKuvavaalennus.Käytössä = false;

    Aseta(K::ChkTXAB, k.Tekstisarake_vasemmalla);
    Aseta(K::ChkNumeroiAukko, k.Numeroi_aukot);
    // The state is taken from the box after clamping, so the next click continues from what is
    // shown.
    Numerointitila = ChkNumeroiAukko.Arvo;
    Esikatselu.Numero_näkyy = Numerointitila == 1 || Numerointitila == 2;
    // The numbering box's click returned early during the fill, before any layout, so the preview
    // is laid out here. The columns were already placed by the click of ChkTXAB.
    asettele_teksti();
    asettele_vihje();
    Aseta(K::ChkAukkoVihje, k.Vihje_keskellä);

    Aseta(K::OptValikonSijoitus, v.Sijoitus);
    Aseta(K::ChkValikonSulkeminen, v.Sulkeutuu_automaattisesti);
    Aseta(K::ChkValikonTilarivi, v.Näytä_tilarivi);
    Aseta(K::OptTulos, v.Tulosesitys);

    täytäLista(ListTuloksenEsitystapa, startup::Arvosteluasteikot());
    int i = ListTuloksenEsitystapa.Etsi(v.Asteikon_nimi);
    // A saved name that is no longer in the list falls back to the first row. With an empty list i
    // stays -1 and nothing is selected.
    if (i < 0 && !ListTuloksenEsitystapa.Rivit.isEmpty()) i = 0;
    if (i >= 0) Aseta(K::ListTuloksenEsitystapa, i);

    täytäLista(ComboValikkotyyli, startup::Valikkotyylit());
    i = ComboValikkotyyli.Etsi(v.Tyylin_nimi);
    if (i < 0 && !ComboValikkotyyli.Rivit.isEmpty()) i = 0;
    if (i >= 0) Aseta(K::ComboValikkotyyli, i);

    Aseta(K::OptFonttikoko, v.Kirjasinkoko);
    Aseta(K::ChkValikonNumerointi, v.Rivien_numerointi);
    Aseta(K::ChkValikonLiukuvärjäys, v.Rivien_liukuvärjäys);

    if (!oletus(a.Taustamalli)) ComboValikkoTausta.Käytössä = false;
    ComboValikkoTausta.Tyhjennä();
    for (const QString& nimi : olemus.Taustakuvat)
        ComboValikkoTausta.Lisää(nimi);
    // The first row is selected beforehand, so it remains the choice when the saved background is
    // not among the pictures.
    if (!ComboValikkoTausta.Rivit.isEmpty()) Aseta(K::ComboValikkoTausta, 0);
    i = ComboValikkoTausta.Etsi(v.Taustan_nimi);
    if (i >= 0) Aseta(K::ComboValikkoTausta, i);

    Täyttö_käynnissä = 0;
}

// The method is const for the dialog, but it changes the shared context: the preferences and,
// through Aseta_tehtävävärit, the exercise colours.
Olemusvalinta Asetusnäyttö_t::Hae_asetusnäytöltä() const {
    auto& k = startup::Konteksti().Käyttäjäasetukset;
    auto& v = k.Valikkovalinnat;
    k.Äänet_käytössä = ChkÄänetKäytössä.Arvo;
    k.Palauteäänet = ChkPalauteÄänet.Arvo;
    k.Kuuntele_konteksti = ChkKuunteleKonteksti.Arvo;
    k.Kuuntele_vastaus = ChkKuunteleVastaus.Arvo;
    k.Painikevihjeet = ChkToolTip.Arvo;

    k.Vaalennetut_taustat = ChkKuvavaalennus.Arvo;
    Aseta_tehtävävärit(k.Vaalennetut_taustat);

    k.Tekstisarake_vasemmalla = ChkTXAB.Arvo;
    k.Numeroi_aukot = ChkNumeroiAukko.Arvo;
    k.Vihje_keskellä = ChkAukkoVihje.Arvo;

    // With no option selected (-1) the earlier preference stays; the result and font groups below
    // follow the same rule.
    if (OptValikonSijoitus == 0 || OptValikonSijoitus == 1)
        v.Sijoitus = static_cast<std::int16_t>(OptValikonSijoitus);
    v.Sulkeutuu_automaattisesti = ChkValikonSulkeminen.Arvo;
    v.Näytä_tilarivi = ChkValikonTilarivi.Arvo;
    if (OptTulos >= 0) v.Tulosesitys = static_cast<std::int16_t>(OptTulos);

    // Lists have no such guard: without a selection an empty name replaces the saved one.
    v.Asteikon_nimi = ListTuloksenEsitystapa.Valittu_teksti();
    v.Tyylin_nimi = ComboValikkotyyli.Valittu_teksti();

    if (OptFonttikoko >= 0) v.Kirjasinkoko = static_cast<std::int16_t>(OptFonttikoko);
    v.Rivien_numerointi = ChkValikonNumerointi.Arvo;
    v.Rivien_liukuvärjäys = ChkValikonLiukuvärjäys.Arvo;

    v.Taustan_nimi = ComboValikkoTausta.Valittu_teksti();
    return {v.Taustan_nimi, k.Vaalennetut_taustat};
}

void Asetusnäyttö_t::Aseta(Asetuskontrolli k, int arvo) {
    using K = Asetuskontrolli;
    if (Valintaruutu* r = Ruutu(k)) {
        // A plain box holds 0 or 1; only the numbering box has its third state.
        const int raja = k == K::ChkNumeroiAukko ? 2 : 1;
        // Values outside the range are pulled to its nearest end: -1 becomes 0, and 2 becomes 1 in
        // a plain box but stays 2 in the numbering box.
        r->Arvo = static_cast<std::int16_t>(std::clamp(arvo, 0, raja));
    } else {
        switch (k) {
        case K::OptValikonSijoitus:
            // An option index out of range keeps the current selection, unlike the lists below,
            // where it clears the selection to -1.
            OptValikonSijoitus = arvo >= 0 && arvo <= 1 ? arvo : OptValikonSijoitus;
            break;
        case K::OptTulos:
            OptTulos = arvo >= 0 && arvo <= 5 ? arvo : OptTulos;
            break;
        case K::OptFonttikoko:
            OptFonttikoko = arvo >= 0 && arvo <= 2 ? arvo : OptFonttikoko;
            break;
        case K::ListTuloksenEsitystapa:
        case K::ComboValikkotyyli:
        case K::ComboValikkoTausta: {
            Valintalista& l = k == K::ListTuloksenEsitystapa ? ListTuloksenEsitystapa
                              : k == K::ComboValikkotyyli    ? ComboValikkotyyli
                                                             : ComboValikkoTausta;
            l.Valittu = arvo >= 0 && arvo < l.Rivit.size() ? arvo : -1;
            break;
        }
        default:
            break;
        }
    }
    // The click is raised even when the value was rejected or did not change.
    Napsauta(k);
}

void Asetusnäyttö_t::Käyttäjä_napsauttaa(Asetuskontrolli k) {
    Valintaruutu* r = Ruutu(k);
    if (!r) {
        // For options and lists the new value must already be in place, since this passes on the
        // click alone.
        Napsauta(k);
        return;
    }
    // The numbering box's click moves it one step by its own state, whatever
    // the box would do by itself.
    if (k == Asetuskontrolli::ChkNumeroiAukko) {
        Napsauta(k);
        return;
    }
    // A value other than 1 becomes 1. Aseta then raises the click, so Napsauta must not be called
    // here as well.
    Aseta(k, r->Arvo == 1 ? 0 : 1);
}

void Asetusnäyttö_t::Napsauta(Asetuskontrolli k) {
    using K = Asetuskontrolli;
    if (k == K::btnTXVersio) return;
    if (k == K::TabAsetukset) {
        // Changing the tab brings the remembered state back in line with the box. Like
        // btnTXVersio, it is no change of a setting and leaves the apply button alone.
        Numerointitila = ChkNumeroiAukko.Arvo;
        return;
    }
    BtnKäytä_käytössä = true;
    switch (k) {
    case K::ChkÄänetKäytössä:
    case K::ChkPalauteÄänet:
        ääniruudut();
        break;
    case K::OptTulos:
        // The scale list is usable only with the last of the six result options, index 5.
        ListTuloksenEsitystapa.Käytössä = OptTulos == 5;
        break;
    case K::ChkTXAB:
        asettele_sarakkeet();
        asettele_teksti();
        asettele_vihje();
        break;
    case K::ChkAukkoVihje:
        asettele_vihje();
        break;
    case K::ChkNumeroiAukko: {
        // The box already holds the value from the preferences. Stepping on here would turn a
        // saved 2 into 1 each time the dialog is filled.
        if (Täyttö_käynnissä == -1) {
            Täyttö_käynnissä = 0;
            return;
        }
        // The click that setting the new value raises changes nothing further.
        if (syklissä_) return;
        // The cycle runs 0, 2, 1 and back to 0. It starts from Numerointitila, not from the box,
        // whose value the window may already have changed.
        const std::int16_t seuraava = Numerointitila == 0 ? 2 : Numerointitila == 2 ? 1 : 0;
        syklissä_ = true;
        Aseta(K::ChkNumeroiAukko, seuraava);
        syklissä_ = false;
        Numerointitila = seuraava;
        Esikatselu.Numero_näkyy = seuraava == 1 || seuraava == 2;
        // The number sample's visibility moves the gap's text, and the hint is placed from that
        // text, so this order matters.
        asettele_teksti();
        asettele_vihje();
        break;
    }
    default:
        break;
    }
}

void Asetusnäyttö_t::ääniruudut() {
    // Feedback sounds depend on sounds, the two listening boxes on feedback
    // sounds; the state follows the values, also while the dialog is filled.
    const bool äänet = ChkÄänetKäytössä.Arvo == 1;
    ChkPalauteÄänet.Käytössä = äänet;
    // The feedback box's value counts only while sounds are on. Values are not cleared, so the old
    // choices return when sounds are switched on again.
    const bool kuuntelu = äänet && ChkPalauteÄänet.Arvo == 1;
    ChkKuunteleVastaus.Käytössä = kuuntelu;
    ChkKuunteleKonteksti.Käytössä = kuuntelu;
}

void Asetusnäyttö_t::asettele_sarakkeet() {
    auto& e = Esikatselu;
    // The left column starts at 300 and the other follows 30 twips after it: checked gives A 300
    // and B 300 + 2085 + 30 = 2415, unchecked gives B 300 and A 300 + 555 + 30 = 885.
    if (ChkTXAB.Arvo == 1) {
        e.ShpAukkoA_vasen = 300;
        e.ShpAukkoB_vasen = e.ShpAukkoA_vasen + Aukkoesikatselu::ShpAukkoA_leveys + 30;
    } else {
        e.ShpAukkoB_vasen = 300;
        e.ShpAukkoA_vasen = e.ShpAukkoB_vasen + Aukkoesikatselu::ShpAukkoB_leveys + 30;
    }
    e.LblAukkoA_vasen =
        e.ShpAukkoA_vasen + puolet(Aukkoesikatselu::ShpAukkoA_leveys, e.LblAukkoA_leveys);
    e.LblAukkoB_vasen =
        e.ShpAukkoB_vasen + puolet(Aukkoesikatselu::ShpAukkoB_leveys, e.LblAukkoB_leveys);
}

void Asetusnäyttö_t::asettele_teksti() {
    auto& e = Esikatselu;
    auto& x = e.LblAukkoText_vasen;
    const auto& w = e.LblAukkoText_leveys;
    x[0] = e.ShpAukkoA_vasen + 120;
    x[1] = x[0] + w[0];
    // A hidden number leaves no space. With A at 300 and the default widths the pieces start at
    // 420, 900, 1305 and 1845; without the number the third starts at 900 and the fourth at 1440.
    x[2] = e.Numero_näkyy ? x[1] + w[1] : x[0] + w[0];
    x[3] = x[2] + w[2];
}

void Asetusnäyttö_t::asettele_vihje() {
    auto& e = Esikatselu;
    const int aukko = e.LblAukkoText_vasen[2];
    // Index 2 is the gap's own text, so asettele_teksti must have run first. With the gap at 1305
    // the centred hint starts at 1305 - 180 = 1125.
    e.LblAukkoVihje_vasen = ChkAukkoVihje.Arvo == 1
                                ? aukko + puolet(e.LblAukkoText_leveys[2], e.LblAukkoVihje_leveys)
                                : aukko;
}

void Aseta_tehtävävärit(std::int16_t vaalennus) {
    auto& v = startup::Konteksti().Ohjelma_asetukset.Tehtävävärit;
    // Any value but 0 counts as dimmed. Indices 4 and 6 are not written in either branch.
    if (vaalennus != 0) {
        v[0] = 0x8000;
        v[1] = 0xC0C0;
        v[2] = 0xC0;
        v[3] = 0xC00000;
        v[5] = 0xFF0000;
    } else {
        v[0] = 0xFF00;
        v[1] = 0xFFFF;
        v[2] = 0xFF;
        v[3] = 0xFFFFFF;
        v[5] = 0xFF8080;
    }
}

} // namespace startup
