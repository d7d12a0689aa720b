/*
 * Runs the two multiple-choice forms of the gap exercise. In Valinta1 the options are written into
 * the text as fields, in a bracketed group around the right answer, and Vahvista_tekstivalinta
 * judges the chosen field and cuts the group down to the answer. In Valinta2 the options are
 * labels in a column: Muodosta_vaihtoehdot builds them, Sijoita_vaihtoehdot then lines them up
 * with their gaps, and mouse, keyboard and drops lead to a click that selects or a double click
 * that commits. Both forms record the score, move on to the next open gap and end the exercise
 * after the last one. The label vectors hold the state, and the window shows a change when
 * Näytä_valintalaput hands them over.
 */
#include "gapfill/valinnat.h"

#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/fitting.h"
#include "platform/vb.h"
#include "startup/viestit.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace gapfill {

namespace {

using platform::RichDocument;

// Both values read the same in BGR and RGB order.
constexpr std::uint32_t kMusta = 0x000000;
constexpr std::uint32_t kValkoinen = 0xFFFFFF;

} // namespace

// Guards the label indexes, which may be -1 for "none" as well as past the end after a rebuild.
bool Aukkoharjoitus::on_lappu(int i) const {
    return i >= 0 && i < int(Lbl_YOVaihtoehto.size());
}

// Inserts a text at a position as the engine's own edit: fields that start
// there move instead of growing.
void Aukkoharjoitus::lisää(RichDocument& d, int paikka, const QString& teksti) {
    // A position outside the text is moved to its nearer end.
    d.select(std::clamp(paikka, 0, d.length()), 0);
    Lippuvahti päivitys(Kenttiä_päivitetään);
    d.setSelText(teksti);
}

// The number of lines a caption takes when wrapped at the width in the
// font; the size goes down while a word is wider than the label.
int Aukkoharjoitus::laske_rivimäärä(const QString& teksti, int leveys, double& koko) {
    // The word labels' own routine: a long word makes the size smaller, not
    // below the smallest readable one.
    Sanalappu mitta;
    // The size goes in and out through koko: the caller passes the size it wants and gets back the
    // one the line count holds for.
    mitta.Kirjasin = Fontti{QStringLiteral("Arial"), koko, false, false};
    return int(Laske_rivimäärä(mitta, teksti, leveys, koko));
}

// Measures the caption as it stands and overwrites both dimensions, so a height multiplied for
// wrapped lines or a width set to the column must be applied after this call.
void Aukkoharjoitus::mitoita(Valintalappu& l) {
    const QSize s = Ikkuna().mittaa(l.Kuvateksti, l.Kirjasin);
    l.Leveys = s.width();
    l.Korkeus = s.height();
}

// The scroll that brings the active gap's labels from the clicked one on
// into the column.
void Aukkoharjoitus::vieritä_laput_esiin(int indeksi) {
    Aukkoikkuna& w = Ikkuna();
    const int korkeus = w.sarakkeen_koko().height();
    int m = 0;
    for (int i = indeksi; i < int(Lbl_YOVaihtoehto.size()); ++i) {
        const Valintalappu& l = Lbl_YOVaihtoehto[std::size_t(i)];
        if (l.Aukko != AktiivinenAukko || l.Ylä + l.Korkeus <= korkeus) continue;
        // Scrolls one label height further than needed to show the label. With a column 3000 high
        // and a label at 2900 with height 200, the overflow is 100 but v is 2900 + 400 - 3000 =
        // 300. The largest v among the gap's labels decides.
        const int v = l.Ylä + 2 * l.Korkeus - korkeus;
        if (v > m) m = v;
    }
    if (m < 1) return;
    Tekstikontrolli& tx = w.TXa();
    const int s = tx.scrollTop();
    // The scroll bar counts in hundredths of the text's scroll units. Its maximum is raised first,
    // so the new position lies within its range.
    if ((s + m) / 100.0 > w.vierityspalkin_max())
        w.aseta_vierityspalkin_rajat(platform::CLng((s + m) / 100.0), 10, 100);
    tx.setScrollTop(s + m);
    TXa_Scroll();
}

// Lists the wrong options that have a text, each with its stored index. The index is kept because
// blanks are skipped: options 1 to 3 reading "", "on", "oli" give {2, "on"} and {3, "oli"}, and
// the field marks and sound numbers still refer to the stored option. Element 0 is passed over
// even when the array has one.
std::vector<Vaihtoehto> Aukkoharjoitus::Tekstilliset_vaihtoehdot(std::int16_t aukko) const {
    std::vector<Vaihtoehto> tulos;
    const Aukkotietue* t = Aukkotieto(aukko);
    if (!t) return tulos;
    for (std::int64_t j = std::max<std::int64_t>(1, t->Vaihtoehdot.alaraja);
         j <= t->Vaihtoehdot.ylä(); ++j) {
        const QString s = platform::Trim(t->Vaihtoehdot(j).Vaihtoehtoteksti);
        if (!s.isEmpty()) tulos.push_back({j, s});
    }
    return tulos;
}

std::int16_t Aukkoharjoitus::Kentän_aukko(std::int16_t f) const {
    // Field and gap numbers agree except in Valinta1, where each option is a field of its own and
    // the gap has to be read from its mark. A field that does not exist gives 0.
    if (AukkoTyyppi != Valinta1) return f;
    const Aukkokenttä* a = kenttä(f);
    return a ? Hae_aukon_numero(a->Merkki) : std::int16_t(0);
}

// ---- Valinta1 ----

void Aukkoharjoitus::Muodosta_tekstivalinnat() {
    // Writes each gap's options around its answer, which stays in its own field. The group's
    // extent is kept as distances from the gap's start and end, so it stays valid when text before
    // the gap changes length.
    Aukkoikkuna& w = Ikkuna();
    RichDocument& d = TXa_doc();
    w.piilota_kansi();
    const bool numeroitu = Numeroidaanko_aukot(AukkoTyyppi);
    Lippuvahti oma(Ohjelmallinen_muutos);
    // Counts the gaps that get a group, so the numbers run on without holes where a gap is
    // skipped.
    int k = 0;
    // The groups add fields; the gaps are those of the table as built.
    const std::vector<std::int16_t> järjestys = AukkoJärjestys;
    for (std::size_t i = 1; i < järjestys.size(); ++i) {
        const std::int16_t g = järjestys[i];
        const Aukkotietue* t = Aukkotieto(g);
        Aukkokenttä* a = kenttä(g);
        const std::vector<Vaihtoehto> vaihtoehdot = Tekstilliset_vaihtoehdot(g);
        if (!t || !a || a->Poissa != 0 || t->Käytössä[Valinta1] == 0 || vaihtoehdot.empty())
            continue;
        Kirjaten("Muodosta_tekstivalinnat", [&] {
            ++k;
            d.formatSelection = true;
            if (numeroitu) {
                a->Numeroitu = -1;
                const QString numero =
                    QStringLiteral(" (") + QString::number(k) + u')' + NBSP + NBSP;
                // For the third gap the number is " (3)" and two hard spaces, six characters,
                // giving an offset of -6 and a length of 6. It goes in before the options, so the
                // whole group ends up to the right of it.
                lisää(d, a->Aukon_alku, numero);
                // The number stands right before the answer once the group is gone.
                a->Numeron_siirto = -std::int32_t(numero.size());
                a->Numeron_pituus = std::int32_t(numero.size());
            } else {
                a->Numeroitu = 0;
            }
            // Starts at 2 and ends 2 more than the real length of the lead, which is why the
            // group's start is computed below as gap start - Ryhmän_alku + 2.
            a->Ryhmän_alku = 2;
            a->Ryhmän_loppu = 0;
            a->Merkki = QStringLiteral("O#%1").arg(g);
            for (const Vaihtoehto& v : vaihtoehdot) {
                // An even chance puts each option before or after the answer, so the answer's
                // place in the group varies. A new option goes in next to the answer on either
                // side, pushing earlier ones outward.
                const bool ennen = platform::rng().next() < 0.5;
                const int paikka = ennen ? a->Aukon_alku : a->Aukon_loppu;
                // The 3 is the length of the " / " that follows or precedes the option.
                if (ennen)
                    a->Ryhmän_alku += std::int32_t(v.teksti.size()) + 3;
                else
                    a->Ryhmän_loppu += std::int32_t(v.teksti.size()) + 3;
                d.select(paikka, 0);
                int id = 0;
                {
                    Lippuvahti päivitys(Kenttiä_päivitetään);
                    id = d.fieldInsert(v.teksti);
                }
                d.setFieldKind(id, kAukkokentänLaji);
                const std::int16_t f = Lisää_aukkokenttä(v.teksti, d.fieldStart(id));
                Aukkokenttä& o = Aukkokentät[std::size_t(f)];
                // Lisää_aukkokenttä may grow the table.
                a = kenttä(g);
                o.Kenttä = id;
                // The mark tells the fields apart: "O#4" is the right answer of gap 4 and "V#4#2"
                // its stored option 2. Vahvista_tekstivalinta and Poista_väärät_valinnat rely on
                // these prefixes.
                o.Merkki = QStringLiteral("V#%1#%2").arg(g).arg(v.indeksi);
                // The separator stands between the option and the answer: after an option placed
                // before it, or at the gap's end, where it pushes a following option to the right.
                lisää(d, ennen ? o.Aukon_loppu : a->Aukon_loppu, QStringLiteral(" / "));
            }
            // With "oli" before and "ovat" after the answer "on", Ryhmän_alku goes 2, 8, 10 and
            // Ryhmän_loppu 0, 7, 9. The lead "( oli / " is 8 characters, 10 - 2, and the tail " /
            // ovat )" is 9. The blank after the bracket is not counted.
            lisää(d, a->Aukon_alku - a->Ryhmän_alku + 2, QString(u'(') + NBSP);
            a->Ryhmän_alku += 2;
            lisää(d, a->Aukon_loppu + a->Ryhmän_loppu, QString(NBSP) + u')' + u' ');
            a->Ryhmän_loppu += 2;
            const int alku = a->Aukon_alku - a->Ryhmän_alku + 2;
            d.select(alku, a->Aukon_loppu + a->Ryhmän_loppu - alku);
            d.setForeColor(kValkoinen);
            // The option's shade on which its white text reads.
            d.setBackColor(platform::Luettava_bgr(Aukkovärit.Tausta_vaihtoehto, {kValkoinen}));
            Kohdistimen_paikka = a->Aukon_alku;
            Siirrä_kuvat(Tekstin_pituus);
        });
    }
    d.setSelLength(0);
}

// Takes the options of gap g out of use but leaves their entries in the table, so the field
// numbers of other entries do not shift. The text is not touched here; the caller cuts it
// afterwards.
void Aukkoharjoitus::Poista_väärät_valinnat(std::int16_t g) {
    for (std::size_t k = 1; k < Aukkokentät.size(); ++k) {
        Aukkokenttä& a = Aukkokentät[k];
        if (!a.Merkki.startsWith(u'V') || Hae_aukon_numero(a.Merkki) != g) continue;
        a.Poissa = -1;
        a.Aukon_alku = 0;
        a.Aukon_loppu = 0;
        a.Kenttä = 0;
    }
}

// Judges the field f the user chose. Returns true for the right answer, also when it was solved
// before, and false for a wrong option or a missing field.
bool Aukkoharjoitus::Vahvista_tekstivalinta(std::int16_t f) {
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    Aukkokenttä* a = kenttä(f);
    if (!a) return false;
    const std::int16_t g = Hae_aukon_numero(a->Merkki);
    const bool oikea = a->Merkki.startsWith(QLatin1String("O#"));
    // A solved gap plays its sound again without being scored a second time.
    if (oikea && a->Ratkaistu != 0) {
        std::int16_t valinta = 1;
        QString tyhjä;
        media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin,
                          Muodosta_ääninumero(g, 3, valinta, tyhjä), -2, 2, 1);
        return true;
    }
    Järjestä_aukot();
    if (!oikea) {
        ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(g), exercise::Vastaus_väärin, -1, 100);
        AsetaINFO();
        Lippuvahti oma(Ohjelmallinen_muutos);
        tx.setHideSelection(true);
        if (Alue_tekstissä(d, a->Aukon_alku, a->Aukon_loppu - a->Aukon_alku,
                           "Vahvista_tekstivalinta")) {
            d.formatSelection = true;
            d.select(a->Aukon_alku, a->Aukon_loppu - a->Aukon_alku);
            d.setBackColor(platform::Luettava_bgr(Aukkovärit.Väri_väärä, {kValkoinen}));
            d.setSelLength(0);
        }
        // The wrong colour stays until the timer fires and Valinnat_Timer1 repaints the fields.
        käynnistä_timer1(1000);
        tx.setHideSelection(false);
        return false;
    }
    ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(g), exercise::Vastaus_oikein, -1, 100);
    AsetaINFO();
    Soita_ratkaistu_kohta(g, QString());
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        // Stopped so that a tick left over from an earlier wrong choice cannot repaint fields
        // while the group is being removed.
        Aukkoajastimet.Timer1.setEnabled(false);
        tx.setHideSelection(true);
        if (Alue_tekstissä(d, a->Aukon_alku, a->Aukon_loppu - a->Aukon_alku,
                           "Vahvista_tekstivalinta")) {
            d.formatSelection = true;
            d.select(a->Aukon_alku, a->Aukon_loppu - a->Aukon_alku);
            d.setBackColor(Aukkovärit.Väri_oikea);
            d.setSelLength(0);
        }
        if (!w.kansi_näkyvissä()) w.näytä_kansi();
        // The options leave the table before their text is cut, so no entry in use points into the
        // deleted text.
        Poista_väärät_valinnat(g);
        // The group, up to the blank after ")", gives way to the answer: the
        // tail first and then the lead, so that the gap keeps its field.
        // A group not where the gap says is left as it stands: no other text is cut.
        const int loppu = a->Aukon_loppu;
        // One more than Ryhmän_loppu takes in the blank after the bracket: 9 + 1 = 10 characters
        // in the case of " / ovat ) ". The minimum keeps the cut within the text when the group
        // ends it.
        const int häntä = std::min(a->Ryhmän_loppu + 1, d.length() - loppu);
        if (Alue_tekstissä(d, loppu, häntä, "Vahvista_tekstivalinta")) {
            d.select(loppu, häntä);
            d.setSelText(QString());
        }
        const int alku = a->Aukon_alku - a->Ryhmän_alku + 2;
        if (Alue_tekstissä(d, alku, a->Aukon_alku - alku, "Vahvista_tekstivalinta")) {
            d.select(alku, a->Aukon_alku - alku);
            d.setSelText(QString());
        }
        a->Ryhmän_alku = 0;
        a->Ryhmän_loppu = 0;
    }
    QString tyhjä;
    Tarkista_aukko(f, tyhjä);
    Valittu_lappu = 0;
    Lisää_ratkaistu_aukko();
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        d.setSelLength(0);
    }
    w.piilota_kansi();
    tx.setHideSelection(false);
    if (Aukkoja_ratkaistu == Aukkoja_yhteensä) {
        Päätä_aukkoharjoitus();
        return true;
    }
    const std::int16_t n = Seuraava_avoin_aukko(AktiivinenAukko);
    if (n != 0) {
        Vaihda_AktiivinenAukkokohta(n);
        if (const Aukkokenttä* uusi = kenttä(AktiivinenAukko)) {
            Lippuvahti oma(Ohjelmallinen_muutos);
            // The caret goes one character inside the next gap rather than on its border, but not
            // past the end of the text.
            d.setSelStart(std::min(uusi->Aukon_alku + 1, d.length()));
        }
    }
    return true;
}

// ---- Valinta2 ----

void Aukkoharjoitus::Muodosta_vaihtoehdot() {
    Aukkoikkuna& w = Ikkuna();
    Järjestä_aukot();
    Lbl_YOVaihtoehto.clear();
    // Entry 0 is a placeholder, so hint numbers and vector indexes both start at 1.
    Lbl_Vihje.assign(1, Valintalappu{});
    Valittu_lappu = -1;
    const QSize sarake = w.sarakkeen_koko();
    const int leveys = platform::CLng(0.8 * sarake.width());
    const bool numeroitu = Numeroidaanko_aukot(AukkoTyyppi);
    // U stays 0 until a caption needs a smaller font; a value other than 0 triggers the pass at
    // the end that gives the labels a common size.
    double U = 0;
    double z = 0;
    double vihjekoko = 8;
    for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i) {
        const std::int16_t g = AukkoJärjestys[i];
        const Aukkotietue* t = Aukkotieto(g);
        const Aukkokenttä* a = kenttä(g);
        if (!t || !a || t->Käytössä[Valinta2] == 0) continue;
        Valintalappu vihje;
        vihje.Aukko = g;
        // The size is worked out for the first hint and reused for the rest, so the numbers look
        // alike.
        if (Lbl_Vihje.size() == 1) {
            // The largest size at which "99." fits a tenth of the column.
            const int raja = int(0.1 * sarake.width());
            vihjekoko = platform::largestFittingSize(48, 8, [&w, raja](int koko) {
                return w.mittaa(QStringLiteral("99."),
                                Fontti{QStringLiteral("Arial"), double(koko), true, false})
                           .width() <= raja;
            });
        }
        vihje.Kirjasin = Fontti{QStringLiteral("Arial"), vihjekoko, numeroitu, false};
        vihje.Kuvateksti =
            numeroitu ? QString::number(Lbl_Vihje.size()) + QStringLiteral(". ") : QString();
        mitoita(vihje);
        // Without a number the hint takes no width, and the options start at its left edge.
        if (vihje.Kuvateksti.isEmpty()) vihje.Leveys = 0;
        Lbl_Vihje.push_back(vihje);
        // The options with a text, so no label is empty and none is lost.
        const std::vector<Vaihtoehto> vaihtoehdot = Tekstilliset_vaihtoehdot(g);
        const int n = int(vaihtoehdot.size());
        // The slot of the right answer among n + 1 labels. With three wrong options and a draw of
        // 0.6, floor(0.6 * 4) = 2, so it becomes "c)". The minimum covers a draw that would round
        // up to n + 1.
        const int r = std::min(n, int(std::floor(platform::rng().next() * (n + 1))));
        // Labels use 70 % of the gap's font size at the current zoom: 12 points at 150 % give
        // 12.6. A gap without a size counts as 12.
        const double perus =
            0.7 * w.TXa().zoom() / 100.0 * (a->Aukon_fonttikoko > 0 ? a->Aukon_fonttikoko : 12);
        // j counts the letters and o the wrong options used, so o stands still in the round where
        // the right answer takes its slot.
        for (int j = 0, o = 0; j <= n; ++j) {
            Valintalappu l;
            l.Aukko = g;
            QString teksti;
            std::int16_t valinta = 1;
            if (j == r) {
                // Element 0 of the answers is read when the gap has a right answer; otherwise the
                // caption is left with its letter alone.
                teksti = Oikea_vastaus(g).isEmpty()
                             ? QString()
                             : platform::Trim(t->Vastaukset(0).Vastausteksti);
                valinta = 1;
            } else {
                const Vaihtoehto& v = vaihtoehdot[std::size_t(o++)];
                teksti = v.teksti;
                // Options ask for their sound with 200 plus the stored index, the right answer
                // with 1.
                valinta = std::int16_t(200 + v.indeksi);
            }
            QString tyhjä;
            l.Ääni = Muodosta_ääninumero(g, 3, valinta, tyhjä);
            // The letter, bracket and space are exactly three characters, which the commit and the
            // drop strip with mid(3). A longer prefix would have to be changed there too.
            l.Kuvateksti = QString(QChar(u'a' + j)) + QStringLiteral(") ") + teksti;
            l.Kirjasin = Fontti{QStringLiteral("Arial"), perus, false, false};
            mitoita(l);
            if (l.Leveys >= leveys) {
                z = U != 0 ? U : perus;
                const int rivit = laske_rivimäärä(l.Kuvateksti, leveys, z);
                if (z != perus) {
                    if (U < z) U = z;
                    l.Kirjasin.Koko = U;
                }
                mitoita(l);
                l.Korkeus *= rivit;
            }
            l.Leveys = leveys;
            Lbl_YOVaihtoehto.push_back(l);
        }
    }
    if (U != 0) {
        for (Valintalappu& l : Lbl_YOVaihtoehto) {
            l.Kirjasin.Koko = z;
            const int korkeus = l.Korkeus;
            mitoita(l);
            // mitoita measures the caption as unwrapped, so the larger height is kept; otherwise a
            // caption of several lines would be cut off after the first.
            l.Korkeus = std::max(korkeus, l.Korkeus);
            l.Leveys = leveys;
        }
    }
    Näytä_valintalaput();
}

// Stacks each gap's options beside its hint at the height of the gap in the text, and hides those
// whose gap is outside the column. Nothing moves while the cover is up.
void Aukkoharjoitus::Sijoita_vaihtoehdot() {
    Aukkoikkuna& w = Ikkuna();
    if (w.kansi_näkyvissä()) return;
    const int korkeus = w.sarakkeen_koko().height();
    int edellinen = 0;
    // Runs through the labels once for all hints, which works because both vectors were filled in
    // the same gap order.
    std::size_t m = 0;
    for (std::size_t i = 1; i < Lbl_Vihje.size(); ++i) {
        Valintalappu& h = Lbl_Vihje[i];
        // The hint of a solved gap is disabled and hidden. It is not placed again, but the loop
        // below still steps over its labels so that the next hint finds its own.
        if (h.Käytössä) {
            h.Vasen = 50;
            const int y = Laske_aukon_sijainti(h.Aukko, 2);
            if (y + h.Korkeus > 0 && y + h.Korkeus < korkeus) {
                // Hints that would overlap the labels above are pushed just below them: with the
                // previous group ending at 2000 and the gap at 1800, the hint goes to 2020.
                h.Ylä = edellinen < y ? y : platform::CLng(1.01 * edellinen);
                h.Näkyvissä = true;
            } else {
                h.Näkyvissä = false;
            }
            edellinen = 0;
        }
        const Valintalappu* viimeinen = nullptr;
        for (; m < Lbl_YOVaihtoehto.size(); ++m) {
            Valintalappu& l = Lbl_YOVaihtoehto[m];
            if (l.Aukko != h.Aukko) break;
            if (!h.Näkyvissä) {
                l.Näkyvissä = false;
                continue;
            }
            l.Ylä = viimeinen ? viimeinen->Ylä + viimeinen->Korkeus : h.Ylä;
            l.Vasen = h.Vasen + h.Leveys;
            l.Näkyvissä = true;
            viimeinen = &l;
        }
        if (h.Näkyvissä && viimeinen) edellinen = viimeinen->Ylä + viimeinen->Korkeus;
    }
    Näytä_valintalaput();
}

void Aukkoharjoitus::Lbl_YOVaihtoehto_Click(int i) {
    // A label already selected is left alone, which also lets a double click pass through here
    // without repeating the work.
    if (i == Valittu_lappu || !on_lappu(i)) return;
    Valintalappu& l = Lbl_YOVaihtoehto[std::size_t(i)];
    l.Väri = Aukkovärit.Väri_valittu;
    // The label marked as wrong keeps its colour until the timer or a right answer clears it.
    if (Valittu_lappu != Korostettu_kohta && on_lappu(Valittu_lappu))
        Lbl_YOVaihtoehto[std::size_t(Valittu_lappu)].Väri = kMusta;
    const std::int16_t g = l.Aukko;
    for (std::size_t k = 1; k < Lbl_Vihje.size(); ++k)
        Lbl_Vihje[k].Väri = Lbl_Vihje[k].Aukko == g ? Aukkovärit.Väri_valittu : kMusta;
    // Stored before the gap is made active, because Valinta2_aukko_aktivoitu selects the gap's
    // first label unless the selected one already belongs to that gap.
    Valittu_lappu = std::int16_t(i);
    Vaihda_AktiivinenAukkokohta(g);
    vieritä_laput_esiin(i);
    Näytä_valintalaput();
}

// Commits label i as the answer to its own gap. Hidden labels and a raised cover make it return
// without effect.
void Aukkoharjoitus::Lbl_YOVaihtoehto_DblClick(int i) {
    Aukkoikkuna& w = Ikkuna();
    if (!on_lappu(i) || !Lbl_YOVaihtoehto[std::size_t(i)].Näkyvissä || w.kansi_näkyvissä()) return;
    Lbl_YOVaihtoehto_Click(i);
    const std::int16_t g = Lbl_YOVaihtoehto[std::size_t(i)].Aukko;
    // A gap whose field went has none to make current.
    if (const Aukkokenttä* a = kenttä(g); a && TXa_doc().hasField(a->Kenttä))
        TXa_doc().setFieldCurrent(a->Kenttä);
    Vaihda_AktiivinenAukkokohta(g);
    QString vastaus = platform::Trim(Lbl_YOVaihtoehto[std::size_t(i)].Kuvateksti.mid(3));
    // -1 means that the answer was accepted; other results are scored as wrong, and the gap stays
    // open.
    if (Tarkista_aukko(g, vastaus) != -1) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(AktiivinenAukko), exercise::Vastaus_väärin, -1,
                                    100);
        AsetaINFO();
        // The previous rejection goes back to black first, so one label at a time is shown as
        // wrong.
        if (on_lappu(Korostettu_kohta))
            Lbl_YOVaihtoehto[std::size_t(Korostettu_kohta)].Väri = kMusta;
        Korostettu_kohta = Valittu_lappu;
        if (on_lappu(Korostettu_kohta))
            Lbl_YOVaihtoehto[std::size_t(Korostettu_kohta)].Väri = Aukkovärit.Väri_väärä;
        w.piilota_kansi();
        käynnistä_timer1(1500);
        Näytä_valintalaput();
        return;
    }
    // The label rejected last is shown plain again now rather than at
    // Timer1's tick, which the end of the exercise keeps from coming.
    palauta_hylätty_valinta();
    // The right colour is shown once before the labels of the gap are hidden; the hiding reaches
    // the screen with the next display in Sijoita_vaihtoehdot.
    Lbl_YOVaihtoehto[std::size_t(i)].Väri = Aukkovärit.Väri_oikea;
    Näytä_valintalaput();
    for (Valintalappu& l : Lbl_YOVaihtoehto)
        if (l.Aukko == g) l.Näkyvissä = false;
    for (std::size_t k = 1; k < Lbl_Vihje.size(); ++k) {
        if (Lbl_Vihje[k].Aukko != g) continue;
        Lbl_Vihje[k].Näkyvissä = false;
        // Disabling the hint keeps Sijoita_vaihtoehdot from showing it and its options again at
        // the next scroll.
        Lbl_Vihje[k].Käytössä = false;
    }
    AktiivinenAukko = g;
    Lisää_ratkaistu_aukko();
    Sijoita_vaihtoehdot();
    const std::int16_t n = Seuraava_avoin_aukko(AktiivinenAukko);
    if (n != 0) {
        w.piilota_kansi();
        Vaihda_AktiivinenAukkokohta(n);
        if (const Aukkokenttä* a = kenttä(AktiivinenAukko)) {
            RichDocument& d = TXa_doc();
            Lippuvahti oma(Ohjelmallinen_muutos);
            d.setSelStart(std::min(a->Aukon_alku + 1, d.length()));
        }
    }
    Soita_ratkaistu_kohta(g, vastaus);
    w.piilota_kansi();
    if (Aukkoja_ratkaistu == Aukkoja_yhteensä) Päätä_aukkoharjoitus();
    Näytä_valintalaput();
}

// The left button stores the press position for drag detection, and the right button plays the
// option's sound.
void Aukkoharjoitus::Lbl_YOVaihtoehto_MouseDown(int i, int nappi, int x, int y) {
    if (!on_lappu(i)) return;
    if (nappi == 1) {
        Painalluksen_X = x;
        Painalluksen_Y = y;
        return;
    }
    if (nappi != 2) return;
    const Valintalappu& l = Lbl_YOVaihtoehto[std::size_t(i)];
    QString numero = l.Ääni;
    if (numero.isEmpty()) {
        std::int16_t valinta = 1;
        QString tyhjä;
        numero = Muodosta_ääninumero(l.Aukko, 3, valinta, tyhjä);
    }
    media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin, numero, -2, 2, 1);
}

void Aukkoharjoitus::Lbl_YOVaihtoehto_MouseUp(int, int nappi) {
    if (nappi != 1) return;
    // -1 means that no press is held, and Lbl_YOVaihtoehto_MouseMove then reports no movement.
    Painalluksen_X = -1;
    Painalluksen_Y = -1;
}

bool Aukkoharjoitus::Lbl_YOVaihtoehto_MouseMove(int i, int nappi, int x, int y) {
    QString teksti = startup::Anna_viesti(182);
    MuutaInforiviä(teksti);
    if (nappi != 1 || !on_lappu(i)) return false;
    // A change in either coordinate since the press counts as movement; there is no minimum
    // distance. The label is selected before the drag begins, so the dragged word is also the
    // current choice.
    const bool liikkui = (x != Painalluksen_X && Painalluksen_X != -1) ||
                         (y != Painalluksen_Y && Painalluksen_Y != -1);
    if (liikkui) Lbl_YOVaihtoehto_Click(i);
    return liikkui;
}

void Aukkoharjoitus::Valinta2_pudotus(int i, std::int64_t p) {
    // A negative position means that the drop did not hit the text.
    if (!on_lappu(i) || p < 0) return;
    RichDocument& d = TXa_doc();
    Siirrettävä_sana = platform::Trim(Lbl_YOVaihtoehto[std::size_t(i)].Kuvateksti.mid(3));
    d.setSelStart(int(std::min<std::int64_t>(p, d.length())));
    const std::int16_t g = Hae_aukko_kohdasta(p);
    // A drop on another gap makes that gap current without judging the word; the answer is
    // committed when the gap is the label's own.
    if (g != 0) Vaihda_AktiivinenAukkokohta(g);
    if (g != 0 && g == Lbl_YOVaihtoehto[std::size_t(i)].Aukko) Lbl_YOVaihtoehto_DblClick(i);
    Siirrettävä_sana.clear();
}

// The arrows move within the options of the active gap and stop at its first and last label
// instead of going round.
void Aukkoharjoitus::Valinta2_nuoli(bool ylös) {
    const int i = ylös ? Valittu_lappu - 1 : Valittu_lappu + 1;
    if (on_lappu(Valittu_lappu) && on_lappu(i) &&
        Lbl_YOVaihtoehto[std::size_t(i)].Aukko == AktiivinenAukko)
        Lbl_YOVaihtoehto_Click(i);
}

void Aukkoharjoitus::Valinta2_kirjain(int merkki) {
    // Upper and lower case are treated alike, and letters beyond e are ignored: "C" looks for "c)"
    // among the active gap's captions.
    const QChar c = QChar(merkki).toLower();
    if (c < u'a' || c > u'e') return;
    const QString etsittävä = QString(c) + u')';
    for (std::size_t i = 0; i < Lbl_YOVaihtoehto.size(); ++i) {
        const Valintalappu& l = Lbl_YOVaihtoehto[i];
        if (l.Aukko == AktiivinenAukko && l.Kuvateksti.contains(etsittävä)) {
            Lbl_YOVaihtoehto_Click(int(i));
            return;
        }
    }
}

void Aukkoharjoitus::Valinta2_enter() {
    // A commit needs a label that is selected and still shown.
    if (!on_lappu(Valittu_lappu) || !Lbl_YOVaihtoehto[std::size_t(Valittu_lappu)].Näkyvissä ||
        Lbl_YOVaihtoehto[std::size_t(Valittu_lappu)].Aukko != AktiivinenAukko) {
        Ikkuna().äänimerkki();
        return;
    }
    Lbl_YOVaihtoehto_DblClick(Valittu_lappu);
}

// Keeps a selection that is already in the active gap, or else selects the gap's first label, and
// then lines the labels up again.
void Aukkoharjoitus::Valinta2_aukko_aktivoitu() {
    for (std::size_t i = 0; i < Lbl_YOVaihtoehto.size(); ++i) {
        if (Lbl_YOVaihtoehto[i].Aukko != AktiivinenAukko) continue;
        const bool sama = on_lappu(Valittu_lappu) &&
                          Lbl_YOVaihtoehto[std::size_t(Valittu_lappu)].Aukko == AktiivinenAukko;
        if (!sama) Lbl_YOVaihtoehto_Click(int(i));
        break;
    }
    Sijoita_vaihtoehdot();
}

void Aukkoharjoitus::Valinnat_Timer1() {
    if (AukkoTyyppi == Valinta1 && Valinnan_aukko != 0) {
        RichDocument& d = TXa_doc();
        Lippuvahti oma(Ohjelmallinen_muutos);
        const auto tausta = [&](std::int16_t k, std::uint32_t väri) {
            const Aukkokenttä* a = kenttä(k);
            if (!a || a->Poissa != 0) return;
            if (!Alue_tekstissä(d, a->Aukon_alku, a->Aukon_loppu - a->Aukon_alku,
                                "Valinnat_Timer1"))
                return;
            // Colouring needs a selection, so the caret position is saved and put back with an
            // empty selection.
            const int c = d.selStart();
            d.formatSelection = true;
            d.select(a->Aukon_alku, a->Aukon_loppu - a->Aukon_alku);
            d.setBackColor(väri);
            d.select(c, 0);
        };
        tausta(Valinnan_aukko, Aukkovärit.Tausta_valittu);
        // Painted second, so the active field's colour wins when both numbers name the same field.
        tausta(AktiivinenAukko, Aukkovärit.Tausta_valittu_vaihtoehto);
    }
    if (AukkoTyyppi == Valinta2) palauta_hylätty_valinta();
}

// Gives the rejected label its ordinary colour again, the selected one if it is still the choice.
// Calling it with nothing rejected does nothing, so both the timer and a right answer may call it.
void Aukkoharjoitus::palauta_hylätty_valinta() {
    if (Korostettu_kohta == -1) return;
    if (on_lappu(Korostettu_kohta))
        Lbl_YOVaihtoehto[std::size_t(Korostettu_kohta)].Väri =
            Korostettu_kohta == Valittu_lappu ? Aukkovärit.Väri_valittu : kMusta;
    Korostettu_kohta = -1;
    Näytä_valintalaput();
}

void Aukkoharjoitus::Näytä_valintalaput() {
    ikkuna_.näytä_valintalaput(Lbl_YOVaihtoehto, Lbl_Vihje);
}

// Returns the label state to empty, with the placeholder hint kept in place. The window is not
// told here; its labels change at the next Näytä_valintalaput.
void Aukkoharjoitus::nollaa_valinnat() {
    Lbl_YOVaihtoehto.clear();
    Lbl_Vihje.assign(1, Valintalappu{});
    Painalluksen_X = -1;
    Painalluksen_Y = -1;
}

} // namespace gapfill
