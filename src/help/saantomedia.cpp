#include "help/saantomedia.h"

#include "exercise/nykyinen_harjoitus.h"
#include "help/aputila.h"
#include "media/aanipolku.h"
#include "platform/cipher.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QFile>

namespace help {

namespace {

// The smallest stored sizes: two 0-dimension descriptors and an empty text;
// two doubles and two empty texts; two doubles.
constexpr int kPieninMedia = 2 + 2 + 2;
constexpr int kPieninTekstitys = 8 + 8 + 2 + 2;
constexpr int kPieninDia = 8 + 8;

// A descriptor of 0 or 1 dimensions; the element count is checked against
// the bytes left and the upper bound must fit a Long.
template <class T> bool lueKuvaaja(platform::RecordReader& r, Sääntötaulu<T>& taulu, int pienin) {
    const std::int16_t ulottuvuudet = r.i16();
    if (ulottuvuudet == 0) return false;
    if (ulottuvuudet != 1)
        throw platform::RecordError("rule media: array of rank " + std::to_string(ulottuvuudet));
    const std::int32_t määrä = r.i32();
    const std::int32_t ala = r.i32();
    if (määrä < 0) throw platform::RecordError("rule media: negative count");
    r.needElements(määrä, pienin);
    // Loops run from 1 to the upper bound: no bound may lie further out than
    // the file has bytes.
    const qint64 koko = r.position() + r.remaining();
    const std::int64_t ylä = std::int64_t(ala) + määrä - 1;
    if (ala < -koko || ala > koko || ylä > koko)
        throw platform::RecordError("rule media: bounds out of range");
    taulu.olemassa = true;
    taulu.alaraja = ala;
    taulu.rivit.resize(static_cast<std::size_t>(määrä));
    return true;
}

template <class T> void kirjoitaKuvaaja(platform::RecordWriter& w, const Sääntötaulu<T>& t) {
    if (!t.olemassa) {
        w.i16(0);
        return;
    }
    w.arrayDescriptor(static_cast<std::int32_t>(t.rivit.size()), t.alaraja);
}

QByteArray lueTiedosto(const QString& polku) {
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) throw platform::RecordError("rule media: cannot open");
    return f.readAll();
}

} // namespace

Sääntömediataulu Tulkitse_PicDat(const QByteArray& tavut) {
    platform::RecordReader r(tavut);
    Sääntömediataulu taulu;
    if (!lueKuvaaja(r, taulu, kPieninMedia)) return taulu;
    for (SääntöMedia& m : taulu.rivit) {
        if (lueKuvaaja(r, m.Tekstitykset, kPieninTekstitys))
            for (Tekstitys& t : m.Tekstitykset.rivit) {
                t.Alku = r.f64();
                t.Loppu = r.f64();
                t.Vieras_teksti = r.textBytes();
                t.Suomennosteksti = r.textBytes();
            }
        if (lueKuvaaja(r, m.Diat, kPieninDia))
            for (Dia& d : m.Diat.rivit) {
                d.Alku = r.f64();
                d.Loppu = r.f64();
            }
        m.Säännöt = r.text();
    }
    return taulu;
}

QByteArray Muodosta_PicDat(const Sääntömediataulu& taulu) {
    platform::RecordWriter w;
    kirjoitaKuvaaja(w, taulu);
    for (const SääntöMedia& m : taulu.rivit) {
        kirjoitaKuvaaja(w, m.Tekstitykset);
        for (const Tekstitys& t : m.Tekstitykset.rivit) {
            w.f64(t.Alku);
            w.f64(t.Loppu);
            w.textBytes(t.Vieras_teksti);
            w.textBytes(t.Suomennosteksti);
        }
        kirjoitaKuvaaja(w, m.Diat);
        for (const Dia& d : m.Diat.rivit) {
            w.f64(d.Alku);
            w.f64(d.Loppu);
        }
        w.text(m.Säännöt);
    }
    return w.data();
}

bool Lue_PicDat(const QString& polku) {
    QString koe = polku;
    if (!startup::Tiedosto_olemassa(koe, 1)) return false;
    help::Avun_tila().Sääntömediat = {};
    try {
        // A damaged file leaves no half-read table behind.
        help::Avun_tila().Sääntömediat = Tulkitse_PicDat(lueTiedosto(koe));
        return true;
    } catch (const platform::RecordError&) {
        return false;
    }
}

void Pura_PicDat() {
    const auto ylä = help::Avun_tila().Sääntömediat.ylä();
    if (!ylä) return;
    for (std::int64_t i = 1; i <= *ylä; ++i) {
        SääntöMedia* m = help::Avun_tila().Sääntömediat.kohta(i);
        if (!m || !m->Tekstitykset.ylä()) continue;
        for (std::int64_t j = 1; j <= *m->Tekstitykset.ylä(); ++j) {
            Tekstitys* t = m->Tekstitykset.kohta(j);
            if (!t) continue;
            platform::PuraSalaus(t->Vieras_teksti);
            platform::PuraSalaus(t->Suomennosteksti);
        }
    }
}

QString PicDat_nimi() {
    return startup::Konteksti().Ohjelma_asetukset.Kielikoodi + QStringLiteral("PicDat.dat");
}

PicDat_tulos Avaa_PicDat() {
    const QString nimi = PicDat_nimi();
    QString koe = help::Avun_tila().Sääntökansio + nimi;
    if (!startup::Tiedosto_olemassa(koe, 1)) {
        const QString kansio = media::Hae_äänipolku(nimi, 1);
        // A cancelled CD request: the opener does not show the viewer.
        if (kansio.isEmpty()) return PicDat_tulos::Peruttu;
        help::Avun_tila().Sääntökansio = kansio;
    }
    if (const auto ylä = help::Avun_tila().Sääntömediat.ylä(); ylä && *ylä != 0)
        return PicDat_tulos::Valmis;
    if (Lue_PicDat(help::Avun_tila().Sääntökansio + nimi)) Pura_PicDat();
    return PicDat_tulos::Valmis;
}

const SääntöMedia* Sääntömedia(std::int64_t harjoitus) {
    return help::Avun_tila().Sääntömediat.kohta(harjoitus);
}

QString Sääntönumero_tekstistä(const QString& säännöt) {
    if (säännöt.trimmed().isEmpty()) return {};
    return startup::Pilko_teksti(säännöt, QStringLiteral("-")).value(0).trimmed();
}

QString Muotoiltu_sääntönumero(const QString& sääntönumero) {
    const QString t = sääntönumero.trimmed();
    bool luku = !t.isEmpty();
    for (const QChar c : t)
        if (!c.isDigit()) luku = false;
    if (!luku) return t;
    return t.rightJustified(3, u'0');
}

QString Videon_nimi(const QString& sääntönumero) {
    return startup::Konteksti().Ohjelma_asetukset.Kielikoodi +
           Muotoiltu_sääntönumero(sääntönumero) + QStringLiteral(".mpg");
}

QString Dian_jäsen(const QString& sääntönumero, std::int64_t dia) {
    return Muotoiltu_sääntönumero(sääntönumero) + u'\\' + QString::number(dia) +
           QStringLiteral(".jpg");
}

void Nollaa_sääntömediat() {
    help::Avun_tila().Sääntömediat = {};
    help::Avun_tila().Sääntökansio.clear();
}

} // namespace help
