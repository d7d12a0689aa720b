/*
 * Maps places in the gap text to sound segments, forms sound numbers, and plays the sounds that
 * follow a solved gap. Segments come in four kinds, 1, 3, 5 and 6; the first three have stored
 * bounds, while kind 6 is worked out from a gap and its context. When the text changes, stored
 * segments and gaps are shifted or stretched, and text put in by the program is treated
 * differently from other edits at a segment's start. The answer sound plays at once, and the
 * context sound waits on a timer that carries its number in Tag.
 */
#include "gapfill/aanikohdat.h"

#include "exercise/lausetarkastus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"

#include <stdexcept>

namespace gapfill {

namespace {

// The sign stands outside the padding, so -5 gives "-005"; a longer number is not cut, so 1234
// stays "1234".
QString kolme(std::int64_t n) {
    return n < 0 ? QStringLiteral("-%1").arg(-n, 3, 10, QChar(u'0'))
                 : QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
}

// As kolme, but padded to four digits: 7 gives "0007".
QString neljä(std::int64_t n) {
    return n < 0 ? QStringLiteral("-%1").arg(-n, 4, 10, QChar(u'0'))
                 : QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
}

} // namespace

std::int64_t Aukkoharjoitus::segmenttejä(std::int16_t laji) const {
    const auto& ä = Ladattu_aukkoharjoitus.Äänitiedot;
    switch (laji) {
    case 1:
        return ä.Tekstijaksoja;
    case 3:
        return ä.Virkkeet.ylä();
    case 5:
        return ä.Aihevälejä;
    case 6:
        // Entry 0 of the order is not counted, as gaps are numbered from 1. An empty order gives
        // -1, which makes the search loop run zero times.
        return std::int64_t(AukkoJärjestys.size()) - 1;
    default:
        return 0;
    }
}

// A later sentence or passage shifts with the text behind the edit. Text
// the program puts in at a segment's start (the document head) moves it.
template <class T> void Aukkoharjoitus::siirrä_välit(T& taulu, std::int64_t p, std::int64_t d) {
    // With a segment 10-20 and three characters added: at 15 it becomes 10-23, at 5 it becomes
    // 13-23. At 10 it becomes 13-23 while the program is updating fields, otherwise 10-23.
    const bool ohjelma = Kenttiä_päivitetään.päällä();
    for (auto& v : taulu.alkiot) {
        if (v.Alku <= p && p <= v.Loppu && !(ohjelma && v.Alku == p))
            v.Loppu += std::int32_t(d);
        else if (v.Alku > p || (ohjelma && v.Alku == p)) {
            v.Alku += std::int32_t(d);
            v.Loppu += std::int32_t(d);
        }
    }
}

// Gives the start when kumpi is 1 and the end for other values. An unknown kind, a gap number out
// of range or a gap without a record throws std::out_of_range, which Hae_äänikohta catches.
std::int32_t Aukkoharjoitus::Äänikohdan_raja(std::int16_t laji, std::int64_t jakso,
                                             std::int16_t kumpi) {
    const auto& ä = Ladattu_aukkoharjoitus.Äänitiedot;
    std::int64_t alku = 0;
    std::int64_t loppu = 0;
    switch (laji) {
    case 1:
        alku = ä.Tekstijaksot(jakso).Alku;
        loppu = ä.Tekstijaksot(jakso).Loppu;
        break;
    case 3:
        alku = ä.Virkkeet(jakso).Alku;
        loppu = ä.Virkkeet(jakso).Loppu;
        break;
    case 5:
        alku = ä.Aihevälit(jakso).Alku;
        loppu = ä.Aihevälit(jakso).Loppu;
        break;
    case 6: {
        if (jakso < 1 || jakso >= std::int64_t(AukkoJärjestys.size()))
            throw std::out_of_range("gap context");
        const std::int16_t f = AukkoJärjestys[std::size_t(jakso)];
        const Aukkokenttä& k = Aukkokentät.at(std::size_t(f));
        std::int64_t tietue = f;
        // In type 8 the record number comes from the gap's mark; when that gives 0, the field's
        // own index is used.
        if (ajo_.Nykyinen_harjoitus.Harjoituksen_tyyppi == 8)
            if (const std::int16_t n = Hae_aukon_numero(k.Merkki); n != 0) tietue = n;
        const Aukkotietue* t = Aukkotieto(tietue);
        if (!t) throw std::out_of_range("gap record");
        // The context widens the gap on both sides: a gap at 100-110 with 20 before and 15 after
        // covers 80-125.
        alku = std::int64_t(k.Aukon_alku) - t->Konteksti_ennen;
        loppu = std::int64_t(t->Konteksti_jälkeen) + k.Aukon_loppu;
        break;
    }
    default:
        throw std::out_of_range("sound map");
    }
    return std::int32_t(kumpi == 1 ? alku : loppu);
}

// Returns the lowest-numbered segment covering the place, both ends included, or 0 when none does.
// The count is capped at 32767 so that the index fits the return type.
std::int16_t Aukkoharjoitus::Hae_äänikohta(std::int16_t laji, std::int64_t paikka) {
    if (laji != 1 && laji != 3 && laji != 5 && laji != 6) return 0;
    const std::int64_t määrä = std::min<std::int64_t>(segmenttejä(laji), 32767);
    for (std::int64_t i = 1; i <= määrä; ++i) {
        try {
            if (Äänikohdan_raja(laji, i, 1) <= paikka && paikka <= Äänikohdan_raja(laji, i, 2))
                return std::int16_t(i);
        } catch (const std::out_of_range&) {
            // A bound that cannot be worked out ends the whole search with 0 instead of passing
            // the exception to the caller.
            return 0;
        }
    }
    return 0;
}

// M picks the form of the number. A and T are changed for the caller in modes 2 to 4: T loses its
// no-break spaces, and A becomes the number of the answer row that matches T.
QString Aukkoharjoitus::Muodosta_ääninumero(std::int16_t G, std::int32_t M, std::int16_t& A,
                                            QString& T) {
    const auto& asetukset = startup::Ohjelma_asetukset();
    // With language number 2, exercise 15, A = 1 and G = 7 this gives "2" + "015" + "1" + "007",
    // that is "20151007".
    if (M == 5)
        return QString::number(asetukset.Kielinumero) +
               kolme(ajo_.Nykyinen_harjoitus.Harjoituksen_numero) + QString::number(A) + kolme(G);
    QString numero = kolme(Ladattu_aukkoharjoitus.Otsikko.Ääninumero);
    // Sound number 12 and G = 7 give "0120007".
    if (M == 1) return numero + neljä(G);
    if (M < 1 || M > 5) return numero;
    numero += kolme(G);
    T.remove(QChar(0xA0));
    const Aukkotietue* t = Aukkotieto(G);
    if (!T.isEmpty() && t) {
        // An exact match ends the search; otherwise the row with the highest score from
        // Tarkista_lause wins, and the earlier one on a tie. Rows whose Vastauksen_tila is not 0
        // are skipped. A is one more than the row index, and keeps the caller's value when no row
        // qualifies.
        std::int32_t paras = -1000;
        for (std::int64_t i = t->Vastaukset.alaraja; i <= t->Vastaukset.ylä(); ++i) {
            const Vastausrivi& r = t->Vastaukset(i);
            if (r.Vastauksen_tila != 0) continue;
            if (r.Vastausteksti == T) {
                A = std::int16_t(i + 1);
                break;
            }
            QString koodit, merkitty;
            std::int16_t puuttuvat = 0;
            const std::int32_t pisteet =
                exercise::Tarkista_lause(r.Vastausteksti, T, koodit, merkitty, puuttuvat);
            if (pisteet > paras) {
                paras = pisteet;
                A = std::int16_t(i + 1);
            }
        }
    }
    // From 200 up, A stands for option A - 200: 203 is option 3. The option's own sound replaces
    // the composed number when it is not 0.
    if (A >= 200) {
        if (t)
            if (const Vaihtoehtorivi* v = t->Vaihtoehdot.hae(A - 200);
                v && v->Vaihtoehdon_ääni != 0)
                return QString::number(v->Vaihtoehdon_ääni);
        return numero + kolme(A);
    }
    if (G == 0 || !t) return numero + kolme(A);
    const Vastausrivi* r = t->Vastaukset.hae(std::int64_t(A) - 1);
    const std::int32_t N1 = r ? r->Vastauksen_ääni : 0;
    const std::int32_t N2 = r ? r->Kontekstin_ääni : 0;
    // Sounds stored in the answer row replace the composed number: the context sound in mode 2 and
    // the answer sound in mode 3. Mode 4 gives the answer sound, but just when the row has both.
    if (M == 2 && N2 != 0) return QString::number(N2);
    if (M == 3 && N1 != 0) return QString::number(N1);
    if (M == 4 && N1 != 0 && N2 != 0) return QString::number(N1);
    return numero + kolme(A);
}

// P is the place of the edit, and L0 and L1 are the lengths before and after it, so D is negative
// when text was removed.
void Aukkoharjoitus::Päivitä_äänikohdat(std::int64_t P, std::int64_t L0, std::int64_t L1) {
    const std::int64_t D = L1 - L0;
    auto& ä = Ladattu_aukkoharjoitus.Äänitiedot;
    if (D != 0) {
        // The passage covering P is looked up before anything moves, since the search reads the
        // same bounds that are changed here.
        std::int16_t kattava = Hae_äänikohta(1, P);
        if (Tekstijakso* j = ä.Tekstijaksot.hae(kattava); j && kattava != 0) {
            // Text the program puts at the passage's start must push it along, so it is dropped as
            // the covering one and the loop below shifts it with the rest.
            if (Kenttiä_päivitetään.päällä() && j->Alku == P)
                kattava = 0;
            else
                j->Loppu += std::int32_t(D);
        }
        for (std::int64_t i = ä.Tekstijaksot.alaraja; i <= ä.Tekstijaksot.ylä(); ++i) {
            if (i == kattava) continue;
            Tekstijakso& j = ä.Tekstijaksot(i);
            if (j.Alku >= P && j.Loppu >= P) {
                j.Alku += std::int32_t(D);
                j.Loppu += std::int32_t(D);
            }
        }
        siirrä_välit(ä.Virkkeet, P, D);
        siirrä_välit(ä.Aihevälit, P, D);
    }
    // Gaps that live in a text field take their places from it; the others shift.
    Päivitä_aukkojen_rajat();
    // The refresh above also runs when the length is unchanged; shifting by zero would do nothing.
    if (D == 0) return;
    for (Aukkokenttä& a : Aukkokentät) {
        if (a.Kenttä != 0 || std::int64_t(a.Aukon_alku) + a.Aukon_loppu <= 0) continue;
        // An edit at a gap's first place separates the two cases. For a gap at 10-14 and D = 2 at
        // P = 10, program text moves it to 12-16, while other text stretches it to 10-16. At P =
        // 14 program text leaves it alone and other text stretches it.
        if (Kenttiä_päivitetään.päällä()) {
            if (P <= a.Aukon_alku && P <= a.Aukon_loppu) {
                a.Aukon_alku += std::int32_t(D);
                a.Aukon_loppu += std::int32_t(D);
            }
            if (a.Aukon_alku < P && P < a.Aukon_loppu) a.Aukon_loppu += std::int32_t(D);
        } else {
            if (P < a.Aukon_alku && P < a.Aukon_loppu) {
                a.Aukon_alku += std::int32_t(D);
                a.Aukon_loppu += std::int32_t(D);
            }
            if (a.Aukon_alku <= P && P <= a.Aukon_loppu) a.Aukon_loppu += std::int32_t(D);
        }
    }
}

void Aukkoharjoitus::Soita_ratkaistu_kohta(std::int16_t G, const QString& teksti) {
    const auto& k = startup::Käyttäjäasetukset();
    if (k.Palauteäänet != 1) return;
    QString T = teksti;
    std::int16_t A = 1;
    const QString vastaus = Muodosta_ääninumero(G, 3, A, T);
    QString konteksti;
    if (const Aukkotietue* t = Aukkotieto(G); t && t->Konteksti_ennen + t->Konteksti_jälkeen != 0) {
        // A fresh copy of the text and a new A, because the first call may have changed both.
        QString T2 = teksti;
        std::int16_t A2 = 1;
        konteksti = Muodosta_ääninumero(G, 2, A2, T2);
    }
    std::int32_t viive = 0;
    if (!vastaus.isEmpty() && k.Kuuntele_vastaus == 1)
        viive =
            media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin, vastaus, -2, 2, 1);
    if (konteksti.isEmpty() || k.Kuuntele_konteksti != 1) return;
    auto& ajastin = Aukkoajastimet.TimerAukkoBgTauko;
    ajastin.setEnabled(false);
    // What Soita_ääni returned for the answer becomes the wait before the context sound. With no
    // answer played it is 0, and the interval falls back to 1.
    ajastin.setInterval(viive > 0 ? viive : 1);
    ajastin.setEnabled(true);
    ajastin.Tag = konteksti;
}

void Valmistele_ratkaistun_kohdan_ääni() {
    const auto& k = startup::Käyttäjäasetukset();
    // Tests the same two settings that let Soita_ratkaistu_kohta play the answer.
    if (k.Palauteäänet == 1 && k.Kuuntele_vastaus == 1) media::Valmistele_äänitiedosto(2);
}

void Aukkoharjoitus::TimerAukkoBgTauko_Timer() {
    auto& ajastin = Aukkoajastimet.TimerAukkoBgTauko;
    // Switched off first, so each start of the timer plays one sound; the number is copied out
    // before Tag is emptied.
    ajastin.setEnabled(false);
    const QString numero = ajastin.Tag;
    ajastin.Tag.clear();
    media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin, numero, -2, 3, 1);
}

} // namespace gapfill
