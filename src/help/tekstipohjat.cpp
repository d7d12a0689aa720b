#include "help/tekstipohjat.h"

#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/richtext_hold.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <algorithm>
#include <optional>

namespace help {

using platform::RichDocument;
using platform::RichTextError;

namespace {

// Finds text from a position, passing over hits that touch text an earlier
// replacement put in. The hit becomes the selection.
int etsi(RichDocument& d, const QString& mitä, int alku) {
    if (mitä.isEmpty()) return -1;
    const QString teksti = d.text();
    int kohta = alku;
    while (true) {
        const int osuma = int(teksti.indexOf(mitä, kohta));
        if (osuma < 0) return -1;
        bool suojattu = false;
        for (int i = osuma; i < osuma + mitä.size() && !suojattu; ++i)
            suojattu = d.isProtected(i);
        if (!suojattu) {
            d.select(osuma, int(mitä.size()));
            return osuma;
        }
        kohta = osuma + 1;
    }
}

bool rivinvaihto(QChar c) {
    return c == u'\r' || c == u'\n';
}

QChar viimeinen(const RichDocument& d) {
    const QString s = d.selText();
    return s.isEmpty() ? QChar() : s.back();
}

// Widens the selected placeholder over the rest of its line and the run of
// line breaks and tabs after it. When no line break follows within four
// characters, only the placeholder stays selected.
void ota_rivinvaihto(RichDocument& d) {
    const int alkuperäinen = d.selLength();
    bool löytyi = false;
    for (int i = 0; i < 4; ++i) {
        const int ennen = d.selLength();
        d.setSelLength(ennen + 1);
        if (d.selLength() == ennen) break;
        if (rivinvaihto(viimeinen(d))) {
            löytyi = true;
            break;
        }
    }
    if (!löytyi) {
        d.setSelLength(alkuperäinen);
        return;
    }
    auto tyhjää = [](QChar c) { return rivinvaihto(c) || c == u'\t'; };
    for (int i = 0; i < 4; ++i) {
        if (!tyhjää(viimeinen(d))) {
            d.setSelLength(d.selLength() - 1);
            return;
        }
        const int ennen = d.selLength();
        d.setSelLength(ennen + 1);
        if (d.selLength() == ennen) return; // the end of the text
    }
    // The character the last widening took in goes back unless it is blank too.
    if (!tyhjää(viimeinen(d))) d.setSelLength(d.selLength() - 1);
}

void suojaa(RichDocument& d, int alku, int pituus) {
    if (pituus > 0) d.setProtected(alku, pituus, true);
}

void korvaa_tekstinä(RichDocument& d, const QString& uusi, std::uint32_t väri,
                     std::uint32_t oma_väri, int lihavointi) {
    const int alku = d.selStart();
    Jatka_tekstivirheestä([&] {
        if (lihavointi == Tosi) d.setBold(true);
    });
    Jatka_tekstivirheestä([&] { d.setForeColor(väri != 0 ? väri : oma_väri); });
    Jatka_tekstivirheestä([&] {
        d.setSelText(uusi);
        const int pituus = d.selStart() - alku;
        suojaa(d, alku, pituus);
        // The new text stays selected, so the closing formatting reaches it.
        d.select(alku, pituus);
    });
}

void korvaa_linkkinä(RichDocument& d, const QString& kenttä, const QString& uusi, int tyyppi2,
                     const QString& tieto) {
    int id = 0;
    Jatka_tekstivirheestä([&] { d.fieldInsert(kenttä); });
    Jatka_tekstivirheestä([&] { id = d.fieldCurrent(); });
    Jatka_tekstivirheestä([&] { d.setFieldKind(id, tyyppi2 == Tosi ? 2 : 1); });
    Jatka_tekstivirheestä([&] { d.setFieldData(id, tieto); });
    Jatka_tekstivirheestä([&] {
        d.setFieldText(id, uusi);
        const int s = d.fieldStart(id);
        if (s >= 0) {
            suojaa(d, s, d.fieldEnd(id) - s);
            d.select(s, d.fieldEnd(id) - s);
        }
    });
}

} // namespace

QString Tekstipohjan_polku(const QString& nimi) {
    return startup::Ohjelma_asetukset().Data + QStringLiteral("TXpohja") + nimi +
           QStringLiteral(".TX");
}

QByteArray Lue_tekstipohja(const QString& polku) {
    QByteArray tavut;
    if (!platform::readWholeFile(polku, tavut)) return {};
    platform::PuraSalaus(tavut);
    return tavut;
}

bool Lataa_tekstipohja(RichDocument& Kontrolli, const QString& nimi) {
    return Kontrolli.load(Lue_tekstipohja(Tekstipohjan_polku(nimi)));
}

void Korvaa_kenttä(RichDocument& d, const QString& Kenttä, const QString& Uusi_teksti, int Linkkinä,
                   int Kaikki, int Linkkityyppi2, std::uint32_t Väri, int Alleviivaus,
                   const QString& Linkkitieto, int Rivinvaihdot, int Lihavointi) {
    d.formatSelection = true;
    // The caller's colour, underline and bold on the selection.
    auto muotoile = [&] {
        Jatka_tekstivirheestä([&] {
            if (Väri != 0) d.setForeColor(Väri);
        });
        Jatka_tekstivirheestä([&] {
            if (Alleviivaus == Tosi) d.setUnderline(platform::Underline::Single);
        });
        Jatka_tekstivirheestä([&] {
            if (Lihavointi == Tosi) d.setBold(true);
        });
    };
    if (Kaikki != Tosi) {
        int osuma = -1;
        Jatka_tekstivirheestä([&] {
            osuma = etsi(d, Kenttä.size() < 100 ? Kenttä : Kenttä.left(10), 0);
            if (osuma >= 0 && Kenttä.size() >= 100) d.setSelLength(int(Kenttä.size()));
        });
        std::uint32_t oma_väri = 0;
        Jatka_tekstivirheestä([&] { oma_väri = d.foreColor(); });
        if (osuma >= 0 && d.selLength() > 0) {
            if (Rivinvaihdot != 0) Jatka_tekstivirheestä([&] { ota_rivinvaihto(d); });
            if (Linkkinä != Tosi) {
                korvaa_tekstinä(d, Uusi_teksti, Väri, oma_väri, Lihavointi);
            } else {
                muotoile();
                korvaa_linkkinä(d, Kenttä, Uusi_teksti, Linkkityyppi2, Linkkitieto);
            }
        }
    } else {
        // The first few replacements are laid out one by one; the rest of a
        // long run waits for one layout of the changed stretch at the end,
        // which costs about as much as ten single ones.
        std::optional<platform::LayoutHold> odottaa;
        int korvattu = 0;
        // Each pass removes one placeholder that was in the text before the
        // call, so the passes are bounded by the text's length.
        int alku = 0;
        for (int kierros = d.length() + 1; kierros > 0; --kierros) {
            int osuma = -1;
            Jatka_tekstivirheestä([&] { osuma = etsi(d, Kenttä, alku); });
            if (osuma < 0) break;
            if (++korvattu == 8) odottaa.emplace(d);
            // The text before the hit stays as it is and held no hit, so the
            // next hit can start no earlier than where the new text could
            // complete one.
            alku = std::max(0, osuma - int(Kenttä.size()) + 1);
            if (Rivinvaihdot != 0) Jatka_tekstivirheestä([&] { ota_rivinvaihto(d); });
            std::uint32_t oma_väri = 0;
            Jatka_tekstivirheestä([&] { oma_väri = d.foreColor(); });
            if (Linkkinä != Tosi)
                korvaa_tekstinä(d, Uusi_teksti, Väri, oma_väri, Lihavointi);
            else
                korvaa_linkkinä(d, Kenttä, Uusi_teksti, Linkkityyppi2, Linkkitieto);
        }
    }
    muotoile();
    Jatka_tekstivirheestä([&] { d.setSelLength(0); });
}

void Etsi_ja_sisennä(RichDocument& d, const QString& Kenttä, int Määrä) {
    if (d.find(Kenttä, 1, 16) < 0) return;
    // The copy carries the marker's formatting and ends its line, so that
    // every copy can later be removed together with its line break.
    platform::RichContent kopio = platform::readRichText(d.selFormatted());
    kopio.blocks.emplace_back(platform::RichParagraph{});
    const QByteArray muoto = platform::writeRichText(kopio);
    const platform::LayoutHold odottaa(d);
    d.setSelLength(d.selLength() + 1);
    for (int i = 0; i < Määrä; ++i) {
        d.setSelFormatted(muoto);
        // The tab after a copy begins the next line: after the last copy
        // that line is the template's own (a heading), which keeps its place.
        if (i + 1 == Määrä) break;
        d.setUnderline(platform::Underline::None);
        d.setSelText(QStringLiteral("\t"));
        d.setUnderline(platform::Underline::Single);
    }
}

QString Poista_nollamerkit(QString data) {
    data.remove(QChar(u'\0'));
    return data;
}

void Kenttä_tekstiksi(RichDocument& d, const QString& kenttä, const QString& uusi, bool kaikki) {
    Korvaa_kenttä(d, kenttä, uusi, 0, kaikki ? Tosi : 0, 0, 0, 0, QString(), 0, 0);
}

void Kenttä_linkiksi(RichDocument& d, const QString& kenttä, const QString& uusi, bool ääni,
                     const QString& tieto, bool kaikki) {
    Korvaa_kenttä(d, kenttä, uusi, Tosi, kaikki ? Tosi : 0, ääni ? Tosi : 0, 0, 0, tieto, 0, 0);
}

void Kenttä_rivinvaihdoksi(RichDocument& d, const QString& kenttä) {
    Korvaa_kenttä(d, kenttä, QString(), 0, 0, 0, 0, 0, QString(), -1, 0);
}

} // namespace help
