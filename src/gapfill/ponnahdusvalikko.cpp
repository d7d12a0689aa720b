#include "gapfill/ponnahdusvalikko.h"

#include "dictionary/sanakirjan_avaus.h"
#include "exercise/aiheluettelo.h"
#include "exercise/kuuntelu.h"
#include "exercise/pisteytys.h"
#include "gapfill/aanikohdat.h"
#include "gapfill/aukkonakyma.h"
#include "gapfill/aukkonaytto.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/ilmoitukset.h"
#include "gapfill/kuuntelu.h"
#include "gapfill/kuuntelun_valikko.h"
#include "gapfill/muotoilu.h"
#include "gapfill/sanahaku.h"
#include "gapfill/valinnat.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"

#include <QStringList>

#include <limits>
#include <memory>
#include <variant>

namespace gapfill {

namespace {

using platform::PopupEntry;
using platform::PopupMenu;
using platform::RichDocument;

std::unique_ptr<PopupMenu> valikko;

// Set while a press on the hint link is passed on to the field click.
std::int16_t Lisävihje_hiirellä = 0;

const QString kAukkoPykälä = QStringLiteral("Menu_AukkoPykälä");
const QString kTekstiPykälä = QStringLiteral("Menu_TekstiPykälä");
const QString kTehtäväPykälä = QStringLiteral("Menu_TehtäväPykälä");

PopupEntry& valinta(const QString& nimi, int indeksi = -1) {
    return Menu_AukkoPopup().entry(nimi, indeksi);
}

void näytä(const QString& nimi, bool näkyy, int indeksi = -1) {
    valinta(nimi, indeksi).visible = näkyy;
}

// Element k of an entry array, loaded when missing.
PopupEntry& alkio(const QString& nimi, int k) {
    PopupMenu& m = Menu_AukkoPopup();
    if (PopupEntry* e = m.find(nimi, k)) return *e;
    return m.load(nimi, k);
}

RichDocument& TXa_doc() {
    return Ikkuna().TXa().asiakirja();
}

Aukkokenttä* kenttä(std::int64_t k) {
    if (k < 1 || k >= std::int64_t(Aukkokentät.size())) return nullptr;
    return &Aukkokentät[std::size_t(k)];
}

bool äänet_päällä() {
    return exercise::Kuuntelu_käytettävissä();
}

QString aiheen_nimi(const QString& avain) {
    const exercise::AiheTulos t = exercise::Hae_aihe(avain, false);
    if (const QString* s = std::get_if<QString>(&t)) return *s;
    return QString();
}

void lähetä_kirjaan(std::int32_t komento, const QString& teksti) {
    startup::Anna_kirjakomennot().Lähetä_kirjakomento(komento, teksti);
}

// The gap a field stands for, and whether it is solved.
bool aukko_ratkaistu(std::int16_t kenttä_nro) {
    const Aukkokenttä* a = kenttä(Kentän_aukko(kenttä_nro));
    return a && a->Ratkaistu != 0;
}

void kirjaa(std::int16_t aukko, std::int16_t tapahtuma) {
    const Aukkotietue* t = Aukkotieto(aukko);
    exercise::Kirjaa_vastaus(t ? t->Pisteytyskohta : 0, tapahtuma, -1, 100);
    AsetaINFO();
}

// The picture of the hint link shows which way the hint goes next.
void vaihda_linkkikuva(const QString& tiedosto) {
    const std::int32_t kuva = Näytön_tila.Lisävihjekuva;
    if (kuva == 0) return;
    RichDocument& d = TXa_doc();
    const QString polku = startup::Konteksti().Ohjelma_asetukset.Polku + tiedosto;
    for (int yritys = 0; yritys < 10; ++yritys) {
        try {
            d.setCurrentObject(kuva);
            d.setObjectPicture(kuva, QString(), polku);
            return;
        } catch (const platform::RichTextError&) {
        }
    }
}

// Making a gap active puts the caret at its start; a press inside the gap
// wants the caret where the learner pressed.
void palaa_painettuun_kohtaan(std::int16_t g, std::int64_t p) {
    const Aukkokenttä* a = kenttä(g);
    if (!a || a->Ratkaistu != 0 || a->Poissa != 0 || AktiivinenAukko != g) return;
    RichDocument& d = TXa_doc();
    const int alku = AukkoTyyppi == Valinta1 ? a->Aukon_alku : a->Aukon_alku + 1;
    const int loppu = std::max(alku, a->Aukon_loppu - 1);
    const int kohta = std::min(int(std::clamp<std::int64_t>(p, alku, loppu)), d.length());
    if (d.selStart() == kohta) return;
    Lippuvahti oma(Ohjelmallinen_muutos);
    d.setSelStart(kohta);
}

} // namespace

PopupMenu& Menu_AukkoPopup() {
    if (!valikko) Rakenna_aukkovalikko();
    return *valikko;
}

void Nollaa_aukkovalikko() {
    Aseta_kuuntelun_valikko(nullptr);
    valikko.reset();
    Lisävihje_hiirellä = 0;
}

void Rakenna_aukkovalikko() {
    valikko = std::make_unique<PopupMenu>(QStringLiteral("Menu_AukkoPopup"));
    PopupMenu& m = *valikko;
    // The listen entries and "Pysäytä" come first; listening prepares and
    // plays them in this menu.
    Lisää_kuuntelukohdat(m);
    Aseta_kuuntelun_valikko(&m);
    PopupEntry& syntaro = m.add(QStringLiteral("Menu_Syntaro"), QStringLiteral("Syntaro"));
    syntaro.addArray(kAukkoPykälä, QStringLiteral("AukkoPykälä"),
                     [](PopupEntry& e) { Menu_Pykälä_Click(e.tag); });
    syntaro.addSeparator(QStringLiteral("Menu_TekstiPykäläViiva"));
    syntaro.addArray(kTekstiPykälä, QStringLiteral("TekstiPykälä"),
                     [](PopupEntry& e) { Menu_Pykälä_Click(e.tag); });
    syntaro.addSeparator(QStringLiteral("Menu_TehtäväPykäläViiva"));
    syntaro.addArray(kTehtäväPykälä, QStringLiteral("TehtäväPykälä"),
                     [](PopupEntry& e) { Menu_TehtäväPykälä_Click(e.tag); });
    m.add(QStringLiteral("Menu_Sanakirja"), QStringLiteral("Sanakirja"),
          [](PopupEntry&) { Menu_Sanakirja_Click(); });
    m.add(QStringLiteral("Menu_Apua"), QStringLiteral("Apunäyttö"),
          [](PopupEntry&) { Menu_Apua_Click(); });
    // The exercise's own grammar paragraphs.
    const auto pykälät = Tehtävän_pykälät();
    for (std::size_t i = 0; i < pykälät.size(); ++i) {
        PopupEntry& e = alkio(kTehtäväPykälä, int(i));
        e.caption = pykälät[i].first;
        e.tag = pykälät[i].second;
        e.visible = true;
    }
}

void TXa_MouseDown(int nappi, std::int64_t p0) {
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    PopupMenu& m = Menu_AukkoPopup();
    const auto loppu = [&] {
        Ohjelmallinen_muutos = 0;
        const std::int32_t linkki = Näytön_tila.Lisävihjekenttä;
        if (linkki == 0 || !d.hasField(linkki)) return;
        const int alku = d.fieldStart(linkki);
        if (alku >= 0 && alku <= p0 && p0 <= d.fieldEnd(linkki)) {
            Lippuvahti hiirellä(Lisävihje_hiirellä);
            TXa_FieldClick(linkki);
        }
    };
    const std::int64_t p = p0;
    if (nappi == 1) {
        if (p < 0) {
            loppu();
            return;
        }
        Ohjelmallinen_muutos = -1;
        const bool lukittu = tx.redrawLocked();
        tx.setRedrawLocked(true);
        d.setSelLength(0);
        tx.setRedrawLocked(lukittu);
        const std::int16_t g = Hae_aukko_kohdasta(p);
        if (g != 0) {
            const Aukkokenttä& a = Aukkokentät[std::size_t(g)];
            if (a.Ratkaistu == 0 && a.Poissa == 0) Ohjelmallinen_muutos = 0;
        } else {
            tx.setEditMode(2);
        }
        d.setSelStart(int(std::min<std::int64_t>(p, d.length())));
        Ohjelmallinen_muutos = 0;
        if (g != 0) palaa_painettuun_kohtaan(g, p);
        if (d.fieldAtCaret() == 0 && g == 0 && Hae_äänikohta(5, p) != 0) {
            TutkiSyntoMenu(p);
            if (valinta(kTekstiPykälä, 0).visible) {
                näytä(kAukkoPykälä, false, 0);
                näytä(QStringLiteral("Menu_TekstiPykäläViiva"), false);
                näytä(QStringLiteral("Menu_kuuntele"), false);
                näytä(QStringLiteral("Menu_Stop"), false);
                näytä(QStringLiteral("Menu_Sanakirja"), false);
                näytä(QStringLiteral("Menu_Apua"), false);
                m.popup();
                return;
            }
        }
        Näytön_tila.Sanakirjan_kohta = QString::number(p);
        loppu();
        return;
    }
    if (nappi != 2 || startup::Konteksti().Ohjelma_asetukset.Testi != 0) {
        loppu();
        return;
    }
    näytä(QStringLiteral("Menu_Stop"), true);
    if (p < 0) return;
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        d.setSelStart(int(std::min<std::int64_t>(p, d.length())));
    }
    Kuuntelu_valikkoon(p, 0);
    std::int64_t g = Hae_aukko_kohdasta(p);
    if (g != 0) {
        Vaihda_AktiivinenAukkokohta(std::int16_t(g));
        if (Onko_aukko_käytössä(g) && AukkoTyyppi == Valinta1) {
            const Aukkokenttä* n = kenttä(Kentän_aukko(std::int16_t(g)));
            if (n && n->Ratkaistu == 0) {
                Lippuvahti oma(Ohjelmallinen_muutos);
                Vieritä_aukkoon(std::int16_t(g));
            }
        }
    } else {
        g = d.fieldAtCaret();
        if (g != 0) g += 1000;
    }
    Kuuntelu_valikkoon(g, -1);
    Valmistele_aukon_avut(g);
    TutkiSyntoMenu(p);
    Klikattu_sana_valikkoon(p);
    näytä(QStringLiteral("Menu_Stop"), äänet_päällä());
    näytä(QStringLiteral("Menu_kuuntele"), äänet_päällä());
    m.popup();
    m.unloadAbove0(kTekstiPykälä);
    m.unloadAbove0(kAukkoPykälä);
    loppu();
}

void TXa_FieldClick(int k) {
    RichDocument& d = TXa_doc();
    if (k == Näytön_tila.Lisävihjekenttä && k != 0) {
        if (Lisävihje_hiirellä == -1) Vaihda_lisävihje();
        return;
    }
    // The gaps are the text's own fields, not links.
    if (!d.hasField(k) || d.fieldKind(k) == kAukkokentänLaji) return;
    const QString tieto = d.fieldData(k);
    QString pieni = tieto.toLower();
    if (pieni.contains(QStringLiteral("ääninumero"))) {
        const QString numero = platform::Trim(pieni.remove(QStringLiteral("ääninumero:")));
        media::Soita_ääni(media::Nappikuvat_äänet.MCISoitin, numero, -2, 4, 1);
        return;
    }
    if (!pieni.contains(QStringLiteral("id="))) return;
    QString s = tieto;
    if (s.startsWith(u';')) s.remove(0, 1);
    const QStringList osat = s.split(u';');
    if (osat.size() == 2) {
        lähetä_kirjaan(startup::Kirjakomento_avaa_aihe, osat[0]);
        return;
    }
    // The link's own references fill the grammar entries, as on a right click.
    Kuuntelu_valikkoon(1000 + std::int64_t(k), -1);
    Valmistele_aukon_avut(1000 + std::int64_t(k));
    TutkiSyntoMenu(d.selStart());
    if (äänet_päällä()) {
        näytä(QStringLiteral("Menu_Stop"), false);
        näytä(QStringLiteral("Menu_kuuntele"), false);
        näytä(QStringLiteral("Menu_Sanakirja"), false);
    }
    PopupMenu& m = Menu_AukkoPopup();
    m.popup();
    // The link's references must not stay for the next gap's pop-up.
    m.unloadAbove0(kTekstiPykälä);
    m.unloadAbove0(kAukkoPykälä);
}

void Vaihda_lisävihje() {
    Aukkoikkuna& w = Ikkuna();
    RichDocument& d = TXa_doc();
    auto& tila = Näytön_tila;
    w.aseta_palkki_tyhjäksi(true);
    if (!w.kansi_näkyvissä()) w.näytä_kansi();
    const std::int32_t linkki = tila.Lisävihjekenttä;
    Ohita_virhe([&] {
        if (tila.Lisävihjekuva != 0) d.setCurrentObject(tila.Lisävihjekuva);
        d.setFieldCurrent(linkki);
    });
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        if (tila.Lisävihjeen_pituus != 0) {
            // Closing takes away exactly what opening put in.
            Ohita_virhe([&] {
                d.select(tila.Lisävihjeen_alku,
                         std::min(tila.Lisävihjeen_pituus, d.length() - tila.Lisävihjeen_alku));
                Kohdistimen_paikka = tila.Lisävihjeen_alku;
                Lippuvahti päivitys(Kenttiä_päivitetään);
                d.setSelText(QString());
            });
            vaihda_linkkikuva(QStringLiteral("alas.jpg"));
            tila.Lisävihjeen_alku = 0;
            tila.Lisävihjeen_pituus = 0;
        } else {
            Ohita_virhe([&] {
                const int paikka = std::min(d.fieldEnd(linkki) + 1, d.length());
                d.select(paikka, 0);
                Kohdistimen_paikka = paikka;
                tila.Lisävihjeen_alku = paikka;
                RichDocument& temp = w.TempTX();
                temp.clear();
                const QString vihje = platform::Trim(Ladattu_aukkoharjoitus.Otsikko.Toinen_teksti);
                if (!vihje.isEmpty()) temp.setSelFormatted(platform::toCp1252(vihje));
                for (int k = temp.nextField(0); k != 0; k = temp.nextField(k)) {
                    if (!temp.fieldData(k).toLower().contains(QStringLiteral("ääninumero")))
                        continue;
                    std::int16_t osa = 2;
                    QString tyhjä;
                    temp.setFieldData(k, QStringLiteral("Ääninumero:") +
                                             Muodosta_ääninumero(std::int16_t(k), 5, osa, tyhjä));
                }
                temp.select(temp.length(), 0);
                temp.setSelText(QStringLiteral("\n"));
                temp.select(0, temp.length());
                const QByteArray pala = temp.selFormatted();
                const int ennen = d.length();
                {
                    Lippuvahti päivitys(Kenttiä_päivitetään);
                    d.setSelFormatted(pala);
                }
                tila.Lisävihjeen_pituus = d.length() - ennen;
                temp.clear();
            });
            vaihda_linkkikuva(QStringLiteral("ylös.jpg"));
        }
    }
    Ohjelmallinen_muutos = 0;
    Tekstin_pituus = d.length();
    Päivitä_tekstinäkymä();
    w.piilota_kansi();
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
        AukkoTyyppi == Cloze3)
        Päivitä_aukkonäyttö(-1);
    else if (AukkoTyyppi == Valinta2)
        Sijoita_vaihtoehdot();
    Aseta_vierityspalkki(0);
    w.aseta_palkki_tyhjäksi(false);
}

void TutkiSyntoMenu(std::int64_t p) {
    Ohita_virhe([&] {
        const std::int16_t i = Hae_äänikohta(5, p);
        const Aiheväli* väli = Ladattu_aukkoharjoitus.Äänitiedot.Aihevälit.hae(i);
        if (i == 0 || !väli || platform::Trim(väli->Teksti).isEmpty()) {
            näytä(kTekstiPykälä, false, 0);
            näytä(QStringLiteral("Menu_TekstiPykäläViiva"), false);
            return;
        }
        näytä(QStringLiteral("Menu_TehtäväPykäläViiva"), true);
        const QStringList avaimet = väli->Teksti.split(u';');
        for (int k = 0; k < avaimet.size(); ++k) {
            PopupEntry& e = alkio(kTekstiPykälä, k);
            e.caption = aiheen_nimi(avaimet[k]);
            e.tag = avaimet[k];
            e.visible = true;
        }
    });
}

void Valmistele_aukon_avut(std::int64_t g) {
    RichDocument& d = TXa_doc();
    auto& kohta = Näytön_tila.Sanakirjan_kohta;
    if (g == 0) {
        kohta = QString::number(d.selStart());
        näytä(QStringLiteral("Menu_Sanakirja"), true);
        näytä(kAukkoPykälä, false, 0);
        return;
    }
    const bool kenttätapaus = g > 1000;
    const bool aukko = !kenttätapaus && Onko_aukko_käytössä(g);
    if (aukko) {
        näytä(QStringLiteral("Menu_Apua"), true);
        kohta = aukko_ratkaistu(std::int16_t(g)) ? QString::number(d.selStart())
                                                 : QStringLiteral("Ratkaisu");
    } else {
        kohta = QString::number(d.selStart());
        näytä(QStringLiteral("Menu_Apua"), false);
    }
    näytä(kAukkoPykälä, true, 0);
    const auto piilota_viitteet = [&] {
        näytä(kAukkoPykälä, false, 0);
        näytä(QStringLiteral("Menu_TehtäväPykäläViiva"), false);
    };
    if (aukko) {
        const Aukkotietue* t = Aukkotieto(Kentän_aukko(std::int16_t(g)));
        const std::int64_t ylä = t ? t->Aiheet.ylä() : 0;
        if (ylä < 1) {
            piilota_viitteet();
            return;
        }
        for (std::int64_t j = 1; j <= ylä; ++j) {
            const Tekstipari& pari = t->Aiheet(j);
            PopupEntry& e = alkio(kAukkoPykälä, int(j - 1));
            e.caption = Muotoile_pykälävalikko(pari.Ensimmäinen, pari.Toinen);
            e.tag = pari.Ensimmäinen + pari.Toinen;
            e.visible = true;
        }
        näytä(QStringLiteral("Menu_TehtäväPykäläViiva"), true);
        return;
    }
    if (kenttätapaus) {
        const int k = int(std::min<std::int64_t>(g - 1000, std::numeric_limits<int>::max()));
        QString t = d.hasField(k) ? d.fieldData(k) : QString();
        const QString pieni = t.toLower();
        if (pieni.contains(QStringLiteral("lisävihje")) ||
            pieni.contains(QStringLiteral("ääninumero"))) {
            piilota_viitteet();
            return;
        }
        if (t.startsWith(u';')) t.remove(0, 1);
        const QStringList viitteet = t.split(u';');
        int indeksi = 0;
        for (int j = 0; j < viitteet.size(); ++j) {
            if (j > 0 && viitteet[j].toLower().contains(QStringLiteral("id="))) continue;
            PopupEntry& e = alkio(kAukkoPykälä, indeksi++);
            e.caption = Muotoile_pykälävalikko(viitteet[j], QString());
            e.tag = viitteet[j];
            e.visible = true;
        }
        näytä(QStringLiteral("Menu_TehtäväPykäläViiva"), true);
        return;
    }
    piilota_viitteet();
}

void Menu_Pykälä_Click(const QString& viite) {
    lähetä_kirjaan(startup::Kirjakomento_avaa_aihe, viite);
}

void Menu_TehtäväPykälä_Click(const QString& viite) {
    if (viite.isEmpty())
        lähetä_kirjaan(16, QString());
    else
        lähetä_kirjaan(startup::Kirjakomento_avaa_aihe, viite);
}

void ppTekstora() {
    Ohita_virhe([] {
        PopupMenu& m = Menu_AukkoPopup();
        for (const char* nimi : {"Menu_kuuntele", "Menu_Stop", "Menu_Sanakirja", "Menu_Apua",
                                 "Menu_TehtäväPykäläViiva", "Menu_TekstiPykäläViiva"})
            näytä(QString::fromUtf8(nimi), false);
        for (const QString& taulu : {kAukkoPykälä, kTekstiPykälä})
            for (const int k : m.elements(taulu))
                näytä(taulu, false, k);
        m.popup();
    });
}

void Menu_Apua_Click() {
    if (AktiivinenAukko == 0) return;
    const std::int16_t g = Kentän_aukko(AktiivinenAukko);
    const Aukkokenttä* a = kenttä(g);
    if (a && a->Ratkaistu == 0) kirjaa(g, exercise::Vastaus_apu);
    Ikkuna().näytä_aukkoapu(g);
}

void Menu_Sanakirja_Click() {
    using dictionary::Sanakirjan_avaaja;
    RichDocument& d = TXa_doc();
    dictionary::Sanakirjan_avaustieto tieto;
    Sanakirjan_avaaja avaaja = Sanakirjan_avaaja::Aukko_ponnahdus;
    if (Näytön_tila.Sanakirjan_kohta.compare(QStringLiteral("Ratkaisu"), Qt::CaseInsensitive) ==
        0) {
        // The word of the gap the pop-up was prepared on, not a text position.
        const std::int16_t f = AktiivinenAukko;
        const std::int16_t g = Kentän_aukko(f);
        if (AukkoTyyppi == Valinta1) {
            const Aukkokenttä* a = kenttä(f);
            tieto.kohdan_sana = a ? a->Nykyinen_teksti : QString();
            avaaja = Sanakirjan_avaaja::Aukko_valinta1;
        } else {
            const Aukkotietue* t = Aukkotieto(g);
            const Vastausrivi* r = t ? t->Vastaukset.hae(0) : nullptr;
            tieto.kohdan_sana = r ? platform::Trim(r->Vastausteksti) : QString();
            avaaja = Sanakirjan_avaaja::Aukko_muu_aukko;
        }
        kirjaa(g, exercise::Vastaus_sanakirja);
    } else {
        constexpr double suurin = std::numeric_limits<std::int32_t>::max();
        const std::int32_t paikka = platform::CLng(
            std::clamp(platform::Val(Näytön_tila.Sanakirjan_kohta), -suurin, suurin));
        tieto.kohdan_sana = Hae_sana_merkkikohdasta(d.text(), paikka);
    }
    const auto pyyntö = dictionary::Sanakirjan_avauspyyntö_kutsujalle(avaaja, tieto);
    dictionary::Sanakirjaikkuna->Avaa_sanakirja(pyyntö.sana, pyyntö.puoli, pyyntö.sananumero);
}

} // namespace gapfill
