/*
 * Lays out the learner's record for storage, fits its arrays to the exercise table, and packs the
 * results of up to three parts into one double. The packed number holds the whole result before
 * the decimal point and three digits per part after it. Reading or changing a part goes through
 * decimal text: the value is printed, its fraction cut into groups, and a changed set of groups is
 * packed again with a newly counted whole. The array fitting reads the shared exercise state, so
 * the topic index must be loaded before it.
 */
#include "exercise/oppilastiedot.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/olemustiedoston_suoja.h"
#include "exercise/oppilaslukko.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/pause.h"
#include "platform/record.h"
#include "platform/vb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace exercise {

// The stored form. The four arrays are dynamic arrays from element 0; the
// main-topic tables keep elements 1..20, element 0 is never stored.
template <class F, platform::RecordOf<Oppilastietue> T> void kentät(F& f, T& t) {
    // The order of these calls is the order of the stored fields, so moving, adding or dropping
    // one changes the stored form.
    f(t.Nimi);
    f(t.Varateksti);
    f.writtenEmpty(t.Salasana); // the student file keeps no password
    f(t.Aloituspäivä);
    f(t.Käyttöpäivä);
    f(t.Istuntoja);
    f(t.Käyttöpäivät);
    f(t.Käyttötunnit);
    f(t.Käyttöminuutit);
    f(t.Apukerrat);
    f(t.Sanakirjakerrat);
    f(t.Asetukset);
    f(t.Aiheiden_vastaukset);
    f(t.Aiheiden_virheet);
    f(t.Parhaat_tulokset);
    f(t.Suorituskerrat);
    for (std::size_t i = 1; i <= 20; ++i)
        f(t.Pääaihekeskiarvot[i]);
    for (auto* taulu : {&t.Pääaihesuoritukset, &t.Pääaihevirheet, &t.Pääaihevastaukset})
        for (std::size_t i = 1; i <= 20; ++i)
            f((*taulu)[i]);
}

namespace {

// The three part groups of a stored value's text.
std::array<QString, 3> osatulosryhmät(double arvo) {
    const QString teksti = Osatulosteksti(arvo);
    const qsizetype piste = teksti.indexOf(u'.');
    QString murto = piste < 0 ? QString() : teksti.mid(piste + 1);
    // Padding restores zeros trimmed from the text; cutting at nine digits drops the closing 1
    // that ryhmistä adds.
    murto = murto.leftJustified(9, u'0', true);
    return {murto.mid(0, 3), murto.mid(3, 3), murto.mid(6, 3)};
}

double ryhmänArvo(const QString& ryhmä) {
    // Groups count tenths, so "755" is 75.5, but three digits cannot hold 1000 tenths: "100"
    // stands for a full 100, not 10.0.
    if (ryhmä == QStringLiteral("100")) return 100;
    bool ok = false;
    const int n = ryhmä.toInt(&ok);
    return ok && n >= 0 ? n / 10.0 : 0;
}

// The packed value of three part groups: the whole result is their mean,
// counted over the parts that have one.
double ryhmistä(const std::array<QString, 3>& ryhmät) {
    double summa = 0;
    int k = 0;
    for (const auto& r : ryhmät) {
        summa += ryhmänArvo(r);
        // A part scored 0 looks the same as one not done, and neither lowers the mean.
        if (r.toInt() > 0) ++k;
    }
    const double w = k == 0 ? 0 : platform::roundHalfEven(summa / k);
    // Parts 90.0 and 75.5 with no third give the mean 82.75, rounded to 83, and so 83.9007550001.
    // The last 1 keeps the zeros before it in the text.
    const QString teksti =
        QString::number(static_cast<int>(w)) + u'.' + ryhmät[0] + ryhmät[1] + ryhmät[2] + u'1';
    return teksti.toDouble();
}

} // namespace

QByteArray Kirjoita_oppilastietue(const Oppilastietue& t) {
    return platform::writeRecord(t);
}

Oppilastietue Lue_oppilastietue(const QByteArray& tavut) {
    return platform::readRecord<Oppilastietue>(tavut);
}

void Sovita_oppilastiedot(Oppilastietue& t, int suurin_harjoitus) {
    // One more than the largest number, since exercise numbers index the arrays directly; a
    // negative number counts as 0.
    const size_t harjoitukset = static_cast<size_t>(std::max(0, suurin_harjoitus)) + 1;
    const size_t aiheet = std::max(harjoitukset, Harjoitusten_tila().Aiheluettelo.size());
    for (auto* v : {&t.Aiheiden_vastaukset, &t.Aiheiden_virheet})
        if (v->size() < aiheet) v->resize(aiheet, 0);
    if (t.Parhaat_tulokset.size() < harjoitukset) t.Parhaat_tulokset.resize(harjoitukset, 0.0);
    if (t.Suorituskerrat.size() < harjoitukset) t.Suorituskerrat.resize(harjoitukset, 0);
}

int Taulukon_suurin_harjoitusnumero() {
    int suurin = 0;
    for (const Harjoitusrivi& r : Harjoitusten_tila().Harjoitusluettelo)
        suurin = std::max<int>(suurin, r.Numero);
    return suurin;
}

QString Osatulosteksti(double arvo) {
    // This is also what ryhmistä packs for three empty parts; the replacement keeps zero and
    // non-finite values away from the logarithm.
    if (arvo == 0 || !std::isfinite(arvo)) arvo = 0.0000000001;
    const double a = std::fabs(arvo);
    const int kokonaiset = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
    const int etunollat = a < 1 ? -static_cast<int>(std::floor(std::log10(a))) - 1 : 0;
    // Keeps 15 significant digits, enough for a packed value's 13 at most, while hiding binary
    // rounding noise: 83.9007550001 has two whole digits and gets 13 decimals.
    const int desimaalit = std::clamp(15 - kokonaiset + etunollat, 0, 30);
    QString s = QString::number(arvo, 'f', desimaalit);
    // Without a decimal point the zeros belong to the number, as in 100, and must stay.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

double Koodattu_osatulos(double vanha, float pisteet, int osa) {
    auto ryhmät = osatulosryhmät(vanha);
    const double p = std::clamp(static_cast<double>(pisteet), 0.0, 100.0);
    const int kymmenykset = static_cast<int>(platform::roundHalfEven(p * 10));
    QString g = QString::number(kymmenykset).rightJustified(3, u'0');
    // Only a full score has four digits: "1000" becomes "100", the mark of 100.
    if (g.size() > 3) {
        g = g.left(3);
    } else if (g == QStringLiteral("100")) {
        // A score of 10.0 would read back as 100, so it is stored as 10.1, and 10.1 in turn as
        // 10.2.
        g = QStringLiteral("101");
    } else if (g == QStringLiteral("101")) {
        g = QStringLiteral("102");
    }
    if (osa >= 1 && osa <= 3) {
        auto& vanha = ryhmät[static_cast<size_t>(osa - 1)];
        // A part keeps its best score; a lower or equal one changes nothing.
        if (ryhmänArvo(g) > ryhmänArvo(vanha)) vanha = g;
    }
    return ryhmistä(ryhmät);
}

double Yhdistä_osatulokset(double a, double b) {
    auto ryhmät = osatulosryhmät(a);
    const auto toiset = osatulosryhmät(b);
    for (size_t i = 0; i < ryhmät.size(); ++i)
        if (ryhmänArvo(toiset[i]) > ryhmänArvo(ryhmät[i])) ryhmät[i] = toiset[i];
    return ryhmistä(ryhmät);
}

float Purettu_osatulos(double arvo, int osa) {
    if (osa == 0) {
        QString teksti = Osatulosteksti(arvo);
        const qsizetype piste = teksti.indexOf(u'.');
        // The whole is cut at the point, not rounded, because the decimals are the parts' digits.
        if (piste >= 0) teksti = teksti.left(piste);
        return static_cast<float>(teksti.toDouble());
    }
    if (osa < 1 || osa > 3) return 0;
    return static_cast<float>(ryhmänArvo(osatulosryhmät(arvo)[static_cast<size_t>(osa - 1)]));
}

} // namespace exercise
