#include "dictation/nappaimet.h"

#include "platform/vb.h"

#include <algorithm>

namespace dictation {

Sanelunäppäin Sanelun_näppäin(int k, int shift, bool capsLock, bool ratkaistu) {
    Sanelunäppäin t;
    t.Sarkain = k == 9;
    const bool vaihto = (shift & 1) != 0;
    const bool ctrl = (shift & 2) != 0;
    // Upper case when exactly one of Shift and Caps Lock holds.
    const bool isot = vaihto != capsLock;
    if (!ratkaistu) {
        if (shift == 2 && (k == 83 || k == 115)) t.Erikoismerkki = 223;
        if (ctrl && k == 67) t.Erikoismerkki = isot ? 199 : 231;
        if (ctrl && (k == 79 || k == 111)) t.Erikoismerkki = isot ? 140 : 156;
    }
    // The box's own shortcuts for alignment and select-all do nothing.
    if (shift == 2)
        for (int c : {82, 114, 69, 101, 76, 108, 65, 97})
            if (k == c) t.Niele = true;
    if (t.Sarkain) t.Niele = true;
    return t;
}

int Sarkaimen_kohde(const std::vector<bool>& vapaat, int rivi, bool taakse) {
    const int n = static_cast<int>(vapaat.size());
    auto vapaa = [&](int r) { return r >= 0 && r < n && vapaat[static_cast<size_t>(r)]; };
    auto eteen = [&](int a, int b) {
        for (int r = a; r <= b; ++r)
            if (vapaa(r)) return r;
        return -1;
    };
    auto taaksepäin = [&](int a, int b) {
        for (int r = a; r >= b; --r)
            if (vapaa(r)) return r;
        return -1;
    };
    if (!taakse) {
        if (rivi <= 0) return eteen(1, n - 1);
        const int r = eteen(rivi + 1, n - 1);
        return r >= 0 ? r : eteen(0, n - 1);
    }
    // Shift+Tab in the first row goes round to the last free row, as in the second.
    if (rivi <= 1) return rivi == 1 && vapaa(0) ? 0 : taaksepäin(n - 1, 0);
    const int r = taaksepäin(rivi - 1, 0);
    return r >= 0 ? r : taaksepäin(n - 1, 0);
}

QString Liitettävä_teksti(const QString& leikepöytä, int tilaa) {
    QString t;
    for (const QChar c : leikepöytä) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            t += u' ';
        else if (c.unicode() >= 32)
            t += c;
    }
    return t.left(std::max(0, tilaa));
}

QString Sana_kohdistimen_kohdalta(const QString& s, int c) {
    const qsizetype pituus = s.size();
    // End: the first blank at or after c + 1 (1-based), else past the text.
    qsizetype e = pituus + 1;
    for (qsizetype i = c + 1; i <= pituus; ++i)
        if (i >= 1 && s[i - 1] == u' ') {
            e = i;
            break;
        }
    // Start: the last blank at or before c, else 1.
    qsizetype b = 1;
    for (qsizetype i = std::min<qsizetype>(c, pituus); i >= 1; --i)
        if (s[i - 1] == u' ') {
            b = i;
            break;
        }
    return platform::Trim(s.mid(b - 1, e - b));
}

} // namespace dictation
