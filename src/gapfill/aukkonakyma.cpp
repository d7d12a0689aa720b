/*
 * Runs the gap-fill screen from loading an exercise to leaving it. Lataa_aukkoharjoitus_ikkunaan
 * clears the state of the earlier exercise, loads the document, builds the gap table and starts
 * the scoring. Ensimmäinen_aktivointi then runs once per load, puts the head above the text and
 * makes a gap active. The mouse handlers write short-lived messages to the info line, while
 * AsetaINFO writes the standing line. TimerInfoPois arbitrates between the two: while it is
 * enabled neither kind of text is replaced, so a handler that wants to write turns it off first.
 */
#include "gapfill/aukkonakyma.h"

#include "exercise/harjoitukset.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "gapfill/muotoilu.h"
#include "media/aani.h"
#include "platform/cp1252.h"
#include "platform/richtext_hold.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gapfill {

namespace {

using platform::RichDocument;

// The cast through unsigned char keeps a character above 127 from turning negative where char is
// signed.
QString merkki(char c, int tyyli) {
    return startup::Muodosta_bittikoodi(static_cast<unsigned char>(c), tyyli);
}

// The standing line's parts as the info line shows them.
QString yksi_desimaali(double arvo) {
    return exercise::Tulosluku(arvo);
}

} // namespace

// The document head goes in front of the text: what lies at the edit
// point moves rather than grows.
void Aukkoharjoitus::lisää_rivinvaihto(RichDocument& d, int paikka) {
    // An empty selection makes setSelText insert the line break without replacing any text.
    // Kenttiä_päivitetään is raised for the insertion alone.
    d.select(paikka, 0);
    Lippuvahti päivitys(Kenttiä_päivitetään);
    d.setSelText(QStringLiteral("\n"));
}

// Leaves the screen without an exercise. AukkoJärjestys keeps only its unused slot 0, so loops
// that start from 1 find no gaps, and Ei_harjoitusta makes Ensimmäinen_aktivointi skip the head
// and the labels.
void Aukkoharjoitus::loppuvaiheet() {
    ikkuna_.piilota_kansi();
    AukkoTyyppi = Ei_harjoitusta;
    AukkoJärjestys.assign(1, 0);
}

QString Ei_tiedostoa_teksti() {
    return QStringLiteral("Tehtävän tiedostoa ei ole");
}

// The margins leave a text width of 12038 - 1152 - 576 = 10310.
platform::PageSetup Aukkosivu() {
    platform::PageSetup sivu;
    sivu.width = 12038;
    sivu.height = 17107;
    sivu.left = 1152;
    sivu.top = 576;
    sivu.right = 576;
    sivu.bottom = 576;
    return sivu;
}

// The work document gets the same page as the shown text, since formatted pieces are prepared
// there and then copied over.
void Aukkoharjoitus::AsetaTX() {
    const platform::PageSetup sivu = Aukkosivu();
    Ikkuna().TXa().asiakirja().setPage(sivu);
    Ikkuna().TempTX().setPage(sivu);
}

// With the page of Aukkosivu, a column of 15465 gives a ratio of 1.5 and so 150 - 25 = 125. A
// control 12000 wide allows only 12000 * 100 / 11462, rounded down to 104, and 104 is returned.
int Tekstin_zoomi(int sarakkeen_leveys, int kontrollin_leveys, int sivun_leveys, int vasen,
                  int oikea) {
    const int tekstileveys = sivun_leveys - vasen - oikea;
    // Margins that use up the whole page leave nothing to divide by, so the zoom stays at 100.
    if (tekstileveys <= 0) return 100;
    const double suhde = double(sarakkeen_leveys) / tekstileveys;
    int zoom = std::clamp(int(std::floor(suhde * 100)) - 25, 10, 400);
    const int sivulla = sivun_leveys - oikea;
    zoom = std::min(zoom, int(std::floor(kontrollin_leveys * 100.0 / sivulla)));
    // The control's limit can fall below the first clamp: a control 1000 wide gives 8 on that
    // page, which is raised to 10 here.
    return std::clamp(zoom, 10, 400);
}

// Returns true only when the exercise has gaps to solve. A file that can't be loaded and a text
// without gaps both go through loppuvaiheet and return false; in the first case a message replaces
// the text, in the second the loaded text stays.
bool Aukkoharjoitus::Lataa_aukkoharjoitus_ikkunaan() {
    Aukkoikkuna& w = Ikkuna();
    RichDocument& d = w.TXa().asiakirja();
    kytke_ajastimet();
    SammutaAukkoTimerit();
    Aukkoajastimet.Timer1.setInterval(100);
    Alusta_kuuntelukertoimet();
    Alusta_kuuntelu();
    // Ensimmäinen_aktivointi returns at once while Näyttö_alustettu is non-zero, so the screen
    // state must be cleared for the new exercise to get its head.
    Näytön_tila = {};
    Korostettu_kohta = -1;
    Palautettavat_aukot.clear();
    Sitova_välilyönti = QString(QChar(0xA0));
    media::Alusta_MCIkomennot();
    AktiivinenAukko = 0;
    Muutosalue = {0, 0};
    // The length of the text last shown belongs to another exercise: loading
    // this one must not shift its sound segments by the difference.
    Tekstin_pituus = 0;
    // Labels are numbered from 1. Slot 0 must still exist, because Päivitä_aukkonäyttö writes to
    // it without checking.
    lbl_Sana.assign(1, Vihjelappu{});
    // No labels of an earlier exercise stay behind.
    nollaa_valinnat();
    AlustaVärit();
    AsetaTX();
    AukkoTyyppi = Hae_aukkotyyppi(ajo_.Nykyinen_harjoitus);
    Aukkomuotoilun_tila = 3;
    Aukkosuodattimet = {0, -1};
    Ladattu_aukkoharjoitus.Asiakirja = {};
    Aukkokentät.clear();
    if (Lataa_harjoitustiedosto(ajo_.Nykyinen_harjoitus.Harjoituksen_numero) == 0) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        d.setText(Ei_tiedostoa_teksti());
        loppuvaiheet();
        return false;
    }
    Rakenna_aukkovalikko();
    // The text is laid out once, after the gaps are marked in it.
    std::optional<platform::LayoutHold> pito;
    // Held in an optional so that the layout can be released before the end of the function, as
    // soon as the gap table is done.
    pito.emplace(d);
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        // Putting the document in is no edit: the anchors read from the
        // record already count its characters.
        Lippuvahti kuvat(Kuvaa_lisätään);
        // The text is laid out once, at the page it is shown at.
        d.load(Ladattu_aukkoharjoitus.Asiakirja.tavut, nullptr, Aukkosivu());
        AsetaTX();
    }
    Tekstin_pituus = d.length();
    Kerää_tekstin_kuvat();
    std::int16_t kierros = 1;
    Lataa_tekstin_kuvat(kierros);
    Hae_tekstin_objektit();
    kierros = 2;
    Lataa_tekstin_kuvat(kierros);
    Aukkoja_ratkaistu = 0;
    Aukkoja_yhteensä = Muodosta_aukkotaulukko();
    pito.reset();
    // The hold on the layout is already released here, so the early return leaves the text laid
    // out.
    if (Aukkoja_yhteensä == 0) {
        loppuvaiheet();
        return false;
    }
    // The order has to be ready before the topics are collected, since
    // Pisteytettävien_aukkojen_aiheet walks AukkoJärjestys. Its result is also sized by
    // Aukkoja_yhteensä, which is set above.
    Järjestä_aukot();
    const std::vector<QString> avaimet = Pisteytettävien_aukkojen_aiheet();
    Lue_aukkoasetukset(AukkoTyyppi);
    ajo_.Pisteet.Alusta_pisteet(Aukkoja_yhteensä, avaimet);
    // The choice subtypes' set-up; the text is read-only in them.
    if (AukkoTyyppi == Cloze2) {
        w.TXa().setEditMode(2);
    } else if (AukkoTyyppi == Valinta1) {
        Kirjaten("Muodosta_tekstivalinnat", [this] { Muodosta_tekstivalinnat(); });
        w.TXa().setEditMode(2);
    } else if (AukkoTyyppi == Valinta2) {
        Kirjaten("Muodosta_vaihtoehdot", [this] { Muodosta_vaihtoehdot(); });
        w.TXa().setEditMode(2);
    }
    Muodosta_sanalaput();
    // The gaps are put in order a second time once the options and word labels have been made;
    // Valinta1 keeps the order it has by then.
    if (AukkoTyyppi != Valinta1) Järjestä_aukot();
    return true;
}

// Gives the topic of each scored gap, numbered from 1 in the order of AukkoJärjestys with skipped
// gaps leaving no hole. If the order is 3, 1, 2 and gap 1 is marked Poissa, entry 1 comes from gap
// 3 and entry 2 from gap 2. A gap without a topic takes the first part of the exercise's first
// Pykälät entry, or stays empty if there is none.
std::vector<QString> Aukkoharjoitus::Pisteytettävien_aukkojen_aiheet() {
    // One entry more than there are gaps, because slot 0 is unused; a negative count is treated as
    // zero.
    std::vector<QString> avaimet(std::size_t(std::max<std::int16_t>(Aukkoja_yhteensä, 0)) + 1);
    const auto& pykälät = Ladattu_aukkoharjoitus.Otsikko.Pykälät;
    const Tekstipari* eka_pykälä = pykälät.hae(1);
    std::size_t k = 0;
    for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i) {
        const std::int16_t n = AukkoJärjestys[i];
        const Aukkotietue* t = Aukkotieto(n);
        if (!t || AukkoTyyppi < 0 || AukkoTyyppi >= kAlalajeja ||
            t->Käytössä[std::size_t(AukkoTyyppi)] == 0 || Aukkokentät[std::size_t(n)].Poissa != 0)
            continue;
        ++k;
        // The vector is sized by Aukkoja_yhteensä, so a gap counted beyond that is passed over
        // instead of being written past the end.
        if (k >= avaimet.size()) continue;
        const Tekstipari* aihe = t->Aiheet.hae(1);
        avaimet[k] = aihe ? aihe->Ensimmäinen : QString();
        if (avaimet[k].isEmpty() && eka_pykälä) avaimet[k] = eka_pykälä->Ensimmäinen;
    }
    return avaimet;
}

// Each pair holds the text shown in the menu and a key made by joining both parts of the entry.
// Indexes for which hae gives null are skipped.
std::vector<std::pair<QString, QString>> Aukkoharjoitus::Tehtävän_pykälät() const {
    const auto& pykälät = Ladattu_aukkoharjoitus.Otsikko.Pykälät;
    std::vector<std::pair<QString, QString>> valikko;
    for (std::int64_t i = 1; i <= pykälät.ylä(); ++i) {
        if (const Tekstipari* p = pykälät.hae(i))
            valikko.emplace_back(Muotoile_pykälävalikko(p->Ensimmäinen, p->Toinen),
                                 p->Ensimmäinen + p->Toinen);
    }
    // The menu always has at least one row; this one carries an empty key.
    if (valikko.empty()) valikko.emplace_back(QStringLiteral("Sisällysluettelo"), QString());
    return valikko;
}

// Builds the document head from the bottom up. The hint link goes in first, then the help text,
// then the opening text, and each line break put at position 0 pushes the earlier pieces down.
// Reversing the steps would reverse the head. The cover stays over the window while the text is
// changing and is taken away near the end.
void Aukkoharjoitus::Ensimmäinen_aktivointi() {
    auto& tila = Näytön_tila;
    if (tila.Näyttö_alustettu != 0) return;
    // The load's own changes end: from here on the screen has the text.
    latauksen_muutos_.reset();
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    // Set before the work starts, so a nested call returns at the check above. TXa_MouseMove also
    // waits for this value before it shows gap hints.
    tila.Näyttö_alustettu = -1;
    w.näytä_kansi();
    Siirrä_kuvat(Tekstin_pituus);
    Tekstin_pituus = d.length();
    if (AukkoTyyppi != Ei_harjoitusta) {
        // The gaps and the head above the text go in before the text is laid out again.
        std::optional<platform::LayoutHold> pito;
        pito.emplace(d);
        Muotoile_aukot(AukkoTyyppi);
        Tekstin_pituus = d.length();
        // The head above the text goes in as the program's own edit.
        Lippuvahti oma(Ohjelmallinen_muutos);
        lisää_rivinvaihto(d, 0);
        // Position 1 is now just behind the new line break, and the link is built there.
        d.select(1, 0);
        // The additional-hint link: its picture, or the word "Lisäohje".
        const QString kuva = startup::Ohjelma_asetukset().Kuvat + QStringLiteral("JVAukko.jpg");
        // Stays 0 unless a picture is really inserted, and 0 selects the word as the link below.
        tila.Lisävihjekuva = 0;
        if (QFileInfo(kuva).isFile() && !platform::loadPicture(QString(), kuva).isNull()) {
            Kirjaten("Ensimmäinen_aktivointi, lisävihjeen kuva", [&] {
                Lippuvahti päivitys(Kenttiä_päivitetään);
                tila.Lisävihjekuva = d.insertPicture(1, QString(), kuva, 50);
            });
        }
        if (tila.Lisävihjekuva != 0) {
            // The picture takes one character at position 1, so the break goes in at 2 and the
            // selection of length 1 covers the picture alone.
            lisää_rivinvaihto(d, 2);
            d.select(1, 1);
        } else {
            lisää_rivinvaihto(d, 1);
            d.select(1, 0);
            {
                Lippuvahti päivitys(Kenttiä_päivitetään);
                d.setSelText(QStringLiteral("Lisäohje\n"));
            }
            // The word has 8 characters; the selection leaves out the line break that follows it,
            // so the field won't contain the break.
            d.select(1, 8);
            d.formatSelection = true;
            d.setForeColor(0xFF0000);
            d.setBold(true);
            d.setFontSize(10);
        }
        // The selected picture or word becomes the field. Its number is kept, because
        // TXa_FieldMouseMove recognises the link by it.
        tila.Lisävihjekenttä = d.fieldInsert(d.selText());
        d.setFieldData(tila.Lisävihjekenttä, QStringLiteral("Lisävihje"));
        lisää_rivinvaihto(d, 0);
        const QByteArray ohje = Lisää_ohjeteksti();
        if (!ohje.isEmpty()) {
            Kirjaten("Ensimmäinen_aktivointi, ohjeteksti", [&] {
                Lippuvahti päivitys(Kenttiä_päivitetään);
                d.setSelFormatted(ohje);
            });
        }
        lisää_rivinvaihto(d, 0);
        // The opening text is prepared in the work document, where its sound fields can be
        // renumbered before the formatted result is copied into the exercise text.
        RichDocument& temp = w.TempTX();
        temp.clear();
        const QString alku = Ladattu_aukkoharjoitus.Otsikko.Alkuteksti;
        if (!platform::Trim(alku).isEmpty()) {
            Kirjaten("Ensimmäinen_aktivointi, alkuteksti", [&] {
                temp.setSelFormatted(platform::toCp1252(platform::Trim(alku)));
                // nextField(0) gives the first field, and a result of 0 ends the walk.
                for (int k = temp.nextField(0); k != 0; k = temp.nextField(k)) {
                    if (!temp.fieldData(k).toLower().contains(QStringLiteral("ääninumero")))
                        continue;
                    std::int16_t osa = 0;
                    QString tyhjä;
                    // The prefix is what TXa_FieldMouseMove looks for, in lower case, to tell a
                    // sound link from other fields.
                    temp.setFieldData(k, QStringLiteral("Ääninumero:") +
                                             Muodosta_ääninumero(std::int16_t(k), 5, osa, tyhjä));
                }
                temp.select(0, temp.length());
                const QByteArray pala = temp.selFormatted();
                Lippuvahti päivitys(Kenttiä_päivitetään);
                d.setSelFormatted(pala);
            });
        }
        temp.clear();
        // The layout must be released before the view is refreshed, as Päivitä_tekstinäkymä
        // restores scroll positions and redraws.
        pito.reset();
        Päivitä_tekstinäkymä();
    }
    // Taken again because the head has made the text longer.
    Tekstin_pituus = d.length();
    if (AukkoTyyppi != Ei_harjoitusta && AukkoJärjestys.size() > 1)
        Vaihda_AktiivinenAukkokohta(AukkoJärjestys[1]);
    w.aseta_vierityspalkin_arvo(0);
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        d.setSelStart(0);
    }
    // State 0 makes new cue labels and takes their font from the text. These are the four types
    // for which vihjeteksti can return a cue.
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
        AukkoTyyppi == Cloze3)
        Päivitä_aukkonäyttö(0);
    if (AukkoTyyppi == Aukko2) Sijoita_sanalaput();
    if (AukkoTyyppi == Cloze2 && SANA.size() > 1) {
        // A label index left from an earlier exercise would keep label 1 unmarked.
        Valittu_lappu = 0;
        // Label 1 is marked by acting out a drag of the label over itself.
        SANA_DragOver(1, Raahattava{Raahattava::Sana, 1, SANA[1].Teksti, SANA[1].Tag});
    }
    if (AukkoTyyppi == Valinta2) {
        w.piilota_kansi();
        Sijoita_vaihtoehdot();
        Lbl_YOVaihtoehto_Click(0);
    } else if (AukkoTyyppi == Valinta1) {
        // The option field nearest the top starts active.
        Valittu_lappu = 0;
        AktiivinenAukko = 0;
        // Starting from the text's length, the smallest start wins: with starts at 120, 45 and
        // 300, field 2 is chosen. The strict comparison keeps the lower number on a tie, and
        // Valittu_lappu stays 0 if no field is in use.
        std::int32_t ylin = Tekstin_pituus;
        for (std::size_t k = 1; k < Aukkokentät.size(); ++k) {
            if (Onko_aukko_käytössä(std::int64_t(k)) && Aukkokentät[k].Aukon_alku < ylin) {
                ylin = Aukkokentät[k].Aukon_alku;
                Valittu_lappu = std::int16_t(k);
            }
        }
        Vaihda_AktiivinenAukkokohta(Valittu_lappu);
    }
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        d.setSelStart(0);
    }
    Aseta_vierityspalkki(0);
    w.piilota_kansi();
    w.aseta_vierityspalkin_arvo(0);
    tx.setScrollTop(0);
    d.setSelStart(0);
    auto& t1 = Aukkoajastimet.Timer1;
    // Turning the timer off and on again starts its interval, set to 100 at the load, from the
    // beginning.
    t1.setEnabled(false);
    t1.setEnabled(true);
}

// The codes from merkki switch the style between captions and values. Without them a line reads
// "Tulos: 7   Paras tulos: 9   Ratkaistu: 3 / 10   ¤Aihe: Verbit¤", where the ¤ signs enclose the
// topic.
QString Muodosta_pysyvä_info(const QString& tulos, const QString& paras_tulos,
                             const QString& oikein, const QString& yhteensä, const QString& aihe) {
    return merkki('n', 0) + QStringLiteral("Tulos: ") + merkki('v', 4) + tulos + merkki('n', 0) +
           QStringLiteral("   Paras tulos: ") + merkki('V', 4) + paras_tulos + merkki('n', 0) +
           QStringLiteral("   Ratkaistu: ") + merkki('v', 4) + oikein + QStringLiteral(" / ") +
           yhteensä + merkki('n', 0) + QStringLiteral("   ¤Aihe: ") + merkki('K', 4) + aihe +
           QStringLiteral("¤");
}

// The count grows even while a short-lived message holds the info line; the new figure then
// appears when TimerInfoPois runs out.
void Aukkoharjoitus::Lisää_ratkaistu_aukko() {
    ++Aukkoja_ratkaistu;
    AsetaINFO();
}

void Aukkoharjoitus::AsetaINFO() {
    if (Aukkoajastimet.TimerInfoPois.Enabled()) return;
    // A count of -1 stands for all gaps solved and is shown as the total, for example 10 / 10.
    const std::int16_t ratkaistu = Aukkoja_ratkaistu == -1 ? Aukkoja_yhteensä : Aukkoja_ratkaistu;
    const auto& tulokset = ajo_.Pisteet.Kohtatulokset;
    const double pisteet = tulokset.empty() ? 0.0 : tulokset[0].Saadut_pisteet;
    const auto& parhaat = ajo_.Pisteet.Istunto().Oppilaan_tiedot().Parhaat_tulokset;
    const std::int16_t numero = ajo_.Nykyinen_harjoitus.Harjoituksen_numero;
    // An exercise number outside the table of best results shows 0.
    const double paras =
        numero >= 0 && std::size_t(numero) < parhaat.size() ? parhaat[std::size_t(numero)] : 0.0;
    Ikkuna().aseta_perusinfoteksti(Muodosta_pysyvä_info(
        yksi_desimaali(pisteet), yksi_desimaali(paras), QString::number(ratkaistu),
        QString::number(Aukkoja_yhteensä), ajo_.Nykyinen_harjoitus.Harjoituksen_otsikko));
}

// Changes the caller's string: the style codes are put in front of it, ending in the order C, n,
// o, text. While TimerInfoPois is running the string and the info line are both left as they are.
void Aukkoharjoitus::MuutaInforiviä(QString& teksti) {
    if (Aukkoajastimet.TimerInfoPois.Enabled()) return;
    teksti = merkki('n', 0) + merkki('o', 4) + teksti;
    teksti = merkki('C', 0) + teksti;
    Ikkuna().aseta_infoteksti(teksti);
}

void Aukkoharjoitus::TimerInfoPois_Timer() {
    // The timer has to be off first, or AsetaINFO would return without writing the standing line.
    Aukkoajastimet.TimerInfoPois.setEnabled(false);
    AsetaINFO();
}

// TimerInfoPois is left running, so a message from TXa_FieldMouseMove stays on the info line for
// its full time.
void Aukkoharjoitus::Sarake_MouseMove() {
    AsetaINFO();
    Ikkuna().aseta_työkaluvihje(QString());
    Ikkuna().aseta_osoitin(0);
}

// A sound link at the position takes precedence over a gap. For a gap, its own Lisävihje is shown
// first, even when the gap is solved; the general messages of the exercise type come only for
// unsolved gaps.
void Aukkoharjoitus::TXa_MouseMove(std::int64_t paikka) {
    if (paikka <= 0) return;
    Aukkoikkuna& w = Ikkuna();
    if (Hae_äänikohta(5, paikka) != 0) {
        QString t = QStringLiteral("Syntarolinkki");
        MuutaInforiviä(t);
        return;
    }
    std::int16_t n = Hae_aukko_kohdasta(paikka);
    if (n == 0) {
        AsetaINFO();
        if (!Aukkoajastimet.TimerInfoPois.Enabled()) w.aseta_työkaluvihje(QString());
        w.aseta_osoitin(0);
        return;
    }
    if (Näytön_tila.Näyttö_alustettu != -1) return;
    // Ends a running message early, since MuutaInforiviä would otherwise refuse the gap's text.
    Aukkoajastimet.TimerInfoPois.setEnabled(false);
    w.aseta_osoitin(12);
    const Aukkokenttä& kenttä = Aukkokentät[std::size_t(n)];
    // In this type the field under the mouse is an option, so its Merkki is turned into the number
    // of the gap it belongs to. The solved check below still looks at the option's own field.
    if (AukkoTyyppi == Valinta1) n = Hae_aukon_numero(kenttä.Merkki);
    if (const Aukkotietue* t = Aukkotieto(n); t && !t->Lisävihje.isEmpty()) {
        QString teksti = startup::Muodosta_bittikoodi(64, 0) + t->Lisävihje;
        MuutaInforiviä(teksti);
        return;
    }
    if (kenttä.Ratkaistu != 0) return;
    // A vihje of 0 leaves the tooltip as it was and changes only the info line.
    const auto näytä = [&](int vihje, int info) {
        if (vihje) w.aseta_työkaluvihje(startup::Anna_viesti(vihje));
        QString teksti = startup::Anna_viesti(info);
        MuutaInforiviä(teksti);
    };
    switch (AukkoTyyppi) {
    case Aukko1:
    case Aukko2:
    case Cloze1:
    case Cloze3:
        näytä(173, 174);
        break;
    case Cloze2:
        näytä(0, 180);
        break;
    case Valinta1: {
        // The options stand in the text: they are chosen, not dragged, so the
        // message goes without its marked drag clause.
        w.aseta_työkaluvihje(startup::Anna_viesti(181));
        QString teksti = startup::Anna_viesti(182);
        // A message of the form "abc ¤def¤" becomes "abc.". One without the sign, or with it as
        // the first character, is shown whole.
        if (const auto merkki = teksti.indexOf(QChar(0x00A4)); merkki > 0)
            teksti = teksti.left(merkki).trimmed() + u'.';
        MuutaInforiviä(teksti);
        break;
    }
    case Valinta2:
        AsetaINFO();
        break;
    case Muunnos:
        näytä(187, 188);
        break;
    default:
        break;
    }
}

// Sorts the field into the hint link, a sound link or some other field and picks a tooltip and an
// info message for it. The pointer shape in osoitin is changed for the hint link only.
void Aukkoharjoitus::TXa_FieldMouseMove(int kenttä, int& osoitin) {
    Aukkoikkuna& w = Ikkuna();
    RichDocument& d = w.TXa().asiakirja();
    // The gap fields are the text's own; the mouse over a gap is told by TXa_MouseMove.
    if (d.hasField(kenttä) && d.fieldKind(kenttä) == kAukkokentänLaji) return;
    auto& ajastin = Aukkoajastimet.TimerInfoPois;
    // The timer must be off while the text is written and on afterwards. Every further move over
    // the field therefore starts the 1000 ms anew, and the message goes away once the mouse has
    // rested or left for that long.
    ajastin.setEnabled(false);
    int vihje = 0;
    int info = 0;
    if (kenttä == Näytön_tila.Lisävihjekenttä) {
        osoitin = 12;
        vihje = 171;
        info = 172;
    } else if (!(d.hasField(kenttä) &&
                 d.fieldData(kenttä).toLower().contains(QStringLiteral("ääninumero:")))) {
        vihje = 185;
        info = 186;
        w.aseta_työkaluvihje(QString());
    } else {
        vihje = 183;
        info = 184;
    }
    QString teksti = startup::Anna_viesti(info);
    MuutaInforiviä(teksti);
    w.aseta_työkaluvihje(startup::Anna_viesti(vihje));
    ajastin.setInterval(1000);
    ajastin.setEnabled(true);
}

// TimerInfoPois isn't included; Lopeta_aukkoharjoitus turns it off separately.
void Aukkoharjoitus::SammutaAukkoTimerit() {
    Aukkoajastimet.TimerAukkoBgTauko.setEnabled(false);
    Aukkoajastimet.Timer1.setEnabled(false);
}

void Aukkoharjoitus::Lopeta_aukkoharjoitus() {
    media::Lopeta_äänet();
    exercise::Lopeta_harjoitus(ajo_);
    SammutaAukkoTimerit();
    Aukkoajastimet.TimerInfoPois.setEnabled(false);
}

} // namespace gapfill
