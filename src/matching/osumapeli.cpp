/*
 * Runs the hit game: pictures drift right along a strip, and the player clicks the one that
 * matches the selected word label or the spoken word. Boxes and labels refer to slots by a number
 * kept as text in their Tag, and a slot's Tila records whether its item is on a picture, a label,
 * both or neither. Aseta_asettelu clears the tags and Aloita_osumakierros deals them, so they are
 * called in that order. After that Siirto moves the strip, Osuma judges a click and refills the
 * freed places, and a timer speaks words in listening mode.
 */
#include "matching/osumapeli.h"

#include "exercise/pisteytys.h"
#include "platform/vb.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace matching {

namespace {

constexpr std::int16_t Lukeminen = 3;
constexpr std::int16_t Kuuntelu = 4;
// The hover action runs once the cursor has rested this many ticks.
constexpr std::int16_t Levon_tikit = 10;

// An index outside the results counts as 0 points, so progress can be asked for before scoring is
// set up.
float jäljellä(const exercise::Pisteytys& p, int kohta) {
    const auto& t = p.Kohtatulokset;
    if (kohta < 0 || kohta >= static_cast<int>(t.size())) return 0;
    return t[static_cast<size_t>(kohta)].Jäljellä_olevat_pisteet;
}

// Entry 0 holds the full value of one item, as alustaPisteet stores it.
float arvo(const exercise::Pisteytys& p) {
    return p.Kohtatulokset.empty() ? 0 : p.Kohtatulokset[0].Jäljellä_olevat_pisteet;
}

} // namespace

// Accepts the -1 that Paikka returns for a bad tag and answers nullptr, so callers need a single
// null test.
Osumapaikka* Osumapeli::paikka(int i) {
    if (i < 0 || i >= static_cast<int>(Tiedot.Osumapaikat.size())) return nullptr;
    return &Tiedot.Osumapaikat[static_cast<size_t>(i)];
}

// The slider runs against the speed: value 1 gives speed Max and value Max gives speed 1.
int Nopeus_arvolle(int arvo) {
    return Nopeuden_valitsin_t::Max - arvo + 1;
}

double Nupin_vasen(int nopeus, double radan_leveys, double nupin_leveys) {
    const double rata = platform::roundHalfEven(radan_leveys);
    const double nuppi = platform::roundHalfEven(nupin_leveys);
    double vasen = double(nopeus) / Nopeuden_valitsin_t::Max * (rata - nuppi);
    // At the lowest speed one step of the track is taken off again, which brings the knob to the
    // left end.
    if (nopeus <= 1) vasen -= radan_leveys / Nopeuden_valitsin_t::Max;
    return vasen;
}

int Arvo_nupin_paikasta(double nupin_vasen, double radan_leveys, double nupin_leveys) {
    const double rata = platform::roundHalfEven(radan_leveys);
    const double nuppi = platform::roundHalfEven(nupin_leveys);
    const double väli = rata - nuppi;
    // A knob at the left end gives c = 0 and so the slowest value, Max; at the right end c = Max
    // gives 0, which is raised to 1. A track no wider than the knob counts as the left end.
    const int c = väli > 0 ? static_cast<int>(platform::roundHalfEven(Nopeuden_valitsin_t::Max *
                                                                      nupin_vasen / väli))
                           : 0;
    const int arvo = Nopeuden_valitsin_t::Max - c;
    return arvo > 0 ? std::min(arvo, int(Nopeuden_valitsin_t::Max)) : 1;
}

Osumapeli::Osumapeli(Osumanäkymä& näkymä, exercise::Pisteytys& pisteet, Satunnainen rnd)
    : näkymä_(näkymä), pisteet_(pisteet), rnd_(std::move(rnd)) {
    Lausunta_tauko.Tick = [this] { Lausunta_tauko_Timer(); };
}

// An empty tag, the "-1" of a used-up label and numbers above 15 all come back as -1.
int Osumapeli::Paikka(const QString& tag) {
    bool ok = false;
    const int p = tag.toInt(&ok);
    return ok && p >= 0 && p <= 15 ? p : -1;
}

void Osumapeli::Alusta() {
    Oikeita = 0;
    Vääriä = 0;
    Osumia = 0;
    Tiedot.Tehtävälaji = Lukeminen;
    Uusi_sana_lausuttava = -1;
    Lausuntakerrat = 0;
    Lausunta_tauko.setEnabled(false);
    Nopeuden_valitsin.Value =
        static_cast<int>(platform::roundHalfEven(Nopeuden_valitsin_t::Max * 0.85));
}

void Osumapeli::Aseta_asettelu(const Osumalomakkeen_asettelu& a) {
    Kuvia_rivissä = a.Kuvia_rivissä;
    Tekstilaatikoita = a.Tekstilaatikoita;
    Kuvakoko = a.Kuvakoko;
    for (int i = 0; i < Osumalaatikoita; ++i) {
        Kuvalaatikko& k = P2[static_cast<size_t>(i)];
        k.Left = Kuvan_vasen(i, Kuvakoko);
        k.Visible = i < Kuvia_rivissä;
        k.Enabled = true;
        k.Nauha = false;
        k.Tag.clear();
        Tekstilaatikko& l = L1[static_cast<size_t>(i)];
        l.Enabled = i < Tekstilaatikoita;
        // Tehtävälaji must be set before this call: in listening mode the labels stay in use but
        // hidden.
        l.Visible = l.Enabled && Tiedot.Tehtävälaji != Kuuntelu;
        l.ForeColor = Sanan_väri;
        l.Tag.clear();
        l.Caption.clear();
    }
}

void Osumapeli::Aloita_osumakierros() {
    // Box j and label j both start with slot j. With 5 pictures and 6 labels, slots 0 to 4 are on
    // both, slot 5 is on a label only, and later slots stay hidden until a hit frees a place.
    for (int j = 0; j < Osumalaatikoita; ++j) {
        Osumapaikka& p = Tiedot.Osumapaikat[static_cast<size_t>(j)];
        if (p.Teksti.isEmpty()) continue;
        Kuvalaatikko& k = P2[static_cast<size_t>(j)];
        if (j < Kuvia_rivissä) {
            k.Nauha = false;
            k.Enabled = true;
            k.Tag = QString::number(j);
            näkymä_.Lataa_kuva(j, j);
            p.Tila = Kuvassa;
        } else {
            k.Visible = false;
        }
        Tekstilaatikko& l = L1[static_cast<size_t>(j)];
        if (l.Enabled) {
            l.Caption = p.Teksti;
            l.Tag = QString::number(j);
            p.Tila = j < Kuvia_rivissä ? Kuvassa_ja_laatikossa : Laatikossa;
        }
    }
    // Left edges grow with the index, so the highest visible box is the rightmost and the first to
    // leave the strip.
    Viimeinen_kuva = Kuvia_rivissä - 1;
    // A sentence layout's hit pictures read "OIKEIN!" whatever the texts'
    // size; only a word layout measures its longest text (one font size after
    // another, each a new font, before the window is first drawn).
    if (Tiedot.Osuman_harjoitustila == -1) {
        Oikein_kuvaan = -1;
    } else {
        QString pisin;
        for (const Osumapaikka& p : Tiedot.Osumapaikat)
            if (p.Teksti.size() > pisin.size()) pisin = p.Teksti;
        // When the longest text would need a font below 16 on the picture, the ribbon says
        // "OIKEIN!" instead of the word.
        Oikein_kuvaan = näkymä_.Pisimmän_tekstin_koko(pisin) < 16 ? -1 : 0;
    }
    L1[0].ForeColor = Valitun_väri;
    Valittu_laatikko = 0;
}

void Osumapeli::Siirto(double pohjan_leveys) {
    if (Kuvia_rivissä <= 0) return;
    const QScopedValueRollback<bool> kesken(osumatimeri_kesken_, true);
    for (int i = 0; i < Kuvia_rivissä; ++i)
        P2[static_cast<size_t>(i)].Left += Nopeus;
    Kuvalaatikko& v = P2[static_cast<size_t>(Viimeinen_kuva)];
    // Only the rightmost box is tested, so at most one box wraps in a call.
    if (v.Left > pohjan_leveys) {
        const int s = Paikka(v.Tag);
        // A refilled box gets its new picture only here, out of view; until then it travels on
        // with its ribbon and stays disabled.
        if (Osumapaikka* p = paikka(s); p && p->Kuvan_lataus == 1) {
            v.Nauha = false;
            näkymä_.Lataa_kuva(Viimeinen_kuva, s);
            v.Enabled = true;
            p->Kuvan_lataus = 0;
        }
        // The box after the last one in circular order is the leftmost. With 5 boxes, box 4 goes
        // left of box 0 and box 3 becomes last; when box 3 leaves, it goes left of box 4.
        const int seuraava = Viimeinen_kuva + 1 > Kuvia_rivissä - 1 ? 0 : Viimeinen_kuva + 1;
        v.Left = P2[static_cast<size_t>(seuraava)].Left - Kuvakoko - 100;
        Viimeinen_kuva = Viimeinen_kuva == 0 ? Kuvia_rivissä - 1 : Viimeinen_kuva - 1;
    }
}

bool Osumapeli::Kohdistin(QPoint piste) {
    if (piste != Edellinen_kohdistin) {
        Edellinen_kohdistin = piste;
        Paikallaolon_tikit = 0;
        return false;
    }
    // The count stops at the hover tick: a resting cursor never wraps it round.
    if (Paikallaolon_tikit >= Levon_tikit) return false;
    // True is returned once per rest, on the tick that reaches the limit; the cursor has to move
    // before it can come again.
    return ++Paikallaolon_tikit == Levon_tikit;
}

void Osumapeli::Aseta_nopeusarvo(int uusi) {
    Nopeuden_valitsin.Value =
        std::clamp(uusi, int(Nopeuden_valitsin_t::Min), int(Nopeuden_valitsin_t::Max));
    // Changing the speed also sets the strip moving, except when the round is ending.
    if (!osuma_päättymässä_) näkymä_.Käynnistä_liike();
    Nopeus = Nopeus_arvolle(Nopeuden_valitsin.Value);
}

void Osumapeli::Nopeammin() {
    // A lower slider value is a higher speed, hence the subtraction.
    Aseta_nopeusarvo(std::max(int(Nopeuden_valitsin_t::Min),
                              Nopeuden_valitsin.Value - Nopeuden_valitsin_t::LargeChange));
}

void Osumapeli::Hitaammin() {
    Aseta_nopeusarvo(std::min(int(Nopeuden_valitsin_t::Max),
                              Nopeuden_valitsin.Value + Nopeuden_valitsin_t::LargeChange));
}

void Osumapeli::edistyminen(int p) {
    if (const Osumapaikka* s = paikka(p))
        näkymä_.Aseta_edistyminen(jäljellä(pisteet_, s->Listaindeksi), arvo(pisteet_));
}

void Osumapeli::Laatikko_alas(int indeksi, QPoint painallus) {
    if (tarkistus_kesken_ || indeksi < 0 || indeksi >= Osumalaatikoita) return;
    Painallus = painallus;
    Vihjeteksti.clear();
    Vihjesana.clear();
    // The old label loses its colour before the new one is marked, so pressing the selected label
    // again leaves it selected.
    if (Valittu_laatikko >= 0 && Valittu_laatikko < Osumalaatikoita)
        L1[static_cast<size_t>(Valittu_laatikko)].ForeColor = Sanan_väri;
    Tekstilaatikko& l = L1[static_cast<size_t>(indeksi)];
    l.ForeColor = Valitun_väri;
    Valittu_laatikko = indeksi;
    const int p = Paikka(l.Tag);
    if (const Osumapaikka* s = paikka(p)) {
        Vihjeteksti = s->Hakuvihje1;
        Vihjesana = s->Hakuvihje2;
    }
    edistyminen(p);
}

// Has an effect only after the round, when the pictures serve as a listening list.
void Osumapeli::Kuvan_painallus(int indeksi) {
    if (Kierros_valmis() && indeksi >= 0 && indeksi < Osumalaatikoita)
        Kuunneltava_paikka =
            static_cast<std::int16_t>(Paikka(P2[static_cast<size_t>(indeksi)].Tag));
}

// A random number from 0 up to but not including 1 gives 0 to 14. It is only the starting point of
// a search over the 16 slots.
int Osumapeli::satunnainenPaikka() {
    return static_cast<int>(platform::Int(rnd_() * Osumapaikkoja_enintään));
}

// Judges a click on picture box indeksi against the selected label. A wrong click only records the
// answer; a right one marks the picture, then refills label and box and moves the selection on.
void Osumapeli::Osuma(int indeksi) {
    if (indeksi < 0 || indeksi >= Osumalaatikoita) return;
    Kuvalaatikko& kuva = P2[static_cast<size_t>(indeksi)];
    const int s = Paikka(kuva.Tag);
    Osumapaikka* kuvan_paikka = paikka(s);
    const std::int16_t kohta = kuvan_paikka ? kuvan_paikka->Listaindeksi : 0;
    Lausunta_tauko.setEnabled(false);
    if (Kierros_valmis()) {
        näkymä_.Lopeta_äänet();
        if (kuvan_paikka) näkymä_.Soita_leike(kuvan_paikka->Äänenumero);
        // After the round the selection is a picture index, which Apunäytön_kohta then looks up
        // among the pictures.
        Valittu_laatikko = indeksi;
        return;
    }
    // In listening mode a click counts only once a word has been asked for, that is after
    // Kuuntele.
    if (tarkistus_kesken_ || (Tiedot.Tehtävälaji == Kuuntelu && Uusi_sana_lausuttava == -1)) return;
    if (!kuva.Enabled || !kuvan_paikka) return;
    // While this is set, a further click or label press returns at once; it is reset on every way
    // out of the function.
    const QScopedValueRollback<bool> tarkistus(tarkistus_kesken_, true);
    Tekstilaatikko& valittu = L1[static_cast<size_t>(std::clamp(Valittu_laatikko, 0, 9))];
    if (kuva.Tag != valittu.Tag) {
        valittu.ForeColor = Väärän_väri;
        // The mistake is charged to the clicked picture's item, not to the item on the selected
        // label.
        pisteet_.Kirjaa_vastaus(kohta, exercise::Vastaus_väärin, -1, 100);
        ++Vääriä;
        näkymä_.AsetaINFO();
        edistyminen(s);
        return;
    }
    if (startup::Käyttäjäasetukset().Palauteäänet == 1) {
        näkymä_.Lopeta_äänet();
        näkymä_.Soita_leike(kuvan_paikka->Äänenumero);
    }
    // The spoken word is used up, so the next Kuuntele starts a new one instead of repeating it.
    Uusi_sana_lausuttava = -1;
    pisteet_.Kirjaa_vastaus(kohta, exercise::Vastaus_oikein, -1, 100);
    ++Oikeita;
    näkymä_.AsetaINFO();
    kuva.Nauha = true;
    // The caption must be copied before the label is refilled below.
    kuva.Nauhateksti = Oikein_kuvaan == -1 ? QStringLiteral("OIKEIN!") : valittu.Caption;
    näkymä_.Piirrä_nauha(indeksi);
    kuva.Enabled = false;
    valittu.Visible = false;
    // Osuttu keeps the item out of the searches below, so it does not come back in this round.
    kuvan_paikka->Tila = Osuttu;
    ++Osumia;
    if (Kierros_valmis()) {
        kierroksenLoppu();
        for (Kuvalaatikko& k : P2)
            k.Enabled = true;
        return;
    }

    // The freed label takes an item not on a label yet.
    bool label_täytetty = false;
    // The search starts at random and wraps: from 13 it tries 13, 14, 15, 0, 1 and so on.
    const int alku = satunnainenPaikka();
    for (int n = 0; n < 16 && !label_täytetty; ++n) {
        const int j = (alku + n) % 16;
        Osumapaikka& p = Tiedot.Osumapaikat[static_cast<size_t>(j)];
        if (p.Teksti.isEmpty() || (p.Tila != Piilossa && p.Tila != Kuvassa)) continue;
        valittu.Caption = p.Teksti;
        p.Tila = p.Tila == Piilossa ? Laatikossa : Kuvassa_ja_laatikossa;
        valittu.Tag = QString::number(j);
        valittu.ForeColor = Sanan_väri;
        // In listening mode the label stays hidden, but its tag still makes the word available to
        // the timer.
        valittu.Visible = Tiedot.Tehtävälaji == Lukeminen;
        label_täytetty = true;
    }
    if (!label_täytetty) {
        // Marks the label as used up; Valitse_tila and the timer both skip this tag.
        valittu.Tag = QStringLiteral("-1");
        valittu.Visible = false;
    }

    // The freed picture box takes an item that is on a label only.
    bool kuva_täytetty = false;
    const int alku2 = satunnainenPaikka();
    for (int n = 0; n < 16 && !kuva_täytetty; ++n) {
        const int j = (alku2 + n) % 16;
        Osumapaikka& p = Tiedot.Osumapaikat[static_cast<size_t>(j)];
        if (p.Teksti.isEmpty() || p.Tila != Laatikossa) continue;
        kuva.Tag = QString::number(j);
        // The tag changes at once while the drawing waits for Siirto to wrap the box.
        p.Kuvan_lataus = 1;
        p.Tila = Kuvassa_ja_laatikossa;
        kuva_täytetty = true;
    }
    // With no item on a label only, one that is still hidden goes on the picture first. If no item
    // is found, the box keeps its old tag.
    if (!kuva_täytetty && label_täytetty) {
        for (int j = 0; j < 16; ++j) {
            Osumapaikka& p = Tiedot.Osumapaikat[static_cast<size_t>(j)];
            if (p.Teksti.isEmpty() || (p.Tila != Piilossa && p.Tila != Laatikossa)) continue;
            kuva.Tag = QString::number(j);
            p.Kuvan_lataus = 1;
            p.Tila = p.Tila == Piilossa ? Kuvassa : Kuvassa_ja_laatikossa;
            break;
        }
    }

    // The next visible label is selected.
    for (int n = 1; n <= Osumalaatikoita; ++n) {
        const int i = (Valittu_laatikko + n) % Osumalaatikoita;
        Tekstilaatikko& l = L1[static_cast<size_t>(i)];
        if (!l.Visible) continue;
        l.ForeColor = Valitun_väri;
        Valittu_laatikko = i;
        break;
    }
    edistyminen(Paikka(L1[static_cast<size_t>(Valittu_laatikko)].Tag));
}

void Osumapeli::kierroksenLoppu() {
    osuma_päättymässä_ = true;
    // The strip slows to the lowest speed, and the flag set above keeps Aseta_nopeusarvo from
    // starting the movement again.
    Nopeus = 1;
    näkymä_.Kierros_päättyi();
}

void Osumapeli::Valitse_tila(std::int16_t tila) {
    Tiedot.Tehtävälaji = tila;
    for (int i = 0; i < Osumalaatikoita; ++i) {
        Tekstilaatikko& l = L1[static_cast<size_t>(i)];
        l.Visible = tila == Lukeminen && i < Tekstilaatikoita && l.Tag != QLatin1String("-1");
    }
}

void Osumapeli::Kuuntele() {
    if (Tiedot.Tehtävälaji != Kuuntelu) return;
    // The first request restarts the count and fires almost at once. A later one sets the count to
    // 2, so the word is spoken once more and the timer stops.
    if (Uusi_sana_lausuttava == -1) {
        Lausuntakerrat = 0;
        Lausunta_tauko.setInterval(1);
        Lausunta_tauko.setEnabled(true);
        Uusi_sana_lausuttava = 0;
    } else {
        Lausuntakerrat = 2;
        Lausunta_tauko.setEnabled(true);
    }
}

void Osumapeli::Lausunta_tauko_Timer() {
    const auto kuvassa = [this](const QString& tag) {
        for (int k = 0; k < Kuvia_rivissä; ++k)
            if (P2[static_cast<size_t>(k)].Tag == tag) return true;
        return false;
    };
    if (Lausuntakerrat == 0) {
        // Picks one of labels 0 to 3 at random; only the first tick of a new word does this.
        Valittu_laatikko = static_cast<int>(platform::Int(rnd_() * 4));
        // Labels 0..3 in turn; none dealt speaks nothing.
        int n = 0;
        while (L1[static_cast<size_t>(Valittu_laatikko)].Tag.isEmpty() && n < 4) {
            Valittu_laatikko = Valittu_laatikko >= 3 ? 0 : Valittu_laatikko + 1;
            ++n;
        }
        if (n == 4) {
            Lausunta_tauko.setEnabled(false);
            return;
        }
        Lausunta_tauko.setInterval(3000);
    }
    // One pass over the labels for one whose item is on a moving picture.
    int löytyi = -1;
    // A repeat starts from the label spoken last, so the same word is heard again as long as its
    // picture is on the strip. Otherwise the next label with a picture takes over.
    for (int n = 0; n < Osumalaatikoita && löytyi < 0; ++n) {
        const int i = (std::max(0, Valittu_laatikko) + n) % Osumalaatikoita;
        const QString& tag = L1[static_cast<size_t>(i)].Tag;
        if (!tag.isEmpty() && tag != QLatin1String("-1") && kuvassa(tag)) löytyi = i;
    }
    if (löytyi < 0) {
        Lausunta_tauko.setEnabled(false);
        return;
    }
    Valittu_laatikko = löytyi;
    const int s = Paikka(L1[static_cast<size_t>(löytyi)].Tag);
    näkymä_.Lopeta_äänet();
    if (const Osumapaikka* p = paikka(s)) näkymä_.Soita_leike(p->Äänenumero);
    Kuunneltava_paikka = static_cast<std::int16_t>(s);
    ++Lausuntakerrat;
    edistyminen(s);
    // A new word is spoken at most three times without a further request.
    if (Lausuntakerrat >= 3) Lausunta_tauko.setEnabled(false);
}

// Gives the list index of the item to show help for, searching from the selection onward and
// moving the selection to the match. During a round it looks at the labels, afterwards at the
// pictures; -1 means no tag leads to a slot.
int Osumapeli::Apunäytön_kohta() {
    if (Valittu_laatikko < 0) Valittu_laatikko = 0;
    for (int n = 0; n < Osumalaatikoita; ++n) {
        const int i = (Valittu_laatikko + n) % Osumalaatikoita;
        const QString tag =
            Kierros_valmis() ? P2[static_cast<size_t>(i)].Tag : L1[static_cast<size_t>(i)].Tag;
        const Osumapaikka* p = paikka(Paikka(tag));
        if (!p) continue;
        if (!Kierros_valmis() && Tiedot.Tehtävälaji == Lukeminen && p->Listaindeksi == 0) continue;
        Valittu_laatikko = i;
        return p->Listaindeksi;
    }
    return -1;
}

} // namespace matching
