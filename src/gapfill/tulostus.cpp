/*
 * Works out what a gap exercise prints, as plain data, and strips screen-only marks from the
 * document meant for paper. Suunnittele_tulostus is the entry for the plan: it turns the page
 * range, copies and printing mode into document jobs, and adds the list that Tulostettava_lista
 * picks by AukkoTyyppi. That list comes from the exercise's own gap records for hints, but from
 * the caller's labels for choices. Poista_näytön_merkinnät and Tulostuksen_reunat stand outside
 * the plan and are called separately.
 */
#include "gapfill/tulostus.h"

#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "platform/richtext_document.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <algorithm>

namespace gapfill {

QString Aukkoharjoitus::tulostettava_vihje(const Aukkotietue& t) const {
    switch (AukkoTyyppi) {
    case Aukko1:
    case Aukko2:
        return t.Vihje;
    case Cloze1:
        return t.Cloze_vihjeet[0];
    case Cloze2:
        return t.Cloze_vihjeet[1];
    case Cloze3:
        return t.Cloze_vihjeet[2];
    default:
        return QString();
    }
}

std::vector<Tulostusrivi> Aukkoharjoitus::vihjeet() const {
    std::vector<Tulostusrivi> rivit;
    for (std::size_t c = 1; c < AukkoJärjestys.size(); ++c) {
        const std::int16_t g = AukkoJärjestys[c];
        // Order entries below 1 or past the end of Aukkokentät are passed over, which keeps the
        // index below in range.
        if (g < 1 || std::size_t(g) >= Aukkokentät.size()) continue;
        const Aukkokenttä& k = Aukkokentät[std::size_t(g)];
        if (k.Poissa != 0) continue;
        const Aukkotietue* t = Aukkotieto(g);
        if (!t) continue;
        const QString v = platform::Trim(tulostettava_vihje(*t));
        if (v.isEmpty()) continue;
        // The number is the gap's place in the text, also past a gap left out.
        rivit.push_back({QString::number(c) + QStringLiteral(". ") + v, QStringLiteral("Arial"),
                         double(k.Aukon_fonttikoko), 0, true});
    }
    return rivit;
}

// Changes only the document given; the exercise's own gap state is read to find the marked gaps.
void Aukkoharjoitus::Poista_näytön_merkinnät(platform::RichDocument& paperi) const {
    for (const std::int16_t k : {Valinnan_aukko, AktiivinenAukko}) {
        const Aukkokenttä* a = taulukon_kenttä(k);
        if (k == 0 || !a || a->Ratkaistu != 0 || a->Poissa != 0) continue;
        // Both ends are held inside the paper's text: with a length of 100, a gap from 95 to 110
        // selects 5 characters from 95.
        const int alku = std::clamp(int(a->Aukon_alku), 0, paperi.length());
        paperi.formatSelection = true;
        paperi.select(alku, std::clamp(a->Aukon_loppu - alku, 0, paperi.length() - alku));
        // A Valinta1 option group keeps the colour every open group has.
        const Aukkokenttä* ryhmä = taulukon_kenttä(Hae_aukon_numero(a->Merkki));
        if (AukkoTyyppi == Valinta1 && ryhmä && ryhmä->Ratkaistu == 0)
            paperi.setBackColor(Aukkovärit.Tausta_vaihtoehto);
        else
            paperi.clearBackColor();
    }
    // The sound links, from the last one so that the earlier ones stay where they are.
    std::vector<int> linkit;
    // The fields are gathered before any is deleted, because nextField steps on from a field that
    // must still exist.
    for (int k = paperi.nextField(0); k != 0; k = paperi.nextField(k))
        if (paperi.fieldData(k).toLower().contains(QStringLiteral("ääninumero")))
            linkit.push_back(k);
    for (auto it = linkit.rbegin(); it != linkit.rend(); ++it) {
        // A link inside another one went with it.
        if (paperi.hasField(*it)) paperi.fieldDelete(*it, true);
    }
    paperi.select(0, 0);
}

namespace {

// A new group starts whenever the gap number changes from the previous label, so labels of one gap
// must stand next to each other. Groups are numbered by their order here, not by gap: Tags "4;10",
// "4;11" and "7;12" give groups 1 and 2.
std::vector<Tulostusrivi> valintaryhmät(const std::vector<Tulostettava_valinta>& valinnat) {
    std::vector<Tulostusrivi> rivit;
    if (valinnat.empty()) return rivit;
    rivit.push_back({QString(), QString(), 0, 0, true});
    double edellinen = 0;
    int ryhmä = 0;
    for (const Tulostettava_valinta& v : valinnat) {
        const double aukko = platform::Val(v.Tag);
        if (aukko != edellinen) {
            if (ryhmä > 0) rivit.push_back({QString(), QString(), 0, 0, true});
            ++ryhmä;
            // No line end, so the group's first choice prints beside its number.
            rivit.push_back({QString::number(ryhmä) + QStringLiteral(". "), QStringLiteral("Arial"),
                             12, 0, false});
            edellinen = aukko;
        }
        rivit.push_back({v.Caption, QStringLiteral("Arial"), 12, 400, true});
    }
    return rivit;
}

} // namespace

// Copies repeat the whole range: F=2, T=3, C=2 gives pages 2, 3, 2, 3. Modes 0, 1 and 4 send them
// as one job, modes 2 and 3 as four jobs of one page. An invalid range or another mode gives no
// jobs.
std::vector<std::vector<int>> Asiakirjan_tulostustyöt(std::int16_t moodi, int F, int T, int C) {
    std::vector<std::vector<int>> työt;
    if (F < 1 || T < F) return työt;
    std::vector<int> kaikki;
    for (int c = 0; c < C; ++c)
        for (int s = F; s <= T; ++s)
            kaikki.push_back(s);
    switch (moodi) {
    case 0:
    case 1:
    case 4:
        if (!kaikki.empty()) työt.push_back(kaikki);
        break;
    case 2:
    case 3:
        for (int s : kaikki)
            työt.push_back({s});
        break;
    default:
        break;
    }
    return työt;
}

std::vector<Tulostusrivi>
Aukkoharjoitus::Tulostettava_lista(const std::vector<Tulostettava_valinta>& valinnat) const {
    switch (AukkoTyyppi) {
    case Aukko1:
    case Aukko2:
    case Cloze1:
    case Cloze2:
    case Cloze3:
        return vihjeet();
    case Valinta2:
        return valintaryhmät(valinnat);
    default:
        return {};
    }
}

Tulostussuunnitelma
Aukkoharjoitus::Suunnittele_tulostus(int F, int T, int C,
                                     const std::vector<Tulostettava_valinta>& valinnat) const {
    Tulostussuunnitelma s;
    // A copy count below 1 counts as one. An invalid page range leaves the document jobs empty,
    // yet the list is still built.
    s.Asiakirjatyöt =
        Asiakirjan_tulostustyöt(startup::Ohjelma_asetukset().Tulostusmoodi, F, T, std::max(1, C));
    s.Lista = Tulostettava_lista(valinnat);
    return s;
}

// For example, left 1800 and right 600 give left 1200. Nothing is clamped, so a right margin wider
// than the left gives a negative value.
Tulostusreunat Tulostuksen_reunat(int vasen, int oikea) {
    return {vasen - oikea, 1440};
}

} // namespace gapfill
