/*
 * Maps a key-down and a snapshot of the window to an action, changing nothing itself. Arrows are
 * settled first, then F3, Esc and F5 whatever the shift bits, and last the Ctrl letters; the first
 * branch that matches decides.
 */
#include "dictionary/sanakirjan_nappaimet.h"

#include "platform/keys.h"

namespace dictionary {

Näppäinratkaisu Ratkaise_näppäin(int näppäin, int vaihto, const Näppäintila& t) {
    using T = Näppäintoiminto;
    const bool nuoli = näppäin == platform::vkUp || näppäin == platform::vkDown;
    if (nuoli) {
        if (!t.fokus_hakuruudussa) return {T::Hakuruutuun, true, 0};
        // An empty list has no row to move from.
        if (t.rivejä <= 0) return {T::Ei_mitään, true, 0};
        if (näppäin == platform::vkDown) {
            // With 8 rows, row 6 moves to 7, and from 7 the list scrolls unless its last word is
            // shown. No selection (-1) also passes this test, whereas Up does nothing then.
            if (t.valittu < t.rivejä - 1) return {T::Rivi_alas, true, 0};
            return {t.lopussa ? T::Ei_mitään : T::Vieritä_alas, true, 0};
        }
        if (t.valittu > 0) return {T::Rivi_ylös, true, 0};
        if (t.valittu < 0) return {T::Ei_mitään, true, 0};
        return {t.alussa ? T::Ei_mitään : T::Vieritä_ylös, true, 0};
    }
    if (näppäin == kNäppäinF3) return {T::Vaihda_puolta, false, 0};
    if (näppäin == platform::vkEscape) return {T::Sulje, false, 0};
    if (näppäin == kNäppäinF5) {
        if (!t.listoilla_rivejä) return {};
        if (t.puoli == Puoli::Vieras) return {T::Soita_sana, false, 0};
        if (t.puoli == Puoli::Suomi) return {T::Soita_käännökset, false, 0};
        return {};
    }
    if (!(vaihto & platform::ctrlBit)) return {};
    // Caps Lock and Shift cancel each other out.
    const bool iso = t.caps_lock != static_cast<bool>(vaihto & platform::shiftBit);
    switch (näppäin) {
    case 'S':
        // The sharp s has no capital in code page 1252, so the case is not looked at.
        return {T::Erikoismerkki, false, 223};
    case 'C':
        return {T::Erikoismerkki, false, iso ? 199 : 231};
    case 'O':
        return {T::Erikoismerkki, false, iso ? 140 : 156};
    default:
        return {};
    }
}

} // namespace dictionary
