/*
 * Substitutes bytes in place through two tables, each the inverse of the other, built from the key
 * in use. Both directions share these tables, so text must be deciphered under the key that
 * enciphered it. A key change rebuilds both for later calls.
 */
#include "platform/cipher.h"

#include "platform/files.h"

#include <array>
#include <numeric>

namespace platform {
namespace {

struct Tables {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> backward{};
};

Tables makeTables(const QByteArray& key) {
    // FNV-1a of the key seeds a splitmix64 sequence that shuffles 1..255.
    std::uint64_t state = 1469598103934665603ull;
    for (char c : key) {
        state ^= static_cast<std::uint8_t>(c);
        state *= 1099511628211ull;
    }
    auto next = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    std::array<std::uint8_t, 255> perm{};
    std::iota(perm.begin(), perm.end(), 1);
    // Swapping slot i with one of slots 0..i keeps perm a permutation of 1..255, which makes the
    // mapping invertible.
    for (int i = 254; i > 0; --i)
        std::swap(perm[i], perm[next() % static_cast<std::uint64_t>(i + 1)]);
    Tables t;
    // Starts at 1 so that 0 maps to itself; with perm[0] = 7, forward[1] is 7 and backward[7] is
    // 1.
    for (int b = 1; b < 256; ++b) {
        t.forward[b] = perm[b - 1];
        t.backward[perm[b - 1]] = static_cast<std::uint8_t>(b);
    }
    return t;
}

// Defined before tables, whose initializer reads it.
QByteArray currentKey = defaultCipherKey();
Tables tables = makeTables(currentKey);

} // namespace

QByteArray defaultCipherKey() {
    return QByteArrayLiteral("Opsaro-kurssiaineisto");
}

void setCipherKey(const QByteArray& key) {
    const QByteArray k = key.isEmpty() ? defaultCipherKey() : key;
    if (k == currentKey) return;
    currentKey = k;
    tables = makeTables(k);
}

void PuraSalaus(QByteArray& text) {
    for (char& c : text)
        c = static_cast<char>(tables.backward[static_cast<std::uint8_t>(c)]);
}

void SalaaTeksti(QByteArray& text) {
    for (char& c : text)
        c = static_cast<char>(tables.forward[static_cast<std::uint8_t>(c)]);
}

int PuraTekstinSalaus(const QString& path, std::int32_t length, QByteArray& buffer) {
    QByteArray bytes;
    if (!readWholeFile(path, bytes)) return -1;
    PuraSalaus(bytes);
    // A negative length counts as 0; 10 file bytes, length 6 and a buffer of 8 copy 6, leaving the
    // last 2 unchanged.
    const qsizetype n = std::min<qsizetype>({bytes.size(), buffer.size(), std::max(length, 0)});
    std::copy(bytes.constBegin(), bytes.constBegin() + n, buffer.begin());
    return 0;
}

} // namespace platform
