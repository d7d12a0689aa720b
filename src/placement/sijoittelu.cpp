/*
 * Turns a loaded placement record into the items and tasks of the window, and refuses a record it
 * cannot convert. The converter empties the old lists, runs the checker on the same record and
 * mode, and builds only when no fault comes back, so its loops index word parts without testing
 * again. Items are first filtered by mode, then those with the wanted flag become tasks, and the
 * scoring is started last, when the task count is final. Checker and converter rely on the same
 * filter, word splitter and task limit, so a change to one side's rules must reach the other.
 */
#include "placement/sijoittelu.h"

#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "placement/lauseet.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

namespace placement {

namespace {

const QString kSijoittelu = QStringLiteral("sijoittelu");
const QString kSanasijoittelu = QStringLiteral("sanasijoittelu");
const QString kLausesijoittelu = QStringLiteral("lausesijoittelu");

// Types and subtypes are compared through this, so the record may write them in any case while the
// constants above must stay lower case.
QString pienin(const QString& t) {
    return platform::lower1252(t);
}

std::int16_t luku(const QString& t) {
    return platform::CIntClamped(platform::Val(t));
}

bool sanasijoittelu(const exercise::Harjoitusaineisto& a) {
    return pienin(a.Alatyyppi) == kSanasijoittelu;
}

// Whether an item is kept in the mode: practice items in practice, test
// items in test mode, any other flag in both.
bool pidetään(const exercise::HarjoitusKohta& k, std::int16_t tila) {
    // A flag of 2 passes in both modes here yet becomes a task in neither, since a task needs
    // exactly 0 or 1.
    if (tila == -1) return k.Testikohta != 0;
    if (tila == 0) return k.Testikohta != 1;
    return true;
}

// The number a reference "(n)" of a template names, counted from 1.
int viittaus(const QString& sana) {
    // Cuts off the first and last character: "(12)" gives 12. A lone "(" gives 0, which the
    // checker reports as out of range.
    return sana.size() < 2 ? 0 : luku(sana.mid(1, sana.size() - 2));
}

// The opening bracket alone decides, so a word such as "(abc" is read as a reference and must then
// pass the checker's range test.
bool onViittaus(const QString& sana) {
    return sana.startsWith(u'(');
}

// The items that become tasks, in order: the kept items with the wanted flag.
std::vector<int> tehtäväkohdat(const exercise::Harjoitusaineisto& a, std::int16_t tila) {
    const std::int16_t haluttu = tila != 0 ? 1 : 0;
    std::vector<int> kohdat;
    for (int i = 1; i < static_cast<int>(a.Kohdat.size()); ++i) {
        const auto& k = a.Kohdat[static_cast<size_t>(i)];
        if (!pidetään(k, tila) || k.Testikohta != haluttu) continue;
        // Items after the twentieth task are left out, not refused; the converter stops at the
        // same count.
        if (static_cast<int>(kohdat.size()) == kTehtäviäEnintään) break;
        kohdat.push_back(i);
    }
    return kohdat;
}

// The number of words a task of the item has.
int sanamäärä(const exercise::HarjoitusKohta& k, bool sanoina) {
    // Sentence tasks get one word for each word part; word placement tasks get theirs from the
    // display template, split as the converter splits it.
    if (!sanoina) return static_cast<int>(k.Sanaosat.size());
    return static_cast<int>(Pilko_sanoiksi(Poista_viimeinen_merkki(k.Näyttömalli)).size());
}

} // namespace

// Reads the exercise of the current run, not a record passed in, so callers get the subtype of
// whatever that run has loaded at the time.
bool On_sanasijoittelu() {
    return sanasijoittelu(exercise::Nykyinen_ajo().Ladattu_harjoitus);
}

QString Poista_viimeinen_merkki(const QString& teksti) {
    // Whatever is missing from this list counts as a non-letter, digits and brackets included:
    // "Sali 12" becomes "Sali 1". Just one character goes, so "Mitä?!" becomes "Mitä?".
    static const QString kirjaimet =
        QStringLiteral("abcçdefghijklmnopqrsßtuvwxyüzåäöABCÇDEFGHIJKLMNOPQRSßTUVWXYÜZÅÄÖ");
    QString t = platform::Trim(teksti);
    if (t.isEmpty()) return t;
    if (!kirjaimet.contains(t.back())) t.chop(1);
    // The second trim removes a space that stood before the dropped mark, as in "Talo .".
    return platform::Trim(t);
}

// Gathers the faults of the whole record so that one message can list them. The alternatives are
// checked for all kept items, the words only for items that become tasks, so an item that is kept
// but not shown can still refuse the exercise.
std::vector<Sijoitteluvirhe> Tarkista_sijoitteluaineisto(const exercise::Harjoitusaineisto& a,
                                                         std::int16_t tila) {
    std::vector<Sijoitteluvirhe> virheet;
    if (pienin(a.Tyyppi) != kSijoittelu) return virheet;
    const bool sanoina = sanasijoittelu(a);
    // The alternatives of every kept item are filtered by its fixed word parts.
    if (pienin(a.Alatyyppi) == kLausesijoittelu) {
        for (int i = 1; i < static_cast<int>(a.Kohdat.size()); ++i) {
            const auto& k = a.Kohdat[static_cast<size_t>(i)];
            if (!pidetään(k, tila)) continue;
            for (int j = 1; j < static_cast<int>(k.Vaihtoehdot.size()); ++j) {
                const QStringList osat = startup::Pilko_teksti(
                    Poista_viimeinen_merkki(k.Vaihtoehdot[static_cast<size_t>(j)].Vastaus),
                    QStringLiteral(" "));
                for (int s = 0; s < static_cast<int>(k.Sanaosat.size()); ++s) {
                    if (k.Sanaosat[static_cast<size_t>(s)].Kiinteä != -1) continue;
                    // The alternative "Minä olen." splits into two words, positions 0 and 1. A
                    // fixed part at position 2 has nothing to be compared with, and the fault
                    // stores that 2.
                    if (s >= osat.size()) {
                        virheet.push_back({Sijoitteluvirhe::Lyhyt_vaihtoehto, i, s, j});
                        // One fault for each alternative is enough; later fixed parts would lie
                        // beyond its end as well.
                        break;
                    }
                }
            }
        }
    }
    const std::vector<int> kohdat = tehtäväkohdat(a, tila);
    if (kohdat.empty()) virheet.push_back({Sijoitteluvirhe::Ei_tehtäviä, 0, 0, 0});
    for (int i : kohdat) {
        const auto& k = a.Kohdat[static_cast<size_t>(i)];
        const int n = sanamäärä(k, sanoina);
        if (n == 0) virheet.push_back({Sijoitteluvirhe::Ei_sanoja, i, 0, 0});
        // The window's row code works in arrays sized from this limit, so a longer task must not
        // get through.
        if (n > kSanojaEnintään) virheet.push_back({Sijoitteluvirhe::Liian_monta_sanaa, i, n, 0});
        if (!sanoina) continue;
        for (const QString& sana : Pilko_sanoiksi(Poista_viimeinen_merkki(k.Näyttömalli))) {
            if (!onViittaus(sana)) continue;
            const int r = viittaus(sana);
            // This test is what lets the converter use the reference minus 1 as an index directly.
            if (r < 1 || r > static_cast<int>(k.Sanaosat.size()))
                virheet.push_back({Sijoitteluvirhe::Viittaus_ohi, i, r, 0});
        }
    }
    return virheet;
}

QString Sijoitteluvirheen_selitys(const Sijoitteluvirhe& v) {
    switch (v.laji) {
    case Sijoitteluvirhe::Ei_tehtäviä:
        return QStringLiteral("Harjoituksessa ei ole yhtään tehtävää.");
    case Sijoitteluvirhe::Ei_sanoja:
        return QStringLiteral("Kohdassa %1 ei ole sijoitettavia sanoja.").arg(v.kohta);
    case Sijoitteluvirhe::Liian_monta_sanaa:
        return QStringLiteral("Kohdassa %1 on %2 sanaa; enintään %3 sanaa mahtuu riville.")
            .arg(v.kohta)
            .arg(v.arvo)
            .arg(kSanojaEnintään);
    case Sijoitteluvirhe::Viittaus_ohi:
        return QStringLiteral("Kohdan %1 mallin viittaus (%2) ei osoita mihinkään sanaosaan.")
            .arg(v.kohta)
            .arg(v.arvo);
    case Sijoitteluvirhe::Lyhyt_vaihtoehto:
        // The position is stored from 0 and told to the learner from 1.
        return QStringLiteral("Kohdan %1 vaihtoehdossa %2 ei ole sanaa kohdassa %3.")
            .arg(v.kohta)
            .arg(v.vaihtoehto)
            .arg(v.arvo + 1);
    }
    // Reached only by a value outside the listed kinds.
    return QString();
}

QString Sijoitteluvirheen_ilmoitus(const std::vector<Sijoitteluvirhe>& virheet) {
    const QString& CRLF = startup::Rivinvaihto;
    QString syyt;
    for (const auto& v : virheet)
        syyt += Sijoitteluvirheen_selitys(v) + CRLF;
    return QStringLiteral("Harjoituksen avauksessa tapahtui virhe!") + CRLF + CRLF + syyt + CRLF +
           QStringLiteral("Harjoitusta ei voi aloittaa.");
}

// Each list keeps one blank element, because items and tasks are numbered from 1.
void Tyhjennä_sijoittelut(Sijoittelutiedot& y) {
    y.Sijoittelun_aiheet.assign(1, exercise::Aihepari{});
    y.Sijoittelukohdat.assign(1, Sijoittelukohta{});
    y.Sijoittelun_aiheteksti.clear();
    y.Sijoittelun_ohjeteksti.clear();
}

// For another exercise type this returns with the items emptied but the old tasks and their count
// still standing. Their Kohta then points past the item list, so the caller has to drop the tasks
// itself, as Avaa does.
Muunnos Hae_sijoittelutehtävä(Sijoittelutiedot& y, const exercise::Harjoitusaineisto& a,
                              exercise::Pisteytys& pisteet, std::int16_t tila,
                              std::vector<Sijoitteluvirhe>* virheet) {
    Tyhjennä_sijoittelut(y);
    if (pienin(a.Tyyppi) != kSijoittelu) return Muunnos::Ei_sijoittelu;
    // Data the screen cannot show is refused whole; the previous tasks go too,
    // so that nothing of another exercise stays on view.
    if (auto v = Tarkista_sijoitteluaineisto(a, tila); !v.empty()) {
        y.Sijoittelutehtävät.assign(1, Sijoittelutehtävä{});
        y.Tehtävien_määrä = 0;
        if (virheet) *virheet = std::move(v);
        return Muunnos::Virheellinen;
    }
    const bool sanoina = sanasijoittelu(a);
    const bool suodatetaan = pienin(a.Alatyyppi) == kLausesijoittelu;

    // A record without topics still gets one blank pair, so element 0 can be read.
    y.Sijoittelun_aiheet = a.Aiheet.empty() ? std::vector<exercise::Aihepari>(1) : a.Aiheet;
    y.Sijoittelun_aiheteksti = a.Aiheteksti;
    y.Sijoittelun_ohjeteksti = a.Ohjeteksti;

    // Which item each kept element came from, for the scoring's topic keys.
    std::vector<int> lähteet(1, 0);
    // Kept items are renumbered without gaps. If item 2 of three is dropped, item 3 becomes
    // element 2 and lähteet[2] is 3.
    for (int i = 1; i < static_cast<int>(a.Kohdat.size()); ++i) {
        const exercise::HarjoitusKohta& k = a.Kohdat[static_cast<size_t>(i)];
        if (!pidetään(k, tila)) continue;
        Sijoittelukohta s;
        s.Oikea_lause = k.Lauseteksti;
        s.Näyttömalli = k.Näyttömalli;
        s.Äänenumero = luku(k.Lauseen_äänenumero);
        s.Vihje = k.Lauseen_vihje;
        s.Suomennos = k.Suomennos;
        for (const exercise::Sanaosa& o : k.Sanaosat)
            s.Sanaosat.push_back(
                Sanaosa{o.Sanateksti, o.Perusmuoto, o.Vihje, luku(o.Äänenumero), o.Kiinteä});
        // The filter erases from this copy; the loaded record stays whole for the next conversion.
        std::vector<exercise::Vaihtoehto> vaihtoehdot = k.Vaihtoehdot;
        if (suodatetaan) {
            for (size_t osa = 0; osa < s.Sanaosat.size(); ++osa) {
                if (s.Sanaosat[osa].Kiinteä != -1) continue;
                // With the fixed part "Minä" at position 0, "Minä olen täällä." stays and "Täällä
                // olen minä." goes; case counts. The index moves on only when nothing was erased,
                // since erasing brings the next alternative to the same index.
                for (size_t j = 1; j < vaihtoehdot.size();) {
                    const QStringList palat = startup::Pilko_teksti(
                        Poista_viimeinen_merkki(vaihtoehdot[j].Vastaus), QStringLiteral(" "));
                    if (palat.value(static_cast<qsizetype>(osa)) != s.Sanaosat[osa].Sanateksti)
                        vaihtoehdot.erase(vaihtoehdot.begin() + static_cast<std::ptrdiff_t>(j));
                    else
                        ++j;
                }
            }
        }
        // Element 0 passes through unfiltered, so the alternatives proper still start at 1.
        for (const exercise::Vaihtoehto& v : vaihtoehdot) {
            Sanaosa lause;
            lause.Sanateksti = v.Vastaus;
            // For an alternative sentence Numero carries its Arvo, not a sound number.
            lause.Numero = v.Arvo;
            s.Vaihtoehtolauseet.push_back(lause);
        }
        s.Aiheet = k.Aiheet;
        s.Kuvanumero = k.Kuvanumero;
        s.Testikohta = k.Testikohta;
        s.Isot_kirjaimet = k.Isot_kirjaimet;
        y.Sijoittelukohdat.push_back(std::move(s));
        lähteet.push_back(i);
    }

    y.Sijoittelutehtävät.assign(1, Sijoittelutehtävä{});
    y.Tehtävien_määrä = 0;
    // Repeats the choice of tehtäväkohdat, so the tasks built here are the ones the checker
    // passed.
    const std::int16_t haluttu = tila != 0 ? 1 : 0;
    for (int c = 1; c < static_cast<int>(y.Sijoittelukohdat.size()); ++c) {
        if (y.Tehtävien_määrä == kTehtäviäEnintään) break;
        Sijoittelukohta& kohta = y.Sijoittelukohdat[static_cast<size_t>(c)];
        if (kohta.Testikohta != haluttu) continue;
        Sijoittelutehtävä t;
        t.Kohta = c;
        t.Kuvanumero = kohta.Kuvanumero;
        t.Äänenumero = kohta.Äänenumero;
        t.Vihje = kohta.Vihje;
        t.Sanat.resize(1);
        if (sanoina) {
            for (const QString& sana : Pilko_sanoiksi(Poista_viimeinen_merkki(kohta.Näyttömalli))) {
                Sijoittelusana w;
                // Taken before the push, the size is the index the word is about to get: 1 for the
                // first, as entry 0 is blank.
                w.Paikka = static_cast<int>(t.Sanat.size());
                if (onViittaus(sana)) {
                    const Sanaosa& osa = kohta.Sanaosat[static_cast<size_t>(viittaus(sana) - 1)];
                    w.Sanateksti = osa.Sanateksti;
                    w.Vihje = osa.Vihje;
                    w.Äänenumero = osa.Numero;
                    // Any nonzero mark becomes -1, the value the row code compares with.
                    w.Kiinteä = osa.Kiinteä != 0 ? -1 : 0;
                } else {
                    w.Sanateksti = sana;
                    // A word written out in the template keeps its place; only a reference can
                    // name a movable one.
                    w.Kiinteä = -1;
                }
                t.Sanat.push_back(w);
            }
        } else {
            for (Sanaosa& osa : kohta.Sanaosat) {
                // The loop holds a reference, so the mark also stays on the item's own part. It
                // comes after the alternatives were filtered, so punctuation marked only here took
                // no part in that. The test looks for a substring, which makes an empty part fixed
                // too.
                if (QStringLiteral(",.!?").contains(osa.Sanateksti)) osa.Kiinteä = -1;
                Sijoittelusana w;
                w.Paikka = static_cast<int>(t.Sanat.size());
                w.Sanateksti = osa.Sanateksti;
                w.Vihje = osa.Vihje;
                w.Äänenumero = osa.Numero;
                w.Kiinteä = osa.Kiinteä != 0 ? -1 : 0;
                t.Sanat.push_back(w);
            }
        }
        // Only the task's copy is lower-cased; the item's word part keeps its case.
        if (kohta.Isot_kirjaimet == 0 && t.Sanat.size() > 1)
            t.Sanat[1].Sanateksti = pienin(t.Sanat[1].Sanateksti);
        // Counted before the closing blank is added: four words give entries 0 to 4, the count 4,
        // and then the blank entry 5. Drop handling reads that entry as the position past the
        // row's end.
        t.Sanamäärä = static_cast<int>(t.Sanat.size()) - 1;
        t.Sanat.emplace_back();
        y.Sijoittelutehtävät.push_back(std::move(t));
        ++y.Tehtävien_määrä;
    }

    // The scoring shares 100 points among the tasks shown, each under its
    // item's topic (else the exercise's), so that a full score is reachable.
    const QString harjoituksen = a.Aiheet.empty() ? QString() : a.Aiheet[0].Avain;
    std::vector<QString> avaimet(1);
    for (int t = 1; t <= y.Tehtävien_määrä; ++t) {
        // The way back to the record goes through two indexes: a task with Kohta 2 and lähteet[2]
        // equal to 3 reads item 3.
        const auto& alkup = a.Kohdat[static_cast<size_t>(
            lähteet[static_cast<size_t>(y.Sijoittelutehtävät[static_cast<size_t>(t)].Kohta)])];
        const QString oma = alkup.Aiheet.empty() ? QString() : alkup.Aiheet[0].Avain;
        avaimet.push_back(oma.isEmpty() ? harjoituksen : oma);
    }
    pisteet.Alusta_pisteet(static_cast<std::int16_t>(y.Tehtävien_määrä), avaimet);
    return Muunnos::Muunnettu;
}

// Item 0 exists as the blank element and gives an empty list, not null. The pointer leads into the
// record given, so it must not be kept over a conversion.
const std::vector<exercise::Aihepari>* Sijoittelun_aihelista(const Sijoittelutiedot& y, int kohta) {
    if (kohta < 0) return &y.Sijoittelun_aiheet;
    if (kohta >= static_cast<int>(y.Sijoittelukohdat.size())) return nullptr;
    return &y.Sijoittelukohdat[static_cast<size_t>(kohta)].Aiheet;
}

} // namespace placement
