#include "gapfill/tulostus.h"

#include "gapfill/aukkotietue.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <algorithm>

namespace gapfill {

namespace {

QString vihje(const Aukkotietue& t) {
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

std::vector<Tulostusrivi> vihjeet() {
    std::vector<Tulostusrivi> rivit;
    for (std::size_t c = 1; c < AukkoJärjestys.size(); ++c) {
        const std::int16_t g = AukkoJärjestys[c];
        if (g < 1 || std::size_t(g) >= Aukkokentät.size()) continue;
        const Aukkokenttä& k = Aukkokentät[std::size_t(g)];
        if (k.Poissa != 0) continue;
        const Aukkotietue* t = Aukkotieto(g);
        if (!t) continue;
        const QString v = platform::Trim(vihje(*t));
        if (v.isEmpty()) continue;
        // The number is the gap's place in the text, also past a gap left out.
        rivit.push_back({QString::number(c) + QStringLiteral(". ") + v, QStringLiteral("Arial"),
                         double(k.Aukon_fonttikoko), 0, true});
    }
    return rivit;
}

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
            rivit.push_back({QString::number(ryhmä) + QStringLiteral(". "), QStringLiteral("Arial"),
                             12, 0, false});
            edellinen = aukko;
        }
        rivit.push_back({v.Caption, QStringLiteral("Arial"), 12, 400, true});
    }
    return rivit;
}

} // namespace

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

std::vector<Tulostusrivi> Tulostettava_lista(const std::vector<Tulostettava_valinta>& valinnat) {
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

Tulostussuunnitelma Suunnittele_tulostus(int F, int T, int C,
                                         const std::vector<Tulostettava_valinta>& valinnat) {
    Tulostussuunnitelma s;
    s.Asiakirjatyöt = Asiakirjan_tulostustyöt(startup::Konteksti().Ohjelma_asetukset.Tulostusmoodi,
                                              F, T, std::max(1, C));
    s.Lista = Tulostettava_lista(valinnat);
    return s;
}

Tulostusreunat Tulostuksen_reunat(int vasen, int oikea) {
    return {vasen - oikea, 1440};
}

} // namespace gapfill
