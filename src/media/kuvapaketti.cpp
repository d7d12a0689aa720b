#include "media/kuvapaketti.h"

#include "media/merkkisiirto.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/read_only_file.h"
#include "platform/vb.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>

namespace media {
namespace {

std::int32_t longLE(const char* b) {
    const auto u = [&](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i]));
    };
    return static_cast<std::int32_t>(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
}

// How much of a package's start one read takes: the header and the offset
// table of up to a thousand members, often the directory too.
constexpr qint64 kAlkuosa = 4096;

// How much of the package's start an opening reads at once: through its
// directory when the package has been searched before.
qint64 alkuosan_pituus(const QString& polku);

// A package's start as read when it was opened, kept by its path: opened
// again unchanged, nothing of its start is read again.
struct Paketin_alku {
    platform::FileIdentity tunniste;
    QByteArray alkuosa;
    QByteArray osoitetaulu;
    qint64 hakemistonAlku = 0;
    qint64 datanAlku = 0;
    int määrä = 0;
};
const Paketin_alku* tallessa_alku(const QString& polku, const platform::FileIdentity& tunniste);
void talleta_alku(const QString& polku, Paketin_alku alku);

} // namespace

QString Tavut_tekstiksi(const QByteArray& tavut) {
    return platform::fromCp1252(tavut);
}

int Lue_tiedoston_osa(const QString& polku, qint64 alku, qint64 pituus, QByteArray& out) {
    out.clear();
    QFile f(platform::resolveCase(platform::normalizePath(polku)));
    if (!f.open(QIODevice::ReadOnly)) return Avaus_epäonnistui;
    if (alku < 0 || alku > f.size() || !f.seek(alku)) return Siirto_epäonnistui;
    // A length the file cannot hold is refused before anything is allocated.
    if (pituus < 0 || pituus > f.size() - alku)
        return pituus < 0 ? Varaus_epäonnistui : Liian_vähän_tavuja;
    QByteArray b = f.read(pituus);
    if (b.size() != pituus) return Liian_vähän_tavuja;
    out = std::move(b);
    return Osa_luettu;
}

void Kuvapaketti::sulje() {
    tiedosto_.close();
    polku_.clear();
    määrä_ = 0;
    osoitetaulu_.clear();
    alkuosa_.clear();
}

std::optional<QByteArray> Kuvapaketti::alue_tiedostosta(qint64 alku, qint64 pituus) const {
    if (alku >= 0 && pituus >= 0 && alku <= alkuosa_.size() && pituus <= alkuosa_.size() - alku)
        return alkuosa_.sliced(alku, pituus);
    return tiedosto_.readAt(alku, pituus);
}

bool Kuvapaketti::avaa(const QString& polku) {
    sulje();
    if (!tiedosto_.open(polku)) return false;
    polku_ = polku;
    koko_ = tiedosto_.size();
    if (const Paketin_alku* a = tallessa_alku(polku, tiedosto_.identity())) {
        alkuosa_ = a->alkuosa;
        osoitetaulu_ = a->osoitetaulu;
        hakemistonAlku_ = a->hakemistonAlku;
        datanAlku_ = a->datanAlku;
        määrä_ = a->määrä;
        return true;
    }
    auto alku = tiedosto_.readAt(0, std::min(koko_, alkuosan_pituus(polku)));
    bool kelpaa = alku && alku->size() >= 8;
    if (kelpaa) {
        alkuosa_ = std::move(*alku);
        const qint64 a = longLE(alkuosa_.constData());
        const qint64 b = longLE(alkuosa_.constData() + 4);
        // The directory follows the offset table and the data area follows
        // the directory; both must start inside the file (an empty data
        // area may start at its end).
        kelpaa = a >= 9 && b >= a && b - 1 <= koko_;
        if (kelpaa) {
            hakemistonAlku_ = a - 1;
            datanAlku_ = b - 1;
            auto taulu = alue_tiedostosta(8, a - 9);
            kelpaa = taulu.has_value();
            if (kelpaa) {
                osoitetaulu_ = std::move(*taulu);
                määrä_ = static_cast<int>(osoitetaulu_.size() / 4);
            }
        }
    }
    if (!kelpaa) {
        sulje();
        return false;
    }
    const platform::FileIdentity& tunniste = tiedosto_.identity();
    if (!platform::changedJustNow(tunniste.modified, tunniste.changed))
        talleta_alku(polku, Paketin_alku{tunniste, alkuosa_, osoitetaulu_, hakemistonAlku_,
                                         datanAlku_, määrä_});
    return true;
}

std::optional<std::int32_t> Kuvapaketti::osoite(int n) const {
    if (n < 1 || n > määrä_) return std::nullopt;
    const qsizetype alku = static_cast<qsizetype>(n - 1) * 4;
    char tavut[4];
    std::copy_n(osoitetaulu_.constData() + alku, 4, tavut);
    // The writer shifted each entry down; shifting up from the same start restores it.
    Tee_merkkisiirto(tavut, 4, static_cast<std::int32_t>(alku));
    return longLE(tavut);
}

std::optional<QString> Kuvapaketti::hakemisto() {
    if (!auki()) return std::nullopt;
    auto tavut = alue_tiedostosta(hakemistonAlku_, datanAlku_ - hakemistonAlku_);
    if (!tavut) return std::nullopt;
    platform::PuraSalaus(*tavut);
    return Tavut_tekstiksi(*tavut);
}

std::optional<Jäsenen_alue> Kuvapaketti::alue(int k, Seuraava_jäsen sääntö) const {
    const auto omaOsoite = osoite(k);
    if (!omaOsoite || *omaOsoite <= 0) return std::nullopt;
    const qint64 alku = datanAlku_ + *omaOsoite - 1;
    qint64 pituus = 0;
    if (k == määrä_) {
        pituus = koko_ - alku;
    } else {
        std::optional<std::int32_t> seuraava;
        if (sääntö == Seuraava_jäsen::Seuraava_numero) {
            seuraava = osoite(k + 1);
        } else {
            for (int m = k + 1; m <= määrä_; ++m) {
                const auto o = osoite(m);
                if (o && *o != 0) {
                    seuraava = o;
                    break;
                }
            }
            if (!seuraava) return std::nullopt;
        }
        // The member ends where the next one begins; its copy holds no byte of the next.
        pituus = static_cast<qint64>(*seuraava) - *omaOsoite;
    }
    if (pituus <= 0 || alku < datanAlku_ || alku > koko_ || pituus > koko_ - alku)
        return std::nullopt;
    return Jäsenen_alue{alku, pituus};
}

std::optional<QByteArray> Kuvapaketti::lue_jäsen(int k, Seuraava_jäsen sääntö) {
    if (!auki()) return std::nullopt;
    const auto a = alue(k, sääntö);
    if (!a) return std::nullopt;
    return tiedosto_.readAt(a->alku, a->pituus);
}

std::optional<QByteArray> Lue_paketin_osoitetaulu(const QString& polku) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    QByteArray taulu;
    if (Lue_tiedoston_osa(polku, 8, p.hakemiston_alku() - 8, taulu) != Osa_luettu) {
        return std::nullopt;
    }
    platform::PuraSalaus(taulu);
    return taulu;
}

std::optional<std::int32_t> Lue_paketin_osoite(const QString& polku, int n) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    return p.osoite(n);
}

std::optional<QString> Lue_paketin_hakemisto(const QString& polku) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    return p.hakemisto();
}

std::optional<qint64> Lue_datan_alku(const QString& polku) {
    Kuvapaketti p;
    if (!p.avaa(polku)) return std::nullopt;
    return p.datan_alku();
}

namespace {

// A directory seen as text: the separators and the characters through the
// 1252 lower-case table.
struct Tekstinä {
    using View = QStringView;
    using Merkki = QChar;
    static constexpr QChar rivi{u'\n'}, puolipiste{u';'}, kenoviiva{u'\\'};
    static qsizetype etsi(View v, QChar c, qsizetype alku) { return v.indexOf(c, alku); }
    // The last c before the index loppu, -1 when there is none.
    static qsizetype viimeinen(View v, QChar c, qsizetype loppu) {
        return loppu <= 0 ? -1 : v.first(loppu).lastIndexOf(c);
    }
    static QChar pieni(QChar c) { return platform::lower1252(c); }
    static double arvo(View kenttä) { return platform::Val(kenttä.toString()); }
};

// A directory as it is stored, enciphered: the separators are the bytes that
// decipher to them, and each byte's lower-case plain code comes from a table
// made for this search. Only the number of the matching line is deciphered.
struct Salattuna {
    using View = QByteArrayView;
    using Merkki = char;
    char rivi = 0, puolipiste = 0, kenoviiva = 0;
    std::array<char, 256> pienet{};

    // From the cipher's table (salauksen_taulu); false when the cipher does
    // not give one byte for each separator.
    bool alusta(const QByteArray& selko) {
        int löydetty[3] = {0, 0, 0};
        for (int i = 0; i < 256; ++i) {
            const auto c = static_cast<unsigned char>(selko[i]);
            pienet[i] = static_cast<char>(platform::lower1252Code(c));
            char* kohde = c == '\n'   ? &rivi
                          : c == ';'  ? &puolipiste
                          : c == '\\' ? &kenoviiva
                                      : nullptr;
            if (kohde) {
                *kohde = static_cast<char>(i);
                ++löydetty[c == '\n' ? 0 : c == ';' ? 1 : 2];
            }
        }
        return löydetty[0] == 1 && löydetty[1] == 1 && löydetty[2] == 1;
    }
    static qsizetype etsi(View v, char c, qsizetype alku) {
        if (alku >= v.size()) return -1;
        const void* p = std::memchr(v.data() + alku, c, static_cast<size_t>(v.size() - alku));
        return p ? static_cast<const char*>(p) - v.data() : -1;
    }
    static qsizetype viimeinen(View v, char c, qsizetype loppu) {
        if (loppu <= 0) return -1;
        const void* p = ::memrchr(v.data(), c, static_cast<size_t>(loppu));
        return p ? static_cast<const char*>(p) - v.data() : -1;
    }
    char pieni(char c) const { return pienet[static_cast<unsigned char>(c)]; }
    static double arvo(View kenttä) {
        QByteArray selko = kenttä.toByteArray();
        platform::PuraSalaus(selko);
        return platform::Val(platform::fromCp1252(selko));
    }
};

// The search itself, over either view. haettu is the name lower-cased in the
// view's own characters; osuvaNimi is false when the name holds a character
// no directory line can have, so that no line matches but the lines still end
// the search as they would.
template <class M>
Hakutulos etsi(const M& m, typename M::View hakemisto, typename M::View haettu, bool osuvaNimi,
               qsizetype p, Nimisääntö sääntö, int& numero, Puolipisteetön_rivi puolipisteetön) {
    using View = typename M::View;
    const auto sama = [&](View teksti) {
        if (teksti.size() != haettu.size()) return false;
        for (qsizetype i = 0; i < teksti.size(); ++i)
            if (m.pieni(teksti[i]) != haettu[i]) return false;
        return true;
    };
    View tutkittava = hakemisto;
    if (sääntö == Nimisääntö::Runko) {
        // The stem rule never looks at the text after the last line feed.
        const qsizetype viimeinen = m.viimeinen(hakemisto, m.rivi, hakemisto.size());
        if (viimeinen < 0) return Hakutulos::Ei_osumaa;
        tutkittava = tutkittava.first(viimeinen);
    }

    // Lines are looked at in place; a directory of hundreds of lines is read on every draw.
    for (qsizetype alku = 0;;) {
        const qsizetype loppu = m.etsi(tutkittava, m.rivi, alku);
        const View rivi = tutkittava.sliced(alku, (loppu < 0 ? tutkittava.size() : loppu) - alku);
        const qsizetype puolipiste = m.etsi(rivi, m.puolipiste, 0);
        if (puolipiste < 0 && puolipisteetön == Puolipisteetön_rivi::Keskeytä)
            return Hakutulos::Keskeytetty;
        const View polku = puolipiste < 0 ? rivi : rivi.first(puolipiste);
        bool osuu = false;
        switch (sääntö) {
        case Nimisääntö::Viimeinen_osa:
            osuu = sama(polku.sliced(m.viimeinen(polku, m.kenoviiva, polku.size()) + 1));
            break;
        case Nimisääntö::Loppuosat: {
            // The path's last p parts start after its p-th separator from the end.
            qsizetype osanAlku = polku.size();
            for (qsizetype k = 0; k < p; ++k) {
                osanAlku = m.viimeinen(polku, m.kenoviiva, osanAlku);
                if (osanAlku < 0) {
                    // Fewer parts than the name has ends the call.
                    if (k + 1 < p) return Hakutulos::Keskeytetty;
                    break;
                }
            }
            osuu = sama(polku.sliced(osanAlku + 1));
            break;
        }
        case Nimisääntö::Runko: {
            const View osa = polku.sliced(m.viimeinen(polku, m.kenoviiva, polku.size()) + 1);
            osuu = sama(osa.chopped(std::min<qsizetype>(4, osa.size())));
            break;
        }
        }
        if (osuu && osuvaNimi) {
            // The number counts only when the line has exactly two fields.
            numero = 0;
            const View toinen = rivi.sliced(puolipiste + 1);
            if (puolipiste >= 0 && m.etsi(toinen, m.puolipiste, 0) < 0) {
                try {
                    numero = platform::CInt(m.arvo(toinen));
                } catch (const platform::Overflow&) {
                    numero = 0;
                }
            }
            return Hakutulos::Löytyi;
        }
        if (loppu < 0) break;
        alku = loppu + 1;
    }
    return Hakutulos::Ei_osumaa;
}

// The cipher as a table: byte i deciphers to the byte at i.
QByteArray salauksen_taulu() {
    QByteArray selko(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        selko[i] = static_cast<char>(i);
    platform::PuraSalaus(selko);
    return selko;
}

// The name in the enciphered view's terms: its lower-case 1252 codes. False
// when it holds a character no directory line can have.
bool haettu_koodeina(const QString& nimi, QByteArray& haettu) {
    haettu = QByteArray(nimi.size(), Qt::Uninitialized);
    bool osuva = true;
    for (qsizetype i = 0; i < nimi.size(); ++i) {
        const int koodi = platform::cp1252Code(platform::lower1252(nimi[i]));
        osuva = osuva && koodi >= 0;
        haettu[i] = static_cast<char>(koodi < 0 ? 0 : koodi);
    }
    return osuva;
}

// The drawers' lookup over one stored directory, made once: a member by the
// last part of its path, case-blind, where a line without ";" ends the call.
// Each name keeps its first line; the lines from the first one without ";"
// on are never reached.
struct Nimihakemisto {
    QByteArray salaus;      // the cipher table it was made with
    QByteArray tallennettu; // the directory as stored
    // The bytes read with the package's header that held the directory, kept
    // so that the same bytes are known without comparing them.
    QByteArray lähde;
    const char* lähteen_kohta = nullptr; // where in lähde the directory lies
    qint64 datanAlku = 0;                // B-1 of the package it was read from
    Salattuna m;
    struct Rivi {
        qsizetype numeronAlku = 0; // the second field's place in tallennettu
        qsizetype numeronPituus = 0;
        bool kolmasKenttä = false; // the line has more than two fields
    };
    QHash<QByteArray, Rivi> nimet;
    bool keskeytyy = false; // a line without ";" follows the lines indexed

    void rakenna() {
        const QByteArrayView v(tallennettu);
        for (qsizetype alku = 0;;) {
            const qsizetype loppu = m.etsi(v, m.rivi, alku);
            const QByteArrayView rivi = v.sliced(alku, (loppu < 0 ? v.size() : loppu) - alku);
            const qsizetype puolipiste = m.etsi(rivi, m.puolipiste, 0);
            if (puolipiste < 0) {
                keskeytyy = true;
                return;
            }
            const QByteArrayView polku = rivi.first(puolipiste);
            const QByteArrayView osa =
                polku.sliced(m.viimeinen(polku, m.kenoviiva, polku.size()) + 1);
            QByteArray avain(osa.size(), Qt::Uninitialized);
            for (qsizetype i = 0; i < osa.size(); ++i)
                avain[i] = m.pieni(osa[i]);
            if (!nimet.contains(avain)) {
                const QByteArrayView toinen = rivi.sliced(puolipiste + 1);
                nimet.insert(avain, Rivi{alku + puolipiste + 1, toinen.size(),
                                         m.etsi(toinen, m.puolipiste, 0) >= 0});
            }
            if (loppu < 0) return;
            alku = loppu + 1;
        }
    }

    Hakutulos etsi(const QString& nimi, int& numero) const {
        QByteArray haettu;
        const auto it = haettu_koodeina(nimi, haettu) ? nimet.constFind(haettu) : nimet.cend();
        if (it == nimet.cend()) return keskeytyy ? Hakutulos::Keskeytetty : Hakutulos::Ei_osumaa;
        // The number counts only when the line has exactly two fields.
        numero = 0;
        if (!it->kolmasKenttä) {
            try {
                numero = platform::CInt(Salattuna::arvo(
                    QByteArrayView(tallennettu).sliced(it->numeronAlku, it->numeronPituus)));
            } catch (const platform::Overflow&) {
                numero = 0;
            }
        }
        return Hakutulos::Löytyi;
    }

    qint64 tavuja() const { return tallennettu.size() * 4 + qint64(nimet.size()) * 64 + 512; }
};

// The indexes by the path the package was opened by. The packages do not
// change while the program runs, but one that does is compared by its stored
// directory and indexed anew. Past the cap the store starts afresh.
QHash<QString, Nimihakemisto> nimihakemistot;
qint64 nimihakemistojen_tavut = 0;
constexpr qint64 kNimihakemistotEnintään = 8LL * 1024 * 1024;

// The index of this directory under this cipher, made when it is missing or
// out of date; nullptr when the cipher cannot be searched enciphered or the
// directory is too large to keep.
const Nimihakemisto* nimihakemisto(const QString& polku, QByteArrayView tallennettu,
                                   qint64 datanAlku, const QByteArray* lähde) {
    const QByteArray salaus = salauksen_taulu();
    // The directory in the very bytes the index was made from is the same
    // directory; other bytes are compared.
    if (const auto it = nimihakemistot.constFind(polku);
        it != nimihakemistot.cend() && it->salaus == salaus &&
        ((it->lähteen_kohta == tallennettu.data() &&
          it->tallennettu.size() == tallennettu.size()) ||
         it->tallennettu == tallennettu))
        return &*it;
    Nimihakemisto h;
    if (!h.m.alusta(salaus) || tallennettu.size() > kNimihakemistotEnintään / 8) return nullptr;
    h.salaus = salaus;
    h.tallennettu = tallennettu.toByteArray();
    if (lähde) {
        h.lähde = *lähde;
        h.lähteen_kohta = h.lähde.constData() + (tallennettu.data() - lähde->constData());
    }
    h.datanAlku = datanAlku;
    h.rakenna();
    if (const auto vanha = nimihakemistot.constFind(polku); vanha != nimihakemistot.cend()) {
        nimihakemistojen_tavut -= vanha->tavuja();
        nimihakemistot.erase(vanha);
    }
    if (nimihakemistojen_tavut + h.tavuja() > kNimihakemistotEnintään) {
        nimihakemistot.clear();
        nimihakemistojen_tavut = 0;
    }
    nimihakemistojen_tavut += h.tavuja();
    return &*nimihakemistot.insert(polku, std::move(h));
}

qint64 alkuosan_pituus(const QString& polku) {
    const auto it = nimihakemistot.constFind(polku);
    return it == nimihakemistot.cend() ? kAlkuosa : std::max(kAlkuosa, it->datanAlku);
}

QHash<QString, Paketin_alku> pakettien_alut;
qint64 pakettien_alkujen_tavut = 0;

const Paketin_alku* tallessa_alku(const QString& polku, const platform::FileIdentity& tunniste) {
    const auto it = pakettien_alut.constFind(polku);
    if (it == pakettien_alut.cend() || !(it->tunniste == tunniste)) return nullptr;
    // Read before the package was searched, it may end short of the directory.
    if (it->alkuosa.size() < std::min(tunniste.size, alkuosan_pituus(polku))) return nullptr;
    return &*it;
}

void talleta_alku(const QString& polku, Paketin_alku alku) {
    const auto tavuja = [](const Paketin_alku& a) {
        return qint64(a.alkuosa.size()) + a.osoitetaulu.size() + 256;
    };
    if (const auto vanha = pakettien_alut.constFind(polku); vanha != pakettien_alut.cend()) {
        pakettien_alkujen_tavut -= tavuja(*vanha);
        pakettien_alut.erase(vanha);
    }
    if (tavuja(alku) > kNimihakemistotEnintään / 8) return;
    if (pakettien_alkujen_tavut + tavuja(alku) > kNimihakemistotEnintään) {
        pakettien_alut.clear();
        pakettien_alkujen_tavut = 0;
    }
    pakettien_alkujen_tavut += tavuja(alku);
    pakettien_alut.insert(polku, std::move(alku));
}

} // namespace

void Nollaa_pakettihakemistot() {
    nimihakemistot.clear();
    nimihakemistojen_tavut = 0;
    pakettien_alut.clear();
    pakettien_alkujen_tavut = 0;
}

Hakutulos Etsi_jäsen(const QString& hakemisto, const QString& nimi, Nimisääntö sääntö, int& numero,
                     Puolipisteetön_rivi puolipisteetön) {
    const QString haettu = platform::lower1252(nimi);
    return etsi(Tekstinä{}, QStringView(hakemisto), QStringView(haettu), true,
                nimi.count(u'\\') + 1, sääntö, numero, puolipisteetön);
}

std::optional<Hakutulos> Kuvapaketti::etsi_jäsen(const QString& nimi, Nimisääntö sääntö,
                                                 int& numero, Puolipisteetön_rivi puolipisteetön) {
    if (!auki()) return std::nullopt;
    const qint64 alku = hakemistonAlku_, pituus = datanAlku_ - hakemistonAlku_;
    // The directory is looked at where it lies in the part read with the header.
    QByteArray luettu;
    QByteArrayView tavut;
    const QByteArray* lähde = nullptr;
    if (alku >= 0 && pituus >= 0 && alku <= alkuosa_.size() && pituus <= alkuosa_.size() - alku) {
        tavut = QByteArrayView(alkuosa_).sliced(alku, pituus);
        lähde = &alkuosa_;
    } else {
        auto t = tiedosto_.readAt(alku, pituus);
        if (!t) return std::nullopt;
        luettu = std::move(*t);
        tavut = luettu;
    }
    if (sääntö == Nimisääntö::Viimeinen_osa && puolipisteetön == Puolipisteetön_rivi::Keskeytä) {
        if (const Nimihakemisto* h = nimihakemisto(polku_, tavut, datanAlku_, lähde))
            return h->etsi(nimi, numero);
    }
    Salattuna m;
    if (!m.alusta(salauksen_taulu())) {
        // A cipher that maps several bytes to a separator: search the plain text.
        QByteArray selko = tavut.toByteArray();
        platform::PuraSalaus(selko);
        return Etsi_jäsen(Tavut_tekstiksi(selko), nimi, sääntö, numero, puolipisteetön);
    }
    QByteArray haettu;
    const bool osuvaNimi = haettu_koodeina(nimi, haettu);
    return etsi(m, tavut, QByteArrayView(haettu), osuvaNimi, nimi.count(u'\\') + 1, sääntö, numero,
                puolipisteetön);
}

} // namespace media
