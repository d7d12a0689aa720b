#include "gapfill/tekstikuvat.h"

#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "media/ikkunakuvat.h"
#include "platform/cp1252.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <algorithm>

namespace gapfill {

namespace {

using platform::RichDocument;

// The settling loop gives up after this many moves.
constexpr int kSiirtojaEnintään = 50;

// An object's mode can fail to read while the object is not ready: the
// first read that works counts.
int lue_tila(const RichDocument& d, int objekti, int jos_ei) {
    for (int i = 0; i < 100; ++i) {
        try {
            return d.objectMode(objekti);
        } catch (const platform::RichTextError&) {
        }
    }
    return jos_ei;
}

QString vertailtava(const QString& teksti) {
    return platform::lower1252(platform::Trim(teksti));
}

} // namespace

Tekstikuva* Aukkoharjoitus::tekstikuva(std::int64_t rivi) {
    return Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat.hae(rivi);
}

// Loads one picture text into an object: a number names a member of the
// exercise picture package, "opettaja" the teacher's picture, anything else a
// member of VJ_paketti by name.
void Aukkoharjoitus::lataa_kuva(const QString& kuva, int objekti) {
    RichDocument& d = TXa_doc();
    std::int16_t numero = 0;
    QString nimi;
    // The screen's handlers leave alone what showing the picture changes.
    Lippuvahti lisätään(Kuvaa_lisätään);
    if (kuva == QLatin1String("opettaja")) {
        numero = 1;
        media::Lataa_kuva_ikkunaan(3, numero, d, objekti, nimi, startup::Paketit().Optt_paketti);
    } else if (const double arvo = platform::Val(kuva); arvo != 0) {
        numero = platform::CInt(arvo);
        media::Lataa_kuva_ikkunaan(2, numero, d, objekti, nimi, QString());
    } else {
        nimi = kuva;
        media::Lataa_kuva_ikkunaan(1, numero, d, objekti, nimi, QString());
    }
}

template <class Rivi>
void Aukkoharjoitus::lataa_kierros(Vb_taulukko<Rivi>& lista, int ryhmä, bool toinen) {
    RichDocument& d = TXa_doc();
    Käytetyt_kuvarivit.assign(lista.alkiot.size(), false);
    for (int objekti = d.nextObject(0, ryhmä); objekti != 0;
         objekti = d.nextObject(objekti, ryhmä)) {
        // A picture that cannot be read leaves its place empty; the others load.
        Kirjaten("Lataa_tekstin_kuvat", [&] {
            d.setCurrentObject(objekti);
            const QString nimi = vertailtava(d.objectName(objekti));
            for (std::size_t i = 0; i < lista.alkiot.size(); ++i) {
                if (Käytetyt_kuvarivit[i]) continue;
                const Rivi& rivi = lista.alkiot[i];
                if (vertailtava(rivi.Nimi) != nimi) continue;
                QString kuva = platform::Trim(rivi.Kuva);
                if (toinen && platform::lower1252(kuva).contains(QLatin1String("opettaja")))
                    kuva = QStringLiteral("opettaja");
                Käytetyt_kuvarivit[i] = true;
                if (kuva.isEmpty()) continue;
                int ikkuna = 0;
                if constexpr (requires { rivi.Ikkuna; }) {
                    // The row's window is the first object of its name; an
                    // inline object takes the picture itself, so that a
                    // second object of one name, or a row after an empty
                    // one, does not lose it.
                    ikkuna = lue_tila(d, objekti, 2) == 0 ? objekti : rivi.Ikkuna;
                } else {
                    const auto& kuvat = Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat;
                    const auto oma = std::find_if(
                        kuvat.alkiot.begin(), kuvat.alkiot.end(),
                        [&](const Tekstikuva& k) { return k.Objektinumero == objekti; });
                    if (oma == kuvat.alkiot.end()) break;
                    ikkuna = oma->Ikkuna;
                }
                lataa_kuva(kuva, ikkuna);
                break;
            }
        });
    }
}

// Moves a row's picture to the target through the control.
void Aukkoharjoitus::siirrä_kuva(const Tekstikuva& kuva, const Kuvan_kohde& kohde) {
    TXa().setObjectPosition(kuva.Ikkuna, QPoint(kohde.x, kohde.y));
}

void Aukkoharjoitus::Kerää_tekstin_kuvat() {
    Kirjaten("Kerää_tekstin_kuvat", [this] {
        RichDocument& d = TXa_doc();
        int objekti = d.nextObject(0, 0);
        if (objekti == 0) return;
        // A row past the end of the list is not written.
        const auto kirjoita = [&](std::int64_t r) {
            if (Tekstikuva* k = tekstikuva(r)) {
                k->Objektinumero = std::int16_t(objekti);
                k->Ikkuna = objekti;
            }
        };
        kirjoita(1);
        d.setCurrentObject(objekti);
        std::int64_t r = lue_tila(d, objekti, 0) != 0 ? 2 : 1;
        for (;;) {
            objekti = d.nextObject(objekti, 0);
            if (objekti == 0) break;
            kirjoita(r);
            d.setCurrentObject(objekti);
            if (lue_tila(d, objekti, 0) != 0) ++r;
        }
    });
}

void Aukkoharjoitus::Lataa_tekstin_kuvat(std::int16_t& kierros) {
    auto& otsikko = Ladattu_aukkoharjoitus.Otsikko;
    if (kierros == 1)
        lataa_kierros(otsikko.Objektitiedot, platform::fixedPictureGroup, false);
    else
        lataa_kierros(otsikko.Objektit, platform::inlinePictureGroup, true);
}

void Aukkoharjoitus::Hae_tekstin_objektit() {
    Kirjaten("Hae_tekstin_objektit", [this] {
        auto& objektit = Ladattu_aukkoharjoitus.Otsikko.Objektit;
        if (objektit.alkiot.empty()) return;
        if (objektit.ylä() == 0 && objektit.on(0) && objektit(0).Kuva.isEmpty()) return;
        RichDocument& d = TXa_doc();
        for (int objekti = d.nextObject(0, 0); objekti != 0; objekti = d.nextObject(objekti, 0)) {
            Kirjaten("Hae_tekstin_objektit", [&] {
                d.setCurrentObject(objekti);
                if (lue_tila(d, objekti, 2) != 0) return;
                // Compared in lower case as they are, blanks and all.
                const QString nimi = platform::lower1252(d.objectName(objekti));
                for (Objekti& o : objektit.alkiot) {
                    if (platform::lower1252(o.Nimi) != nimi) continue;
                    o.Ikkuna = objekti;
                    break;
                }
            });
        }
    });
}

void Aukkoharjoitus::Siirrä_kuvat(std::int32_t vanha_pituus) {
    const std::int32_t pituus = TXa_doc().length();
    if (pituus == vanha_pituus) return;
    const std::int32_t muutos = pituus - vanha_pituus;
    auto& kuvat = Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat;
    // Row 0 is not a picture.
    for (std::int64_t r = std::max<std::int64_t>(1, kuvat.alaraja); r <= kuvat.ylä(); ++r) {
        Tekstikuva& k = kuvat(r);
        if (k.Ankkuri >= Kohdistimen_paikka || k.Ankkuri == 0) k.Ankkuri += muutos;
    }
}

std::int16_t Aukkoharjoitus::Mittaa_kuvan_paikka(std::int16_t& rivi, Kuvan_kohde& kohde) {
    Tekstikontrolli& tx = TXa();
    const Tekstikuva& kuva = Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat(rivi);
    if (kuva.Ankkuri < 0) return 0;
    const int rivin_ylä = tx.lineTop(kuva.Ankkuri);
    const QRect ikkuna = tx.objectRect(kuva.Ikkuna);
    const int nyt = ikkuna.y();
    // The offset is in pixels at 100 %.
    const int siirto =
        platform::CLng(tx.zoom() / 100.0 * double(kuva.Pystysiirto) * platform::kTwipsPerPixel);
    kohde.x = std::max(0, ikkuna.x());
    kohde.y = std::max(0, rivin_ylä + siirto);
    return kohde.y != nyt ? -1 : 0;
}

void Aukkoharjoitus::Vieritä_kuvaan(std::int16_t& rivi) {
    Tekstikontrolli& tx = TXa();
    const Tekstikuva& kuva = Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat(rivi);
    tx.setScrollTop(0);
    Lippuvahti oma(Ohjelmallinen_muutos, Lippuvahti::Ennallaan);
    for (;;) {
        if (tx.objectRect(kuva.Ikkuna).y() >= 0) break;
        const int ennen = tx.scrollTop();
        tx.setScrollTop(ennen + 1000);
        if (tx.scrollTop() == ennen) break;
    }
}

void Aukkoharjoitus::Järjestä_kuvat(std::vector<std::int16_t>& järjestys) {
    Tekstikontrolli& tx = TXa();
    const auto& kuvat = Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat;
    const std::int64_t ylä = std::max<std::int64_t>(kuvat.ylä(), 0);
    järjestys.assign(std::size_t(ylä) + 1, 0);
    std::vector<int> avain(std::size_t(ylä) + 1, 0);
    const int vieritys = tx.scrollTop();
    const int zoomi = tx.zoom();
    tx.setZoom(10);
    for (std::int64_t i = 1; i <= ylä; ++i) {
        int ylin = 0;
        // A row without a picture sorts as if at the top.
        if (const Tekstikuva* k = kuvat.hae(i); k && TXa_doc().hasObject(k->Ikkuna))
            ylin = tx.objectRect(k->Ikkuna).y();
        avain[std::size_t(i)] = ylin + tx.scrollTop();
        järjestys[std::size_t(i)] = std::int16_t(i);
    }
    tx.setZoom(zoomi);
    tx.setScrollTop(vieritys);
    for (std::size_t i = 1; i < avain.size(); ++i)
        for (std::size_t a = i + 1; a < avain.size(); ++a)
            if (avain[a] < avain[i]) {
                std::swap(avain[a], avain[i]);
                std::swap(järjestys[a], järjestys[i]);
            }
}

void Aukkoharjoitus::Sijoita_tekstikuvat(std::int32_t kohdistin) {
    const auto& kuvat = Ladattu_aukkoharjoitus.Otsikko.Tekstikuvat;
    if (kuvat.ylä() < 1) return;
    std::vector<std::int16_t> järjestys;
    Järjestä_kuvat(järjestys);
    for (std::size_t j = 1; j < järjestys.size(); ++j) {
        std::int16_t k = järjestys[j];
        Kirjaten("Sijoita_tekstikuvat", [&] {
            const Tekstikuva& kuva = kuvat(k);
            // A row whose picture is not in this text has nothing to place.
            if (kuva.Ankkuri <= kohdistin || !TXa_doc().hasObject(kuva.Ikkuna)) return;
            Vieritä_kuvaan(k);
            Kuvan_kohde kohde;
            if (Mittaa_kuvan_paikka(k, kohde) == 0) return;
            double a = kohde.y;
            siirrä_kuva(kuva, kohde);
            Mittaa_kuvan_paikka(k, kohde);
            double b = kohde.y;
            for (int kerta = 0; kerta < kSiirtojaEnintään; ++kerta) {
                if (a == 0) a = 1;
                if (b == 0) b = 1;
                if (a / b > 0.99 && a / b < 1.01 && b / a > 0.99 && b / a < 1.01) return;
                a = kohde.y = platform::CLng((a + b) / 2);
                siirrä_kuva(kuva, kohde);
                Mittaa_kuvan_paikka(k, kohde);
                b = kohde.y;
            }
        });
    }
}

} // namespace gapfill
