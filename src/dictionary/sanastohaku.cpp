#include "dictionary/sanastohaku.h"

#include "dictionary/sanastotila.h"
#include "dictionary/tekstiapu.h"
#include "platform/cp1252.h"
#include "platform/vb.h"

namespace dictionary {

using apu::ohita;
using apu::pienet;
using apu::siisti;

namespace {

const Sanastotietue kTyhjäTietue{};

int keskelle(int alaraja, int yläraja, Keskikohta tapa) {
    const int summa = alaraja + yläraja;
    int keski = summa / 2;
    // Halves go to the even neighbour.
    if (tapa == Keskikohta::Parillinen && summa % 2 != 0 && keski % 2 != 0) ++keski;
    return keski;
}

// The state of one search as every step of it sees the query.
struct Kysely {
    const Sanastonäkymä& s;
    QString q;  // the query lower-cased and trimmed
    int L;      // its length
    bool P;     // the query itself begins with excluded words
    QString kq; // its collation key, lower-cased
    int m;      // the key's length

    Kysely(const Sanastonäkymä& näkymä, const QString& sana)
        : s(näkymä), q(siisti(pienet(sana))), L(static_cast<int>(q.size())), P(ohita(q, L) != q),
          kq(pienet(Muunna_aakkostusmuotoon(q, s.taulu))), m(static_cast<int>(kq.size())) {}

    const QString& w(int p) const { return s.tietue(p).Vieras_sana; }
    QString avain(const QString& t) const { return Muunna_aakkostusmuotoon(t, s.taulu); }

    // The entry's form cut at n: excluded words are skipped on both sides
    // unless the query itself begins with them.
    QString muoto(int p, int n) const { return P ? pienet(w(p)) : pienet(ohita(w(p), n)); }
    // The entry's key begins with the query's key.
    bool avainAlkaa(const QString& KE) const { return siisti(pienet(KE.left(m))) == kq; }
    bool avainAlkaa(int p) const { return avainAlkaa(avain(siisti(muoto(p, m)))); }
    // The entry's trimmed form begins with the query itself.
    bool sopii(int p) const { return siisti(pienet(siisti(muoto(p, m)).left(L))) == q; }

    // Among the neighbours whose keys begin with the query's key, the first
    // one (downwards, then upwards) that begins with the query itself.
    int kävele(int keski) const {
        if (sopii(keski)) return keski;
        const int U = s.yläraja();
        for (int p = keski - 1;; --p) {
            if (p < 1) return keski;
            if (!avainAlkaa(p)) break;
            if (sopii(p)) return p;
        }
        for (int p = keski + 1;; ++p) {
            if (p > U) return keski;
            if (!avainAlkaa(p)) return keski;
            if (sopii(p)) return p;
        }
    }

    Hakutulos hae(Keskikohta tapa, bool haku_etsii) const {
        const int U = s.yläraja();
        // With no entry there is nothing to find; with one, the end checks
        // decide alone (the halving needs two entries to end).
        if (U < 1) return {};
        if (muoto(1, L) == q) return {true, 1};
        if (muoto(U, m) == q) return {true, U};
        int ala = 1;
        int ylä = U;
        const QString B = ohita(kq, m);
        while (ylä - ala > 1) {
            const int keski = keskelle(ala, ylä, tapa);
            const QString E = siisti(muoto(keski, m));
            const QString KE = avain(E);
            if (avainAlkaa(KE)) return {true, kävele(keski)};
            const QString A = ohita(siisti(pienet(KE)), m);
            if (A < B) {
                ala = keski;
            } else if (A > B) {
                ylä = keski;
            } else {
                if (haku_etsii && ohita(KE, m) == E && B != kq) return {true, keski + 1};
                return {true, keski};
            }
        }
        return {};
    }

    // Steps back to the first of the entries that begin with the query (the
    // first of homonyms) and one forward when the one found does not.
    // X1 is the skipped query the second test compares with; kokonaan takes
    // the entry's form whole before skipping instead of cut to m.
    int taaksepäin(int kohta, const QString& X1, bool kokonaan) const {
        auto muotoE = [&](int p) {
            return P ? pienet(siisti(w(p))) : pienet(ohita(w(p), m).left(L));
        };
        QString E = muotoE(kohta);
        QString K = avain(E);
        for (;;) {
            if (kohta <= 1) break;
            const bool avainEri = pienet(K).left(m) != kq.left(m);
            const QString alku = kokonaan ? ohita(E, static_cast<int>(X1.size()))
                                          : ohita(E.left(m), static_cast<int>(X1.size()));
            if (avainEri && alku != X1) break;
            --kohta;
            E = muotoE(kohta);
            // Cut to the query key's length: a key grows where a letter
            // collates as two ("ß" as "ss"), and a key cut to the query's own
            // length would end the step back inside the block of "groß".
            K = avain(E).left(m);
        }
        if ((P && E != q) || (!P && E != pienet(ohita(q, L)))) ++kohta;
        return kohta;
    }

    bool onSana(int p) const { return p >= 1 && p <= s.yläraja() && pienet(siisti(w(p))) == q; }
};

} // namespace

const Sanastotietue& Sanastonäkymä::tietue(int kohta) const {
    if (kohta < 0 || static_cast<size_t>(kohta) >= sanasto.size()) return kTyhjäTietue;
    return sanasto[static_cast<size_t>(kohta)];
}

int Sanastonäkymä::indeksin_alkio(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= indeksi.size()) return 0;
    return indeksi[static_cast<size_t>(i)];
}

Sanastonäkymä Ladattu_sanasto() {
    return Sanastonäkymä{Sanaston_tila().Vieras_sanasto, Sanaston_tila().Sanastoindeksi,
                         &Sanaston_tila().Aakkostustaulu};
}

QString Muunna_aakkostusmuotoon(const QString& teksti, const Aakkostustaulukko* taulu) {
    if (!taulu) return teksti;
    QString avain;
    avain.reserve(teksti.size() + 4);
    for (const QChar c : teksti) {
        const int koodi = platform::cp1252Code(c);
        if (koodi >= 0 && koodi < kAakkostustaulunKoko) {
            const Aakkostusmerkki& merkki = (*taulu)[static_cast<size_t>(koodi)];
            if (merkki.Käytössä == -1) {
                avain += siisti(merkki.Teksti);
                continue;
            }
        }
        avain += c;
    }
    return avain;
}

QString Muunna_aakkostusmuotoon(const QString& teksti) {
    return Muunna_aakkostusmuotoon(teksti, &Sanaston_tila().Aakkostustaulu);
}

Hakutulos Hae_sanastosta(const Sanastonäkymä& s, const QString& sana, Keskikohta keskikohta,
                         bool seuraava) {
    return Kysely(s, sana).hae(keskikohta, seuraava);
}

std::int16_t Etsi_vieras_sana(const Sanastonäkymä& s, const QString& sana) {
    const Kysely k(s, sana);
    const Hakutulos t = k.hae(Keskikohta::Alas, true);
    if (!t.löytyi) return 0;
    int kohta = k.taaksepäin(t.kohta, ohita(k.q.left(k.m), k.m), false);
    // Words that collate alike ("schon", "schön") share a block: the word
    // itself may follow the first of them.
    while (kohta >= 1 && kohta < k.s.yläraja() && !k.onSana(kohta) && k.avainAlkaa(kohta))
        ++kohta;
    if (!k.onSana(kohta)) return 0;
    return Luku16(s.tietue(kohta).Ääninumero);
}

std::int16_t Etsi_vieras_sana(const QString& sana) {
    return Etsi_vieras_sana(Ladattu_sanasto(), sana);
}

QString Etsi_sanastosta(const Sanastonäkymä& s, const QString& sana, std::int32_t tila) {
    const Kysely k(s, sana);
    const Hakutulos t = k.hae(Keskikohta::Alas, true);
    if (!t.löytyi) return {};
    int kohta = k.taaksepäin(t.kohta, ohita(k.q, k.m), true);
    const int U = s.yläraja();
    while (kohta < U && kohta > 1 && pienet(k.w(kohta)) != k.q)
        ++kohta;
    if (pienet(siisti(k.w(kohta))) != k.q) ++kohta;
    if (!k.onSana(kohta)) return {};
    const Sanastotietue& e = s.tietue(kohta);
    switch (tila) {
    case 0:
        return e.Suomi_sana;
    case 2:
        return e.Ääninumero;
    case 4:
        return e.Kuvanumero;
    default:
        return {};
    }
}

QString Etsi_sanastosta(const QString& sana, std::int32_t tila) {
    return Etsi_sanastosta(Ladattu_sanasto(), sana, tila);
}

QString Järjestysavain(const QString& sana, const Aakkostustaulukko* taulu) {
    const QString ilman = siisti(pienet(ohita(sana, static_cast<int>(sana.size()))));
    const QString avain = siisti(pienet(Muunna_aakkostusmuotoon(ilman, taulu)));
    return ohita(avain, static_cast<int>(avain.size()));
}

std::int16_t Luku16(const QString& teksti) {
    return platform::CIntClamped(platform::Val(teksti));
}

} // namespace dictionary
