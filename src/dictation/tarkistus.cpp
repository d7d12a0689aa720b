/*
 * Judges a typed word or sentence against the right text and its accepted alternatives, and builds
 * the verdict: the text to show, one colour per character, the scoring event and its weight. Both
 * checks first strip the stars of an earlier marking and tidy blanks, then look for an outright
 * match. A word that fails is coloured letter by letter; a sentence is scored against the nearest
 * accepted sentence, and the share of score lost becomes its weight. No state is kept between
 * calls.
 */
#include "dictation/tarkistus.h"

#include "exercise/lausetarkastus.h"
#include "exercise/pisteytys.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

namespace dictation {

namespace {

// Entry 0 is never an alternative. An empty entry 1 means there are none, even if later entries
// hold text.
bool onVaihtoehtoja(const std::vector<exercise::Vaihtoehto>& v) {
    return v.size() > 1 && !v[1].Vastaus.isEmpty();
}

QString ilmanPilkkuja(const QString& t) {
    return poista_välimerkit(exercise::Poista_merkki(t, QStringLiteral(",")));
}

// Leaves palautelaatikkoon to the caller: it is set for an answer matched outright, but not for a
// sentence that merely reaches the full score.
void kokonaanOikein(Sanelutuomio& t, const QString& teksti) {
    t.oikein = true;
    t.teksti = teksti;
    t.värit.assign(static_cast<size_t>(teksti.size()), Oikein_väri);
    t.tapahtuma = exercise::Vastaus_oikein;
    t.paino = 100.0f;
}

std::int32_t pisteet(const QString& oikea, const QString& oppilaan, QString* koodit = nullptr,
                     QString* merkitty = nullptr, std::int16_t* puuttuvat = nullptr) {
    QString k;
    QString m;
    std::int16_t p = 0;
    const std::int32_t s = exercise::Tarkista_lause(oikea, oppilaan, k, m, p);
    if (koodit) *koodit = k;
    if (merkitty) *merkitty = m;
    if (puuttuvat) *puuttuvat = p;
    return s;
}

} // namespace

QString Korjaa_hipsut(const QString& lause) {
    return startup::Korjaa_heittomerkit(lause);
}

QString Korjaa_tuplavälit(const QString& lause) {
    QString t = lause;
    // Each pass removes one blank and searches from the start again, so three blanks become two,
    // then one. The text shrinks every time, which ends the loop.
    for (qsizetype i = t.indexOf(QStringLiteral("  ")); i >= 0; i = t.indexOf(QStringLiteral("  ")))
        t.remove(i, 1);
    return t;
}

QString poista_välimerkit(const QString& lause) {
    return exercise::Poista_kaikki_välimerkit(lause);
}

std::vector<QString> Hyväksyttävät_lauseet(const QString& oikea,
                                           const std::vector<exercise::Vaihtoehto>& vaihtoehdot) {
    // The right text takes element 0, so element k is alternative k, as in vaihtoehdot.
    std::vector<QString> l{oikea};
    if (!onVaihtoehtoja(vaihtoehdot)) return l;
    for (size_t k = 1; k < vaihtoehdot.size(); ++k)
        l.push_back(vaihtoehdot[k].Vastaus);
    return l;
}

// Only the alternative is trimmed and case counts, so the caller has to pass the answer already
// trimmed.
bool Sana_Kelpaa_Muuten(const QString& oppilaan,
                        const std::vector<exercise::Vaihtoehto>& vaihtoehdot) {
    if (!onVaihtoehtoja(vaihtoehdot)) return false;
    for (size_t k = 1; k < vaihtoehdot.size(); ++k)
        if (oppilaan == platform::Trim(vaihtoehdot[k].Vastaus)) return true;
    return false;
}

std::vector<std::int32_t> Palautteen_värit(const QString& merkitty, const QString& koodit) {
    std::vector<std::int32_t> v;
    // The colour carries over to characters whose code is not V, K or P, except that a comma
    // resets it to 0. For the text "ab,c" with codes "V  P", a and b get the right colour, the
    // comma 0 and c the wrong colour.
    std::int32_t väri = 0;
    for (qsizetype i = 0; i < merkitty.size(); ++i) {
        const QChar k = i < koodit.size() ? koodit[i] : QChar(u' ');
        if (k == u'V')
            väri = Oikein_väri;
        else if (k == u'K')
            väri = Sijainti_väri;
        else if (k == u'P')
            väri = Väärin_väri;
        else if (merkitty[i] == u',')
            väri = 0;
        v.push_back(väri);
    }
    return v;
}

Sanelutuomio Tarkista_sanelusana(const QString& oikea, const QString& kirjoitettu,
                                 const std::vector<exercise::Vaihtoehto>& vaihtoehdot) {
    Sanelutuomio t;
    t.oikea_teksti = oikea;
    // Without this the star added below to a short word would count as a typed letter at the next
    // check.
    QString sana = platform::Trim(exercise::Poista_merkki(kirjoitettu, QStringLiteral("*")));
    const QString oikeaSana = platform::Trim(oikea);
    // A word given with its dash is asked for without it.
    if (oikeaSana.endsWith(u'-') && !sana.endsWith(u'-')) sana += u'-';
    // A word that begins in lower case may be written with a capital.
    if (!sana.isEmpty() &&
        (oikeaSana.isEmpty() || platform::lower1252(oikeaSana[0]) == oikeaSana[0]))
        sana[0] = platform::lower1252(sana[0]);
    sana = platform::Trim(sana);
    if (sana == oikeaSana || Sana_Kelpaa_Muuten(sana, vaihtoehdot)) {
        // An accepted alternative is also shown as the main right text here, unlike in the
        // sentence check.
        kokonaanOikein(t, oikea);
        t.palautelaatikkoon = true;
        return t;
    }
    const std::vector<std::int32_t> koodit =
        exercise::Vertaa_sanat(oikea, sana, 3).Kirjainvärikoodit;
    for (qsizetype j = 0; j < sana.size(); ++j) {
        // Letters beyond the end of the colour codes count as wrong, so värit keeps one entry per
        // character of teksti.
        const std::int32_t väri = j < static_cast<qsizetype>(koodit.size())
                                      ? koodit[static_cast<size_t>(j)]
                                      : Väärin_väri;
        // A wrong blank shows as a line, so it can be seen.
        t.teksti += sana[j] == u' ' && väri == Väärin_väri ? QChar(u'_') : sana[j];
        t.värit.push_back(väri);
    }
    // The star marks a word that is too short: "tal" for "talo" is shown as "tal*".
    if (sana.size() < oikeaSana.size()) {
        t.teksti += u'*';
        t.värit.push_back(Väärin_väri);
    }
    t.tapahtuma = exercise::Vastaus_väärin;
    // A wrong word carries the full weight however near it is; only sentences are graded.
    t.paino = 100.0f;
    return t;
}

Sanelutuomio Tarkista_sanelulause(const QString& oikea, const QString& kirjoitettu,
                                  const std::vector<exercise::Vaihtoehto>& vaihtoehdot) {
    Sanelutuomio t;
    const QString vastaus = Korjaa_hipsut(platform::Trim(Korjaa_tuplavälit(
        platform::Trim(exercise::Poista_merkki(kirjoitettu, QStringLiteral("*"))))));
    t.oikea_teksti = Korjaa_hipsut(oikea);
    const std::vector<QString> hyväksyttävät = Hyväksyttävät_lauseet(t.oikea_teksti, vaihtoehdot);
    const QString A = ilmanPilkkuja(vastaus);

    if (A == ilmanPilkkuja(t.oikea_teksti) || Sana_Kelpaa_Muuten(vastaus, vaihtoehdot)) {
        // If several accepted sentences match, the last one in the list is shown.
        QString näytettävä = t.oikea_teksti;
        // The box keeps the accepted sentence the answer matches apart from its marks.
        for (const QString& h : hyväksyttävät)
            if (ilmanPilkkuja(h) == A) näytettävä = h;
        kokonaanOikein(t, näytettävä);
        t.palautelaatikkoon = true;
        return t;
    }

    // The model is the accepted sentence nearest to the answer; a tie goes to the alternative.
    const QString B = poista_välimerkit(vastaus);
    std::int32_t paras = -100000;
    QString malli;
    for (size_t k = 1; k < hyväksyttävät.size(); ++k) {
        // Strictly greater, so the first of equally good alternatives is kept. With alternatives
        // at 42 and 42 and the right text at 40, the first alternative becomes the model.
        const std::int32_t s = pisteet(poista_välimerkit(hyväksyttävät[k]), B);
        if (s > paras) {
            paras = s;
            malli = hyväksyttävät[k];
        }
    }
    if (hyväksyttävät.size() == 1 || pisteet(poista_välimerkit(t.oikea_teksti), B) > paras)
        malli = t.oikea_teksti;

    const QString M = poista_välimerkit(malli);
    // The model scored against itself gives the full score, the measure for the answer's own score
    // S.
    const std::int32_t F = pisteet(M, M);
    QString koodit;
    QString merkitty;
    const std::int32_t S = pisteet(M, B, &koodit, &merkitty);
    if (S == F && F > 0) {
        // Full score without an outright match still counts as right, and the box then shows the
        // main right text.
        kokonaanOikein(t, t.oikea_teksti);
        return t;
    }
    t.teksti = merkitty;
    t.värit = Palautteen_värit(merkitty, koodit);
    t.tapahtuma = exercise::Vastaus_väärin;
    // A model with nothing to score counts the answer wholly wrong.
    float E = F > 0 ? static_cast<float>(F - S) / static_cast<float>(F) * 100.0f : 100.0f;
    // Small slips are graded and larger ones count in full. With F 40, a score of 36 loses 10
    // percent and weighs about 10, while 30 loses 25 percent and weighs 100. A negative S would
    // give over 100 and is brought down to 100 too.
    if (E > 15.0f) E = 100.0f;
    t.paino = E;
    return t;
}

} // namespace dictation
