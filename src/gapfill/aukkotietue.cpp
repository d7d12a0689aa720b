#include "gapfill/aukkotietue.h"

#include "exercise/harjoitukset.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/record.h"
#include "platform/richtext_format.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>

namespace gapfill {

// ---- The stored form: one field list per record ----
//
// Each record names its stored fields once, in stored order, as the other
// records do (platform/record.h): f(x) stores x by its type, f.ciphered(x)
// a text (or each text of an array, or the document's bytes) that the
// course cipher covers. The gap record has forms of its own: its dynamic
// arrays keep their lower bound and whether they were dimensioned at all
// (Vb_taulukko), the sound data's text positions are 16-bit numbers kept as
// 32-bit ones (f.position), a gap left out of the exercise keeps its texts
// plain (f.salattuna), and element 0 of a gap's topics is never
// enciphered (f.cipheredFromOne).

template <class F, platform::RecordOf<Tekstipari> T> void kentät(F& f, T& p) {
    f.ciphered(p.Ensimmäinen);
    f.ciphered(p.Toinen);
}

template <class F, platform::RecordOf<Osion_asetukset> T> void kentät(F& f, T& a) {
    f(a.Vara);
    f(a.Numerointi_1);
    f(a.Numerointi_2);
    f(a.Numerointi_3);
    f.ciphered(a.Valintatila);
}

template <class F, platform::RecordOf<Objekti> T> void kentät(F& f, T& e) {
    f(e.Ikkuna);
    f.ciphered(e.Nimi);
    f.ciphered(e.Kuva);
    f.ciphered(e.Vara1);
    f.ciphered(e.Vara2);
    f(e.Vara3);
}

template <class F, platform::RecordOf<Objektitieto> T> void kentät(F& f, T& e) {
    f(e.Vara0);
    f.ciphered(e.Nimi);
    f.ciphered(e.Kuva);
    f.ciphered(e.Vara1);
    f.ciphered(e.Vara2);
    f(e.Vara3);
}

// Its texts are stored plain.
template <class F, platform::RecordOf<Tekstikuva> T> void kentät(F& f, T& e) {
    f(e.Ikkuna);
    f(e.Vara1);
    f(e.Pystysiirto);
    f(e.Vara2);
    f(e.Ankkuri);
    f(e.Vara3);
    f(e.Objektinumero);
    f(e.Vara4);
}

template <class F, platform::RecordOf<Aukkoharjoituksen_otsikko> T> void kentät(F& f, T& o) {
    f(o.Ääninumero);
    f.ciphered(o.Vara1);
    f.ciphered(o.Vara2);
    f(o.Vara3);
    f.ciphered(o.Vara4);
    f(o.Vara5);
    f(o.Osiot);
    f(o.Pykälät);
    f(o.Lisäsanat);
    f.ciphered(o.Alkuteksti);
    f.ciphered(o.Toinen_teksti);
    f.ciphered(o.Ohjeteksti);
    f(o.Objektit);
    f(o.Objektitiedot);
    f(o.Tekstikuvat);
}

template <class F, platform::RecordOf<Vastausrivi> T> void kentät(F& f, T& v) {
    f.ciphered(v.Vastausteksti);
    f(v.Vastauksen_tila);
    f(v.Vastauksen_ääni);
    f(v.Kontekstin_ääni);
}

template <class F, platform::RecordOf<Vaihtoehtorivi> T> void kentät(F& f, T& v) {
    f.ciphered(v.Vaihtoehtoteksti);
    f(v.Vaihtoehdon_ääni);
}

template <class F, platform::RecordOf<Aukkotietue> T> void kentät(F& f, T& a) {
    f(a.Poistettu);
    // A gap left out of the exercise keeps its texts as stored.
    const auto salaus = f.salattuna(a.Poistettu == 0);
    f(a.Vastaukset);
    f.ciphered(a.Suomennokset);
    f(a.Vaihtoehdot);
    f.ciphered(a.Sanalista);
    f.ciphered(a.Lisävihje);
    f.ciphered(a.Vihje);
    f(a.Vara1);
    f(a.Vara2);
    f.ciphered(a.Cloze_vihjeet);
    f(a.Rajaus_1);
    f(a.Rajaus_2);
    f.cipheredFromOne(a.Aiheet);
    f(a.Käytössä);
    f(a.Pisteytyskohta);
    f(a.Väritys_ennen);
    f(a.Väritys_jälkeen);
    f(a.Konteksti_ennen);
    f(a.Konteksti_jälkeen);
    f(a.Sanalapun_siirto);
    f(a.Vara3);
}

template <class F, platform::RecordOf<Tekstijakso> T> void kentät(F& f, T& j) {
    f.position(j.Alku);
    f.position(j.Loppu);
    f(j.Vara);
}

template <class F, platform::RecordOf<Virke> T> void kentät(F& f, T& v) {
    f.position(v.Alku);
    f.position(v.Loppu);
    f(v.Kappale1);
    f(v.Kappale2);
}

// Its text is stored plain.
template <class F, platform::RecordOf<Aiheväli> T> void kentät(F& f, T& v) {
    f.position(v.Alku);
    f.position(v.Loppu);
    f(v.Arvo);
    f(v.Teksti);
}

template <class F, platform::RecordOf<Äänitiedot_t> T> void kentät(F& f, T& t) {
    f(t.Tekstijaksoja);
    f(t.Aihevälejä);
    f(t.Tekstijaksot);
    f(t.Virkkeet);
    f(t.Aihevälit);
}

template <class F, platform::RecordOf<Harjoitustietue> T> void kentät(F& f, T& t) {
    f.ciphered(t.Asiakirja);
    f(t.Otsikko);
    f(t.Aukot);
    f(t.Äänitiedot);
}

namespace {

using platform::RecordError;

template <class T> struct Vb_alkio { using tyyppi = void; };
template <class T> struct Vb_alkio<Vb_taulukko<T>> { using tyyppi = T; };
template <class T>
constexpr bool on_taulukko = !std::is_void_v<typename Vb_alkio<std::remove_const_t<T>>::tyyppi>;

template <class T> struct Kiinteä : std::false_type {};
template <class T, std::size_t N> struct Kiinteä<std::array<T, N>> : std::true_type {};
template <class T> constexpr bool on_kiinteä = Kiinteä<std::remove_const_t<T>>::value;

template <class T> constexpr bool on_tavuja = false;
template <std::size_t N> constexpr bool on_tavuja<std::array<std::uint8_t, N>> = true;
template <std::size_t N> constexpr bool on_tavuja<const std::array<std::uint8_t, N>> = true;

// What every walk of the field lists does alike: fixed arrays inline,
// dynamic arrays element by element through the walk's own `taulukko`,
// records by their field list, and the scope of a gap's cipher. The walk
// (Walk) gives the scalars, the texts, the bytes and the arrays' descriptors.
template <class Walk> class Kenttien_kulku {
  public:
    template <class T> void operator()(T& v) {
        if constexpr (on_tavuja<T>) {
            oma().tavut(v);
        } else if constexpr (on_kiinteä<T>) {
            for (auto& x : v)
                (*this)(x);
        } else if constexpr (on_taulukko<T>) {
            oma().taulukko(v, [&](auto& x, std::int64_t) { (*this)(x); });
        } else if constexpr (std::is_class_v<T> &&
                             !std::is_same_v<std::remove_const_t<T>, QString>) {
            kentät(*this, v);
        } else {
            oma().arvo(v, false);
        }
    }
    // A text, each text of an array, or the document: enciphered where the
    // gap's cipher holds.
    template <class T> void ciphered(T& v) {
        if constexpr (on_kiinteä<T>) {
            for (auto& x : v)
                ciphered(x);
        } else if constexpr (on_taulukko<T>) {
            oma().taulukko(v, [&](auto& x, std::int64_t) { ciphered(x); });
        } else if constexpr (std::is_same_v<std::remove_const_t<T>, Vb_tavut>) {
            oma().asiakirja(v, salattu_);
        } else {
            oma().arvo(v, salattu_);
        }
    }
    template <class T> void cipheredFromOne(T& taulu) {
        oma().taulukko(taulu, [&](auto& x, std::int64_t i) {
            const auto salaus = salattuna(i >= 1);
            (*this)(x);
        });
    }
    template <class T> void position(T& v) { oma().sijainti(v); }

    // The cipher holds for the rest of a record only while `päällä`.
    class Salaus {
      public:
        Salaus(bool& salattu, bool päällä) : salattu_(salattu), ennen_(salattu) {
            salattu_ = salattu_ && päällä;
        }
        ~Salaus() { salattu_ = ennen_; }
        Salaus(const Salaus&) = delete;
        Salaus& operator=(const Salaus&) = delete;

      private:
        bool& salattu_;
        bool ennen_;
    };
    Salaus salattuna(bool päällä) { return Salaus(salattu_, päällä); }

  private:
    Walk& oma() { return static_cast<Walk&>(*this); }
    bool salattu_ = true;
};

// Descriptor of a dynamic array of rank 0 or 1.
platform::ArrayBounds lueKuvaus(platform::RecordReader& r, int koko, bool& ulotteinen) {
    const auto rajat = r.arrayDescriptor(koko);
    if (rajat.size() > 1) throw RecordError("array of more than one dimension");
    ulotteinen = rajat.size() == 1;
    if (!ulotteinen) return {};
    if (std::int64_t(rajat[0].lower) + rajat[0].count - 1 >
        std::numeric_limits<std::int32_t>::max())
        throw RecordError("array bounds out of range");
    return rajat[0];
}

// The fewest bytes a stored element takes (texts empty, arrays without a
// dimension): what a count read from a file is checked against.
class Vähimmäiskoko : public Kenttien_kulku<Vähimmäiskoko> {
  public:
    template <class T> static int alkiolle() {
        Vähimmäiskoko k;
        const T alkio{};
        k(alkio);
        return k.koko_;
    }
    template <class T> void arvo(const T&, bool) {
        koko_ += std::is_same_v<T, QString> ? 2 : int(sizeof(T));
    }
    template <std::size_t N> void tavut(const std::array<std::uint8_t, N>&) { koko_ += int(N); }
    void sijainti(const std::int32_t&) { koko_ += 2; }
    void asiakirja(const Vb_tavut&, bool) { koko_ += 2; }
    template <class T, class F> void taulukko(const Vb_taulukko<T>&, F&&) { koko_ += 2; }

  private:
    int koko_ = 0;
};

class Lukija : public Kenttien_kulku<Lukija> {
  public:
    explicit Lukija(const QByteArray& tavut) : r(tavut) {}
    void arvo(std::int16_t& v, bool) { v = r.i16(); }
    void arvo(std::int32_t& v, bool) { v = r.i32(); }
    void arvo(QString& s, bool) { s = r.text(); }
    template <std::size_t N> void tavut(std::array<std::uint8_t, N>& b) {
        const QByteArray luettu = r.bytes(qint64(N));
        std::copy(luettu.begin(), luettu.end(), b.begin());
    }
    void sijainti(std::int32_t& v) { v = r.i16(); }
    void asiakirja(Vb_tavut& a, bool) {
        const auto rajat = lueKuvaus(r, 1, a.ulotteinen);
        a.alaraja = rajat.lower;
        a.tavut = r.bytes(rajat.count);
    }
    template <class T, class F> void taulukko(Vb_taulukko<T>& t, F&& alkio) {
        const auto rajat = lueKuvaus(r, Vähimmäiskoko::alkiolle<T>(), t.ulotteinen);
        t.alaraja = rajat.lower;
        t.alkiot.assign(std::size_t(rajat.count), T{});
        for (std::size_t i = 0; i < t.alkiot.size(); ++i)
            alkio(t.alkiot[i], std::int64_t(t.alaraja) + std::int64_t(i));
    }
    platform::RecordReader r;
};

class Kirjoittaja : public Kenttien_kulku<Kirjoittaja> {
  public:
    void arvo(std::int16_t& v, bool) { w.i16(v); }
    void arvo(std::int32_t& v, bool) { w.i32(v); }
    void arvo(QString& s, bool) {
        const QByteArray b = platform::toCp1252(s);
        if (b.size() > std::numeric_limits<std::uint16_t>::max())
            throw RecordError("a text longer than 65535 bytes");
        w.textBytes(b);
    }
    template <std::size_t N> void tavut(std::array<std::uint8_t, N>& b) {
        w.bytes(QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(N)));
    }
    void sijainti(std::int32_t& v) {
        if (v < std::numeric_limits<std::int16_t>::min() ||
            v > std::numeric_limits<std::int16_t>::max())
            throw RecordError("a text position beyond 16 bits");
        w.i16(std::int16_t(v));
    }
    void asiakirja(Vb_tavut& a, bool) {
        kuvaus(a.ulotteinen || !a.tavut.isEmpty(), std::int32_t(a.tavut.size()), a.alaraja);
        w.bytes(a.tavut);
    }
    template <class T, class F> void taulukko(Vb_taulukko<T>& t, F&& alkio) {
        kuvaus(t.ulotteinen || !t.alkiot.empty(), std::int32_t(t.alkiot.size()), t.alaraja);
        for (std::size_t i = 0; i < t.alkiot.size(); ++i)
            alkio(t.alkiot[i], std::int64_t(t.alaraja) + std::int64_t(i));
    }
    platform::RecordWriter w;

  private:
    void kuvaus(bool ulotteinen, std::int32_t määrä, std::int32_t alaraja) {
        if (ulotteinen)
            w.arrayDescriptor(määrä, alaraja);
        else
            w.i16(0);
    }
};

// Deciphers or enciphers the texts marked enciphered and the document.
class Salaaja : public Kenttien_kulku<Salaaja> {
  public:
    explicit Salaaja(bool pura) : pura_(pura) {}
    template <class T> void arvo(T& v, bool salattu) {
        if constexpr (std::is_same_v<T, QString>) {
            if (!salattu || v.isEmpty()) return;
            QByteArray b = platform::toCp1252(v);
            muunna(b);
            v = platform::fromCp1252(b);
        }
    }
    template <std::size_t N> void tavut(std::array<std::uint8_t, N>&) {}
    void sijainti(std::int32_t&) {}
    void asiakirja(Vb_tavut& a, bool) { muunna(a.tavut); }
    template <class T, class F> void taulukko(Vb_taulukko<T>& t, F&& alkio) {
        for (std::size_t i = 0; i < t.alkiot.size(); ++i)
            alkio(t.alkiot[i], std::int64_t(t.alaraja) + std::int64_t(i));
    }

  private:
    void muunna(QByteArray& b) const {
        if (pura_)
            platform::PuraSalaus(b);
        else
            platform::SalaaTeksti(b);
    }
    bool pura_;
};

// Every count of the sound data must name elements that are there; gap
// numbers must fit 16 bits.
void tarkista(const Harjoitustietue& t) {
    if (t.Aukot.ylä() > kSuurinAukko) throw RecordError("more gaps than gap numbers");
    const auto& ä = t.Äänitiedot;
    const auto sopii = [](std::int32_t määrä, const auto& taulu) {
        return määrä >= 0 && (määrä == 0 || (taulu.on(1) && taulu.on(määrä)));
    };
    if (!sopii(ä.Tekstijaksoja, ä.Tekstijaksot))
        throw RecordError("text segment count beyond its array");
    if (!sopii(ä.Aihevälejä, ä.Aihevälit)) throw RecordError("passage count beyond its array");
}

} // namespace

Harjoitustietue Lue_harjoitustietue_tavuista(const QByteArray& tavut) {
    Harjoitustietue t;
    Lukija k(tavut);
    k(t);
    tarkista(t);
    return t;
}

QByteArray Kirjoita_harjoitustietue(const Harjoitustietue& tietue) {
    Harjoitustietue t = tietue;
    tarkista(t);
    Kirjoittaja k;
    k(t);
    return k.w.data();
}

void Pura_harjoitustietue(Harjoitustietue& tietue) {
    Salaaja k(true);
    k(tietue);
}

void Salaa_harjoitustietue(Harjoitustietue& tietue) {
    Salaaja k(false);
    k(tietue);
}

std::optional<Harjoitustietue> Lue_aukkotiedosto(const QByteArray& tavut) {
    try {
        Harjoitustietue uusi = Lue_harjoitustietue_tavuista(tavut);
        Pura_harjoitustietue(uusi);
        // A document the text control cannot load is a damaged file.
        if (!uusi.Asiakirja.tavut.isEmpty()) platform::readRichText(uusi.Asiakirja.tavut);
        return uusi;
    } catch (const RecordError&) {
        // Also a document the text control cannot read.
        return std::nullopt;
    }
}

} // namespace gapfill
