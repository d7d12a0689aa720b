#include "dictionary/sanastotiedostot.h"

#include "dictionary/sanakirjan_avaus.h"

#include "dictionary/sanastotila.h"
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
#include <type_traits>

namespace dictionary {

namespace {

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

// A file of one dynamic array: its element 0 first. An array that was never
// dimensioned is stored as the rank 0 alone and reads as empty; the stored
// lower bound is not used, as the tables start from 0.
template <class T> struct Tallennettu_taulukko {
    std::vector<T> alkiot;
    std::int32_t alaraja = 0;
    bool mitoitettu = true;
};

template <class T> struct OnTallennettu_taulukko : std::false_type {};
template <class T> struct OnTallennettu_taulukko<Tallennettu_taulukko<T>> : std::true_type {};

template <class F, class S>
requires OnTallennettu_taulukko<std::remove_const_t<S>>::value void kentät(F& f, S& t) {
    f.boundedArray(t.alkiot, t.alaraja, t.mitoitettu, platform::StoredRank::OneOrNone);
}

} // namespace

QString Sanastotiedoston_nimi() {
    const auto& a = startup::Ohjelma_asetukset();
    return a.Data + a.Kielikoodi + QStringLiteral("sanastoVieras.ari");
}

QString Indeksitiedoston_nimi() {
    const auto& a = startup::Ohjelma_asetukset();
    return a.Data + a.Kielikoodi + QStringLiteral("sanastoINDEX.ari");
}

QString Aakkostustiedoston_nimi() {
    const auto& a = startup::Ohjelma_asetukset();
    return a.Data + QStringLiteral("chr") + a.Kielikoodi + QStringLiteral(".qmx");
}

// One entry as stored, for the reader and the writer.
template <class F, platform::RecordOf<Sanastotietue> T> void kentät(F& f, T& t) {
    f(t.Vieras_sana);
    f(t.Perusmuoto);
    f(t.Taivutus);
    f(t.Suomi_sana);
    f(t.Lisätieto);
    f(t.Kuvanumero);
    f(t.Ääninumero);
    f(t.Hakusana);
}

QByteArray Muodosta_sanastotiedosto(const std::vector<Sanastotietue>& sanasto) {
    return platform::writeRecord(Tallennettu_taulukko<Sanastotietue>{sanasto});
}

std::vector<Sanastotietue> Tulkitse_sanastotiedosto(const QByteArray& tavut) {
    return platform::readRecord<Tallennettu_taulukko<Sanastotietue>>(tavut).alkiot;
}

QByteArray Muodosta_indeksitiedosto(const std::vector<std::int16_t>& indeksi) {
    return platform::writeRecord(Tallennettu_taulukko<std::int16_t>{indeksi});
}

std::vector<std::int16_t> Tulkitse_indeksitiedosto(const QByteArray& tavut) {
    return platform::readRecord<Tallennettu_taulukko<std::int16_t>>(tavut).alkiot;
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
    const auto& a = startup::Ohjelma_asetukset();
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
    Tulkitse_aakkostusrivit(platform::fromCp1252(tavut), Sanaston_tila().Aakkostustaulu);
    return true;
}

bool Lataa_sanastoindeksi() {
    const QString nimi = Indeksitiedoston_nimi();
    const auto tavut = avaaJaLue(nimi);
    Sanaston_tila().Sanastoindeksi.clear();
    bool luettu = false;
    if (tavut) {
        try {
            Sanaston_tila().Sanastoindeksi = Tulkitse_indeksitiedosto(*tavut);
            luettu = true;
        } catch (const platform::RecordError&) {
        }
    }
    if (!luettu) {
        Sanaston_tila().Sanastoindeksi.clear();
        latausEpäonnistui(nimi);
    }
    return luettu;
}

bool Lataa_vieras_sanasto() {
    const QString nimi = Sanastotiedoston_nimi();
    const auto tavut = avaaJaLue(nimi);
    Sanaston_tila().Vieras_sanasto.clear();
    Sanaston_tila().Sanaston_yläraja = 0;
    bool luettu = false;
    if (tavut) {
        try {
            Sanaston_tila().Vieras_sanasto = Tulkitse_sanastotiedosto(*tavut);
            luettu = true;
        } catch (const platform::RecordError&) {
        }
    }
    if (!luettu) {
        Sanaston_tila().Vieras_sanasto.clear();
        latausEpäonnistui(nimi);
    }
    // The upper bound: an empty vocabulary has none, and positions are 16-bit.
    const auto yläraja = static_cast<qsizetype>(Sanaston_tila().Vieras_sanasto.size()) - 1;
    if (yläraja < 0 || yläraja > 32767) {
        // A vocabulary too large for 16-bit positions is not kept: the
        // searches could not address it.
        Sanaston_tila().Vieras_sanasto.clear();
        latausEpäonnistui(nimi);
        return false;
    }
    Sanaston_tila().Sanaston_yläraja = static_cast<std::int16_t>(yläraja);
    return true;
}

void Nollaa_sanakirja() {
    Sanaston_tila().Vieras_sanasto.clear();
    Sanaston_tila().Sanaston_yläraja = 0;
    Sanaston_tila().Sanastoindeksi.clear();
    Sanaston_tila().Aakkostustaulu = Aakkostustaulukko{};
}

} // namespace dictionary
