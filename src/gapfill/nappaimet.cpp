/*
 * Turns key events in the exercise text into edits of a single gap. Key-down swallows or redirects
 * keys, steps between gaps and leaves a special character's code in Näytön_tila; key-press picks
 * that code up, checks that the gap is open and writes or deletes the characters itself. A handled
 * key is usually set to zero so that the control does not act on it a second time. The range rules
 * are plain functions of positions: a gap runs from Aukon_alku up to but not including
 * Aukon_loppu, and its first and last characters are bounds that stay. Enter runs the checks and
 * may end the exercise.
 */
#include "gapfill/nappaimet.h"

#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "platform/caps_lock.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "platform/vb.h"

#include <algorithm>
#include <utility>

namespace gapfill {

namespace {

using platform::RichDocument;

// Virtual key codes: a letter key has the code of its capital whatever Shift and Caps Lock say, so
// case has to be worked out from the modifier state.
constexpr int kC = 67;
constexpr int kK = 75;
constexpr int kO = 79;
constexpr int kS = 83;
constexpr int kV = 86;
constexpr int kX = 88;
constexpr int kZ = 90;
constexpr int kF2 = 113;

} // namespace

// Subtypes whose answer is typed into the gap. In the others Enter does not reach
// tarkista_enterillä and F2 does nothing.
bool Aukkoharjoitus::kirjoituslaji() const {
    return AukkoTyyppi == Aukko1 || AukkoTyyppi == Aukko2 || AukkoTyyppi == Cloze1 ||
           AukkoTyyppi == Cloze3 || AukkoTyyppi == Muunnos;
}

// Subtypes in which a deletion restarts Timer1. The set differs from kirjoituslaji: Cloze2 is in,
// Aukko2 and Muunnos are out.
bool Aukkoharjoitus::ajastinlaji() const {
    return AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
           AukkoTyyppi == Cloze3;
}

// Puts the caret just after the gap's first bounding character, where typing may begin. The
// minimum keeps it within the text if the stored position lies beyond the end.
void Aukkoharjoitus::aktiivisen_alkuun() {
    if (const Aukkokenttä* a = kenttä(AktiivinenAukko)) {
        RichDocument& d = TXa().asiakirja();
        d.setSelStart(std::min(a->Aukon_alku + 1, d.length()));
    }
}

// Enter in a typing subtype: checks the gap at the caret and every gap
// edited since its last check, then moves on.
void Aukkoharjoitus::tarkista_enterillä(std::int16_t g, int& merkki) {
    Aukkoikkuna& w = Ikkuna();
    std::int16_t r = 0;
    if (g != 0) {
        // A gap with no edit waiting for a check ends the whole Enter here, so the other edited
        // gaps are not checked either.
        if (Aukkokentät[std::size_t(g)].Tarkistamatta != -1) {
            merkki = 0;
            return;
        }
        QString vastaus;
        r = Tarkista_aukko(g, vastaus);
        if (r == -1) Lisää_ratkaistu_aukko();
        Aukkokentät[std::size_t(g)].Tarkistamatta = 0;
    }
    // The solved passage is played only if the gap at the caret was right and no other gap had to
    // be checked; the loop below clears the flag as soon as it checks one.
    bool soita = r == -1;
    // The checks rebuild the order as they go.
    const std::vector<std::int16_t> järjestys = AukkoJärjestys;
    for (std::size_t i = 1; i < järjestys.size(); ++i) {
        const std::int16_t k = järjestys[i];
        if (!Onko_aukko_käytössä(k) || Aukkokentät[std::size_t(k)].Tarkistamatta != -1) continue;
        soita = false;
        // Leaves the last checked gap active. If the caret's gap was not right, the choice of the
        // next gap below starts from this one, and only if it is solved.
        AktiivinenAukko = k;
        QString vastaus;
        if (Tarkista_aukko(k, vastaus) == -1) Lisää_ratkaistu_aukko();
        Aukkokentät[std::size_t(k)].Tarkistamatta = 0;
    }
    merkki = 0;
    TXa().refresh();
    Päivitä_tekstinäkymä();
    // The text is taken before the move to the next gap, while the solved gap is still as it was
    // checked. Indexing with g holds because r is -1 only when g is not 0.
    const QString teksti = soita ? Aukkokentät[std::size_t(g)].Nykyinen_teksti : QString();
    std::int16_t n = 0;
    if (r == -1)
        n = Seuraava_avoin_aukko(g);
    else if (const Aukkokenttä* a = kenttä(AktiivinenAukko); a && a->Ratkaistu == -1)
        n = Seuraava_avoin_aukko(AktiivinenAukko);
    if (n != 0) {
        w.piilota_kansi();
        Vaihda_AktiivinenAukkokohta(n);
        aktiivisen_alkuun();
    }
    if (AukkoTyyppi == Aukko2) Sijoita_sanalaput();
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || (AukkoTyyppi == Cloze3 && r == 0)) {
        w.piilota_kansi();
        Päivitä_aukkonäyttö(-1);
    }
    w.piilota_kansi();
    if (soita) Soita_ratkaistu_kohta(g, teksti);
    // The test for more than zero keeps an exercise without gaps, where both counts are 0, from
    // ending at once.
    if (Aukkoja_yhteensä > 0 && Aukkoja_ratkaistu == Aukkoja_yhteensä) Päätä_aukkoharjoitus();
}

// Modifiers are compared as a whole, not bit by bit: Ctrl+V is swallowed, Ctrl+Alt+V is not. K is
// the other way round and passes only bare or with Shift alone.
bool Niellään_näppäin(int näppäin, int vaihto) {
    if ((näppäin == kZ || näppäin == kX || näppäin == kV) && vaihto == platform::ctrlBit)
        return true;
    if (näppäin == platform::vkInsert && vaihto == platform::shiftBit) return true;
    // Shift alone makes the capital K, which German needs.
    return näppäin == kK && vaihto != 0 && vaihto != platform::shiftBit;
}

// Returns Windows-1252 codes. Shift and Caps Lock cancel each other out: Ctrl+Shift+C gives 199
// (Ç), but with Caps Lock on it gives 231 (ç). The ß, 223, has no capital in that code page, so
// case is ignored for it.
int Erikoismerkin_koodi(int näppäin, int vaihto, bool caps_lock) {
    if ((vaihto & platform::ctrlBit) == 0) return 0;
    const bool iso = ((vaihto & platform::shiftBit) != 0) != caps_lock;
    switch (näppäin) {
    case kS:
        return 223;
    case kC:
        return iso ? 199 : 231;
    case kO:
        return iso ? 140 : 156;
    default:
        return 0;
    }
}

// Besides printable codes, 0 must pass because TXa_KeyPress has by then turned Backspace and
// Delete into it. 13 is Enter; 15 and 19 are what Ctrl+O and Ctrl+S produce, and the waiting œ or
// ß replaces them later. Ctrl+C would produce 3, which is refused, so key-down types the ç itself.
bool Hyväksytty_merkkikoodi(int koodi) {
    return koodi >= 32 || koodi == 0 || koodi == 13 || koodi == 15 || koodi == 19;
}

// For a gap from 10 to 20, Left stops at 11 and Right at 19. A selection counts towards the right
// edge: with 4 characters selected, Right already stops at 15, since 15 + 4 + 1 reaches 20.
bool Nuoli_estetään(int näppäin, int kohdistin, int valinta, int aukon_alku, int aukon_loppu) {
    if (näppäin == platform::vkUp || näppäin == platform::vkDown) return true;
    if (näppäin == platform::vkLeft) return kohdistin == aukon_alku + 1;
    if (näppäin == platform::vkRight) return kohdistin + valinta + 1 >= aukon_loppu;
    return false;
}

// For a gap from 10 to 20 with the caret at 14 and no selection, Backspace gives start 13, length
// 1, caret 13, and Delete gives start 14, length 1, caret 14. A selection of 5 from 8 is cut to
// start 11, length 2, because the bound at 10 and what precedes it must stay.
std::optional<Poisto> Poistettava_alue(bool askelpalautin, int r, int s, int aukon_alku,
                                       int aukon_loppu, int tekstin_pituus) {
    int alku = 0;
    int loppu = 0;
    int kohdistin = r;
    if (askelpalautin) {
        if ((r == aukon_alku + 1 || tekstin_pituus < 2) && s < 1) return std::nullopt;
        if (s <= 0) {
            alku = r - 1;
            loppu = r;
            kohdistin = r - 1;
        } else {
            alku = r;
            loppu = r + s;
        }
    } else {
        if (r == aukon_loppu - 1 || tekstin_pituus < 2) return std::nullopt;
        alku = r;
        loppu = r + std::max(s, 1);
    }
    // The gap's first and last characters bound it: no key removes them.
    alku = std::max(alku, aukon_alku + 1);
    loppu = std::min(loppu, aukon_loppu - 1);
    // Leaving here also guarantees that the limits of the clamp below are in order, which
    // std::clamp requires.
    if (loppu <= alku) return std::nullopt;
    kohdistin = std::clamp(kohdistin, alku, loppu);
    return Poisto{alku, loppu - alku, kohdistin};
}

// Replacing a placeholder keeps the gap's width while it fills up. In a gap from 10 to 20 holding
// "ab" and then placeholders, the caret at 13 gives start 13, length 1. At 12, in front of the b,
// it gives length 0, so the character is inserted and the gap grows. A selection is kept as the
// range, cut to the inside.
Korvattava Kirjoitettava_alue(int r, int s, int aukon_alku, int aukon_loppu,
                              const QString& teksti) {
    int pituus = s;
    if (r < aukon_loppu - 1 && s == 0) pituus = 1;
    bool vain_täytettä = r + 1 < aukon_loppu;
    for (int p = r; vain_täytettä && p <= aukon_loppu - 2; ++p)
        if (p < 0 || p >= teksti.size() || teksti[p] != NBSP) vain_täytettä = false;
    const QString valittu = teksti.mid(r, pituus);
    if (!(valittu == QString(NBSP) && vain_täytettä) && s == 0) pituus = 0;
    // What a character replaces stays between the gap's bounding characters.
    const int alku = std::clamp(r, aukon_alku + 1, std::max(aukon_alku + 1, aukon_loppu - 1));
    const int loppu = std::clamp(r + pituus, alku, std::max(alku, aukon_loppu - 1));
    return Korvattava{alku, loppu - alku};
}

// For a gap from 10 to 20 and the caret at 14: Home gives 11, End 19, Shift+Home selects 3
// characters from 11, and Shift+End selects 5 from 14, stopping before the closing bound.
Valinta Koti_tai_loppu(int näppäin, int vaihto, int r, int aukon_alku, int aukon_loppu) {
    if (näppäin == platform::vkHome) {
        if (vaihto == platform::shiftBit) return {aukon_alku + 1, std::max(0, r - aukon_alku - 1)};
        return {aukon_alku + 1, 0};
    }
    if (vaihto == platform::shiftBit) return {r, std::max(0, aukon_loppu - r - 1)};
    return {aukon_loppu - 1, 0};
}

// Runs at key-down and leaves the code for the key-press that follows. The waiting flag is cleared
// first, so a code that was not used cannot replace the character of a later key.
void Aukkoharjoitus::Tulosta_Erikoismerkki(int näppäin, int vaihto) {
    auto& t = Näytön_tila;
    t.Erikoismerkki_odottaa = 0;
    const int koodi = Erikoismerkin_koodi(näppäin, vaihto, platform::capsLockOn());
    if (koodi != 0) {
        t.Erikoismerkin_koodi = QString::number(koodi);
        t.Erikoismerkki_odottaa = -1;
    }
}

void Aukkoharjoitus::TXa_KeyDown(int& näppäin, int& vaihto) {
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    Näytön_tila.Merkki_niellään = false;
    // Backspace is left to the key-press handler, which receives it as a character. Delete
    // produces no character, so it is passed on by hand as -1.
    if (näppäin == platform::vkBack) näppäin = 0;
    if (näppäin == platform::vkDelete) {
        näppäin = 0;
        int poisto = -1;
        TXa_KeyPress(poisto);
        return;
    }
    const std::int16_t g = Hae_aukko_kohdasta(d.selStart());
    Näytön_tila.Merkki_niellään = Niellään_näppäin(näppäin, vaihto);
    if (Näytön_tila.Merkki_niellään) näppäin = 0;
    Tulosta_Erikoismerkki(näppäin, vaihto);
    if ((vaihto == 2 || vaihto == 3) && näppäin == kC) {
        näppäin = 0;
        Näytön_tila.Erikoismerkki_odottaa = 0;
        // The code was set just above by Tulosta_Erikoismerkki. The waiting flag is lowered first
        // because the code itself is handed over as the character.
        int koodi = int(platform::Val(Näytön_tila.Erikoismerkin_koodi));
        TXa_KeyPress(koodi);
        Näytön_tila.Erikoismerkin_koodi = QStringLiteral("0");
    }
    if (näppäin >= platform::vkLeft && näppäin <= platform::vkDown) {
        if (AukkoTyyppi == Valinta1 &&
            (näppäin == platform::vkLeft || näppäin == platform::vkRight)) {
            // In Valinta1 Left and Right step between gaps: they are rewritten as Shift+Tab and
            // Tab and handled by the Tab branch below.
            vaihto = näppäin == platform::vkLeft ? 1 : 0;
            näppäin = platform::vkTab;
        } else if (näppäin == platform::vkUp || näppäin == platform::vkDown) {
            if (AukkoTyyppi == Valinta2) Valinta2_nuoli(näppäin == platform::vkUp);
            if (AukkoTyyppi == Cloze2) Sanapankki_nuoli(näppäin == platform::vkUp);
            näppäin = 0;
        } else if (const Aukkokenttä* a = kenttä(g)) {
            if (Nuoli_estetään(näppäin, d.selStart(), d.selLength(), a->Aukon_alku, a->Aukon_loppu))
                näppäin = 0;
        }
    }
    if (näppäin == platform::vkTab) {
        näppäin = 0;
        const std::int16_t n = vaihto != 0 ? Edellinen_avoin_aukko(AktiivinenAukko)
                                           : Seuraava_avoin_aukko(AktiivinenAukko);
        if (n != 0) {
            Vaihda_AktiivinenAukkokohta(n);
            aktiivisen_alkuun();
        }
    }
    if ((näppäin == platform::vkHome || näppäin == platform::vkEnd) && tx.editMode() == 0 &&
        AktiivinenAukko != 0 && !Ikkuna().kansi_näkyvissä()) {
        if (const Aukkokenttä* a = kenttä(g)) {
            const Valinta v =
                Koti_tai_loppu(näppäin, vaihto, d.selStart(), a->Aukon_alku, a->Aukon_loppu);
            d.select(std::clamp(v.alku, 0, d.length()), 0);
            if (v.pituus > 0) d.setSelLength(v.pituus);
            näppäin = 0;
        }
    }
    if (näppäin == kF2 && kirjoituslaji()) {
        if (const Aukkokenttä* a = kenttä(AktiivinenAukko); a && a->Ratkaistu == 0) {
            tx.setEditMode(0);
            d.setSelStart(std::min(a->Aukon_alku + 1, d.length()));
        }
    }
    tx.setHideSelection(false);
}

void Aukkoharjoitus::TXa_KeyPress(int& merkki) {
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    bool askelpalautin = false;
    bool poisto = false;
    // The character of a key the key-down swallowed is not typed either.
    if (std::exchange(Näytön_tila.Merkki_niellään, false)) {
        merkki = 0;
        return;
    }
    if (merkki == platform::vkBack) {
        merkki = 0;
        askelpalautin = true;
    } else if (merkki == -1) {
        merkki = 0;
        poisto = true;
    }
    if (!Hyväksytty_merkkikoodi(merkki)) {
        merkki = 0;
        return;
    }
    const bool enter = merkki == 13;
    std::int16_t g = Hae_aukko_kohdasta(d.selStart());
    // Both ends of the selection must lie in the same gap; otherwise g becomes 0 and the key
    // counts as typed outside.
    if (Hae_aukko_kohdasta(std::int64_t(d.selStart()) + d.selLength() + 1) != g) g = 0;
    if (!enter) {
        if (g == 0) {
            // A key typed outside every gap goes into the active gap: the
            // caret moves there first, then the key is typed as usual.
            aktiivisen_alkuun();
            g = Hae_aukko_kohdasta(d.selStart());
            if (Hae_aukko_kohdasta(std::int64_t(d.selStart()) + d.selLength() + 1) != g) g = 0;
            if (g == 0 || g != AktiivinenAukko) {
                merkki = 0;
                return;
            }
        }
        Tallenna_aukon_teksti(g);
    }
    // A key press that arrives while an earlier one is still being handled is dropped, so that two
    // edits never work on the same positions.
    if (Näppäin_käsittelyssä.päällä()) {
        merkki = 0;
        return;
    }
    Lippuvahti käsittely(Näppäin_käsittelyssä);
    auto& tila = Näytön_tila;
    if (tila.Erikoismerkki_odottaa == -1) merkki = int(platform::Val(tila.Erikoismerkin_koodi));
    tila.Erikoismerkki_odottaa = 0;
    if (g != 0) {
        const Aukkokenttä& a = Aukkokentät[std::size_t(g)];
        if (a.Ratkaistu == -1) {
            merkki = 0;
            return;
        }
        // Enter in a typing gap that has not been changed has nothing to check. In the choice and
        // word bank subtypes the answer is not typed, so there Enter goes on to confirm.
        if (enter && a.Muutettu != -1 && AukkoTyyppi != Valinta2 && AukkoTyyppi != Valinta1 &&
            AukkoTyyppi != Cloze2) {
            merkki = 0;
            return;
        }
        if (AukkoTyyppi == Valinta2 && !enter) {
            Valinta2_kirjain(merkki);
            merkki = 0;
            return;
        }
    }
    if (enter) {
        if (AukkoTyyppi == Cloze2 || AukkoTyyppi == Valinta1) {
            // The Enter confirms; it never goes into the text as a line break.
            merkki = 0;
            Vahvista_aukko(Valinnan_aukko);
            tx.refresh();
            return;
        }
        if (AukkoTyyppi == Valinta2) {
            Valinta2_enter();
            tx.refresh();
            merkki = 0;
            return;
        }
        if (kirjoituslaji()) {
            tarkista_enterillä(g, merkki);
            return;
        }
        merkki = 0;
        return;
    }

    const int r0 = d.selStart();
    const int s0 = d.selLength();
    if (tx.editMode() != 0 || g == 0) {
        // Putting the caret again lets the caret handler settle the edit mode.
        d.setSelStart(r0);
        const Aukkokenttä* a = kenttä(g);
        if (tx.editMode() == 0 && a) {
            d.setSelStart(r0);
            // With no selection, the rest of the gap is selected when it becomes editable, so the
            // first character typed replaces the old content: at 11 in a gap from 10 to 20 that is
            // 8 characters. Backspace and Delete go by the earlier s0 and still remove one.
            if (s0 <= 0) d.setSelLength(std::max(0, a->Aukon_loppu - r0 - 1));
        } else {
            merkki = 0;
            tx.setEditMode(2);
            return;
        }
    }
    const Aukkokenttä& a = Aukkokentät[std::size_t(g)];
    // Raised only after the caret was put back above, because that move needs the caret handler to
    // treat it as a real one.
    Lippuvahti oma(Ohjelmallinen_muutos);
    if (askelpalautin || poisto) {
        const auto alue = Poistettava_alue(askelpalautin, r0, s0, a.Aukon_alku, a.Aukon_loppu,
                                           int(a.Nykyinen_teksti.size()));
        if (alue) {
            const bool lukittu = tx.redrawLocked();
            tx.setRedrawLocked(true);
            tx.setHideSelection(true);
            if (Alue_tekstissä(d, alue->alku, alue->määrä, "TXa_KeyPress")) {
                d.select(alue->alku, alue->määrä);
                d.setSelText(QString());
                d.select(std::clamp(alue->kohdistin, 0, d.length()), 0);
            }
            tx.setRedrawLocked(lukittu);
        }
        if (ajastinlaji()) {
            auto& t = Aukkoajastimet.Timer1;
            // Switching the timer off and on again starts its interval afresh. This happens even
            // if the key removed nothing.
            t.setEnabled(true);
            t.setEnabled(false);
            t.setEnabled(true);
        }
        merkki = 0;
        return;
    }
    // Read again, since making the gap editable may have selected its rest.
    const int r = d.selStart();
    const int s = d.selLength();
    tx.setHideSelection(true);
    const Korvattava k = Kirjoitettava_alue(r, s, a.Aukon_alku, a.Aukon_loppu, d.text());
    // A key that would only lengthen a full gap is dropped. The learner's
    // text is the gap's without its two bounding characters and without the
    // placeholders still standing after it.
    const QString aukossa =
        d.textRange(a.Aukon_alku + 1, std::max(0, a.Aukon_loppu - a.Aukon_alku - 2));
    qsizetype kirjoitettu = aukossa.size();
    while (kirjoitettu > 0 && aukossa[kirjoitettu - 1] == NBSP)
        --kirjoitettu;
    // Only a pure insertion can be refused; replacing a placeholder or a selection does not
    // lengthen the text. "ab" followed by six placeholders counts as 2 written characters.
    if (k.määrä == 0 && kirjoitettu >= Aukon_enimmäispituus(g)) {
        merkki = 0;
        return;
    }
    const QChar c = platform::cp1252Char(std::clamp(merkki, 0, 255));
    if (Alue_tekstissä(d, k.alku, k.määrä, "TXa_KeyPress")) {
        d.formatSelection = true;
        d.select(k.alku, k.määrä);
        d.setForeColor(Aukkovärit.Väri_valittu);
        d.setSelText(QString(c));
    }
    // The character is already in the text; passing it on would type it twice.
    merkki = 0;
    tx.setRedrawLocked(false);
}

} // namespace gapfill
