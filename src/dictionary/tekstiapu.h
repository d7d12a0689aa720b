#pragma once
// Text steps the dictionary's searches repeat at every comparison.
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "exercise/aiheluettelo.h"

#include <QString>

#include <algorithm>

namespace dictionary::apu {

inline QString pienet(const QString& s) {
    return platform::lower1252(s);
}

inline QString siisti(const QString& s) {
    return platform::Trim(s);
}

// Ohita_alkusanat: a text without an inner blank has no leading phrase to
// drop, so it is only trimmed and cut, without a pass over the word list.
inline QString ohita(const QString& s, int n) {
    const QString t = platform::Trim(s);
    if (!t.contains(u' ')) return t.left(std::max(n, 0));
    return exercise::Ohita_alkusanat(t, n);
}

} // namespace dictionary::apu
