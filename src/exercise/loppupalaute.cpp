/*
 * Composes the text shown at the end of an exercise from the run's scores, the learner's record
 * and the shared tables in Harjoitusten_tila(). Muodosta_loppupalaute drives the work in numbered
 * steps: it rounds the score, draws an encouragement, picks the score label, compares the score
 * with the stored best and adds the topic lines. Suojattu_vaihe guards the steps, so one that
 * throws is logged and leaves its default value for the steps after it. The record must not yet
 * hold this run's result, or the score would be compared with itself.
 */
#include "exercise/loppupalaute.h"

#include "exercise/aihepalaute.h"
#include "exercise/harjoitustila.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/konteksti.h"
#include "startup/liitannat.h"

#include <QDebug>

#include <stdexcept>

namespace exercise {

namespace {

const QString& rv() {
    return startup::Rivinvaihto;
}

QString luku(std::int64_t n) {
    return QString::number(n);
}

} // namespace

const Tulosnäyttö& Anna_tulosnäyttö() {
    return *Harjoitusten_tila().Tulosnäytön_liitäntä;
}

// Called from the catch block of Suojattu_vaihe, so an exception leaving this function would also
// end the caller's remaining steps. A logged line reads like "Näytä_loppupalaute, vaihe 7:
// exercise number below 0".
void Kirjaa_vaiheen_virhe(const char* menettely, int vaihe, const char* syy) {
    const QString teksti = QString::fromUtf8(menettely) + QStringLiteral(", vaihe ") +
                           QString::number(vaihe) + QStringLiteral(": ") + QString::fromUtf8(syy);
    qWarning().noquote() << teksti;
    // The log is best effort: a unit without the saving service still reports the fault above.
    if (auto* palvelu = startup::Konteksti().Tallennuspalvelu.Toteutus())
        palvelu->Kirjoita_virhelogiin(teksti);
}

// The cap is tested before the cast, so a large total cannot overflow the 16-bit result. Halves go
// to the even side: 72.5 gives 72 and 73.5 gives 74.
std::int16_t Loppupalautteen_pisteet(float saadut) {
    const double s = platform::roundHalfEven(static_cast<double>(saadut));
    if (s > 100) return 100;
    // Late help can leave the total below zero; the learner is shown a score
    // on the scale the texts and the best results use.
    return s < 0 ? std::int16_t(0) : static_cast<std::int16_t>(s);
}

std::optional<Palauteteksti> Valitse_kannustus(std::int16_t pisteet, double r) {
    // Drawing among the covering entries only always ends, and a score that
    // no entry covers gets no encouragement.
    std::vector<const Palauteteksti*> kattavat;
    for (const Palauteteksti& t : Harjoitusten_tila().Palautetekstit)
        if (t.Alaraja <= pisteet && pisteet <= t.Yläraja) kattavat.push_back(&t);
    if (kattavat.empty()) return std::nullopt;
    // With three covering entries, r = 0.5 gives Int(1.5) = 1, the second entry. The check below
    // keeps the index inside the list should r reach 1.
    auto i = static_cast<size_t>(platform::Int(r * double(kattavat.size())));
    if (i >= kattavat.size()) i = kattavat.size() - 1;
    return *kattavat[i];
}

QString Pistemerkintä(std::int16_t pisteet, std::int32_t näyttötapa,
                      const std::vector<Arvosana>& asteikko) {
    if (näyttötapa == Tulos_arvosanoina) {
        // The first limit not below the score wins, so the scale must run from the lowest limit
        // up: with limits 50, 70 and 100 a score of 60 gets the grade of 70. A score above the
        // last limit, or an empty scale, falls through to the plain label.
        for (const Arvosana& a : asteikko)
            if (a.Raja >= pisteet)
                return QStringLiteral("Arvosana: ") + a.Teksti + QStringLiteral("  Pisteet: ");
    }
    return QStringLiteral("Pisteet: ");
}

// Lataa_oppilastiedot uses "Oletus" when the name and password boxes are both empty, so that name
// addresses nobody.
bool Nimetty_oppija(const QString& nimi) {
    return !nimi.isEmpty() && platform::lower1252(nimi) != QStringLiteral("oletus");
}

QString Vertailulause(std::int16_t s, const Vertailu& v, const QString& merkintä) {
    const bool nimetty = Nimetty_oppija(v.nimi);
    const std::int32_t T = v.kerrat;
    const QString rv2 = rv() + rv();
    QString lause;
    if (v.osa == 0) {
        // The best is rounded like the score, so 80.5 is compared and shown as 80. The limit is
        // tested before the cast, because casting a double too large for the integer type is
        // undefined.
        const std::int64_t B = platform::roundHalfEven(v.paras) > 2147483647.0
                                   ? 2147483647
                                   : static_cast<std::int64_t>(platform::roundHalfEven(v.paras));
        if (nimetty) {
            // The branches are tried in order. With a best of 80 and three earlier runs, 85 gives
            // the "4. kerran" sentence, 80 the equal one and 75 the one that names the best.
            if (s >= B && T <= 0)
                lause = QStringLiteral("Teit tämän harjoituksen ensimmäisen kerran.") + rv();
            else if (s > B)
                lause = QStringLiteral("Hyvä ") + v.nimi + QStringLiteral(", teit harjoituksen ") +
                        luku(std::int64_t(T) + 1) +
                        QStringLiteral(". kerran ja onnistuit parantamaan tulostasi tässä "
                                       "harjoituksessa!") +
                        rv2;
            else if (s == B)
                lause = QStringLiteral("Sait saman tuloksen kuin harjoituksen paras tulos.") + rv2;
            else
                lause = QStringLiteral(
                            "Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on ") +
                        luku(B) + u'.' + rv2;
        } else {
            // Starts in lower case for use after "Hyvä, "; mid(1) drops that letter where a
            // capital "T" has to open the sentence.
            const QString aiemmin = QStringLiteral("tämä harjoitus on tehty aikaisemmin ") +
                                    luku(T) + QStringLiteral(" kertaa");
            // The zero branch must stay ahead of the equal one: with earlier runs, a best of 0 and
            // a score of 0, the learner would otherwise be praised for matching the best result.
            if (s >= B && T <= 0)
                lause = QStringLiteral("Tämä harjoitus tehtiin ensimmäisen kerran.") + rv2;
            else if (s >= B && s == 0)
                lause = QStringLiteral("T") + aiemmin.mid(1) +
                        QStringLiteral(", mutta et ole saanut vielä yhtään pistettä!") + rv2;
            else if (s > B)
                lause =
                    QStringLiteral("Hyvä, ") + aiemmin +
                    QStringLiteral(" ja onnistuit saamaan parhaan tuloksen tässä harjoituksessa!") +
                    rv2;
            else if (s == B)
                lause = QStringLiteral("Hyvä, ") + aiemmin +
                        QStringLiteral(" ja sait saman tuloksen kuin harjoituksen paras tulos.") +
                        rv2;
            else
                lause = QStringLiteral("T") + aiemmin.mid(1) +
                        QStringLiteral(" ja paras tulos on tähän mennessä ") + luku(B) + u'.' + rv2;
        }
    } else {
        // The score is compared with the unrounded best and only the number shown is rounded:
        // against 79.6 a score of 80 counts as an improvement.
        const float B = v.osan_paras;
        const QString näytetty = luku(platform::CLng(B));
        if (s > B && T == 0)
            lause = QStringLiteral("Teit tämän harjoituksen ensimmäisen kerran.") + rv();
        else if (s > B)
            lause = nimetty ? QStringLiteral("Hyvä ") + v.nimi +
                                  QStringLiteral(
                                      ", onnistuit parantamaan tulostasi tässä harjoituksessa!") +
                                  rv2
                            : QStringLiteral("Hyvä, onnistuit saamaan parhaan tuloksen tässä "
                                             "harjoituksessa!") +
                                  rv2;
        else if (s == B)
            lause = QStringLiteral("Sait saman tuloksen kuin harjoituksen paras tulos.") + rv2;
        else
            lause = nimetty
                        ? QStringLiteral(
                              "Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on ") +
                              näytetty + u'.' + rv2
                        : QStringLiteral("Paras tulos on tähän mennessä ") + näytetty + u'.' + rv2;
    }
    return lause + merkintä + luku(s) + rv();
}

std::vector<int> Valitse_yhteenvedon_aiheet(const std::vector<std::int16_t>& vastaukset,
                                            const std::vector<std::int32_t>& prosentit) {
    // Topic numbers start at 1, so index 0 is skipped; k counts the topics with at least one
    // answer.
    int eniten = 0, vähiten = 0, vahvin = 0, heikoin = 0, k = 0;
    for (size_t i = 1; i < vastaukset.size(); ++i) {
        if (vastaukset[i] < 1) continue;
        const int n = static_cast<int>(i);
        // A topic beyond the end of the percentage table counts as 0 per cent, so the two tables
        // may differ in length.
        auto pros = [&](size_t j) { return j < prosentit.size() ? prosentit[j] : 0; };
        const std::int32_t p = pros(i);
        if (k == 0) {
            eniten = vähiten = vahvin = heikoin = n;
        } else {
            // Strict comparisons keep the lowest topic number on a tie.
            if (vastaukset[i] > vastaukset[static_cast<size_t>(eniten)]) eniten = n;
            if (vastaukset[i] < vastaukset[static_cast<size_t>(vähiten)]) vähiten = n;
            if (p > pros(static_cast<size_t>(vahvin))) vahvin = n;
            if (p < pros(static_cast<size_t>(heikoin))) heikoin = n;
        }
        ++k;
    }
    if (k == 0) return {};
    if (k >= 2) {
        // When the answer counts are all equal the percentages decide: three answers each for
        // topics 1 to 3 with 50, 80 and 20 per cent give {1, 2}. If the percentages are equal too,
        // the first topic stands alone.
        if (eniten != vähiten) return {eniten, vähiten};
        if (eniten != vahvin) return {eniten, vahvin};
        if (eniten != heikoin) return {eniten, heikoin};
    }
    return {eniten};
}

Loppupalautteen_sisältö Muodosta_loppupalaute(const Harjoitusajo& ajo) {
    const auto& Kohtatulokset = ajo.Pisteet.Kohtatulokset;
    const Harjoitustila& tila = ajo.Pisteet.Tila();
    static const char* const menettely = "Näytä_loppupalaute";
    Loppupalautteen_sisältö tulos;
    // Both defaults matter when a step fails: without item results the score stays 0, and without
    // the result display the plain label is used.
    std::int16_t s = 0;
    QString merkintä = QStringLiteral("Pisteet: ");
    Suojattu_vaihe(menettely, 4, [&] {
        if (Kohtatulokset.empty()) throw std::out_of_range("no item results");
        s = Loppupalautteen_pisteet(Kohtatulokset[0].Saadut_pisteet);
    });
    Suojattu_vaihe(menettely, 5,
                   [&] { tulos.kannustus = Valitse_kannustus(s, platform::rng().next()); });
    Suojattu_vaihe(menettely, 6, [&] {
        const Tulosnäyttö& n = Anna_tulosnäyttö();
        merkintä = Pistemerkintä(s, n.Tuloksen_näyttötapa(), n.Arvosana_asteikko());
    });
    QString C;
    // A failure here leaves C empty, and the score line is lost with the comparison because
    // Vertailulause writes both.
    Suojattu_vaihe(menettely, 7, [&] {
        const auto& h = ajo.Nykyinen_harjoitus;
        const auto& t = ajo.Pisteet.Istunto().Oppilaan_tiedot();
        Vertailu v;
        v.nimi = t.Nimi;
        v.osa = h.Harjoituksen_osa;
        const int e = h.Harjoituksen_numero;
        if (e < 0) throw std::out_of_range("exercise number below 0");
        const auto i = static_cast<size_t>(e);
        // An exercise beyond the record has never been done.
        v.paras = i < t.Parhaat_tulokset.size() ? t.Parhaat_tulokset[i] : 0;
        // Oppilasistunto::Kirjaa_tulos raises this count for a run of any part, so it is 0 only
        // while no part has been recorded.
        v.kerrat = i < t.Suorituskerrat.size() ? t.Suorituskerrat[i] : 0;
        if (v.osa != 0) v.osan_paras = Oppilaan_istunto().Pura_osatulos(e, v.osa);
        C = Vertailulause(s, v, merkintä);
    });
    tulos.teksti = C + rv();
    Suojattu_vaihe(menettely, 9, [&] { Muodosta_aihepalaute(ajo.Pisteet, -1); });
    if (tulos.kannustus)
        tulos.teksti += tulos.kannustus->Otsikko + rv() + tulos.kannustus->Kannustus + rv() + rv();
    Suojattu_vaihe(menettely, 10, [&] {
        const std::vector<int> aiheet =
            Valitse_yhteenvedon_aiheet(tila.Aihevastaukset, tila.Aiheprosentit);
        // A heading with nothing under it reads as a text cut short: an
        // exercise that counts no answer under a topic (the hit game) ends
        // with its encouragement.
        if (!aiheet.empty()) tulos.teksti += QStringLiteral("Osaamisesi syntaroasioittain:") + rv();
        // The extra line break before the first topic leaves a blank line under the heading, and
        // the double one separates two topics the same way.
        for (size_t j = 0; j < aiheet.size(); ++j) {
            tulos.teksti += (j == 0 ? rv() : rv() + rv()) + tila.Aiherivit.value(aiheet[j]);
        }
        // This list takes in every topic with an answer, not just the one or two whose lines were
        // added above.
        for (size_t i = 1; i < tila.Aihevastaukset.size(); ++i)
            if (tila.Aihevastaukset[i] >= 1) tulos.vastatut_aiheet.push_back(static_cast<int>(i));
    });
    return tulos;
}

} // namespace exercise
