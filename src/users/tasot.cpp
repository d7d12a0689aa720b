/*
 * Keeps the three level switches in the shared user state, -1 for on and 0 for off, and words the
 * caption that names the ones switched on.
 */
#include "users/tasot.h"
#include "users/kayttajatila.h"

namespace users {

void Nollaa_tasot() {
    users::Käyttäjien_tila().Tasot = {};
}

void Valitse_taso(int taso) {
    users::Käyttäjien_tila().Tasot = {};
    // With taso 2 the switches become -1, -1, 0; a taso above 3 stops at the third, and 0 or less
    // leaves them off.
    for (int i = 1; i <= taso && i <= 3; ++i)
        users::Käyttäjien_tila().Tasot[static_cast<size_t>(i - 1)] = -1;
}

void Vaihda_taso(int indeksi) {
    if (indeksi < 1 || indeksi > 3) return;
    auto& t = users::Käyttäjien_tila().Tasot[static_cast<size_t>(indeksi - 1)];
    t = t == -1 ? 0 : -1;
}

bool Tutki_tasot(int taso) {
    for (const std::int16_t t : users::Käyttäjien_tila().Tasot)
        if (t != 0) return false;
    Valitse_taso(taso);
    return true;
}

QString Tasoteksti(const std::array<std::int16_t, 3>& tasot) {
    const bool a = tasot[0] != 0, k = tasot[1] != 0, e = tasot[2] != 0;
    if (a && k && e) return QStringLiteral("Kaikki tasot valittuna.");
    QString s = a ? QStringLiteral("Alkeet") : QString();
    if (k)
        s = s.isEmpty() ? QStringLiteral("Keskitaso")
                        : s + QStringLiteral(" ja keskitaso valittuna.");
    if (e)
        s = s.isEmpty() ? QStringLiteral("Edistynyt taso valittuna.")
                        : s + QStringLiteral(" ja edistynyt taso valittuna.");
    // Here a bare word means a single level, as the joined forms already carry their ending.
    if (s == QStringLiteral("Alkeet")) return QStringLiteral("Alkeet taso valittuna.");
    if (s == QStringLiteral("Keskitaso")) return QStringLiteral("Keskitaso valittuna.");
    return s;
}

} // namespace users
