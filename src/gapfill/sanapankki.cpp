// Word labels beside the text: the Aukko2 word of every gap kept level with
// it, and the Cloze2 word bank with its extra words, refills and the judging
// of a word dropped on a gap or confirmed with Enter.
#include "exercise/kuuntelu.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkovirheet.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/viestit.h"

#include <algorithm>
#include <set>

namespace gapfill {

namespace {

using platform::RichDocument;
using platform::Trim;

// The colour values here are in BGR order, so the high byte is blue.
constexpr std::uint32_t kSininen = 0xFF0000;
// Enough rounds for any caption: each one either places a line or lowers the size.
constexpr int kMittauskierroksia = 200;
// The drop settles the caret under the pointer within this many moves.
constexpr int kPudotuksenSiirtoja = 20;

// Label 0 of SANA is this template. It is never a word in the bank; uusi_sana and
// Muodosta_siirtosanat copy it to make the real labels, which begin at index 1.
Sanalappu mallilappu() {
    Sanalappu l;
    l.Teksti = QStringLiteral("label");
    l.Raahattava = true;
    return l;
}

} // namespace

// Index 0, the template, passes this test, so a caller that needs a real word label must also
// check that the index is at least 1.
bool Aukkoharjoitus::lappu_on(std::int64_t i) const {
    return i >= 0 && i < std::int64_t(SANA.size());
}

// An AutoSize label takes the size of its caption.
void Aukkoharjoitus::mitoita(Sanalappu& l) {
    // A label wrapped on several lines has its automatic size turned off and its box set by hand.
    // Measuring it again here would flatten it back to one long line.
    if (!l.Automaattikoko) return;
    const QSize koko = Ikkuna().mittaa(l.Teksti, l.Kirjasin);
    l.Leveys = koko.width();
    l.Korkeus = koko.height();
}

// Caption and size change together, because the placing of the labels relies on Leveys and Korkeus
// matching the caption. A label with automatic size off gets the new caption but keeps its old
// box.
void Aukkoharjoitus::aseta_teksti(Sanalappu& l, const QString& teksti) {
    l.Teksti = teksti;
    mitoita(l);
}

void Aukkoharjoitus::aseta_koko(Sanalappu& l, double koko) {
    l.Kirjasin.Koko = koko;
    mitoita(l);
}

// Gives the first answer untrimmed, and an empty string when the gap has no record or no answers.
// Callers that show or compare the word trim it themselves.
QString Aukkoharjoitus::oikea_vastaus_sellaisenaan(std::int16_t g) const {
    const Aukkotietue* t = Aukkotieto(g);
    const Vastausrivi* v = t ? t->Vastaukset.hae(0) : nullptr;
    return v ? v->Vastausteksti : QString();
}

bool Aukkoharjoitus::cloze2_aukko(std::int16_t g) const {
    const Aukkotietue* t = Aukkotieto(g);
    return t && t->Käytössä[std::size_t(Cloze2)] != 0;
}

// Mode 0 refills a used label with another gap's word. Mode 1 lets gaps with the same answer share
// one label. In the other modes each gap's label keeps its own word.
int Aukkoharjoitus::valintatila() const {
    return int(platform::Val(Ladattu_aukkoharjoitus.Otsikko.Osiot[1].Valintatila));
}

// The search starts at 1 to pass over the template and compares exactly, so "Talo" and "talo"
// count as two words.
bool Aukkoharjoitus::teksti_lapuissa(const QString& teksti) const {
    for (std::size_t i = 1; i < SANA.size(); ++i)
        if (SANA[i].Teksti == teksti) return true;
    return false;
}

// Copies the template, so the font name set on SANA[0] carries over. The font size is set before
// the caption because aseta_teksti measures with the font the label has at that moment. SANA must
// already hold the template, or at(0) throws.
Sanalappu Aukkoharjoitus::uusi_sana(const QString& teksti, double koko) {
    Sanalappu l = SANA.at(0);
    l.Raahattava = true;
    l.Näkyvissä = false;
    l.Tag.clear();
    l.Kirjasin.Koko = koko;
    aseta_teksti(l, teksti);
    return l;
}

// The words the bank has to show at once. In every selection mode but 0 a
// used label keeps its word and no label takes another gap's word, so every
// label made needs a slot of its own or its gap could never be answered.
std::int64_t Aukkoharjoitus::kerralla_pankissa(int tila) const {
    // In mode 0 a freed label is refilled, so the bank never has to show everything at once and
    // the count makes no demand.
    if (tila == 0) return 0;
    QStringList sanat;
    // Mode 1 counts equal words once. With the extra word "talo" and the answers "talo" and "auto"
    // the result is 2 in mode 1 and 3 in a higher mode.
    const auto lisää = [&](const QString& sana) {
        if (tila == 1 && sanat.contains(sana)) return;
        sanat << sana;
    };
    for (const Tekstipari& e : Ladattu_aukkoharjoitus.Otsikko.Lisäsanat.alkiot)
        if (const QString sana = Trim(e.Ensimmäinen); !sana.isEmpty()) lisää(sana);
    for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i) {
        const std::int16_t g = AukkoJärjestys[i];
        if (cloze2_aukko(g) && kenttä(g)) lisää(Trim(oikea_vastaus_sellaisenaan(g)));
    }
    return sanat.size();
}

// Makes label i the selected one: the colour of the new one, the old one black.
void Aukkoharjoitus::valitse(int i, bool lihava) {
    // Choosing the selected label again changes nothing, not even its weight: a label selected
    // without bold stays that way until another one has been selected.
    if (!lappu_on(i) || i == Valittu_lappu) return;
    SANA[std::size_t(i)].Väri = kSininen;
    // A label sized to its word grows and shrinks with the bold type.
    if (lihava) {
        SANA[std::size_t(i)].Kirjasin.Lihava = true;
        mitoita(SANA[std::size_t(i)]);
    }
    // The old index may point past the end after the table has been rebuilt smaller, hence the
    // range check before its colour and weight are taken back.
    if (Valittu_lappu >= 0 && lappu_on(Valittu_lappu)) {
        SANA[std::size_t(Valittu_lappu)].Väri = 0;
        SANA[std::size_t(Valittu_lappu)].Kirjasin.Lihava = false;
        mitoita(SANA[std::size_t(Valittu_lappu)]);
    }
    Valittu_lappu = std::int16_t(i);
}

void Aukkoharjoitus::Näytä_sanalaput() {
    // Changes to SANA reach the window through this call, so the methods that alter labels finish
    // with it.
    ikkuna_.näytä_sanalaput(SANA);
}

void Aukkoharjoitus::nollaa_sanalaput() {
    // The table is never left empty: the template stays at index 0, which the label builders and
    // the size() - 1 computations depend on.
    SANA.assign(1, mallilappu());
    SANA[0].Näkyvissä = false;
    Sanapaikkoja = 0;
}

void Aukkoharjoitus::Muodosta_sanalaput() {
    // The reset comes before the type is looked at, so an exercise type without word labels ends
    // with the hidden template alone and no labels of an earlier exercise.
    nollaa_sanalaput();
    // The screen goes on without the labels when building them fails.
    if (AukkoTyyppi == Aukko2) Kirjaten("Muodosta_siirtosanat", [this] { Muodosta_siirtosanat(); });
    if (AukkoTyyppi == Cloze2)
        Kirjaten("Muodosta_sanavalikoima", [this] { Muodosta_sanavalikoima(); });
    Näytä_sanalaput();
}

// ---- Aukko2 ----

void Aukkoharjoitus::Muodosta_siirtosanat() {
    // Builds one label for each enabled gap that is not deleted, in the order of AukkoJärjestys,
    // with the gap's hint as its caption. Captions too wide for the column are wrapped, and a size
    // lowered for one of them is then given to all. Sijoita_sanalaput sets the heights at the end.
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    const bool numeroitu = Numeroidaanko_aukot(AukkoTyyppi);
    const int sarake = w.sarakkeen_koko().width();
    const double zoom = tx.zoom() / 100.0;
    if (SANA.empty()) nollaa_sanalaput();
    SANA.resize(1);
    int k = 0;
    double jaettu = 0;
    for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i) {
        const std::int16_t g = AukkoJärjestys[i];
        if (!Onko_aukko_käytössä(g)) continue;
        const Aukkotietue* t = Aukkotieto(g);
        if (!t || t->Poistettu != 0) continue;
        // Counted only after the filters, so the numbers run without holes and label k is always
        // SANA[k].
        ++k;
        Sanalappu l = SANA[0];
        l.Raahattava = false;
        l.Näkyvissä = false;
        QString sana = Trim(t->Vihje);
        // The space inside a bracket becomes a binding one, so the split at ordinary spaces in
        // Laske_rivimäärä cannot leave a bracket alone on a line.
        sana.replace(QStringLiteral("( "), QStringLiteral("(") + Sitova_välilyönti);
        sana.replace(QStringLiteral(" )"), Sitova_välilyönti + QStringLiteral(")"));
        l.Teksti = numeroitu ? QStringLiteral("(%1) ").arg(k) + sana : sana;
        Aukkokenttä& a = Aukkokentät[std::size_t(g)];
        // The gap remembers its label's number and the label's Tag remembers the gap's. A gap with
        // Kenttädata filled is also refused as a target for bank words by Vahvista_sana and
        // TXa_DragOver.
        a.Kenttädata = QString::number(k);
        l.Tag = QString::number(g);
        l.Vasen = 150;
        {
            // The caret is moved only to read the font size at the gap. The flag marks the move as
            // the program's own while the guard lives, and the clamp keeps the position inside the
            // text.
            Lippuvahti oma(Ohjelmallinen_muutos);
            d.setSelStart(std::clamp(int(a.Aukon_alku), 0, d.length()));
        }
        const double tekstin_koko = zoom * d.fontSize();
        // A gap without its own size takes the size of the text at it.
        aseta_koko(l, a.Aukon_fonttikoko > 0 ? zoom * a.Aukon_fonttikoko : tekstin_koko);
        if (l.Leveys + l.Vasen > sarake) {
            // Once one label has been shrunk, the next long one starts from that shared size
            // instead of the text's own. Zero means nothing has been shrunk so far.
            double koko = jaettu != 0 ? jaettu : tekstin_koko;
            // The count may lower koko, which is passed by reference, so the size has to be
            // compared with the original afterwards.
            const int rivit =
                platform::CInt(Laske_rivimäärä(l, l.Teksti, platform::CLng(0.8 * sarake), koko));
            if (tekstin_koko != koko) {
                jaettu = std::max(jaettu, koko);
                aseta_koko(l, jaettu);
            }
            // Automatic size goes off only after the last measuring, while Korkeus is still the
            // height of one line. With 3 lines of 240 the label becomes 720 high, and in a column
            // of 6000 it is 6000 - 2 * 150 = 5700 wide.
            l.Automaattikoko = false;
            l.Leveys = sarake - 2 * l.Vasen;
            l.Korkeus = rivit * l.Korkeus;
        }
        l.Näkyvissä = true;
        SANA.push_back(l);
    }
    if (jaettu != 0) {
        // Labels already wrapped get the new font size but keep their box, since mitoita leaves
        // them alone.
        for (std::size_t i = 1; i < SANA.size(); ++i)
            aseta_koko(SANA[i], jaettu);
    }
    SANA[0].Näkyvissä = false;
    Sijoita_sanalaput();
}

void Aukkoharjoitus::Sijoita_sanalaput() {
    // Places each label level with its gap and pushes it down where it would cover the one before.
    // ala is the lower edge of the labels placed so far, which works because the labels follow the
    // order of the gaps.
    std::int32_t ala = 0;
    for (std::size_t i = 1; i < SANA.size(); ++i) {
        Sanalappu& l = SANA[i];
        const std::int16_t g = platform::CIntClamped(platform::Val(l.Tag));
        const Aukkokenttä* a = kenttä(g);
        if (a && Onko_aukko_käytössä(g) && a->Ratkaistu == 0) {
            const std::int32_t y = Laske_aukon_sijainti(g, 2);
            // The whole label would lie above the visible area. It is hidden without touching ala,
            // so it pushes no other label down.
            if (l.Korkeus + y < 0) {
                l.Näkyvissä = false;
                continue;
            }
            if (y == ala) {
                l.Ylä = SANA[i - 1].Ylä + SANA[i - 1].Korkeus;
            } else {
                // Two gaps on one line at 1000 with labels 240 high: the first goes to 1000 and
                // ala becomes 1240, the second gets max(1000, 1240) = 1240 and ala becomes 1480.
                l.Ylä = std::max(y, ala);
                ala = l.Ylä + l.Korkeus;
            }
            l.Näkyvissä = true;
        } else if (Aukkoasetukset.Piilota_vihje) {
            // The label of a solved or disabled gap goes away only when the setting hides hints.
            // Otherwise it stays where it last was and takes no part in the stacking.
            l.Käytössä = false;
            l.Näkyvissä = false;
        }
    }
    Näytä_sanalaput();
}

// Counts the lines the caption needs at the given width by filling each line with as many words as
// fit. koko is both input and output: it is lowered when a single word is wider than a line. The
// label itself is not changed, since the measuring uses its own font value.
double Aukkoharjoitus::Laske_rivimäärä(const Sanalappu& lappu, const QString& teksti, int leveys,
                                       double& koko) {
    QStringList sanat = teksti.split(u' ');
    if (sanat.isEmpty()) sanat << QString();
    Aukkoikkuna& w = Ikkuna();
    Fontti mitta{lappu.Kirjasin.Nimi, koko, lappu.Kirjasin.Lihava, lappu.Kirjasin.Kursiivi};
    int rivit = 0;
    qsizetype eka = 0;
    for (int kierros = 0; kierros < kMittauskierroksia; ++kierros) {
        mitta.Koko = koko;
        QString rivi;
        bool uusi_rivi = false;
        for (qsizetype j = eka; j < sanat.size(); ++j) {
            rivi += (rivi.isEmpty() ? QString() : QStringLiteral(" ")) + sanat[j];
            if (w.mittaa(rivi, mitta).width() <= leveys) continue;
            // Word j no longer fits, so the line ends before it and j starts the next. With a
            // width of 100, spaces of 5 and three words of 40, two words take 85 and the third
            // would make 130: one line is counted, the third word begins another, and the result
            // is 2.
            if (j != eka) {
                ++rivit;
                eka = j;
                uusi_rivi = true;
                break;
            }
            // One word alone is wider than the line: a smaller size, when one fits.
            const double uusi =
                startup::Sovita_fonttikoko(sanat[j], QStringLiteral("Arial"), leveys, 0, 0, 0);
            if (uusi < koko) {
                // A smaller size breaks every line differently, so the count begins again from the
                // first word. The size strictly falls each time, so this cannot go on without end.
                koko = uusi;
                rivit = 0;
                eka = 0;
            } else {
                // It fits at no smaller size: it stands on a line of its own.
                ++rivit;
                eka = j + 1;
                // The oversized word was the last one and its line is already counted, so nothing
                // is added for a remainder.
                if (eka >= sanat.size()) return rivit;
            }
            uusi_rivi = true;
            break;
        }
        // All the remaining words fit on one line, which is the last and not yet counted.
        if (!uusi_rivi) return rivit + 1;
    }
    return rivit + 1;
}

// ---- Cloze2 ----

void Aukkoharjoitus::Muodosta_sanavalikoima() {
    // Chooses a font size from the widest answer, works out how many slots the column holds and
    // makes the labels for them. Muodosta_sanapankki later clears these captions and deals the
    // words out again. What lasts from here is the number of labels, their fonts and boxes, and
    // Sanapaikkoja.
    Aukkoikkuna& w = Ikkuna();
    Järjestä_aukot();
    const QSize sarake = w.sarakkeen_koko();
    const int W = sarake.width();
    const int H = sarake.height();
    if (SANA.empty()) nollaa_sanalaput();
    SANA.resize(1);
    Sanalappu& malli = SANA[0];
    QString levein;
    int leveys = 0;
    for (std::size_t i = 1; i < AukkoJärjestys.size(); ++i) {
        const std::int16_t g = AukkoJärjestys[i];
        const Aukkokenttä* a = kenttä(g);
        if (!cloze2_aukko(g) || !a || a->Poissa != 0) continue;
        // The template serves as the measuring label, which is why its caption has to be emptied
        // again at the end.
        aseta_teksti(malli, oikea_vastaus_sellaisenaan(g));
        if (malli.Leveys > leveys) {
            leveys = malli.Leveys;
            levein = malli.Teksti;
        }
    }
    const auto paikkoja = [&](const Sanalappu& l) {
        // Each label takes its height plus a space of 100, the same space Muodosta_sanapankki
        // leaves between them, and one slot is held back. A column of 6000 with labels of 300
        // gives 6000 / 400 = 15, less one, so 14. A very low column gives 0, never a negative
        // number.
        return std::int16_t(std::max(0.0, platform::Int(double(H) / (l.Korkeus + 100)) - 1));
    };
    double koko = startup::Sovita_fonttikoko(levein, QStringLiteral("Arial"),
                                             int(platform::Int(0.8 * W)), H, 0, 0);
    malli.Kirjasin.Nimi = QStringLiteral("Arial");
    aseta_koko(malli, koko);
    Sanapaikkoja = paikkoja(malli);
    // Index 0 of AukkoJärjestys is not a gap, so the last index is also the number of gaps.
    const std::int64_t ylä = std::int64_t(AukkoJärjestys.size()) - 1;
    const int tila = valintatila();
    // Too few slots: the size is fitted again under a height limit of a 28th of the column less
    // the space of 100. For a column of 8400 that is 200, and labels of that height give 8400 /
    // 300 - 1 = 27 slots.
    if ((ylä > Sanapaikkoja || kerralla_pankissa(tila) > Sanapaikkoja) && Sanapaikkoja < 30)
        koko =
            startup::Sovita_fonttikoko(levein, QStringLiteral("Arial"), int(platform::Int(0.8 * W)),
                                       int(platform::Int(H / 28.0)) - 100, 0, 0);
    aseta_koko(malli, koko);
    Sanapaikkoja = paikkoja(malli);
    int c = 0;
    const auto& lisäsanat = Ladattu_aukkoharjoitus.Otsikko.Lisäsanat;
    for (const Tekstipari& e : lisäsanat.alkiot) {
        const QString sana = Trim(e.Ensimmäinen);
        if (sana.isEmpty()) continue;
        // In mode 1 an extra word listed twice gets one label. The extra words come before the
        // answers, so an equal answer below finds the label already made.
        if (tila == 1 && teksti_lapuissa(sana)) continue;
        ++c;
        SANA.push_back(uusi_sana(sana, koko));
    }
    // Only mode 0 may leave gaps without a label, because its labels are refilled as gaps are
    // solved. With 14 slots, 20 gaps and 3 extra words, 11 gaps get one. A negative result, from
    // more extra words than slots, simply makes no answer labels.
    const std::int64_t n = (Sanapaikkoja >= ylä || tila != 0) ? ylä : Sanapaikkoja - c;
    for (std::int64_t i = 1; i <= std::min(n, ylä); ++i) {
        const std::int16_t g = AukkoJärjestys[std::size_t(i)];
        if (!cloze2_aukko(g) || !kenttä(g)) continue;
        const QString sana = Trim(oikea_vastaus_sellaisenaan(g));
        if (tila == 1 && teksti_lapuissa(sana)) {
            // The mark tells Muodosta_sanapankki and the refill that this gap's word already
            // stands on another label, so it takes no slot of its own.
            Aukkokentät[std::size_t(g)].Jaettu_sana = -1;
            continue;
        }
        ++c;
        Sanalappu l = uusi_sana(sana, koko);
        if (W > 0 && l.Leveys + 2 * l.Vasen > W) {
            // With W 3000, a width of 3600 and a left edge of 150, 3750 / 3000 + 1 = 2.25 gives 2
            // lines, and the label becomes 2700 wide and twice as high.
            const int rivit = platform::CInt(double(l.Leveys + l.Vasen) / W + 1);
            l.Automaattikoko = false;
            l.Leveys = W - 2 * l.Vasen;
            l.Korkeus = rivit * l.Korkeus;
        }
        SANA.push_back(l);
    }
    SANA[0].Ylä = 0;
    SANA[0].Näkyvissä = false;
    // The bank keeps the template's caption empty.
    aseta_teksti(SANA[0], QString());
    // c is the index of the last label made. The slots are counted again from its height and held
    // to the labels that exist, since slot numbers are used directly as indexes into SANA.
    Sanapaikkoja =
        std::min<std::int16_t>(paikkoja(SANA[std::size_t(c)]), std::int16_t(SANA.size() - 1));
}

// Deals the words into random slots: first the extra words, then the answers of the gaps in view,
// then those of gaps further off while slots remain. Muutosalue keeps the range of gaps covered,
// and nothing is dealt again while the view stays within it. With a range of 1 to 8, a view of 3
// to 6 returns at once and a view of 5 to 10 deals anew.
void Aukkoharjoitus::Muodosta_sanapankki() {
    Aukkoikkuna& w = Ikkuna();
    if (w.kansi_näkyvissä()) return;
    std::int16_t eka = 0;
    std::int16_t vika = Näkyvä_aukkoalue(eka);
    if (eka == 0) eka = 1;
    if (Muutosalue[0] <= eka && vika <= Muutosalue[1]) return;
    const int N = std::clamp<int>(Sanapaikkoja, 0, int(SANA.size()) - 1);
    for (Sanalappu& l : SANA) {
        l.Näkyvissä = false;
        // Only the captions are emptied. A slot that gets no new word keeps its old Tag, so a Tag
        // counts for something only on a label with a caption.
        aseta_teksti(l, QString());
    }
    std::vector<bool> varattu(std::size_t(N) + 1, false);
    int sijoitettu = 0;
    // A random free slot, 0 when the bank is full.
    const auto vapaa_paikka = [&]() -> int {
        if (N <= 0) return 0;
        // Starts at a random slot from 1 to N and walks on to the first free one, going round at
        // the end. With N = 5 and slots 4 and 5 taken, a start at 4 tries 5 and then 1.
        int s = int(platform::Int(platform::rng().next() * N)) + 1;
        for (int k = 0; k < N; ++k) {
            if (!varattu[std::size_t(s)]) return s;
            s = s % N + 1;
        }
        return 0;
    };
    const auto aseta = [&](int s, const QString& teksti, const QString& tag) {
        varattu[std::size_t(s)] = true;
        aseta_teksti(SANA[std::size_t(s)], teksti);
        SANA[std::size_t(s)].Tag = tag;
        ++sijoitettu;
    };
    const auto& lisäsanat = Ladattu_aukkoharjoitus.Otsikko.Lisäsanat;
    const bool jaetut = valintatila() == 1;
    std::set<QString> lisätyt;
    for (std::size_t e = 0; e < lisäsanat.alkiot.size(); ++e) {
        const QString sana = Trim(lisäsanat.alkiot[e].Ensimmäinen);
        if (sana.isEmpty()) continue;
        // Where words are shared, a repeated extra word stands once as well.
        if (jaetut && !lisätyt.insert(sana).second) continue;
        // More extra words than slots: the rest stay out.
        const int s = vapaa_paikka();
        if (s == 0) break;
        // The number in the Tag is the word's place in the list, empty entries included.
        // SANA_MouseDown reads it back to find the sound.
        aseta(s, sana, QStringLiteral("Bluffi %1").arg(e));
    }
    const std::int16_t ylä = std::int16_t(AukkoJärjestys.size() - 1);
    // A shared word may belong to gaps anywhere in the exercise, so the range becomes all the gaps
    // and not just those in view.
    if (valintatila() == 1) {
        eka = 1;
        vika = ylä;
    }
    // Each gap's answer takes one slot at most.
    std::set<std::int16_t> pankissa;
    const auto ota = [&](std::int16_t g) {
        // The slot is sought before anything is recorded, so a full bank leaves pankissa and the
        // labels untouched and the caller can stop.
        const int s = vapaa_paikka();
        if (s == 0) return false;
        aseta(s, Trim(oikea_vastaus_sellaisenaan(g)), QString::number(g));
        pankissa.insert(g);
        return true;
    };
    for (std::int16_t p = std::max<std::int16_t>(eka, 1); p <= std::min(vika, ylä); ++p) {
        const std::int16_t g = AukkoJärjestys[std::size_t(p)];
        const Aukkokenttä* a = kenttä(g);
        if (!a || a->Ratkaistu != 0 || a->Jaettu_sana != 0) continue;
        if (!ota(g)) break;
    }
    Muutosalue = {eka, vika};
    // Half of the free slots go to gaps before the view, and whatever is left to gaps after it.
    // With 10 slots and 4 words placed, up to 3 come from before; if all 3 are found, 10 - 7 = 3
    // remain for those after.
    int puolet = platform::CInt((N - sijoitettu) / 2.0);
    // One free slot halves to none; the bank still widens to fill it.
    if (puolet == 0 && sijoitettu < N) puolet = 1;
    const auto harkitse = [&](std::int16_t p) {
        const std::int16_t g = AukkoJärjestys[std::size_t(p)];
        const Aukkokenttä* a = kenttä(g);
        const Aukkotietue* t = Aukkotieto(g);
        // ota stands last because it places the word: it must run only when every other condition
        // holds. The range below widens even when no word was placed, since the gap has been dealt
        // with.
        if (a && t && a->Ratkaistu == 0 && t->Poistettu == 0 && a->Jaettu_sana == 0 &&
            !pankissa.count(g) && ota(g))
            --puolet;
        if (p < Muutosalue[0]) Muutosalue[0] = p;
        if (p > Muutosalue[1]) Muutosalue[1] = p;
    };
    while (puolet != 0) {
        const int ennen = sijoitettu;
        // eka moves along, so another cycle goes on from where this one stopped. The forward pass
        // starts from vika + 1 each time, and pankissa keeps it from placing a gap twice.
        for (std::int16_t p = std::int16_t(eka - 1); p >= 1 && puolet >= 1; --p) {
            harkitse(p);
            eka = p;
        }
        puolet = N - sijoitettu;
        if (puolet == 0) break;
        for (std::int16_t p = std::int16_t(vika + 1); puolet >= 1 && p <= ylä; ++p)
            harkitse(p);
        if (sijoitettu >= N) break;
        puolet = N - sijoitettu;
        // A cycle that placed no word finds none later either.
        if (sijoitettu == ennen) break;
    }
    Sanalappu& malli = SANA[0];
    // The first label starts below the hidden template, and each one then starts 100 below the
    // previous.
    std::int32_t ylin = platform::CLng(malli.Ylä + malli.Korkeus + 100.0);
    malli.Näkyvissä = false;
    const double W = w.sarakkeen_koko().width();
    for (int i = 1; i <= N; ++i) {
        Sanalappu& l = SANA[std::size_t(i)];
        l.Näkyvissä = true;
        l.Reunus = false;
        l.Ylä = ylin;
        l.Vasen = platform::CLng(0.1 * W);
        // The left margin is a tenth of the column and the label may fill eight tenths. In a
        // column of 3000 a label 2700 wide is over 2400, so it gets (2700 + 300) / 3000 + 1 = 2
        // lines.
        if (W > 0 && l.Leveys + 0.2 * W > W) {
            const int rivit = platform::CInt((l.Leveys + 0.1 * W) / W + 1);
            l.Automaattikoko = false;
            l.Leveys = platform::CLng(0.8 * W);
            l.Korkeus = l.Korkeus * rivit;
        }
        ylin = platform::CLng(l.Ylä + l.Korkeus + 100.0);
    }
    Näytä_sanalaput();
}

// Writes the carried word into gap g and judges it. True means right; false means wrong, or that
// there was nothing to judge. The caller does the counting and the scoring. Past the first check
// every way out empties Siirrettävä_sana, so one word cannot be used twice.
bool Aukkoharjoitus::Käsittele_pudotettu_sana(std::int16_t g) {
    if (Siirrettävä_sana.isEmpty() || g == 0) return false;
    if (!Onko_aukko_käytössä(g)) {
        Siirrettävä_sana.clear();
        return false;
    }
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    Aukkokenttä& a = Aukkokentät[std::size_t(g)];
    const int k = Valittu_lappu;
    const QString sana = Siirrettävä_sana;
    // Both sides go through the same Korjaa_heittomerkit, so a difference that it evens out does
    // not make the word wrong.
    const bool sama = startup::Korjaa_heittomerkit(sana) ==
                      startup::Korjaa_heittomerkit(Trim(oikea_vastaus_sellaisenaan(g)));
    const std::int16_t vaihtoehto = Hae_hyväksytty_vaihtoehto(sana, g);
    // A word that is not the first answer may still be an accepted one, for which the lookup gives
    // -1. Only a word that fails both tests is wrong.
    if (!sama && vaihtoehto != -1) {
        // A wrong word still waiting in another gap goes back with this one.
        if (Korostettu_kohta > 0 && Korostettu_kohta != g)
            Palautettavat_aukot.push_back(Korostettu_kohta);
        // Korostettu_kohta is the gap whose wrong word is waiting to be taken back, -1 when there
        // is none. Earlier ones wait in Palautettavat_aukot.
        Korostettu_kohta = g;
        {
            Lippuvahti oma(Ohjelmallinen_muutos);
            d.formatSelection = true;
            Kirjoita_aukkoon(g, sana);
            if (Alue_tekstissä(d, a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku,
                               "Käsittele_pudotettu_sana")) {
                d.select(a.Aukon_alku, a.Aukon_loppu - a.Aukon_alku);
                // The wrong colour as near its own as the gap's letters read on.
                d.setBackColor(platform::Luettava_bgr(Aukkovärit.Väri_väärä, {d.foreColor()}));
            }
            // The colour is also the mark by which palauta_hylätyt_sanat finds the labels to
            // restore.
            if (lappu_on(k) && k > 0) SANA[std::size_t(k)].Väri = Aukkovärit.Väri_väärä;
            d.setSelLength(0);
            tx.refresh();
        }
        Näytä_sanalaput();
        // The wrong word stays in view until Timer1 ticks, and Timer1_sanapankki then puts the
        // gap's original text back.
        käynnistä_timer1(500);
        Siirrettävä_sana.clear();
        return false;
    }
    // The right word stops Timer1, whose tick would have taken back a wrong
    // word still waiting in a gap: it goes back now.
    palauta_hylätyt_sanat();
    std::int16_t ratkaistu = 0;
    {
        // The word has to be in the gap before the check, because Tarkista_aukko is given the
        // gap's number and not the word.
        Lippuvahti oma(Ohjelmallinen_muutos);
        Kirjoita_aukkoon(g, sana);
        QString tyhjä;
        ratkaistu = Tarkista_aukko(g, tyhjä);
    }
    Aukkoajastimet.Timer1.setEnabled(false);
    w.piilota_kansi();
    Päivitä_aukkonäyttö(-1);
    Soita_ratkaistu_kohta(g, sana);
    // Only mode 0 refills, and only when the word was this gap's own first answer. A label
    // accepted as an alternative may carry the word that another gap still needs, so it is left
    // alone.
    if (sama && ratkaistu == -1 && valintatila() == 0 && k > 0 && lappu_on(k)) {
        // The label takes the word of the next unsolved gap outside the bank,
        // one whose word is not in the bank already.
        QString uusi;
        // The rounds are limited to the number of entries in the order, so the search ends even
        // when each gap found is already in the bank.
        for (std::size_t kierros = 0; kierros < AukkoJärjestys.size(); ++kierros) {
            const std::int16_t e =
                platform::CIntClamped(platform::Val(Hae_seuraava_ratkaisematon()));
            if (e < 1) break;
            bool jo_pankissa = false;
            for (std::size_t i = 1; i < SANA.size(); ++i)
                if (int(i) != k && SANA[i].Näkyvissä && platform::Val(SANA[i].Tag) == e &&
                    !SANA[i].Tag.contains(QStringLiteral("Bluffi")))
                    jo_pankissa = true;
            if (jo_pankissa) continue;
            uusi = QString::number(e);
            aseta_teksti(SANA[std::size_t(k)], Trim(oikea_vastaus_sellaisenaan(e)));
            SANA[std::size_t(k)].Tag = uusi;
            break;
        }
        // Every gap outside the bank's range has been looked at: a gap inside
        // it whose word never got a slot takes the label, or that gap could
        // never be answered.
        for (std::size_t p = 1; uusi.isEmpty() && p < AukkoJärjestys.size(); ++p) {
            const std::int16_t e = AukkoJärjestys[p];
            const Aukkokenttä* ae = kenttä(e);
            if (!ae || ae->Ratkaistu != 0 || ae->Jaettu_sana != 0 || !Onko_aukko_käytössä(e))
                continue;
            bool jo_pankissa = false;
            for (std::size_t i = 1; i < SANA.size(); ++i)
                if (int(i) != k && !SANA[i].Teksti.isEmpty() && SANA[i].Tag == QString::number(e))
                    jo_pankissa = true;
            if (jo_pankissa) continue;
            uusi = QString::number(e);
            aseta_teksti(SANA[std::size_t(k)], Trim(oikea_vastaus_sellaisenaan(e)));
            SANA[std::size_t(k)].Tag = uusi;
        }
        if (uusi.isEmpty()) aseta_teksti(SANA[std::size_t(k)], QString());
        if (SANA[std::size_t(k)].Teksti.isEmpty()) {
            const std::size_t viimeinen = SANA.size() - 1;
            // Closes the hole by moving captions and Tags one place down, while colours and fonts
            // stay with their index. With 5 labels and k = 3, word 4 moves to 3 and word 5 to 4,
            // and the last label is dropped. The selection thus stays at 3, now on the next word.
            for (std::size_t i = std::size_t(k); i < viimeinen; ++i) {
                aseta_teksti(SANA[i], SANA[i + 1].Teksti);
                SANA[i].Tag = SANA[i + 1].Tag;
            }
            // The last label was the selected one and is about to go, so the selection and its
            // look pass to the label before it.
            if (std::size_t(k) == viimeinen && Valittu_lappu == k && k > 1) {
                SANA[viimeinen - 1].Väri = SANA[viimeinen].Väri;
                SANA[viimeinen - 1].Kirjasin.Lihava = SANA[viimeinen].Kirjasin.Lihava;
                Valittu_lappu = std::int16_t(k - 1);
            }
            SANA.pop_back();
            // The selection stays on a label that is there.
            if (Valittu_lappu >= std::int16_t(SANA.size())) Valittu_lappu = 0;
            // The slot count must not exceed the labels left, or later loops over the slots would
            // run past the table.
            Sanapaikkoja = std::min<std::int16_t>(Sanapaikkoja, std::int16_t(SANA.size() - 1));
        }
    }
    Näytä_sanalaput();
    w.piilota_kansi();
    // Zero means no open gap is left, and the caret then stays where it is. Otherwise it goes one
    // character inside the next gap.
    const std::int16_t n = Seuraava_avoin_aukko(AktiivinenAukko);
    if (n != 0) {
        Vaihda_AktiivinenAukkokohta(n);
        if (const Aukkokenttä* uusi = kenttä(AktiivinenAukko))
            d.setSelStart(std::clamp(int(uusi->Aukon_alku) + 1, 0, d.length()));
    }
    Siirrettävä_sana.clear();
    return true;
}

// Puts the selected label's word into gap f, as a drop on it would. A beep marks a gap that cannot
// take a bank word or a missing selection, while a gap already solved or out of use is passed over
// silently.
void Aukkoharjoitus::Vahvista_sana(std::int16_t f) {
    Aukkoikkuna& w = Ikkuna();
    const Aukkokenttä* a = kenttä(f);
    if (f == 0 || !a) {
        w.äänimerkki();
        return;
    }
    if (a->Ratkaistu != 0 || a->Poissa != 0) return;
    if (!a->Kenttädata.isEmpty()) {
        w.äänimerkki();
        return;
    }
    // Without a selected word there is nothing to put in: a beep, nothing scored.
    if (Valittu_lappu < 1 || !lappu_on(Valittu_lappu) ||
        Trim(SANA[std::size_t(Valittu_lappu)].Teksti).isEmpty()) {
        w.äänimerkki();
        return;
    }
    Siirrettävä_sana = SANA[std::size_t(Valittu_lappu)].Teksti;
    if (Käsittele_pudotettu_sana(f)) {
        // Käsittele_pudotettu_sana has stopped Timer1. Starting it again lets the tick, with no
        // wrong word waiting, deal the bank anew if the view has left its range.
        käynnistä_timer1(0);
        Lisää_ratkaistu_aukko();
    } else {
        ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(Valinnan_aukko), exercise::Vastaus_väärin, -1,
                                    100);
        AsetaINFO();
    }
}

// Moves the selection one label up or down and goes round at the ends. Down goes to label 1 when
// the next label is missing, hidden or empty.
void Aukkoharjoitus::Sanapankki_nuoli(bool ylös) {
    const int viimeinen = int(SANA.size()) - 1;
    if (viimeinen < 1) return;
    const auto näkyy = [this](int i) {
        return SANA[std::size_t(i)].Näkyvissä && !SANA[std::size_t(i)].Teksti.isEmpty();
    };
    // Selected as the start of a drag selects it: blue and bold.
    const auto valitse_lappu = [this](int i) {
        // The label is named as its own drag source, because SANA_DragOver accepts only a label
        // that is dragged over itself.
        SANA_DragOver(i, Raahattava{Raahattava::Sana, i, SANA[std::size_t(i)].Teksti,
                                    SANA[std::size_t(i)].Tag});
    };
    if (!ylös) {
        // With no selection, -1, the next index would be 0, the template; the check below sends
        // the selection to label 1 instead.
        const int seuraava = Valittu_lappu + 1;
        valitse_lappu(seuraava <= viimeinen && seuraava >= 1 && näkyy(seuraava) ? seuraava : 1);
    } else if (Valittu_lappu > 1) {
        const int edellinen = Valittu_lappu - 1;
        valitse_lappu(edellinen <= viimeinen && näkyy(edellinen) ? edellinen : 1);
    } else {
        // From the first label round to the last one shown.
        for (int i = viimeinen; i >= 1; --i) {
            // The labels passed on the way are selected for a moment, and each new selection takes
            // back the look of the one before.
            valitse_lappu(i);
            if (näkyy(i)) break;
        }
    }
}

void Aukkoharjoitus::Timer1_sanapankki() {
    // One timer does two jobs. With a wrong word waiting, the tick takes it back and leaves the
    // timer running. The next tick then finds -1, brings the bank up to date and stops the timer.
    if (Korostettu_kohta == -1) {
        Muodosta_sanapankki();
        Aukkoajastimet.Timer1.setEnabled(false);
        return;
    }
    palauta_hylätyt_sanat();
}

void Aukkoharjoitus::palauta_hylätyt_sanat() {
    // Puts the original text back in every gap that holds a wrong word and gives the labels their
    // colours back. Both the timer tick and a right answer call it, so it may find nothing to do.
    if (Korostettu_kohta == -1) return;
    Tekstikontrolli& tx = Ikkuna().TXa();
    RichDocument& d = tx.asiakirja();
    {
        Lippuvahti oma(Ohjelmallinen_muutos);
        // Every label still shown as wrong goes back to its colour.
        const std::size_t väärät = Palautettavat_aukot.size() + 1;
        for (std::size_t i = 1, n = 0; i < SANA.size() && n < väärät; ++i) {
            if (SANA[i].Väri != Aukkovärit.Väri_väärä) continue;
            // The selected label returns to the selection colour and not to black, since the wrong
            // colour had covered it.
            SANA[i].Väri = int(i) == Valittu_lappu ? Aukkovärit.Väri_valittu : 0;
            ++n;
        }
        tx.setRedrawLocked(true);
        tx.setHideSelection(true);
        std::vector<std::int16_t> aukot = std::move(Palautettavat_aukot);
        // A vector that has been moved from holds unspecified contents, so it is emptied
        // explicitly before new gaps are added to it.
        Palautettavat_aukot.clear();
        aukot.push_back(Korostettu_kohta);
        for (const std::int16_t g : aukot) {
            const Aukkokenttä* a = kenttä(g);
            // A gap solved in the meantime keeps its right word.
            if (!a || a->Ratkaistu != 0) continue;
            Kirjoita_aukkoon(g, a->Alkuperäinen_teksti);
            d.select(std::clamp(int(a->Aukon_alku), 0, d.length()),
                     std::max(0, a->Aukon_loppu - a->Aukon_alku));
            Vieritä_aukkoon(AktiivinenAukko);
            tx.setHideSelection(false);
            d.setSelLength(0);
        }
        tx.setRedrawLocked(false);
        tx.setHideSelection(false);
        // Without this reset each later tick would restore the same gap again and never reach the
        // rebuilding of the bank.
        Korostettu_kohta = -1;
    }
    Näytä_sanalaput();
}

// ---- The mouse on the labels, dragging and dropping ----

void Aukkoharjoitus::SANA_MouseDown(int i, int painike) {
    // The right button, 2, plays the label's word. The left button, 1, selects the label and makes
    // the gap in its Tag the active one. The template is never a target.
    if (i < 1 || !lappu_on(i)) return;
    if (painike == 2) {
        // Without anything to listen with the right button neither plays nor charges.
        if (startup::Ohjelma_asetukset().Testi != 0 || !exercise::Kuuntelu_käytettävissä()) return;
        const QString t = Trim(SANA[std::size_t(i)].Tag);
        QString numero;
        QString tyhjä;
        std::int16_t g = 0;
        if (t.toLower().contains(QStringLiteral("bluffi"))) {
            // The Tag "Bluffi 2" gives n = 2, the extra word's place in the list. An extra word
            // leaves g at 0, as it belongs to no gap.
            std::int16_t n =
                platform::CIntClamped(platform::Val(t.toLower().remove(QStringLiteral("bluffi "))));
            numero = Muodosta_ääninumero(0, 3, n, tyhjä);
        } else {
            g = platform::CIntClamped(platform::Val(t));
            std::int16_t vastaus = 1;
            numero = Muodosta_ääninumero(g, 3, vastaus, tyhjä);
        }
        media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin, numero, -2, 2, 1);
        // Listening is entered in the score only in Aukko2 and only while the gap is unsolved. In
        // the word bank it costs nothing.
        if (AukkoTyyppi == Aukko2) {
            if (const Aukkokenttä* a = kenttä(g); a && a->Ratkaistu == 0) {
                ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(g), exercise::Vastaus_kuuntelu, -1, 100);
                AsetaINFO();
            }
        }
        return;
    }
    if (painike != 1) return;
    valitse(i, false);
    Näytä_sanalaput();
    Vaihda_AktiivinenAukkokohta(platform::CIntClamped(platform::Val(SANA[std::size_t(i)].Tag)));
    Tekstikontrolli& tx = Ikkuna().TXa();
    RichDocument& d = tx.asiakirja();
    if (const Aukkokenttä* a = kenttä(AktiivinenAukko))
        d.setSelStart(std::clamp(int(a->Aukon_alku) + 1, 0, d.length()));
    tx.setHideSelection(false);
    tx.refresh();
}

void Aukkoharjoitus::SANA_MouseMove(int i) {
    if (!lappu_on(i)) return;
    Aukkoikkuna& w = Ikkuna();
    int viesti = 0;
    QString vihje;
    if (AukkoTyyppi == Cloze2) {
        viesti = 180;
        vihje = QStringLiteral("Kuuntele sana hiiren kakkospainikkeella");
    } else if (AukkoTyyppi == Aukko2) {
        viesti = 178;
        vihje = QStringLiteral("Kuuntele aukko hiiren kakkospainikkeella");
    } else {
        return;
    }
    QString teksti = startup::Anna_viesti(viesti);
    MuutaInforiviä(teksti);
    w.aseta_sanalapun_vihje(i, vihje);
}

void Aukkoharjoitus::SANA_DragOver(int i, const Raahattava& lähde) {
    // Reacts only to a label over itself, which is how its drag begins. Another label carried
    // across this one does not change the selection.
    if (lähde.laji != Raahattava::Sana || lähde.indeksi != i || !lappu_on(i) || i < 1) return;
    if (i == Valittu_lappu) return;
    valitse(i, true);
    Näytä_sanalaput();
}

// Tells whether the dragged item may be dropped at this point. On the way it scrolls the text when
// the pointer is near the upper or lower edge and moves the caret under the pointer.
bool Aukkoharjoitus::TXa_DragOver(const Raahattava& lähde, int x, int y) {
    Tekstikontrolli& tx = Ikkuna().TXa();
    RichDocument& d = tx.asiakirja();
    if (y <= 200) {
        tx.setScrollTop(tx.scrollTop() > 100 ? tx.scrollTop() - 100 : 0);
        tx.refresh();
    }
    // The lowest twentieth of the control scrolls down: with a height of 4000, from 3800 on.
    if (y >= 0.95 * tx.height()) {
        tx.setScrollTop(tx.scrollTop() + 100);
        tx.refresh();
    }
    // The position is looked up after the scrolling, so it refers to the text now under the
    // pointer.
    const int p = tx.hitTest(QPoint(x, y));
    if (p < 0) return false;
    d.setSelStart(std::min(p, d.length()));
    const std::int16_t g = Hae_aukko_kohdasta(p);
    if (g == 0 || !Onko_aukko_käytössä(g)) return false;
    if (AukkoTyyppi == Valinta2) {
        // A choice label may be dropped only on the gap its Tag names.
        const bool oma = platform::Val(lähde.tag) == g;
        tx.setEditMode(2);
        return oma;
    }
    const Aukkokenttä& a = Aukkokentät[std::size_t(g)];
    return a.Kenttädata.isEmpty() && a.Ratkaistu == 0;
}

// Finds the gap under the pointer and passes the word on according to the exercise type. In Cloze2
// a right word is counted and may end the exercise, and a wrong one is scored as an error.
void Aukkoharjoitus::TXa_DragDrop(const Raahattava& lähde, int x, int y) {
    Aukkoikkuna& w = Ikkuna();
    Tekstikontrolli& tx = w.TXa();
    RichDocument& d = tx.asiakirja();
    // The word dropped is the label's, selected as its drag began.
    if (lähde.laji == Raahattava::Sana) SANA_DragOver(lähde.indeksi, lähde);
    Siirrettävä_sana = lähde.teksti;
    int p = tx.hitTest(QPoint(x, y));
    if (p >= 0) {
        {
            Lippuvahti oma(Ohjelmallinen_muutos);
            // Setting the caret can shift the text under the pointer, so the lookup is repeated
            // until both agree. If the first lookup gives 120 and the next 118, the caret moves to
            // 118, and a further 118 ends the loop.
            for (int k = 0; k < kPudotuksenSiirtoja; ++k) {
                d.setSelStart(std::min(p, d.length()));
                const int q = tx.hitTest(QPoint(x, y));
                if (q < 0 || q == d.selStart()) break;
                p = q;
            }
        }
        const std::int16_t g = Hae_aukko_kohdasta(d.selStart());
        if (g != 0) {
            Vaihda_AktiivinenAukkokohta(g);
            if (AukkoTyyppi == Valinta2) {
                // A choice label on its own gap is committed.
                if (platform::Val(lähde.tag) == g && lähde.laji == Raahattava::Vaihtoehto)
                    Lbl_YOVaihtoehto_DblClick(lähde.indeksi);
            } else if (AukkoTyyppi == Cloze2) {
                const Aukkokenttä* a = kenttä(g);
                // An empty slot carries no word: dropping it is no answer.
                if (Onko_aukko_käytössä(g) && a && a->Ratkaistu == 0 &&
                    !Trim(Siirrettävä_sana).isEmpty()) {
                    if (Käsittele_pudotettu_sana(g)) {
                        Lisää_ratkaistu_aukko();
                        if (Aukkoja_ratkaistu == Aukkoja_yhteensä) Päätä_aukkoharjoitus();
                    } else {
                        ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(g), exercise::Vastaus_väärin, -1,
                                                    100);
                        AsetaINFO();
                    }
                }
            } else {
                w.äänimerkki();
            }
        }
    }
    // A drop outside the text or beside a gap never reaches Käsittele_pudotettu_sana, so the
    // carried word is cleared here for every case.
    Siirrettävä_sana.clear();
}

} // namespace gapfill
