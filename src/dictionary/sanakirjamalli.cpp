/*
 * Keeps the state of a two-way dictionary window. Text put in the Finnish or the foreign box is
 * searched for in the vocabulary, the hits fill that side's list, and selecting a row fills the
 * other side's list with translations. Selecting also starts a short clock, whose tick runs the
 * same display step again to write the entry text. The steps share the state t_, where -1 usually
 * means that a flag is on. A search must have filled the row table before a row is selected.
 */
#include "dictionary/sanakirjamalli.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/tekstiapu.h"
#include "platform/cp1252.h"
#include "platform/keys.h"

#include <algorithm>

namespace dictionary {

using apu::ohita;
using apu::pienet;
using apu::siisti;

namespace {

constexpr int kViive = 100;         // ms from the last selection change to the entry text
constexpr int kVihjeaskeleet = 100; // how far back a hint is looked for
constexpr int kHakuosumia = 500;    // matches recorded beyond the first
// Rows in a list. Slot 0 of the row table holds the entry before the first row, so rows 1 to 13
// stand in slots 1 to 13.
constexpr int kRivejä = 13;

int pituus(const QString& s) {
    return static_cast<int>(s.size());
}

// With taivutus_siistitty an inflection of mere blanks counts as missing and the word stands
// alone; without it the blanks are joined on as they are.
QString listarivi(const Sanastotietue& t, bool taivutus_siistitty) {
    const QString& taivutus = t.Taivutus;
    const bool on = taivutus_siistitty ? !siisti(taivutus).isEmpty() : !taivutus.isEmpty();
    return on ? t.Vieras_sana + QStringLiteral(", ") + taivutus : t.Vieras_sana;
}

// Whether a foreign word without blanks matches the query w (lw letters,
// lower-cased key K) as the foreign search's walks test it: the key of its
// first letters begins with K (cut to lw letters after the first entry
// tested), or its first letters are the query's own (alkuW, alkuPituus).
bool täsmääSuoraan(QStringView sana, int lw, const QString& K, const QString& alkuW, int alkuPituus,
                   const Aakkostustaulukko* taulu, bool katkaise) {
    const int m = pituus(K);
    const int n = std::min({static_cast<int>(sana.size()), m, lw});
    // The limit for the key position k. With lw 3 and a K of 4 letters a cut key stops at 3,
    // cannot equal K, and the word passes only by its own first letters.
    const int raja = katkaise ? std::min(lw, m) : m;
    int k = 0;
    bool sama = true;
    for (int i = 0; i < n && sama && k < raja; ++i) {
        const QChar c = platform::lower1252(sana[i]);
        const int koodi = platform::cp1252Code(c);
        // A letter with a sort text of its own is compared by that text, so it may move k by two
        // or more, or not at all when the text is blank. Without a table, or with a code outside
        // it, the letter stands for itself.
        if (taulu && koodi >= 0 && koodi < kAakkostustaulunKoko &&
            (*taulu)[static_cast<size_t>(koodi)].Käytössä == -1) {
            QStringView teksti((*taulu)[static_cast<size_t>(koodi)].Teksti);
            while (!teksti.isEmpty() && teksti.front() == u' ')
                teksti = teksti.mid(1);
            while (!teksti.isEmpty() && teksti.back() == u' ')
                teksti.chop(1);
            for (const QChar d : teksti) {
                if (k >= raja) break;
                if (platform::lower1252(d) != K[k]) {
                    sama = false;
                    break;
                }
                ++k;
            }
        } else {
            if (c != K[k]) sama = false;
            ++k;
        }
    }
    if (sama && k == m) return true;
    // The second test compares the plain first letters. The sizes must agree, so a word shorter
    // than the query's start fails here, before a letter past its end could be read.
    const int alku = std::min(n, alkuPituus);
    if (alkuW.size() != alku) return false;
    for (int i = 0; i < alku; ++i)
        if (platform::lower1252(sana[i]) != alkuW[i]) return false;
    return true;
}

} // namespace

Sanakirjamalli::Sanakirjamalli(Sanastonäkymä sanasto, Sanakirjan_ajastin& nappikello,
                               Sanakirjan_äänipalvelu& äänet, Sanakirjan_asetukset asetukset)
    : s_(sanasto), nappikello_(nappikello), äänet_(äänet), asetukset_(std::move(asetukset)) {
    // State 0 lets the play button work; any other state blocks both the button and the playing
    // itself.
    t_.Soittonapin_tila = asetukset_.äänet_käytössä ? 0 : 2;
}

// Picture numbers for the three frame buttons: 0 is up, 1 is held down and 2 is out of use.
Kehystila Sanakirjamalli::kehys() const {
    Kehystila k;
    k.poistu = t_.Poistu_alhaalla ? 1 : 0;
    k.soita = t_.Soittonapin_tila != 0 ? 2 : (t_.Soita_alhaalla ? 1 : 0);
    k.palaa = t_.Paluu_käytössä == -1 ? (t_.Palaa_alhaalla ? 1 : 0) : 2;
    return k;
}

QString Sanakirjamalli::F(int i) const {
    // The Finnish words are compared trimmed in every step, so the halving,
    // its equality test and the walks agree and the search always ends.
    return siisti(e(s_.indeksin_alkio(i)).Suomi_sana);
}

// Returns 0 for a slot outside the table, the same value an unused slot has, so callers test for 0
// alone.
int Sanakirjamalli::rivitaulu(int i) const {
    return (i >= 0 && i < static_cast<int>(t_.Rivitaulu.size()))
               ? t_.Rivitaulu[static_cast<size_t>(i)]
               : 0;
}

// Rows count from 1, as slot 0 is a filler; a row without a slot gives 0.
std::int16_t Sanakirjamalli::äänenumero(int rivi) const {
    if (rivi < 0 || rivi >= static_cast<int>(t_.Ääninumerot.size())) return 0;
    return t_.Ääninumerot[static_cast<size_t>(rivi)];
}

// ---------------------------------------------------------------------------
// Opening

bool Sanakirjamalli::LöytyyköSanastosta(QString& sana) {
    // A new search makes the way back to the previous entry stale, so the button goes first.
    kätkePaluu();
    return Löytyykö_sanastosta(s_, sana, t_.Avaus);
}

// The search counter starts from zero whatever the given opening held.
void Sanakirjamalli::Aseta_avaus(const Sanakirjan_avaus& avaus) {
    t_.Avaus = avaus;
    t_.Avaus.Sanakirjan_hakulaskuri = 0;
}

// When the word is found the hints are dropped, so the foreign search that Aktivoi starts takes
// the plain walk instead of looking for a hinted homonym.
void Sanakirjamalli::Tarkista_avaussana() {
    QString sana = pienet(t_.Avaus.Sanakirjan_hakusana);
    if (LöytyyköSanastosta(sana)) {
        t_.Avaus.Sanakirjan_vihjeteksti.clear();
        t_.Avaus.Sanakirjan_vihjesana.clear();
    }
}

void Sanakirjamalli::kätkePaluu() {
    if (t_.Paluu_käytössä == -1) {
        t_.Paluu_käytössä = 0;
        t_.Palaa_alhaalla = false;
    }
}

// The focus handler runs before the text is set, because a change of side may empty the box. The
// active side is set once more after it, as the handler returns at once while side changes are
// locked.
void Sanakirjamalli::Aktivoi() {
    const int n = t_.Avaus.Sanakirjan_sananumero;
    switch (t_.Avaus.Sanakirjan_aloituspuoli) {
    case 1:
        t_.Kohdistus = Fokus::Suomi_ruutu;
        suomiSaiFokuksen();
        t_.Aktiivinen = Puoli::Suomi;
        asetaTeksti(Puoli::Suomi, n != 0 ? siisti(e(n).Suomi_sana) : t_.Avaus.Sanakirjan_hakusana);
        break;
    case 2: {
        t_.Kohdistus = Fokus::Vieras_ruutu;
        vierasSaiFokuksen();
        t_.Aktiivinen = Puoli::Vieras;
        const QString sana = siisti(e(n).Vieras_sana);
        asetaTeksti(Puoli::Vieras,
                    n != 0 ? ohita(sana, pituus(sana)) : t_.Avaus.Sanakirjan_hakusana);
        break;
    }
    default:
        // With no starting side the lock is opened first; otherwise the focus handler below would
        // do nothing.
        t_.Puolenvaihto_päällä = -1;
        t_.Kohdistus = Fokus::Suomi_ruutu;
        suomiSaiFokuksen();
        t_.Aktiivinen = Puoli::Suomi;
        break;
    }
}

// ---------------------------------------------------------------------------
// Boxes, lists and focus

// The program's own text: a refusal shortens it letter by letter until a
// word matches.
void Sanakirjamalli::asetaTeksti(Puoli ruutu, const QString& teksti) {
    vaihdaTeksti(ruutu, teksti, teksti);
}

void Sanakirjamalli::vaihdaTeksti(Puoli ruutu, const QString& teksti, const QString& ennen) {
    Hakupuoli& puoli = ruutu == Puoli::Suomi ? t_.Suomi : t_.Vieras;
    // A box reports a change only when its text changes.
    if (puoli.teksti == teksti) return;
    // Stored before muuttui runs, since a failed search reads it to take the change back.
    puoli.ennen_muutosta = ennen;
    puoli.teksti = teksti;
    muuttui(ruutu);
}

void Sanakirjamalli::Ruutu_muuttui(Puoli ruutu, const QString& teksti) {
    if (ruutu != Puoli::Suomi && ruutu != Puoli::Vieras) return;
    const Hakupuoli& puoli = ruutu == Puoli::Suomi ? t_.Suomi : t_.Vieras;
    // The box's present text goes along as the one to return to if the new text finds no word.
    vaihdaTeksti(ruutu, teksti, QString(puoli.teksti));
}

// A change that leaves no word is taken back whole: a letter typed over the
// selected text or inside the word would otherwise leave a box that the
// list and the entry no longer match. A text with nothing to go back to
// loses its last letter.
void Sanakirjamalli::peruMuutos(Hakupuoli& puoli) {
    if (puoli.ennen_muutosta != puoli.teksti)
        puoli.teksti = puoli.ennen_muutosta;
    else
        puoli.teksti.chop(1);
    // Both texts are now equal, so if the restored text fails too, the next round drops a letter:
    // "talox" returns to "talo", and then to "tal". The rounds end at the latest with an empty
    // box, for which muuttui starts no search.
    puoli.ennen_muutosta = puoli.teksti;
}

void Sanakirjamalli::muuttui(Puoli ruutu) {
    const bool suomi = ruutu == Puoli::Suomi;
    const QString teksti = suomi ? t_.Suomi.teksti : t_.Vieras.teksti;
    if (teksti.isEmpty()) {
        // An empty box unlocks the change of side.
        t_.Puolenvaihto_päällä = -1;
        return;
    }
    // The flag is up while a failed search takes text back; a change reported meanwhile starts no
    // search.
    if ((suomi ? t_.Suomi_muokkaus : t_.Vieras_muokkaus) == 1) return;
    t_.Aktiivinen = ruutu;
    // This calls muuttui again for the foreign box, but its empty text ends that call before it
    // reaches a search or the active side.
    if (suomi) asetaTeksti(Puoli::Vieras, QString());
    // A lone blank would be trimmed to an empty query, which the start of any word matches.
    if (teksti == QStringLiteral(" ")) return;
    // The searches write the trimmed, lower-cased query back into their argument; the copy keeps
    // the box's own spelling intact.
    QString kopio = teksti;
    if (suomi)
        hae_koti_sanastosta(kopio, true);
    else
        hae_vieras_sanastosta(kopio, -1, true);
}

// A move to the present place does nothing, so the handlers do not run twice. Kohdistus is set
// before them because picking a translation calls this method again to send the focus back to the
// search box.
void Sanakirjamalli::siirräFokus(Fokus kohde) {
    if (t_.Kohdistus == kohde) return;
    t_.Kohdistus = kohde;
    switch (kohde) {
    case Fokus::Suomi_ruutu:
        suomiSaiFokuksen();
        break;
    case Fokus::Vieras_ruutu:
        vierasSaiFokuksen();
        break;
    case Fokus::Suomi_lista:
        // Picking a translation needs a selected row; Tab selects none.
        if (t_.Aktiivinen == Puoli::Vieras) poimiSuomesta(t_.Suomi.valittu);
        break;
    case Fokus::Vieras_lista:
        if (t_.Aktiivinen == Puoli::Suomi) poimiVieraasta(t_.Vieras.valittu);
        break;
    case Fokus::Muu:
        break;
    }
}

void Sanakirjamalli::fokusAktiiviseen() {
    siirräFokus(t_.Aktiivinen == Puoli::Suomi ? Fokus::Suomi_ruutu : Fokus::Vieras_ruutu);
}

void Sanakirjamalli::Ruutu_sai_fokuksen(Puoli ruutu) {
    if (ruutu == Puoli::Suomi) siirräFokus(Fokus::Suomi_ruutu);
    if (ruutu == Puoli::Vieras) siirräFokus(Fokus::Vieras_ruutu);
    if (ruutu == Puoli::Ei) siirräFokus(Fokus::Muu);
}

void Sanakirjamalli::Lista_sai_fokuksen(Puoli lista) {
    if (lista == Puoli::Suomi) siirräFokus(Fokus::Suomi_lista);
    if (lista == Puoli::Vieras) siirräFokus(Fokus::Vieras_lista);
}

// The selection goes with the rows, so it cannot point at a removed one. The row table, the sound
// numbers and the row data are left as they were.
void Sanakirjamalli::tyhjennäListat() {
    t_.Suomi.rivit.clear();
    t_.Suomi.valittu = -1;
    t_.Vieras.rivit.clear();
    t_.Vieras.valittu = -1;
}

void Sanakirjamalli::suomiSaiFokuksen() {
    // While the side change is locked, the focus leaves the active side, the boxes and the lists
    // alone.
    if (t_.Puolenvaihto_päällä != -1) return;
    const bool oli = t_.Aktiivinen == Puoli::Suomi;
    t_.Aktiivinen = Puoli::Suomi;
    asetaTeksti(Puoli::Vieras, QString());
    if (oli) return;
    // The side changed: the Finnish side starts empty.
    t_.SKinfo = {};
    // Stopped before the lists are emptied, or a pending tick would still be due for the old side.
    pysäytäNappikello();
    asetaTeksti(Puoli::Vieras, QString());
    asetaTeksti(Puoli::Suomi, QString());
    tyhjennäListat();
}

void Sanakirjamalli::vierasSaiFokuksen() {
    if (t_.Puolenvaihto_päällä != -1) return;
    const bool oli = t_.Aktiivinen == Puoli::Vieras;
    t_.Aktiivinen = Puoli::Vieras;
    asetaTeksti(Puoli::Suomi, QString());
    if (oli) return;
    // The side changed; the foreign box keeps its text.
    pysäytäNappikello();
    t_.SKinfo = {};
    tyhjennäListat();
}

void Sanakirjamalli::valitse(Puoli lista, int rivi) {
    Hakupuoli& puoli = lista == Puoli::Suomi ? t_.Suomi : t_.Vieras;
    // A row outside the list is ignored, so stepping past either end keeps the selection.
    if (rivi < 0 || rivi >= puoli.rivit.size()) return;
    puoli.valittu = rivi;
    // Selecting a row raises the list's click, which shows its entry.
    if (lista == Puoli::Suomi)
        Näytä_suomi_valinta();
    else
        Näytä_vieras_valinta();
}

void Sanakirjamalli::Rivi_napsautettu(Puoli lista, int rivi) {
    const Hakupuoli& puoli = lista == Puoli::Suomi ? t_.Suomi : t_.Vieras;
    if (rivi < 0 || rivi >= puoli.rivit.size()) return;
    const bool oma = lista == t_.Aktiivinen;
    if (oma) {
        // Set directly and not through siirräFokus, as showing the row ends by moving the focus to
        // the search box.
        t_.Kohdistus = lista == Puoli::Suomi ? Fokus::Suomi_lista : Fokus::Vieras_lista;
        valitse(lista, rivi);
        return;
    }
    // The other side's list holds the translations of the entry shown.
    if (lista == Puoli::Suomi) {
        // The pick clears this selection again and returns the focus to the foreign box, so the
        // row can be picked anew.
        t_.Suomi.valittu = rivi;
        t_.Kohdistus = Fokus::Suomi_lista;
        if (t_.Aktiivinen == Puoli::Vieras) poimiSuomesta(rivi);
    } else {
        t_.Vieras.valittu = rivi;
        t_.Kohdistus = Fokus::Vieras_lista;
        if (t_.Aktiivinen == Puoli::Suomi) poimiVieraasta(rivi);
    }
}

// A double click plays in the searched side's own list. In the translation list it does nothing
// more, because the single click has already picked the row.
void Sanakirjamalli::Rivi_tuplanapsautettu(Puoli lista) {
    if (lista == Puoli::Suomi && t_.Aktiivinen != Puoli::Vieras) Soita_sanakirjan_äänet(0);
    if (lista == Puoli::Vieras && t_.Aktiivinen != Puoli::Suomi)
        Soita_sanakirjan_äänet(äänenumero(1));
}

// ---------------------------------------------------------------------------
// Keys

Näppäinratkaisu Sanakirjamalli::Näppäin_alas(int näppäin, int vaihto, bool caps_lock) {
    // Key browsing is on for one key at a time: it is cleared here and set again below for the
    // keys that browse.
    t_.Näppäinselaus = 0;
    const bool suomi = t_.Aktiivinen == Puoli::Suomi;
    const Hakupuoli& puoli = suomi ? t_.Suomi : t_.Vieras;
    Näppäintila n;
    n.puoli = t_.Aktiivinen;
    n.fokus_hakuruudussa =
        t_.Kohdistus == Fokus::Suomi_ruutu || t_.Kohdistus == Fokus::Vieras_ruutu;
    n.rivejä = static_cast<int>(puoli.rivit.size());
    n.valittu = puoli.valittu;
    n.listoilla_rivejä = !t_.Suomi.rivit.isEmpty() || !t_.Vieras.rivit.isEmpty();
    n.caps_lock = caps_lock;
    // Slot 0 is not a row, so the row count is also the slot of the last row.
    const int viimeinen = rivitaulu(n.rivejä); // the last row's entry
    if (suomi) {
        // On the Finnish side the ends are those of the index, whose places run from 1 to I; with
        // an empty index the list is at both ends at once.
        const int I = s_.indeksin_yläraja();
        n.lopussa = I < 1 || viimeinen == s_.indeksin_alkio(I);
        n.alussa = I < 1 || t_.Ensimmäinen_osuma == s_.indeksin_alkio(1);
    } else {
        // An empty slot 13 means that the vocabulary ran out before the list was full.
        n.lopussa = rivitaulu(kRivejä) == 0 || viimeinen >= s_.yläraja() - 1;
        n.alussa = t_.Ensimmäinen_osuma <= 1;
    }
    const Näppäinratkaisu r = Ratkaise_näppäin(näppäin, vaihto, n);

    // Down turns key browsing on, which stops a search from selecting its first row by itself. Up
    // sets the direction here, and the foreign scroll upwards turns browsing on later.
    if (r.toiminto != Näppäintoiminto::Hakuruutuun) {
        if (näppäin == platform::vkDown) {
            t_.Selaus_alaspäin = -1;
            t_.Näppäinselaus = -1;
        }
        if (näppäin == platform::vkUp) t_.Selaus_alaspäin = 0;
    }
    // A pending special character lasts until the next key; a key that is not one itself cancels
    // it.
    if (r.toiminto != Näppäintoiminto::Erikoismerkki) t_.Erikoismerkki_tulossa = 0;

    using T = Näppäintoiminto;
    switch (r.toiminto) {
    case T::Ei_mitään:
        break;
    case T::Hakuruutuun:
        fokusAktiiviseen();
        break;
    case T::Rivi_alas:
        valitse(suomi ? Puoli::Suomi : Puoli::Vieras, puoli.valittu + 1);
        break;
    case T::Rivi_ylös:
        valitse(suomi ? Puoli::Suomi : Puoli::Vieras, puoli.valittu - 1);
        break;
    case T::Vieritä_alas: {
        // The list starts one word further on: at the word of its second row.
        const int toinen = rivitaulu(2);
        // With fewer than two rows there is nothing to scroll to.
        if (toinen == 0) break;
        if (suomi) {
            QString sana = siisti(e(toinen).Suomi_sana);
            if (hae_koti_sanastosta(sana)) valitse(Puoli::Suomi, t_.Suomi.rivit.size() - 1);
        } else {
            QString sana = siisti(e(toinen).Vieras_sana);
            // The value 0 keeps the matches recorded by the last typed search. The last row is
            // selected because it is the one the scroll brought in.
            if (hae_vieras_sanastosta(sana, 0)) valitse(Puoli::Vieras, t_.Vieras.rivit.size() - 1);
        }
        break;
    }
    case T::Vieritä_ylös: {
        // The list starts one word earlier: at the word before its first row.
        const int edellinen = rivitaulu(0);
        // Slot 0 is 0 when no entry stands before the first row.
        if (edellinen == 0) break;
        if (suomi) {
            QString sana = siisti(e(edellinen).Suomi_sana);
            if (hae_koti_sanastosta(sana)) valitse(Puoli::Suomi, 0);
        } else {
            // Needed by the search below, which corrects its starting point and leaves the
            // selecting to this step when browsing is on.
            t_.Näppäinselaus = -1;
            QString sana = siisti(e(edellinen).Vieras_sana);
            if (hae_vieras_sanastosta(sana, 0)) valitse(Puoli::Vieras, 0);
        }
        break;
    }
    case T::Vaihda_puolta:
        siirräFokus(t_.Aktiivinen == Puoli::Vieras ? Fokus::Suomi_ruutu : Fokus::Vieras_ruutu);
        break;
    case T::Sulje:
        t_.Suljettu = true;
        break;
    case T::Soita_sana:
        Soita_sanakirjan_äänet(äänenumero(1));
        break;
    case T::Soita_käännökset:
        Soita_sanakirjan_äänet(0);
        break;
    case T::Erikoismerkki:
        t_.Erikoismerkki_tulossa = -1;
        // The key press that follows is replaced by this character in Näppäin_painettu.
        t_.Erikoismerkki = static_cast<std::int16_t>(r.merkki);
        break;
    }
    return r;
}

int Sanakirjamalli::Näppäin_painettu(int merkki) {
    // A pending special character takes the place of the pressed one, once. A return value of 0
    // tells that the press was used up here.
    if (t_.Erikoismerkki_tulossa == -1) merkki = t_.Erikoismerkki;
    t_.Erikoismerkki_tulossa = 0;
    // Enter empties the search box it is pressed in.
    if (merkki == 13 && t_.Kohdistus == Fokus::Suomi_ruutu) {
        asetaTeksti(Puoli::Suomi, QString());
        return 0;
    }
    if (merkki == 13 && t_.Kohdistus == Fokus::Vieras_ruutu) {
        asetaTeksti(Puoli::Vieras, QString());
        return 0;
    }
    return merkki;
}

// ---------------------------------------------------------------------------
// The deferred entry text

void Sanakirjamalli::käynnistäNappikello() {
    // Restarting drops the earlier wait, so a fast run of selections writes one text: changes at
    // 0, 60 and 120 ms give a single tick at 220 ms.
    nappikello_.Pysäytä();
    nappikello_.Käynnistä(kViive);
    t_.NappiKello_käynnissä = true;
}

void Sanakirjamalli::pysäytäNappikello() {
    nappikello_.Pysäytä();
    t_.NappiKello_käynnissä = false;
}

void Sanakirjamalli::NappiKello_tikitti() {
    // A tick that arrives after the clock was stopped is ignored.
    if (!t_.NappiKello_käynnissä) return;
    const bool suomi = t_.Aktiivinen == Puoli::Suomi;
    const Hakupuoli& puoli = suomi ? t_.Suomi : t_.Vieras;
    // A list that lost its selection meanwhile has no entry to show.
    if (puoli.valittu < 0 || puoli.valittu >= puoli.rivit.size()) {
        pysäytäNappikello();
        return;
    }
    // This makes the display step write the entry text as well; the step sets the flag back to 0
    // itself.
    t_.Näytä_sana_nyt = -1;
    if (suomi)
        Näytä_suomi_valinta();
    else
        Näytä_vieras_valinta();
    // The display step has just started the clock again, so it must be stopped afterwards, or the
    // text would be rewritten every 100 ms.
    pysäytäNappikello();
}

void Sanakirjamalli::kirjoitaSana(const QString& sana, const QString& käännös,
                                  const QString& taivutus, const QString& perusmuoto,
                                  const QString& lisätieto, int kohta) {
    t_.SKinfo = Muodosta_sanakirjan_sana(sana, käännös, taivutus, perusmuoto, lisätieto, kohta);
}

// ---------------------------------------------------------------------------
// Finnish side

bool Sanakirjamalli::hae_koti_sanastosta(QString& sana, bool lähde_ruutu) {
    // The caller gets the trimmed, lower-cased query back through its argument, also when the
    // search fails.
    const QString w = siisti(pienet(sana));
    sana = w;
    const int n = pituus(w);
    const int U = s_.indeksin_yläraja();
    // The start of the word at index place i, as long as the query, so that "ka" equals the start
    // of "kala".
    auto P = [&](int i) { return pienet(F(i).left(n)); };

    // Stays -1 when no word starts with the query. An empty index goes straight to the failure
    // branch.
    int b = -1;
    if (U >= 1) {
        if (w == P(1)) {
            b = 1;
        } else if (w == P(U)) {
            b = U;
        } else {
            // The halving looks strictly between its limits, which is why the first and last
            // places were tested before it.
            int ala = 1;
            int ylä = U;
            while (ylä - ala > 1) {
                const int summa = ala + ylä;
                int keski = summa / 2;
                // An odd sum is rounded to the even place: limits 1 and 6 give 7, then 3, then 4.
                // The limits are then at least 3 apart, so the raised place stays below the upper
                // one.
                if (summa % 2 != 0 && keski % 2 != 0) ++keski;
                const QString t = P(keski);
                if (t == w) {
                    b = keski;
                    break;
                }
                // Needs an index ordered by this same comparison of lower-cased starts; with
                // another order the halving would turn the wrong way and miss words.
                if (t < w)
                    ala = keski;
                else
                    ylä = keski;
            }
        }
    }

    if (b < 0) {
        // A letter that leaves no word is taken back, but only from what
        // the learner typed.
        if (lähde_ruutu) {
            t_.Suomi_muokkaus = 1;
            peruMuutos(t_.Suomi);
            t_.Suomi_muokkaus = 0;
            // Searches again with the shortened text, which may fill the list. This call still
            // returns false, as its own query had no match.
            muuttui(Puoli::Suomi);
        }
        return false;
    }

    // Back to the first word of the run: with matches at 5 to 9 and a landing on 7 the walk stops
    // at 4 and the next step returns to 5. A run that starts at place 1 stops there and needs no
    // step.
    while (w == P(b) && b != 1)
        --b;
    if (w != P(b)) ++b;
    t_.Rivitaulu.fill(0);
    t_.Ensimmäinen_osuma = s_.indeksin_alkio(b);

    // From here b is the place before the first hit, for slot 0; it becomes 0 when the hit is the
    // first in the index.
    --b;
    while (b >= 1 && F(b) == w)
        --b;
    // Fills slots 0 to 13. The slot number grows when the next word differs, so homonyms write
    // over the same slot: "kana", "kana", "kanto" take two slots, and the first keeps the last
    // "kana".
    for (int r = 0;;) {
        if (r == 14) break;
        t_.Rivitaulu[static_cast<size_t>(r)] = s_.indeksin_alkio(b);
        ++b;
        if (b > U) break;
        if (pienet(F(b)) != pienet(siisti(e(t_.Rivitaulu[static_cast<size_t>(r)]).Suomi_sana))) ++r;
    }

    t_.Suomi.rivit.clear();
    t_.Suomi.valittu = -1;
    for (int r = 1; r <= 14; ++r)
        if (const int p = t_.Rivitaulu[static_cast<size_t>(r)]; p != 0)
            t_.Suomi.rivit << e(p).Suomi_sana;
    // While browsing with Down the caller selects the row itself.
    if (t_.Näppäinselaus == 0) valitse(Puoli::Suomi, 0);
    return true;
}

// The reverse of indeksin_alkio, found by going through the whole index; 0 means that the entry is
// not in it.
int Sanakirjamalli::Indeksipaikka(int n) const {
    int paikka = 0;
    for (int i = 1; i <= s_.indeksin_yläraja(); ++i)
        if (s_.indeksin_alkio(i) == n) paikka = i;
    return paikka;
}

// Runs twice for a selection. At once it lists the translations; on the clock's tick, with
// Näytä_sana_nyt at -1, it builds them again and writes the entry text too.
void Sanakirjamalli::Näytä_suomi_valinta() {
    käynnistäNappikello();
    t_.Ääninumerot.assign(1, 0);
    const int valittu = t_.Suomi.valittu;
    const int p = rivitaulu(valittu + 1);
    t_.Näytettävä_sananumero = p;
    t_.Näytettävä_perusmuoto = e(p).Perusmuoto;
    t_.Näytettävä_lisätieto = e(p).Lisätieto;
    t_.Näytettävä_taivutus = e(p).Taivutus;

    QString s;
    if (t_.Näytä_sana_nyt != 0) {
        t_.SKinfo = {};
        const QString& perusmuoto = e(p).Perusmuoto;
        // The entry's base form is a foreign word, so its Finnish translation is fetched for the
        // text.
        if (!perusmuoto.isEmpty()) t_.Näytettävä_perusmuoto = Etsi_sanastosta(s_, perusmuoto, 0);
        s = siisti(e(p).Suomi_sana) + u' ';
        t_.Näytettävä_sana = siisti(e(p).Suomi_sana);
        if (!perusmuoto.isEmpty()) {
            t_.SKinfo_vihje = asetukset_.perusmuotovihje;
            // Remembers this entry as the one the back button returns to after the link has been
            // followed.
            t_.Palaa_tunniste = QString::number(p);
        } else {
            t_.SKinfo_vihje.clear();
        }
    }

    const QString rivi = valittu >= 0 && valittu < t_.Suomi.rivit.size()
                             ? siisti(t_.Suomi.rivit[valittu])
                             : QString();
    // The slot holds the last homonym, so the walk goes back to the first: with the word at places
    // 5, 6 and 7 it starts from 6, stops at 4 and steps to 5. The loop below then lists all three.
    int j = Indeksipaikka(p) - 1;
    while (j > 0 && F(j) == rivi)
        --j;
    ++j;

    t_.Vieras.rivit.clear();
    t_.Vieras.valittu = -1;
    t_.Avaus.Sanakirjan_sananumero = Luku16(e(s_.indeksin_alkio(j)).Kuvanumero);

    // Slot 0 is a filler in both tables, so translation row 1 has its data and its sound in slot
    // 1.
    t_.Ääninumerot.assign(1, 0);
    t_.Rivitiedot.assign(1, Rivitieto{});
    const int U = s_.indeksin_yläraja();
    for (; j <= U && F(j) == rivi; ++j) {
        const Sanastotietue& k = e(s_.indeksin_alkio(j));
        Rivitieto r;
        // On this side Sananumero holds a place in the index, not an entry number; poimiVieraasta
        // turns it into an entry. The foreign side stores entry numbers in the same field.
        r.Sananumero = j;
        t_.Rivitiedot.push_back(r);
        t_.Vieras.rivit << listarivi(k, true);
        t_.Ääninumerot.push_back(Luku16(k.Ääninumero));
    }

    t_.Käännösrivit = t_.Vieras.rivit;
    t_.Käännösrivit << QString();
    // The rows are joined with the £ sign between them: rows a and b give " a£ b£", and without
    // the last sign and the outer blank "a£ b".
    QString T;
    for (const QString& r : t_.Vieras.rivit)
        T += u' ' + r + QStringLiteral("£");
    if (T.endsWith(QStringLiteral("£"))) {
        T.chop(1);
        T = siisti(T);
    }
    t_.Näytettävät_käännökset = T;

    // The flag is cleared here so that the next selection again builds the lists without writing
    // the text.
    if (t_.Näytä_sana_nyt == -1) {
        t_.Näytettävä_sana = s;
        t_.Näytettävät_käännökset = T;
        t_.Puolenvaihto_päällä = -1;
        t_.Näytä_sana_nyt = 0;
        // On this side the inflections stand in the translation rows.
        kirjoitaSana(t_.Näytettävä_sana, t_.Näytettävät_käännökset, QString(),
                     t_.Näytettävä_perusmuoto, t_.Näytettävä_lisätieto, t_.Näytettävä_sananumero);
    }
    fokusAktiiviseen();
}

void Sanakirjamalli::poimiVieraasta(int rivi) {
    if (rivi >= 0 && rivi < t_.Vieras.rivit.size()) {
        // List rows count from 0 but the row data from 1, hence the added one.
        const int n = rivi + 1 < static_cast<int>(t_.Rivitiedot.size())
                          ? t_.Rivitiedot[static_cast<size_t>(rivi + 1)].Sananumero
                          : 0;
        const Sanastotietue& k = e(s_.indeksin_alkio(n));
        t_.Avaus.Sanakirjan_sananumero = Luku16(k.Kuvanumero);
        Soita_sanakirjan_äänet(Luku16(k.Ääninumero));
    }
    // Also reached with no selected row, as when Tab enters the list; then the focus just returns
    // to the search box.
    t_.Vieras.valittu = -1;
    siirräFokus(Fokus::Suomi_ruutu);
}

// Takes the first row whose base form and both words are empty, and adds a row if there is none.
// The callers add the list text in the same step, so the two stay at the same place.
void Sanakirjamalli::TäytäListaSuomi(int n) {
    size_t i = 0;
    while (i < t_.Rivitiedot.size() &&
           (!t_.Rivitiedot[i].Perusmuoto.isEmpty() || !t_.Rivitiedot[i].Suomi_sana.isEmpty() ||
            !t_.Rivitiedot[i].Vieras_sana.isEmpty()))
        ++i;
    if (i == t_.Rivitiedot.size()) t_.Rivitiedot.emplace_back();
    const Sanastotietue& k = e(n);
    t_.Rivitiedot[i] =
        Rivitieto{k.Vieras_sana, k.Suomi_sana, k.Taivutus, k.Perusmuoto, k.Lisätieto, n};
}

// ---------------------------------------------------------------------------
// Foreign side

bool Sanakirjamalli::hae_vieras_sanastosta(QString& sana, int täyttö, bool lähde_ruutu) {
    // Every search of this side is counted, including the ones it starts itself.
    Laske_sanakirjan_haku(t_.Avaus);
    kätkePaluu();
    // The old list's anchor and first two rows, read before the table is refilled; the scrolling
    // correction below compares the new anchor with them.
    const int c = rivitaulu(0);
    const int r1 = rivitaulu(1);
    const int r2 = rivitaulu(2);

    const QString w = siisti(pienet(sana));
    sana = w;
    const int lw = pituus(w);
    // True when ohita would drop something from the front of the query. The entries are then
    // compared with their fronts in place, otherwise with the fronts skipped on both sides.
    const bool lead = ohita(w, lw) != w;
    // The query in its sorting form. It may differ in length from the query itself, so m and lw
    // are kept apart throughout.
    const QString K = pienet(Muunna_aakkostusmuotoon(w, s_.taulu));
    const int m = pituus(K);
    const int U = s_.yläraja();
    auto sanaa = [&](int p) -> const QString& { return e(p).Vieras_sana; };
    auto vertailumuoto = [&](int p, int n) {
        return lead ? siisti(pienet(sanaa(p))) : siisti(pienet(ohita(sanaa(p), n)));
    };
    auto kävelymuoto = [&](int p) {
        return lead ? pienet(siisti(sanaa(p))) : pienet(ohita(sanaa(p), m).left(lw));
    };
    const QString alkuW = ohita(w.left(m), m);
    const int alkuPituus = pituus(ohita(w, m));
    // The reference form of the match test: the sorting form of the entry's start equals K, or the
    // plain first letters equal the query's.
    auto täsmääTekstein = [&](int p, bool katkaise) {
        QString avain = Muunna_aakkostusmuotoon(kävelymuoto(p), s_.taulu);
        if (katkaise) avain = avain.left(lw);
        return pienet(avain.left(m)) == K.left(m) || alkuW == ohita(kävelymuoto(p), alkuPituus);
    };
    // The walks over a run test hundreds of entries: a word without blanks
    // is compared character by character, without building its forms.
    auto täsmää = [&](int p, bool katkaise) {
        const QString& sana = sanaa(p);
        if (lead || sana.contains(u' ')) return täsmääTekstein(p, katkaise);
        const bool tulos = täsmääSuoraan(sana, lw, K, alkuW, alkuPituus, s_.taulu, katkaise);
        // In builds with assertions each quick answer is checked against the slow one, so a change
        // to one test must be made to the other.
        Q_ASSERT(tulos == täsmääTekstein(p, katkaise));
        return tulos;
    };

    const Hakutulos haku = Hae_sanastosta(s_, w, Keskikohta::Parillinen, true);
    if (!haku.löytyi) {
        // A letter that leaves no word is taken back, but only from what
        // the learner typed.
        if (lähde_ruutu) {
            t_.Vieras_muokkaus = 1;
            peruMuutos(t_.Vieras);
            t_.Vieras_muokkaus = 0;
            muuttui(Puoli::Vieras);
        }
        return false;
    }
    int kohta = haku.kohta;
    // A search with -1 starts a new record of matches, with a filler in slot 0; a search with 0
    // keeps the old record for the translation rows.
    if (täyttö == -1) t_.Hakuosumat.assign(1, 0);

    // The Finnish hint goes before the base form hint; the two are not used together.
    const bool suomivihje = !t_.Avaus.Sanakirjan_vihjeteksti.isEmpty();
    const bool perusvihje = !suomivihje && !t_.Avaus.Sanakirjan_vihjesana.isEmpty();
    if (!suomivihje && !perusvihje) {
        // With a run at 40 to 44 and a landing on 42 the walk stops at 39. The matches are
        // recorded from 40 on, and the step after them moves to 40, the first hit. The first test
        // of each walk uses the uncut key.
        for (bool ensimmäinen = true; kohta > 1 && täsmää(kohta, !ensimmäinen); ensimmäinen = false)
            --kohta;
        // Without filling nothing is recorded, so the run needs no count.
        if (täyttö == -1) {
            int l = kohta + 1;
            for (int k = 0; k <= kHakuosumia && l < U && täsmää(l, l != kohta + 1); ++l) {
                ++k;
                t_.Hakuosumat.push_back(l);
            }
        }
        const QString vertailu = lead ? w : pienet(ohita(w, lw));
        if (kävelymuoto(kohta) != vertailu) ++kohta;
    } else {
        // The homonym the exercise item means, looked for backwards and,
        // as the halving may land on any entry of the run, then forwards.
        auto vihjeessä = [&](int p) {
            // The Finnish hint is compared in lower case, the base form exactly as written.
            const Sanastotietue& t = e(p);
            return suomivihje ? pienet(t.Suomi_sana) == pienet(t_.Avaus.Sanakirjan_vihjeteksti)
                              : t.Perusmuoto == t_.Avaus.Sanakirjan_vihjesana;
        };
        int osuma = 0;
        // An entry at or before the landing point wins over a later one: landing on 50 with hinted
        // homonyms at 48 and 51 picks 48.
        for (int j = 0, p = kohta; j <= kVihjeaskeleet && p >= 1 && !osuma; ++j, --p)
            if (vihjeessä(p)) osuma = p;
        for (int j = 1, p = kohta + 1; j <= kVihjeaskeleet && p <= U && !osuma; ++j, ++p)
            if (vihjeessä(p)) osuma = p;
        if (osuma) kohta = osuma;
        // A hint that is not found nearby is dropped, also when the walk
        // reaches the start of the vocabulary.
        if (!osuma) {
            // Both ways on clear the two hints before they search again, so the new search takes
            // the plain branch and cannot come back here.
            t_.Avaus.Sanakirjan_vihjeteksti.clear();
            if (!t_.Avaus.Sanakirjan_vihjesana.isEmpty() &&
                !Etsi_sanastosta(s_, t_.Avaus.Sanakirjan_vihjesana, 0).isEmpty()) {
                // Copied before the clearing, which would empty the word to be searched.
                QString perusmuoto = t_.Avaus.Sanakirjan_vihjesana;
                t_.Avaus.Sanakirjan_vihjesana.clear();
                return hae_vieras_sanastosta(perusmuoto, 0);
            }
            t_.Avaus.Sanakirjan_vihjesana.clear();
            QString kopio = w;
            return hae_vieras_sanastosta(kopio, -1, lähde_ruutu);
        }
    }

    // An inflected form typed in full leads to its base form's list.
    if (täyttö == -1 && e(kohta).Hakusana == 0) {
        bool hakusana = false;
        // A headword spelled exactly like the query, anywhere in the run, keeps the user on this
        // list even though the first hit is an inflected form.
        for (int q = kohta; q <= U - 1; ++q) {
            if (pienet(ohita(sanaa(q), m).left(lw)) != w) break;
            if (e(q).Hakusana == -1 && pienet(ohita(sanaa(q), pituus(sanaa(q)))) == w) {
                hakusana = true;
                break;
            }
        }
        QString perusmuoto = e(kohta).Perusmuoto;
        // The search starts over from the base form with 0, so this branch is not entered a second
        // time and the matches of the typed form stay recorded.
        if (!hakusana && !perusmuoto.isEmpty()) {
            t_.Avaus.Sanakirjan_vihjeteksti.clear();
            t_.Avaus.Sanakirjan_vihjesana.clear();
            return hae_vieras_sanastosta(perusmuoto, 0);
        }
    }

    t_.Ensimmäinen_osuma = kohta;
    // The anchor: the last earlier headword that is not the searched word
    // (or the searched homonym).
    int a = kohta;
    // Goes back past inflected forms and past homonyms of the query. It ends at 0 when no other
    // headword stands before the hit.
    do {
        a = std::max(a - 1, 0);
        if (a == 0) break;
        const Sanastotietue& t = e(a);
        if (t.Hakusana != -1) continue;
        if (suomivihje   ? t.Suomi_sana != t_.Avaus.Sanakirjan_vihjeteksti
            : perusvihje ? t.Perusmuoto != t_.Avaus.Sanakirjan_vihjesana
                         : vertailumuoto(a, lw) != w)
            break;
    } while (true);
    kohta = a;

    // Homonyms can make the new anchor land where the old one was, and the list would not move.
    // The anchor is therefore pushed on in the direction of the scroll.
    if (t_.Näppäinselaus == -1) {
        const bool vihjeitä = suomivihje || perusvihje;
        if (t_.Selaus_alaspäin == -1 && c >= kohta) {
            const bool sama = vihjeitä ? w == sanaa(r2) : w == pienet(sanaa(r2));
            if (sama) {
                // Stops at the old first row, which becomes the anchor: with old slots 10, 12 and
                // 15 and a new anchor of 10 it moves to 12, and the list then starts from 15.
                while (kohta < U && !(kohta >= r1 && e(kohta).Hakusana == -1))
                    ++kohta;
            } else if (kohta < U) {
                ++kohta;
            }
        } else if (t_.Selaus_alaspäin == 0 && c <= kohta) {
            if (pienet(sanaa(c)) == w) {
                // Looks for a headword before both the old anchor and the old first row, so the
                // list gains a row at its top.
                do {
                    --kohta;
                } while (kohta > 0 && !(e(kohta).Hakusana == -1 && kohta < c && kohta < r1));
                kohta = std::max(kohta, 0);
            } else {
                kohta = std::max(kohta - 1, 0);
            }
        }
    }

    // In French entries of the same spelling but different inflection get rows of their own.
    const bool ranska = pienet(asetukset_.kielikoodi) == QStringLiteral("fra");
    auto samaRivi = [&](int a, int b) {
        const Sanastotietue& x = e(a);
        const Sanastotietue& y = e(b);
        if (x.Vieras_sana != y.Vieras_sana) return false;
        if (suomivihje && x.Suomi_sana != y.Suomi_sana) return false;
        if (perusvihje && x.Perusmuoto != y.Perusmuoto) return false;
        return !ranska || x.Taivutus == y.Taivutus;
    };
    // The anchor goes in slot 0 and up to 13 headwords after it. A vocabulary that ends earlier
    // leaves the remaining slots at 0.
    t_.Rivitaulu.fill(0);
    t_.Rivitaulu[0] = kohta;
    size_t vapaa = 1;
    for (int q = kohta + 1; q <= U && vapaa <= kRivejä; ++q) {
        if (e(q).Hakusana != -1) continue;
        // The comparison covers slot 0 as well, so an entry that looks like the anchor gets no
        // row.
        if (std::any_of(t_.Rivitaulu.begin(), t_.Rivitaulu.end(),
                        [&](int p) { return samaRivi(p, q); }))
            continue;
        t_.Rivitaulu[vapaa++] = q;
    }
    t_.Vieras.rivit.clear();
    t_.Vieras.valittu = -1;
    for (size_t r = 1; r < t_.Rivitaulu.size(); ++r)
        if (t_.Rivitaulu[r] != 0) t_.Vieras.rivit << listarivi(e(t_.Rivitaulu[r]), false);
    // When browsing by key the caller chooses between the first and the last row.
    if (t_.Näppäinselaus != -1) valitse(Puoli::Vieras, 0);
    return true;
}

// Runs twice for a selection. At once it gathers the translations; on the clock's tick it keeps
// those rows, goes through them again for the sounds and writes the entry text.
void Sanakirjamalli::Näytä_vieras_valinta() {
    t_.Näppäinselaus = 0;
    käynnistäNappikello();
    const int p = rivitaulu(t_.Vieras.valittu + 1);
    const Sanastotietue& sana = e(p);
    const QString g = siisti(sana.Vieras_sana);
    // Slot 1 starts with the word's own sound, and the first translation row below replaces it
    // with the sound of its entry.
    t_.Ääninumerot.assign(2, 0);
    t_.Ääninumerot[1] = Luku16(sana.Ääninumero);

    if (t_.Näytä_sana_nyt == -1) {
        t_.SKinfo = {};
        if (!sana.Perusmuoto.isEmpty() && sana.Hakusana == -1) {
            t_.SKinfo_vihje = asetukset_.perusmuotovihje;
            // After a followed link the back button is in use, and the number of the entry left
            // behind must survive the tick that shows the new one.
            if (t_.Paluu_käytössä == 0) t_.Palaa_tunniste = QString::number(p);
            t_.Näytettävä_perusmuoto = sana.Perusmuoto;
        } else {
            t_.SKinfo_vihje.clear();
        }
        if (!sana.Taivutus.isEmpty()) t_.Näytettävä_taivutus = sana.Taivutus;
        if (!sana.Lisätieto.isEmpty()) t_.Näytettävä_lisätieto = sana.Lisätieto;
    }
    t_.Avaus.Sanakirjan_sananumero = Luku16(sana.Kuvanumero);

    // The gathering is skipped on the tick, as the rows and their data already stand in final
    // order.
    if (t_.Näytä_sana_nyt == 0) {
        t_.Suomi.rivit.clear();
        t_.Suomi.valittu = -1;
        t_.Rivitiedot.assign(21, Rivitieto{});
        const int U = s_.yläraja();
        const QString gAvain = pienet(ohita(g, pituus(g)));
        // Tells whether the list already has the translation. With perusmuodosta a row without a
        // Finnish word of its own counts by the translation of its base form.
        auto listattu = [&](const QString& teksti, bool perusmuodosta) {
            for (qsizetype r = 0; r < t_.Suomi.rivit.size(); ++r) {
                const Rivitieto& rt = t_.Rivitiedot[static_cast<size_t>(r)];
                if (rt.Suomi_sana == teksti) return true;
                if (perusmuodosta && rt.Suomi_sana.isEmpty() &&
                    Etsi_sanastosta(s_, rt.Perusmuoto, 0) == teksti)
                    return true;
            }
            return false;
        };
        // Row data and row text are added together, so both have the same position.
        auto lisää = [&](int q, const QString& teksti) {
            TäytäListaSuomi(q);
            t_.Suomi.rivit << teksti;
        };
        // A neighbour qualifies when it has the same inflection and the same spelling, apart from
        // case and a skipped front.
        auto ehdokas = [&](int q) {
            const Sanastotietue& k = e(q);
            const QString sanaQ = siisti(k.Vieras_sana);
            if (k.Taivutus != sana.Taivutus ||
                pienet(ohita(sanaQ, pituus(k.Vieras_sana))) != gAvain)
                return;
            if (!k.Suomi_sana.isEmpty()) {
                if (!listattu(k.Suomi_sana, true)) lisää(q, k.Suomi_sana);
                return;
            }
            // An entry without a Finnish word borrows that of its base form and names the base:
            // translation a of base b is listed as "a (=b)".
            const QString suomeksi = Etsi_sanastosta(s_, k.Perusmuoto, 0);
            if (!listattu(suomeksi, false))
                lisää(q, suomeksi + QStringLiteral(" (=") + k.Perusmuoto + u')');
        };
        // The entry, the five after it and the six before it.
        for (int i = 0; i <= std::min(p, 5); ++i) {
            // The last entry of the vocabulary is a neighbour like any other.
            if (p + i <= U) ehdokas(p + i);
            // The condition keeps the number from going below 0: p 6 reaches back from 5 to 0. For
            // p up to 5 the entries before it are not looked at.
            if (p > 5) ehdokas(p - 1 - i);
        }
        // A word form of g's paradigm that also belongs to another base
        // word shows that word's translation too.
        const auto& H = t_.Hakuosumat;
        // At most one such translation is added; the flag ends the outer loop too.
        bool lisätty = false;
        for (size_t j = 1; j < H.size() && !lisätty; ++j) {
            if (e(H[j]).Perusmuoto != g) continue;
            const QString& w2 = e(H[j]).Vieras_sana;
            // Looks for another recorded match with the same spelling but a different base form.
            // Slot 0 is a filler, so both loops start from 1.
            for (size_t k = 1; k < H.size(); ++k) {
                const Sanastotietue& toinen = e(H[k]);
                if (toinen.Perusmuoto.isEmpty() || toinen.Perusmuoto == g ||
                    toinen.Vieras_sana != w2)
                    continue;
                const QString suomeksi = Etsi_sanastosta(s_, toinen.Perusmuoto, 0);
                const QString h = suomeksi + QStringLiteral(" (=") + toinen.Perusmuoto + u')';
                if (listattu(suomeksi, false) || listattu(h, false)) continue;
                lisää(H[k], h);
                lisätty = true;
                break;
            }
        }
        // Cuts the 21 prepared rows to the number in use, but leaves one so that the table is not
        // empty.
        t_.Rivitiedot.resize(std::max<size_t>(1, static_cast<size_t>(t_.Suomi.rivit.size())));
    }

    // Each translation once; the row data stays with its row.
    std::vector<std::pair<QString, size_t>> rivit;
    // The first of equal texts stays and keeps its old row number, by which its data is fetched
    // after the reordering.
    for (qsizetype r = 0; r < t_.Suomi.rivit.size(); ++r) {
        const QString& teksti = t_.Suomi.rivit[r];
        if (std::none_of(rivit.begin(), rivit.end(),
                         [&](const auto& x) { return x.first == teksti; }))
            rivit.emplace_back(teksti, static_cast<size_t>(r));
    }
    t_.Suomi.rivit.clear();
    t_.Suomi.valittu = -1;
    // The translation the exercise item means stands first.
    if (!t_.Avaus.Sanakirjan_vihjeteksti.isEmpty()) {
        const QString vihje = pienet(t_.Avaus.Sanakirjan_vihjeteksti);
        for (size_t i = 0; i < rivit.size(); ++i) {
            if (pienet(siisti(rivit[i].first)) != vihje) continue;
            std::swap(rivit[i], rivit[0]);
            // The row takes the hint's own spelling, which may differ from the vocabulary's in
            // case or outer blanks.
            rivit[0].first = t_.Avaus.Sanakirjan_vihjeteksti;
            break;
        }
        // The hint is used for one selection; the searches after it take the plain walk.
        t_.Avaus.Sanakirjan_vihjeteksti.clear();
    }
    std::vector<Rivitieto> järjestetyt;
    for (const auto& [teksti, r] : rivit)
        järjestetyt.push_back(r < t_.Rivitiedot.size() ? t_.Rivitiedot[r] : Rivitieto{});
    // At least one row of data and one text are kept, even with no translations.
    if (järjestetyt.empty()) järjestetyt.emplace_back();
    t_.Rivitiedot = std::move(järjestetyt);
    t_.Käännösrivit.clear();
    for (const auto& [teksti, r] : rivit)
        t_.Käännösrivit << teksti;
    if (t_.Käännösrivit.isEmpty()) t_.Käännösrivit << QString();

    QString T;
    for (qsizetype i = 0; i < t_.Käännösrivit.size(); ++i) {
        const QString& teksti = t_.Käännösrivit[i];
        if (teksti.isEmpty()) continue;
        t_.Suomi.rivit << teksti;
        const Rivitieto& rt = t_.Rivitiedot[static_cast<size_t>(i)];
        const Sanastotietue& k = e(rt.Sananumero);
        // The sound is looked for in three steps, each tried when the one before gave 0: the
        // entry's own number, then two lookups by its base form.
        std::int16_t ääni = Luku16(k.Ääninumero);
        if (ääni == 0) ääni = Etsi_vieras_sana(s_, k.Perusmuoto);
        if (ääni == 0) ääni = Luku16(Etsi_sanastosta(s_, k.Perusmuoto, 2));
        t_.Ääninumerot.resize(static_cast<size_t>(i) + 2, 0);
        t_.Ääninumerot[static_cast<size_t>(i) + 1] = ääni;
        // The entry text takes the rows whose foreign word is spelled exactly as the selected one;
        // the list may also hold others, such as those differing in case.
        if (rt.Vieras_sana == sana.Vieras_sana) T += u' ' + teksti + u',';
    }
    if (T.endsWith(u',')) {
        T.chop(1);
        T = siisti(T);
    }
    // Without translations the entry's own Finnish field fills the list, so it has one row even if
    // that field is empty.
    if (t_.Suomi.rivit.isEmpty()) t_.Suomi.rivit << sana.Suomi_sana;

    if (t_.Näytä_sana_nyt == -1) {
        if (!g.isEmpty()) {
            t_.Näytettävä_sana = sana.Vieras_sana;
            t_.Näytettävät_käännökset = T;
        }
        kirjoitaSana(sana.Vieras_sana, T, sana.Taivutus, sana.Perusmuoto, sana.Lisätieto, p);
        t_.Puolenvaihto_päällä = -1;
        t_.Näytä_sana_nyt = 0;
    }
    fokusAktiiviseen();
}

// Works from the row data that Näytä_vieras_valinta left, where row numbers start from 0 and
// Sananumero is an entry number.
void Sanakirjamalli::poimiSuomesta(int rivi) {
    if (rivi >= 0 && rivi < t_.Suomi.rivit.size() &&
        rivi < static_cast<int>(t_.Rivitiedot.size())) {
        const Rivitieto R = t_.Rivitiedot[static_cast<size_t>(rivi)];
        const Sanastotietue& p = e(R.Sananumero);
        if (!R.Perusmuoto.isEmpty()) {
            const std::int16_t kuva = Luku16(p.Kuvanumero);
            // Both 0 and 9999 make the number come from the base form instead.
            t_.Avaus.Sanakirjan_sananumero =
                (kuva != 0 && kuva != 9999) ? kuva : Luku16(Etsi_sanastosta(s_, R.Perusmuoto, 4));
            t_.Palaa_tunniste = QString::number(R.Sananumero);
            t_.SKinfo_vihje = asetukset_.perusmuotovihje;
        } else {
            t_.Avaus.Sanakirjan_sananumero = Luku16(p.Kuvanumero);
            t_.SKinfo_vihje.clear();
        }
        QString x = p.Ääninumero;
        // An entry that borrows its translation from the base form takes the base form's sound
        // number as well.
        if (!p.Perusmuoto.isEmpty() && p.Suomi_sana.isEmpty())
            x = Etsi_sanastosta(s_, p.Perusmuoto, 2);
        std::int16_t ääni = Luku16(x);
        if (ääni == 0) ääni = Etsi_vieras_sana(s_, R.Perusmuoto);
        // 0 is not passed on, because the playing step treats it as a request of its own and not
        // as a clip.
        if (ääni != 0) Soita_sanakirjan_äänet(ääni);
        kirjoitaSana(R.Vieras_sana,
                     R.Suomi_sana.isEmpty() ? Etsi_sanastosta(s_, R.Perusmuoto, 0) : R.Suomi_sana,
                     R.Taivutus, R.Perusmuoto, R.Lisätieto, R.Sananumero);
    }
    // Done also when the row was not valid, so the focus does not stay in the translation list.
    t_.Suomi.valittu = -1;
    siirräFokus(Fokus::Vieras_ruutu);
}

// ---------------------------------------------------------------------------
// Entry text: link, back button, tooltip

void Sanakirjamalli::Linkki_napsautettu(const QString& linkkitieto) {
    QString tieto = linkkitieto;
    // Null characters are removed first so that the rest can be read as a number.
    tieto.remove(QChar(0));
    const int n = Luku16(tieto);
    // Only an entry of the vocabulary with a base form leads anywhere.
    if (n < 1 || n > s_.yläraja() || e(n).Perusmuoto.isEmpty()) return;
    bool löytyi = false;
    if (t_.Aktiivinen == Puoli::Suomi) {
        // The Finnish index knows Finnish words alone, so the base form is first turned into its
        // translation. Without one the link leads nowhere and the view stays.
        QString sana = Etsi_sanastosta(s_, e(n).Perusmuoto, 0);
        if (sana.isEmpty()) return;
        löytyi = hae_koti_sanastosta(sana);
        if (löytyi) valitse(Puoli::Suomi, 0);
    } else {
        QString sana = e(n).Perusmuoto;
        // Recorded like a typed search, so the translation rows get the base form's matches.
        löytyi = hae_vieras_sanastosta(sana, -1);
        if (löytyi) valitse(Puoli::Vieras, 0);
    }
    // Set last, because the foreign search hides the back button as it starts. A failed search
    // leaves no way back.
    if (löytyi) t_.Paluu_käytössä = -1;
}

void Sanakirjamalli::Palaa_painettu() {
    if (t_.Paluu_käytössä != -1) return;
    t_.Palaa_alhaalla = true;
}

void Sanakirjamalli::Palaa_vapautettu() {
    if (t_.Paluu_käytössä != -1) return;
    t_.Palaa_alhaalla = false;
    // One press uses up the way back, even if the stored number turns out not to be an entry.
    t_.Paluu_käytössä = 0;
    const int n = Luku16(t_.Palaa_tunniste);
    if (n < 1 || n > s_.yläraja()) return;
    if (t_.Aktiivinen == Puoli::Suomi) {
        QString sana = e(n).Suomi_sana;
        if (hae_koti_sanastosta(sana)) valitse(Puoli::Suomi, 0);
    } else {
        QString sana = e(n).Vieras_sana;
        if (hae_vieras_sanastosta(sana, 0)) valitse(Puoli::Vieras, 0);
    }
}

void Sanakirjamalli::Osoitin_kentän_päällä(QPoint sijainti) {
    // A repeated report from a pointer that has not moved changes nothing, so a tooltip text set
    // meanwhile by a new entry stays.
    if (sijainti == t_.Hiiren_sijainti) return;
    t_.Hiiren_sijainti = sijainti;
    t_.SKinfo_vihje = asetukset_.perusmuotovihje;
}

void Sanakirjamalli::Osoitin_liikkui(QPoint sijainti) {
    if (sijainti == t_.Hiiren_sijainti) return;
    t_.Hiiren_sijainti = sijainti;
    t_.SKinfo_vihje.clear();
}

// ---------------------------------------------------------------------------
// Frame buttons and sounds

void Sanakirjamalli::Poistu_painettu() {
    t_.Poistu_alhaalla = true;
}

void Sanakirjamalli::Poistu_vapautettu(bool sisällä) {
    t_.Poistu_alhaalla = false;
    // Letting go outside the button cancels the closing.
    if (!sisällä) return;
    äänet_.Lopeta_äänet();
    t_.Suljettu = true;
}

void Sanakirjamalli::Soita_painettu() {
    if (t_.Soittonapin_tila != 0) return;
    t_.Soita_alhaalla = true;
}

void Sanakirjamalli::Soita_vapautettu(bool sisällä) {
    if (t_.Soittonapin_tila != 0) return;
    t_.Soita_alhaalla = false;
    // The button has already come up at this point; with both lists empty there is nothing to
    // play.
    if (t_.Vieras.rivit.isEmpty() && t_.Suomi.rivit.isEmpty()) return;
    if (!sisällä) return;
    Soita_sanakirjan_äänet(t_.Aktiivinen == Puoli::Vieras ? äänenumero(1) : 0);
}

void Sanakirjamalli::Soita_sanakirjan_äänet(std::int16_t n) {
    if (t_.Soittonapin_tila != 0) return;
    // The earlier sounds are stopped first, so a new request replaces them; its clips are then
    // handed over in the order given.
    äänet_.Lopeta_äänet();
    for (const Leikepyyntö& l : Soitettavat_leikkeet(n, t_.Ääninumerot))
        äänet_.Soita_leike(l.numero, l.lippu);
}

} // namespace dictionary
