// The dictionary window's key table: key and state to action.
#include "dictionary/sanakirjan_nappaimet.h"

#include "platform/keys.h"

#include <gtest/gtest.h>

using namespace dictionary;
using T = Näppäintoiminto;

namespace {

// A side with a full list of 13 rows, the given row selected.
Näppäintila lista(Puoli puoli, int valittu) {
    // Fields not set here keep their defaults, and the table counts on those: focus in a search
    // box, Caps Lock off, and neither end of the word order reached.
    Näppäintila t;
    t.puoli = puoli;
    // Rows count from 0, so 12 is the last one and -1 stands for no selection.
    t.rivejä = 13;
    t.valittu = valittu;
    // F5 depends on this flag, which is separate from rivejä; the row with both lists empty clears
    // the flag and leaves the 13 rows in place.
    t.listoilla_rivejä = true;
    return t;
}

// The state comes in by value, so a row can vary the shared vieras without changing it for the
// rows after. The lambda must take its argument by reference, or its change would be lost.
Näppäintila muuta(Näppäintila t, auto muutos) {
    muutos(t);
    return t;
}

} // namespace

// The second field of the answer is true for Up and Down even when the action is Ei_mitään, and
// false when F3, Esc, F5 or a special character gets an action.
TEST(Sanakirjan_näppäimet, KeyAndStateGiveTheAction) {
    constexpr int alas = platform::vkDown;
    constexpr int ylös = platform::vkUp;
    // Ctrl and Shift arrive as bits in one mask and can be combined with |, while Caps Lock is
    // part of the state.
    constexpr int ctrl = platform::ctrlBit;
    constexpr int shift = platform::shiftBit;
    // Row 4 is away from both ends, so the arrows simply move the selection.
    const auto vieras = lista(Puoli::Vieras, 4);
    // At the edge rows the list scrolls unless lopussa or alussa says the order itself has ended.
    // With no selection Down still moves but Up does nothing. For C, Shift and Caps Lock cancel
    // each other: either one alone turns 231 into 199, both together give 231 again. S stays 223
    // under Caps Lock.
    const struct {
        const char* nimi;
        int näppäin;
        int vaihto;
        Näppäintila tila;
        Näppäinratkaisu odotus;
    } tapaukset[] = {
        {"Down in the list", alas, 0, vieras, {T::Rivi_alas, true, 0}},
        {"Down with no row selected", alas, 0, lista(Puoli::Suomi, -1), {T::Rivi_alas, true, 0}},
        {"Down at the last row", alas, 0, lista(Puoli::Vieras, 12), {T::Vieritä_alas, true, 0}},
        {"Down at the last row of the order",
         alas,
         0,
         muuta(lista(Puoli::Suomi, 12), [](auto& t) { t.lopussa = true; }),
         {T::Ei_mitään, true, 0}},
        {"Down on an empty list", alas, 0, Näppäintila{}, {T::Ei_mitään, true, 0}},
        {"Down outside a search box",
         alas,
         0,
         muuta(vieras, [](auto& t) { t.fokus_hakuruudussa = false; }),
         {T::Hakuruutuun, true, 0}},
        {"Up in the list", ylös, 0, vieras, {T::Rivi_ylös, true, 0}},
        {"Up at the first row", ylös, 0, lista(Puoli::Suomi, 0), {T::Vieritä_ylös, true, 0}},
        {"Up at the first word",
         ylös,
         0,
         muuta(lista(Puoli::Vieras, 0), [](auto& t) { t.alussa = true; }),
         {T::Ei_mitään, true, 0}},
        {"Up with no row selected", ylös, 0, lista(Puoli::Vieras, -1), {T::Ei_mitään, true, 0}},
        {"Up outside a search box",
         ylös,
         0,
         muuta(vieras, [](auto& t) { t.fokus_hakuruudussa = false; }),
         {T::Hakuruutuun, true, 0}},
        {"F3", kNäppäinF3, 0, vieras, {T::Vaihda_puolta, false, 0}},
        {"Esc", platform::vkEscape, 0, vieras, {T::Sulje, false, 0}},
        {"F5 on the foreign side", kNäppäinF5, 0, vieras, {T::Soita_sana, false, 0}},
        {"F5 on the Finnish side",
         kNäppäinF5,
         0,
         lista(Puoli::Suomi, 2),
         {T::Soita_käännökset, false, 0}},
        {"F5 with both lists empty",
         kNäppäinF5,
         0,
         muuta(vieras, [](auto& t) { t.listoilla_rivejä = false; }),
         {}},
        {"F5 before any side", kNäppäinF5, 0, lista(Puoli::Ei, 0), {}},
        {"Ctrl+S", 'S', ctrl, vieras, {T::Erikoismerkki, false, 223}},
        {"Ctrl+S with Caps Lock",
         'S',
         ctrl,
         muuta(vieras, [](auto& t) { t.caps_lock = true; }),
         {T::Erikoismerkki, false, 223}},
        {"Ctrl+C", 'C', ctrl, vieras, {T::Erikoismerkki, false, 231}},
        {"Ctrl+Shift+C", 'C', ctrl | shift, vieras, {T::Erikoismerkki, false, 199}},
        {"Ctrl+C with Caps Lock",
         'C',
         ctrl,
         muuta(vieras, [](auto& t) { t.caps_lock = true; }),
         {T::Erikoismerkki, false, 199}},
        {"Ctrl+Shift+C with Caps Lock",
         'C',
         ctrl | shift,
         muuta(vieras, [](auto& t) { t.caps_lock = true; }),
         {T::Erikoismerkki, false, 231}},
        {"Ctrl+O", 'O', ctrl, vieras, {T::Erikoismerkki, false, 156}},
        {"Ctrl+Shift+O", 'O', ctrl | shift, vieras, {T::Erikoismerkki, false, 140}},
        {"S without Ctrl", 'S', shift, vieras, {}},
        {"Ctrl with another letter", 'A', ctrl, vieras, {}},
        {"a letter", 'K', 0, vieras, {}},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Ratkaise_näppäin(t.näppäin, t.vaihto, t.tila), t.odotus) << t.nimi;
}
