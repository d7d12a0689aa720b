/*
 * Puts together the instruction text for an exercise screen and finds the font size for it. Type
 * and variant select message numbers, whose texts are joined into one string; Pisin_sana picks a
 * word from a text, and Ohjeen_fonttikoko tries sizes downwards until the word it is given fits.
 */
#include "help/naytonohje.h"

#include "platform/fitting.h"
#include "startup/viestit.h"

namespace help {

// The variant matters only for types 6 to 8. Types 6 to 9 place their own message between the
// shared 161 and 168.
std::vector<int> Näytön_ohjeen_viestit(std::int16_t tyyppi, std::int16_t alalaji) {
    switch (tyyppi) {
    case 0:
        return {69};
    case 1:
        return {101};
    case 2:
        return {121};
    case 3:
        return {131};
    case 4:
        return {141};
    case 5:
        return {111};
    case 6:
        if (alalaji == 1) return {161, 162, 168};
        if (alalaji == 2) return {161, 163, 168};
        return {};
    case 7:
        if (alalaji == 1 || alalaji == 3) return {161, 162, 168};
        if (alalaji == 2) return {161, 164, 168};
        return {};
    case 8:
        if (alalaji == 1) return {161, 165, 168};
        if (alalaji == 2) return {161, 166, 168};
        return {};
    case 9:
        return {161, 167, 168};
    case 10:
        return {169};
    default:
        return {};
    }
}

QString Näytön_ohjeen_teksti(std::int16_t tyyppi, std::int16_t alalaji) {
    QString teksti;
    for (const int n : Näytön_ohjeen_viestit(tyyppi, alalaji))
        teksti += startup::Anna_viesti(n);
    teksti.replace(u'#', u' ');
    return teksti;
}

QString Pisin_sana(const QString& teksti) {
    const qsizetype pituus = teksti.size();
    // Positions count from 1 as in the toolkit's string functions; 0 is none.
    qsizetype p = teksti.indexOf(u' ') + 1;
    QString pisin;
    for (;;) {
        const qsizetype seuraava = teksti.indexOf(u' ', p);
        // q lies one past the blank, so the piece includes it until the trimming below. In "a bbb
        // cc" p is 2 and q is 6, which gives "bbb".
        const qsizetype q = seuraava < 0 ? pituus : seuraava + 1;
        QString pala = teksti.mid(p, q - p);
        while (pala.startsWith(u' '))
            pala.remove(0, 1);
        while (pala.endsWith(u' '))
            pala.chop(1);
        // Of equally long pieces the first is kept.
        if (pala.size() > pisin.size()) pisin = pala;
        if (q >= pituus) break;
        p = q;
    }
    return pisin;
}

int Ohjeen_fonttikoko(const QString& sana, int leveys, const Sanan_mittari& mittari, int alku) {
    // The search stops at a floor: a word that fits at no size gets the smallest.
    return platform::largestFittingSize(
        alku, Pienin_ohjekoko, [&](int koko) { return leveys >= mittari(sana, koko) + 50; });
}

} // namespace help
