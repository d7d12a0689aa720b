#include "exercise/harjoitukset.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"

namespace exercise {

std::vector<Harjoitusrivi> Harjoitusluettelo;
std::int32_t Harjoitusrivien_määrä = -1;
Harjoitusaineisto Ladattu_harjoitus;
startup::Liitäntä<Aukkoharjoitusliitäntä> Aukkoharjoituksen_lukija{
    "exercise::Aukkoharjoituksen_lukija"};

namespace {

using platform::RecordError;
using platform::RecordReader;
using platform::RecordWriter;

const QString CRLF = QStringLiteral("\r\n");

// Smallest stored sizes, for checking counts against the bytes left.
constexpr int kRivinKoko = 5 * 2 + 5 * 2;
constexpr int kAiheparinKoko = 2 * 2;
constexpr int kSanaosanKoko = 5 * 2 + 2;
constexpr int kVaihtoehdonKoko = 2 + 2;
constexpr int kTaulukonKuvaus = 10;
constexpr int kKohdanKoko = kTaulukonKuvaus + 5 * 2 + kTaulukonKuvaus + 4 * 2 + kTaulukonKuvaus;

// A one-dimensional array that the decipher pass reads from element 0.
platform::ArrayBounds nollastaAlkava(RecordReader& r, int koko) {
    const auto rajat = r.array1(koko);
    if (rajat.count > 0 && rajat.lower != 0) throw RecordError("array does not start at element 0");
    return rajat;
}

std::vector<Aihepari> lueAiheet(RecordReader& r) {
    const auto rajat = nollastaAlkava(r, kAiheparinKoko);
    std::vector<Aihepari> aiheet(static_cast<size_t>(rajat.count));
    for (Aihepari& a : aiheet) {
        a.Avain = r.text();
        a.Teksti = r.text();
    }
    return aiheet;
}

void kirjoitaAiheet(RecordWriter& w, const std::vector<Aihepari>& aiheet) {
    w.arrayDescriptor(static_cast<std::int32_t>(aiheet.size()), 0);
    for (const Aihepari& a : aiheet) {
        w.text(a.Avain);
        w.text(a.Teksti);
    }
}

HarjoitusKohta lueKohta(RecordReader& r) {
    HarjoitusKohta k;
    const auto osat = nollastaAlkava(r, kSanaosanKoko);
    k.Sanaosat.resize(static_cast<size_t>(osat.count));
    for (Sanaosa& s : k.Sanaosat) {
        s.Sanateksti = r.text();
        s.Vihje = r.text();
        s.Lisävihje = r.text();
        s.Äänenumero = r.text();
        s.Perusmuoto = r.text();
        s.Kiinteä = r.i16();
    }
    k.Lauseteksti = r.text();
    k.Näyttömalli = r.text();
    k.Lauseen_vihje = r.text();
    k.Lauseen_äänenumero = r.text();
    k.Suomennos = r.text();
    const auto vaihtoehdot = nollastaAlkava(r, kVaihtoehdonKoko);
    k.Vaihtoehdot.resize(static_cast<size_t>(vaihtoehdot.count));
    for (Vaihtoehto& v : k.Vaihtoehdot) {
        v.Vastaus = r.text();
        v.Arvo = r.i16();
    }
    k.Kuvanumero = r.i16();
    k.Isot_kirjaimet = r.i16();
    k.Testikohta = r.i16();
    k.Ei_vastattava = r.i16();
    k.Aiheet = lueAiheet(r);
    return k;
}

void kirjoitaKohta(RecordWriter& w, const HarjoitusKohta& k) {
    w.arrayDescriptor(static_cast<std::int32_t>(k.Sanaosat.size()), 0);
    for (const Sanaosa& s : k.Sanaosat) {
        w.text(s.Sanateksti);
        w.text(s.Vihje);
        w.text(s.Lisävihje);
        w.text(s.Äänenumero);
        w.text(s.Perusmuoto);
        w.i16(s.Kiinteä);
    }
    w.text(k.Lauseteksti);
    w.text(k.Näyttömalli);
    w.text(k.Lauseen_vihje);
    w.text(k.Lauseen_äänenumero);
    w.text(k.Suomennos);
    w.arrayDescriptor(static_cast<std::int32_t>(k.Vaihtoehdot.size()), 0);
    for (const Vaihtoehto& v : k.Vaihtoehdot) {
        w.text(v.Vastaus);
        w.i16(v.Arvo);
    }
    w.i16(k.Kuvanumero);
    w.i16(k.Isot_kirjaimet);
    w.i16(k.Testikohta);
    w.i16(k.Ei_vastattava);
    kirjoitaAiheet(w, k.Aiheet);
}

// Applies the cipher function to every text in the order of the decipher pass.
template <typename F> void käyTekstit(Harjoitusaineisto& a, F&& f) {
    f(a.Aiheteksti);
    f(a.Teksti2);
    f(a.Tyyppi);
    f(a.Alatyyppi);
    for (Aihepari& p : a.Aiheet) {
        f(p.Avain);
        f(p.Teksti);
    }
    f(a.Asetteluteksti);
    f(a.Ohjeteksti);
    for (size_t i = 1; i < a.Kohdat.size(); ++i) {
        HarjoitusKohta& k = a.Kohdat[i];
        for (Sanaosa& s : k.Sanaosat) {
            f(s.Sanateksti);
            f(s.Vihje);
            f(s.Lisävihje);
            f(s.Äänenumero);
            f(s.Perusmuoto);
        }
        f(k.Lauseteksti);
        f(k.Näyttömalli);
        f(k.Lauseen_vihje);
        f(k.Lauseen_äänenumero);
        f(k.Suomennos);
        for (Vaihtoehto& v : k.Vaihtoehdot)
            f(v.Vastaus);
        for (Aihepari& p : k.Aiheet) {
            f(p.Avain);
            f(p.Teksti);
        }
    }
}

void pura(QString& teksti) {
    QByteArray b = platform::toCp1252(teksti);
    platform::PuraSalaus(b);
    teksti = platform::fromCp1252(b);
}

void salaa(QString& teksti) {
    QByteArray b = platform::toCp1252(teksti);
    platform::SalaaTeksti(b);
    teksti = platform::fromCp1252(b);
}

void näytäVirhe(const QString& teksti) {
    platform::msgBox(teksti, QStringLiteral("Virhe"), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical);
}

QString vioittunutTiedosto(const QString& polku) {
    return QStringLiteral("Tiedosto ") + polku +
           QStringLiteral(" voi olla varattu tai vioittunut. Jos tiedosto on vioittunut, kopioi se "
                          "CD-levyltä.");
}

void ilmoitaHarjoitusvirhe(const QString& polku, bool puuttuu) {
    const QString syy = puuttuu ? QStringLiteral("Tiedosto ") + polku + QStringLiteral(" puuttuu.")
                                : vioittunutTiedosto(polku);
    näytäVirhe(QStringLiteral("Harjoituksen avauksessa tapahtui virhe!") + CRLF + CRLF + syy +
               CRLF + CRLF + QStringLiteral("Harjoitusta ei voi aloittaa."));
}

} // namespace

QByteArray Kirjoita_harjoitusluettelo(const std::vector<Harjoitusrivi>& rivit) {
    if (rivit.empty()) throw std::invalid_argument("an exercise table needs at least one row");
    RecordWriter w;
    w.i32(static_cast<std::int32_t>(rivit.size()) - 1);
    for (const Harjoitusrivi& r : rivit) {
        w.text(r.Pääaihe);
        w.text(r.Vara1);
        w.text(r.Otsikko);
        w.i16(r.Numero);
        w.text(r.Tasokoodi);
        w.text(r.Tyyppinimi);
        w.i16(r.Alalaji);
        w.i16(r.Aukko_alalaji);
        w.i16(r.Cloze_alalaji);
        w.i16(r.Valinta_alalaji);
        w.text(r.Vara2);
    }
    return w.data();
}

std::vector<Harjoitusrivi> Lue_harjoitusluettelo_tavuista(const QByteArray& tavut) {
    RecordReader r(tavut);
    const std::int32_t n = r.i32();
    if (n < 0) throw RecordError("exercise table without rows");
    r.needElements(static_cast<qint64>(n) + 1, kRivinKoko);
    std::vector<Harjoitusrivi> rivit(static_cast<size_t>(n) + 1);
    for (Harjoitusrivi& x : rivit) {
        x.Pääaihe = r.text();
        x.Vara1 = r.text();
        x.Otsikko = r.text();
        x.Numero = r.i16();
        x.Tasokoodi = r.text();
        x.Tyyppinimi = r.text();
        x.Alalaji = r.i16();
        x.Aukko_alalaji = r.i16();
        x.Cloze_alalaji = r.i16();
        x.Valinta_alalaji = r.i16();
        x.Vara2 = r.text();
    }
    return rivit;
}

QByteArray Kirjoita_harjoitusaineisto(const Harjoitusaineisto& a) {
    RecordWriter w;
    w.i16(a.Vara1);
    w.text(a.Aiheteksti);
    w.text(a.Teksti2);
    w.i16(a.Luku1);
    w.i16(a.Luku2);
    for (std::uint8_t b : a.Vara2)
        w.byte(b);
    w.text(a.Tyyppi);
    w.text(a.Alatyyppi);
    kirjoitaAiheet(w, a.Aiheet);
    w.text(a.Asetteluteksti);
    w.text(a.Ohjeteksti);
    // Element 0 is a placeholder when the items start at 1; it is not stored.
    const size_t alku = a.Kohtien_alaraja == 1 ? 1 : 0;
    const size_t määrä = a.Kohdat.size() > alku ? a.Kohdat.size() - alku : 0;
    w.arrayDescriptor(static_cast<std::int32_t>(määrä), määrä == 0 ? 0 : a.Kohtien_alaraja);
    for (size_t i = alku; i < a.Kohdat.size(); ++i)
        kirjoitaKohta(w, a.Kohdat[i]);
    return w.data();
}

Harjoitusaineisto Lue_harjoitusaineisto_tavuista(const QByteArray& tavut) {
    RecordReader r(tavut);
    Harjoitusaineisto a;
    a.Vara1 = r.i16();
    a.Aiheteksti = r.text();
    a.Teksti2 = r.text();
    a.Luku1 = r.i16();
    a.Luku2 = r.i16();
    for (std::uint8_t& b : a.Vara2)
        b = r.byte();
    a.Tyyppi = r.text();
    a.Alatyyppi = r.text();
    a.Aiheet = lueAiheet(r);
    a.Asetteluteksti = r.text();
    a.Ohjeteksti = r.text();
    const auto kohdat = r.array1(kKohdanKoko);
    if (kohdat.count > 0 && kohdat.lower != 0 && kohdat.lower != 1)
        throw RecordError("items do not start at element 0 or 1");
    a.Kohtien_alaraja = kohdat.count > 0 ? kohdat.lower : 0;
    if (a.Kohtien_alaraja == 1) a.Kohdat.emplace_back();
    for (std::int32_t i = 0; i < kohdat.count; ++i)
        a.Kohdat.push_back(lueKohta(r));
    return a;
}

void Pura_harjoitustekstit(Harjoitusaineisto& aineisto) {
    käyTekstit(aineisto, pura);
}
void Salaa_harjoitustekstit(Harjoitusaineisto& aineisto) {
    käyTekstit(aineisto, salaa);
}
void Pura_harjoitustekstit() {
    Pura_harjoitustekstit(Ladattu_harjoitus);
}

std::vector<QString> Pisteytettävien_kohtien_aiheet(const Harjoitusaineisto& a) {
    const QString harjoituksen = a.Aiheet.empty() ? QString() : a.Aiheet[0].Avain;
    std::vector<QString> avaimet(1);
    for (size_t i = 1; i < a.Kohdat.size(); ++i) {
        const HarjoitusKohta& k = a.Kohdat[i];
        if (k.Ei_vastattava == 1) continue;
        // An item without topic pairs counts under the exercise's topic.
        const QString oma = k.Aiheet.empty() ? QString() : k.Aiheet[0].Avain;
        avaimet.push_back(oma.isEmpty() ? harjoituksen : oma);
    }
    return avaimet;
}

startup::Lataustulos Lataa_harjoitusluettelo() {
    const auto& as = startup::Ohjelma_asetukset;
    QString polku = as.Data + as.Kielikoodi + QStringLiteral(".KT");
    if (!startup::Tiedosto_olemassa(polku, 1))
        return startup::Lataustulos::Virhe(QStringLiteral("Ohjelman avauksessa tapahtui virhe!") +
                                           CRLF + CRLF + QStringLiteral("Tiedosto ") + polku +
                                           QStringLiteral(" puuttuu.") + CRLF + CRLF +
                                           QStringLiteral("Ohjelman suoritus lopetetaan."));
    bool luettu = false;
    try {
        QByteArray tavut;
        if (platform::readWholeFile(polku, tavut)) {
            Harjoitusluettelo = Lue_harjoitusluettelo_tavuista(tavut);
            Harjoitusrivien_määrä = static_cast<std::int32_t>(Harjoitusluettelo.size()) - 1;
            luettu = true;
        }
    } catch (const RecordError&) {
        luettu = false;
    }
    if (!luettu)
        return startup::Lataustulos::Virhe(
            QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!") + CRLF + CRLF +
            vioittunutTiedosto(polku) + CRLF + CRLF +
            QStringLiteral("Ohjelman suoritus lopetetaan."));
    return startup::Lataustulos::Onnistui();
}

std::int16_t Lataa_harjoitus(const QString& nimi) {
    Harjoitusperhe = 2;
    const auto& as = startup::Ohjelma_asetukset;
    QString polku = nimi.contains(u'\\') ? nimi : as.Tehtavat + as.Kielikoodi + nimi;
    const QString näytettävä = platform::normalizePath(polku.trimmed());
    // A failed load empties the record, so no window runs on the previous exercise.
    if (!startup::Tiedosto_olemassa(polku, 1)) {
        Ladattu_harjoitus = Harjoitusaineisto{};
        ilmoitaHarjoitusvirhe(näytettävä, true);
        return 0;
    }
    try {
        QByteArray tavut;
        if (!platform::readWholeFile(polku, tavut)) throw RecordError("cannot read");
        Harjoitusaineisto uusi = Lue_harjoitusaineisto_tavuista(tavut);
        Pura_harjoitustekstit(uusi);
        const std::vector<QString> avaimet = Pisteytettävien_kohtien_aiheet(uusi);
        if (avaimet.size() - 1 > 32767) throw RecordError("too many items");
        Ladattu_harjoitus = std::move(uusi);
        Alusta_pisteet(static_cast<std::int16_t>(avaimet.size() - 1), avaimet);
        return -1;
    } catch (const std::exception&) {
        Ladattu_harjoitus = Harjoitusaineisto{};
        ilmoitaHarjoitusvirhe(näytettävä, false);
        return 0;
    }
}

QString Aukkoharjoituksen_polku(std::int16_t numero) {
    const auto& as = startup::Ohjelma_asetukset;
    return as.Tehtavat + as.Kielikoodi + QStringLiteral("%1").arg(numero, 3, 10, QChar(u'0')) +
           QStringLiteral(".tht");
}

std::int16_t Lataa_aukkoharjoitus(std::int16_t numero) {
    Harjoitusperhe = 1;
    QString polku = Aukkoharjoituksen_polku(numero);
    auto tyhjennä = [] { Aukkoharjoituksen_lukija->Tyhjennä(); };
    if (!startup::Tiedosto_olemassa(polku, 1)) {
        tyhjennä();
        return 0;
    }
    bool luettu = false;
    try {
        QByteArray tavut;
        luettu = platform::readWholeFile(polku, tavut) && Aukkoharjoituksen_lukija->Lue(tavut);
    } catch (const std::exception&) {
        luettu = false;
    }
    if (!luettu) {
        tyhjennä();
        ilmoitaHarjoitusvirhe(platform::normalizePath(polku), false);
        return 0;
    }
    return -1;
}

void Nollaa_harjoitukset() {
    Harjoitusluettelo.clear();
    Harjoitusrivien_määrä = -1;
    Ladattu_harjoitus = Harjoitusaineisto{};
}

} // namespace exercise
