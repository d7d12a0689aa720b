#include "gapfill/aukkotietue.h"

#include "exercise/harjoitukset.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/record.h"
#include "platform/richtext_format.h"

#include <limits>

namespace gapfill {

namespace {

using platform::RecordError;

// Smallest stored sizes of the array elements, for checking counts.
constexpr int kParinKoko = 2 + 2;
constexpr int kVastauksenKoko = 2 + 2 + 4 + 4;
constexpr int kVaihtoehdonKoko = 2 + 4;
constexpr int kTekstinKoko = 2;
constexpr int kTaulukonKuvaus = 2;
constexpr int kAukonKoko = 2 + 4 * kTaulukonKuvaus + 2 + 2 + 2 + 3 * 2 + 3 * 2 + 2 + 2 +
                           kTaulukonKuvaus + kAlalajeja * 2 + 2 + 6 * 4;
constexpr int kObjektinKoko = 4 + 4 * 2 + 10;
constexpr int kObjektitiedonKoko = 4 + 4 * 2 + 20;
constexpr int kTekstikuvanKoko = 3 * 4 + 2 + 4 + 4 + 2 + 4;
constexpr int kJaksonKoko = 2 + 2 + 4;
constexpr int kVirkkeenKoko = 4 * 2;
constexpr int kAihevälinKoko = 2 + 2 + 4 + 2;

// The one field list of the record, in file order. A walker gets every
// member; `salattu` marks the texts stored enciphered, and an array element
// comes with its index.
template <class K> void kuljeParit(K& k, Vb_taulukko<Tekstipari>& t, bool salattu) {
    k.taulukko(t, kParinKoko, [&](Tekstipari& p, std::int64_t) {
        k.teksti(p.Ensimmäinen, salattu);
        k.teksti(p.Toinen, salattu);
    });
}

template <class K> void kuljeOtsikko(K& k, Aukkoharjoituksen_otsikko& o) {
    k.i16(o.Ääninumero);
    k.teksti(o.Vara1, true);
    k.teksti(o.Vara2, true);
    k.tavut(o.Vara3, 4);
    k.teksti(o.Vara4, true);
    k.tavut(o.Vara5, 6);
    for (Osion_asetukset& a : o.Osiot) {
        for (std::int16_t& v : a.Vara)
            k.i16(v);
        k.i16(a.Numerointi_1);
        k.i16(a.Numerointi_2);
        k.i16(a.Numerointi_3);
        k.teksti(a.Valintatila, true);
    }
    kuljeParit(k, o.Pykälät, true);
    kuljeParit(k, o.Lisäsanat, true);
    k.teksti(o.Alkuteksti, true);
    k.teksti(o.Toinen_teksti, true);
    k.teksti(o.Ohjeteksti, true);
    k.taulukko(o.Objektit, kObjektinKoko, [&](Objekti& e, std::int64_t) {
        k.i32(e.Ikkuna);
        k.teksti(e.Nimi, true);
        k.teksti(e.Kuva, true);
        k.teksti(e.Vara1, true);
        k.teksti(e.Vara2, true);
        k.tavut(e.Vara3, 10);
    });
    k.taulukko(o.Objektitiedot, kObjektitiedonKoko, [&](Objektitieto& e, std::int64_t) {
        k.tavut(e.Vara0, 4);
        k.teksti(e.Nimi, true);
        k.teksti(e.Kuva, true);
        k.teksti(e.Vara1, true);
        k.teksti(e.Vara2, true);
        k.tavut(e.Vara3, 20);
    });
    k.taulukko(o.Tekstikuvat, kTekstikuvanKoko, [&](Tekstikuva& e, std::int64_t) {
        k.i32(e.Ikkuna);
        k.i32(e.Vara1);
        k.i32(e.Pystysiirto);
        k.teksti(e.Vara2, false);
        k.i32(e.Ankkuri);
        k.i32(e.Vara3);
        k.i16(e.Objektinumero);
        k.i32(e.Vara4);
    });
}

// A gap left out of the exercise keeps its texts as stored.
template <class K> void kuljeAukko(K& k, Aukkotietue& a) {
    k.i16(a.Poistettu);
    const bool s = a.Poistettu == 0;
    k.taulukko(a.Vastaukset, kVastauksenKoko, [&](Vastausrivi& v, std::int64_t) {
        k.teksti(v.Vastausteksti, s);
        k.i16(v.Vastauksen_tila);
        k.i32(v.Vastauksen_ääni);
        k.i32(v.Kontekstin_ääni);
    });
    k.taulukko(a.Suomennokset, kTekstinKoko, [&](QString& t, std::int64_t) { k.teksti(t, s); });
    k.taulukko(a.Vaihtoehdot, kVaihtoehdonKoko, [&](Vaihtoehtorivi& v, std::int64_t) {
        k.teksti(v.Vaihtoehtoteksti, s);
        k.i32(v.Vaihtoehdon_ääni);
    });
    k.taulukko(a.Sanalista, kTekstinKoko, [&](QString& t, std::int64_t) { k.teksti(t, s); });
    k.teksti(a.Lisävihje, s);
    k.teksti(a.Vihje, s);
    k.teksti(a.Vara1, false);
    for (QString& t : a.Vara2)
        k.teksti(t, false);
    for (QString& t : a.Cloze_vihjeet)
        k.teksti(t, s);
    k.i16(a.Rajaus_1);
    k.i16(a.Rajaus_2);
    // Element 0 of the topics is not enciphered.
    k.taulukko(a.Aiheet, kParinKoko, [&](Tekstipari& p, std::int64_t i) {
        k.teksti(p.Ensimmäinen, s && i >= 1);
        k.teksti(p.Toinen, s && i >= 1);
    });
    for (std::int16_t& v : a.Käytössä)
        k.i16(v);
    k.i16(a.Pisteytyskohta);
    k.i32(a.Väritys_ennen);
    k.i32(a.Väritys_jälkeen);
    k.i32(a.Konteksti_ennen);
    k.i32(a.Konteksti_jälkeen);
    k.i32(a.Sanalapun_siirto);
    k.i32(a.Vara3);
}

template <class K> void kuljeÄänitiedot(K& k, Äänitiedot_t& t) {
    k.i32(t.Tekstijaksoja);
    k.i32(t.Aihevälejä);
    k.taulukko(t.Tekstijaksot, kJaksonKoko, [&](Tekstijakso& j, std::int64_t) {
        k.sijainti(j.Alku);
        k.sijainti(j.Loppu);
        k.tavut(j.Vara, 4);
    });
    k.taulukko(t.Virkkeet, kVirkkeenKoko, [&](Virke& v, std::int64_t) {
        k.sijainti(v.Alku);
        k.sijainti(v.Loppu);
        k.i16(v.Kappale1);
        k.i16(v.Kappale2);
    });
    k.taulukko(t.Aihevälit, kAihevälinKoko, [&](Aiheväli& v, std::int64_t) {
        k.sijainti(v.Alku);
        k.sijainti(v.Loppu);
        k.i32(v.Arvo);
        k.teksti(v.Teksti, false);
    });
}

template <class K> void kulje(K& k, Harjoitustietue& t) {
    k.asiakirja(t.Asiakirja);
    kuljeOtsikko(k, t.Otsikko);
    k.taulukko(t.Aukot, kAukonKoko, [&](Aukkotietue& a, std::int64_t) { kuljeAukko(k, a); });
    kuljeÄänitiedot(k, t.Äänitiedot);
}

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

class Lukija {
  public:
    explicit Lukija(const QByteArray& tavut) : r(tavut) {}
    void i16(std::int16_t& v) { v = r.i16(); }
    void i32(std::int32_t& v) { v = r.i32(); }
    void sijainti(std::int32_t& v) { v = r.i16(); }
    void tavut(QByteArray& b, int n) { b = r.bytes(n); }
    void teksti(QString& s, bool) { s = r.text(); }
    void asiakirja(Vb_tavut& a) {
        const auto rajat = lueKuvaus(r, 1, a.ulotteinen);
        a.alaraja = rajat.lower;
        a.tavut = r.bytes(rajat.count);
    }
    template <class T, class F> void taulukko(Vb_taulukko<T>& t, int koko, F&& alkio) {
        const auto rajat = lueKuvaus(r, koko, t.ulotteinen);
        t.alaraja = rajat.lower;
        t.alkiot.assign(std::size_t(rajat.count), T{});
        for (std::size_t i = 0; i < t.alkiot.size(); ++i)
            alkio(t.alkiot[i], std::int64_t(t.alaraja) + std::int64_t(i));
    }
    platform::RecordReader r;
};

class Kirjoittaja {
  public:
    void i16(std::int16_t& v) { w.i16(v); }
    void i32(std::int32_t& v) { w.i32(v); }
    void sijainti(std::int32_t& v) {
        if (v < std::numeric_limits<std::int16_t>::min() ||
            v > std::numeric_limits<std::int16_t>::max())
            throw RecordError("a text position beyond 16 bits");
        w.i16(std::int16_t(v));
    }
    void tavut(QByteArray& b, int n) {
        QByteArray t = b.left(n);
        t.append(QByteArray(n - t.size(), '\0'));
        w.bytes(t);
    }
    void teksti(QString& s, bool) {
        const QByteArray b = platform::toCp1252(s);
        if (b.size() > std::numeric_limits<std::uint16_t>::max())
            throw RecordError("a text longer than 65535 bytes");
        w.textBytes(b);
    }
    void asiakirja(Vb_tavut& a) {
        kuvaus(a.ulotteinen || !a.tavut.isEmpty(), std::int32_t(a.tavut.size()), a.alaraja);
        w.bytes(a.tavut);
    }
    template <class T, class F> void taulukko(Vb_taulukko<T>& t, int, F&& alkio) {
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
class Salaaja {
  public:
    explicit Salaaja(bool pura) : pura_(pura) {}
    void i16(std::int16_t&) {}
    void i32(std::int32_t&) {}
    void sijainti(std::int32_t&) {}
    void tavut(QByteArray&, int) {}
    void teksti(QString& s, bool salattu) {
        if (!salattu || s.isEmpty()) return;
        QByteArray b = platform::toCp1252(s);
        muunna(b);
        s = platform::fromCp1252(b);
    }
    void asiakirja(Vb_tavut& a) { muunna(a.tavut); }
    template <class T, class F> void taulukko(Vb_taulukko<T>& t, int, F&& alkio) {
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
    kulje(k, t);
    tarkista(t);
    return t;
}

QByteArray Kirjoita_harjoitustietue(const Harjoitustietue& tietue) {
    Harjoitustietue t = tietue;
    tarkista(t);
    Kirjoittaja k;
    kulje(k, t);
    return k.w.data();
}

void Pura_harjoitustietue(Harjoitustietue& tietue) {
    Salaaja k(true);
    kulje(k, tietue);
}

void Salaa_harjoitustietue(Harjoitustietue& tietue) {
    Salaaja k(false);
    kulje(k, tietue);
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

Aukkotietueen_lukija_t Aukkotietueen_lukija;

bool Aukkotietueen_lukija_t::Lue(const QByteArray& tavut) {
    return Lue_aukkotiedosto(tavut).has_value();
}

} // namespace gapfill
