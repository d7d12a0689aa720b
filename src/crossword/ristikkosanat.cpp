/*
 * Turns a loaded exercise record into the crossword's word list and answers questions about single
 * words. The record's items pass a filter and become one word each, behind an empty element 0 that
 * serves as the fallback for unknown word numbers. Reading a record replaces the topics, topic
 * text, stored layout and words held in the given state, while building the word list alone leaves
 * that state untouched. The look-alike pattern is worked out from a word's alternatives when asked
 * for, and nothing of it is stored.
 */
#include "crossword/ristikkosanat.h"

#include "platform/cp1252.h"
#include "platform/vb.h"

namespace crossword {

namespace {

// Only the first word part supplies the letters, sound and extra hints. The alternatives are
// copied with their element 0, so their indexes stay those of the record.
Ristikkosana sanaksi(const exercise::HarjoitusKohta& k) {
    Ristikkosana s;
    s.Aiheet = k.Aiheet;
    for (const exercise::Vaihtoehto& v : k.Vaihtoehdot)
        s.Vaihtoehdot.push_back({v.Vastaus, v.Arvo});
    s.Ei_vastattava = k.Ei_vastattava;
    s.Harjoitus_testi = k.Testikohta;
    s.Kuvanumero = k.Kuvanumero;
    s.Vihje = k.Suomennos;
    // An item without a word part gives a word without letters, which is never placed.
    if (!k.Sanaosat.empty()) {
        const exercise::Sanaosa& o = k.Sanaosat.front();
        s.Sana = o.Sanateksti;
        s.Äänenumero = platform::CIntClamped(platform::Val(o.Äänenumero));
        s.Inforivin_lisävihje = o.Vihje;
        s.Sanakirjavihje = o.Perusmuoto;
        s.Apunäytön_lisävihje = o.Lisävihje;
    }
    return s;
}

// A mark other than 0 or 1, such as 2, passes both the test filter and the practice filter.
bool pidetään(std::int16_t suodin, std::int16_t merkki) {
    if (suodin == -1) return merkki != 0;
    if (suodin == 0) return merkki != 1;
    return true;
}

} // namespace

// The lists get one empty element instead of none, because Ristikkosana_numero falls back on
// front(). Ristikon_harjoitusnumero keeps its value.
void Tyhjennä_ristikko(Ristikon_tiedot& t) {
    t.Ristikon_aiheet.assign(1, exercise::Aihepari{});
    t.Ristikkosanat.assign(1, Ristikkosana{});
    t.Ristikon_aihe.clear();
    t.Tallennettu_asettelu.clear();
}

bool Lue_ristikkoharjoitus(Ristikon_tiedot& t, const exercise::Harjoitusaineisto& a,
                           std::int16_t suodin) {
    Tyhjennä_ristikko(t);
    if (platform::lower1252(a.Tyyppi) != QLatin1String("ristikko")) return false;
    t.Ristikon_aiheet = a.Aiheet;
    // Element 0 is the fallback topic of every word, so it always exists.
    if (t.Ristikon_aiheet.empty()) t.Ristikon_aiheet.emplace_back();
    t.Ristikon_aihe = a.Aiheteksti;
    t.Tallennettu_asettelu = a.Asetteluteksti;
    t.Ristikkosanat = Ristikkosanat_aineistosta(a, suodin);
    return true;
}

std::vector<Ristikkosana> Ristikkosanat_aineistosta(const exercise::Harjoitusaineisto& a,
                                                    std::int16_t suodin) {
    std::vector<Ristikkosana> sanat(1);
    // Word numbers follow the kept items, not the record: if item 2 of three is filtered out, item
    // 3 becomes word 2.
    for (size_t i = 1; i < a.Kohdat.size(); ++i) {
        const exercise::HarjoitusKohta& k = a.Kohdat[i];
        if (pidetään(suodin, k.Testikohta)) sanat.push_back(sanaksi(k));
    }
    return sanat;
}

QString Ristikon_sana(const QString& sana) {
    QString w = platform::Trim(sana);
    const qsizetype sulku = w.indexOf(u'(');
    // The second trim removes the blank before the bracket: "talo (x)" gives "talo". A text that
    // starts with a bracket gives an empty word.
    if (sulku >= 0) w = platform::Trim(w.left(sulku));
    return w;
}

const Ristikkosana& Ristikon_tiedot::Ristikkosana_numero(int sananumero) const {
    if (sananumero < 0 || sananumero >= static_cast<int>(Ristikkosanat.size()))
        return Ristikkosanat.front();
    return Ristikkosanat[static_cast<size_t>(sananumero)];
}

// With the text "KISSA" and the one alternative "kassa", the i at index 1 matches nothing, so the
// result is "K*SSA". This first pass keeps the case of the text, while the second one returns
// lower-case letters.
QString Homonyymikuvio(const Ristikon_tiedot& tiedot, int sananumero, const QString& teksti) {
    const std::vector<Vaihtoehto>& v = tiedot.Ristikkosana_numero(sananumero).Vaihtoehdot;
    if (v.size() < 2 || v[1].Vaihtoehtoteksti.isEmpty()) return {};
    std::vector<QString> A;
    for (size_t k = 1; k < v.size(); ++k)
        A.push_back(v[k].Vaihtoehtoteksti);
    const QString t = platform::Trim(teksti);
    const QString pienet = platform::lower1252(t);
    const auto merkki = [](const QString& s, qsizetype i) -> QChar {
        return i < s.size() ? s[i] : QChar();
    };

    // The first letter that no alternative has in its place tells the word apart.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = pienet[i];
        bool löytyi = false;
        for (const QString& a : A)
            if (i < a.size() && a[i] == c) löytyi = true;
        if (!löytyi) {
            QString tulos = t;
            tulos[i] = u'*';
            return tulos;
        }
    }
    // Every letter occurs somewhere: mark where some alternative still differs.
    QString kuvio;
    // With "kassa" and "kissi" against "KISSA" each letter occurs in one of them. Index 1 stars
    // because of "kassa", index 4 because of "kissi", giving "k*ss*".
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = pienet[i];
        qsizetype viimeinen = -1;
        for (size_t k = 0; k < A.size(); ++k)
            if (i >= A[k].size() || merkki(A[k], i) != c) viimeinen = static_cast<qsizetype>(k);
        if (viimeinen >= 0) {
            kuvio += u'*';
            // The alternative just told apart is replaced by the word itself, so it causes no more
            // stars further on. If several differ here, only the last is struck out and the others
            // can still star later letters.
            A[static_cast<size_t>(viimeinen)] = pienet;
        } else {
            kuvio += c;
        }
    }
    return kuvio;
}

} // namespace crossword
