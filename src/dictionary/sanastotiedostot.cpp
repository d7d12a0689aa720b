#include "dictionary/sanastotiedostot.h"

#include "dictionary/sanakirjan_avaus.h"

#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QFile>

#include <optional>

namespace dictionary {

std::vector<Sanastotietue> Vieras_sanasto;
std::int16_t Sanaston_yläraja = 0;
std::vector<std::int16_t> Sanastoindeksi;
Aakkostustaulukko Aakkostustaulu;

namespace {

// The smallest stored entry: seven empty texts and the flag.
constexpr int kPieninTietue = 7 * 2 + 2;

void ilmoita(const QString& tiedosto, const QString& seuraus) {
    const QString& crlf = startup::Rivinvaihto;
    platform::msgBox(QStringLiteral("Virhe ladattaessa sanakirjan tietoja tiedostosta:") + crlf +
                         tiedosto + crlf + crlf + seuraus + crlf +
                         QStringLiteral("Kopioi em. tiedosto CD:ltä tai asenna ohjelma uudestaan."),
                     QStringLiteral("Sanakirjan latausvirhe"), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation);
}

// A failed step of the index or the vocabulary: the message, and the
// dictionary is off for the rest of the run.
void latausEpäonnistui(const QString& tiedosto) {
    ilmoita(tiedosto, QStringLiteral("Sanakirja ei ole käytettävissä."));
    startup::Konteksti().Ohjelma_asetukset.Sanakirja = 0;
}

// Opens and reads the whole file. Each step that fails is reported on its
// own, as the loader goes on with its next step after a failure.
std::optional<QByteArray> avaaJaLue(const QString& tiedosto) {
    QFile f(platform::resolveCase(platform::normalizePath(tiedosto)));
    const bool auki = f.open(QIODevice::ReadOnly);
    if (!auki) latausEpäonnistui(tiedosto);
    if (!auki) return std::nullopt;
    QByteArray tavut = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return tavut;
}

// The element count of a stored one-dimensional array; an array that was
// never allocated is stored as the rank 0 alone and reads as empty.
std::int32_t taulukonKoko(platform::RecordReader& r, int pieninAlkio) {
    const auto ulottuvuudet = r.arrayDescriptor(pieninAlkio);
    if (ulottuvuudet.empty()) return 0;
    if (ulottuvuudet.size() != 1) throw platform::RecordError("array of unexpected rank");
    // The stored lower bound is not used: the arrays start from 0.
    return ulottuvuudet[0].count;
}

} // namespace

QString Sanastotiedoston_nimi() {
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    return a.Data + a.Kielikoodi + QStringLiteral("sanastoVieras.ari");
}

QString Indeksitiedoston_nimi() {
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    return a.Data + a.Kielikoodi + QStringLiteral("sanastoINDEX.ari");
}

QString Aakkostustiedoston_nimi() {
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    return a.Data + QStringLiteral("chr") + a.Kielikoodi + QStringLiteral(".qmx");
}

QByteArray Muodosta_sanastotiedosto(const std::vector<Sanastotietue>& sanasto) {
    platform::RecordWriter w;
    w.arrayDescriptor(static_cast<std::int32_t>(sanasto.size()), 0);
    for (const Sanastotietue& t : sanasto) {
        for (const QString* s : {&t.Vieras_sana, &t.Perusmuoto, &t.Taivutus, &t.Suomi_sana,
                                 &t.Lisätieto, &t.Kuvanumero, &t.Ääninumero})
            w.text(*s);
        w.i16(t.Hakusana);
    }
    return w.data();
}

std::vector<Sanastotietue> Tulkitse_sanastotiedosto(const QByteArray& tavut) {
    platform::RecordReader r(tavut);
    const std::int32_t n = taulukonKoko(r, kPieninTietue);
    std::vector<Sanastotietue> sanasto;
    sanasto.reserve(static_cast<size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        Sanastotietue t;
        for (QString* s : {&t.Vieras_sana, &t.Perusmuoto, &t.Taivutus, &t.Suomi_sana, &t.Lisätieto,
                           &t.Kuvanumero, &t.Ääninumero})
            *s = r.text();
        t.Hakusana = r.i16();
        sanasto.push_back(std::move(t));
    }
    return sanasto;
}

QByteArray Muodosta_indeksitiedosto(const std::vector<std::int16_t>& indeksi) {
    platform::RecordWriter w;
    w.arrayDescriptor(static_cast<std::int32_t>(indeksi.size()), 0);
    for (std::int16_t v : indeksi)
        w.i16(v);
    return w.data();
}

std::vector<std::int16_t> Tulkitse_indeksitiedosto(const QByteArray& tavut) {
    platform::RecordReader r(tavut);
    const std::int32_t n = taulukonKoko(r, 2);
    std::vector<std::int16_t> indeksi;
    indeksi.reserve(static_cast<size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        indeksi.push_back(r.i16());
    return indeksi;
}

void Tulkitse_aakkostusrivit(const QString& teksti, Aakkostustaulukko& taulu) {
    QStringList rivit;
    try {
        rivit = startup::Pilko_teksti(teksti, startup::Rivinvaihto);
    } catch (const startup::LiianMontaOsaa&) {
        return;
    }
    for (QString rivi : rivit) {
        rivi.remove(QChar(10));
        rivi.remove(QChar(13));
        QStringList osat;
        try {
            osat = startup::Pilko_teksti(rivi, QStringLiteral("="));
        } catch (const startup::LiianMontaOsaa&) {
            continue;
        }
        if (osat.size() != 2 || osat[0].isEmpty()) continue;
        const int koodi = platform::cp1252Code(osat[0][0]);
        if (koodi < 0 || koodi >= kAakkostustaulunKoko) continue;
        taulu[static_cast<size_t>(koodi)] = {-1, osat[1]};
    }
}

bool Lataa_aakkostustaulu() {
    const auto& a = startup::Konteksti().Ohjelma_asetukset;
    QString nimi = Aakkostustiedoston_nimi();
    if (!startup::Tiedosto_olemassa(nimi, 1)) {
        const QString koodi = platform::lower1252(a.Kielikoodi);
        if (koodi == QStringLiteral("fra") || koodi == QStringLiteral("ger"))
            ilmoita(nimi, QStringLiteral("Sanakirjan aakkostus ei toimi oikein."));
        return false;
    }
    // A damaged table gives whatever lines still parse, without a message.
    QByteArray tavut;
    if (!platform::readWholeFile(platform::normalizePath(nimi), tavut)) return false;
    platform::PuraSalaus(tavut);
    Tulkitse_aakkostusrivit(platform::fromCp1252(tavut), Aakkostustaulu);
    return true;
}

bool Lataa_sanastoindeksi() {
    const QString nimi = Indeksitiedoston_nimi();
    const auto tavut = avaaJaLue(nimi);
    Sanastoindeksi.clear();
    bool luettu = false;
    if (tavut) {
        try {
            Sanastoindeksi = Tulkitse_indeksitiedosto(*tavut);
            luettu = true;
        } catch (const platform::RecordError&) {
        }
    }
    if (!luettu) {
        Sanastoindeksi.clear();
        latausEpäonnistui(nimi);
    }
    return luettu;
}

bool Lataa_vieras_sanasto() {
    const QString nimi = Sanastotiedoston_nimi();
    const auto tavut = avaaJaLue(nimi);
    Vieras_sanasto.clear();
    Sanaston_yläraja = 0;
    bool luettu = false;
    if (tavut) {
        try {
            Vieras_sanasto = Tulkitse_sanastotiedosto(*tavut);
            luettu = true;
        } catch (const platform::RecordError&) {
        }
    }
    if (!luettu) {
        Vieras_sanasto.clear();
        latausEpäonnistui(nimi);
    }
    // The upper bound: an empty vocabulary has none, and positions are 16-bit.
    const auto yläraja = static_cast<qsizetype>(Vieras_sanasto.size()) - 1;
    if (yläraja < 0 || yläraja > 32767) {
        // A vocabulary too large for 16-bit positions is not kept: the
        // searches could not address it.
        Vieras_sanasto.clear();
        latausEpäonnistui(nimi);
        return false;
    }
    Sanaston_yläraja = static_cast<std::int16_t>(yläraja);
    return true;
}

void Nollaa_sanakirja() {
    Vieras_sanasto.clear();
    Sanaston_yläraja = 0;
    Sanastoindeksi.clear();
    Aakkostustaulu = Aakkostustaulukko{};
    Nollaa_sanakirjan_avaus();
}

} // namespace dictionary
