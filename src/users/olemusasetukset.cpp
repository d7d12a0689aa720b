/*
 * Resets the looks record in the shared user state and turns such a record into bytes and back.
 */
#include "users/olemusasetukset.h"

#include "platform/record.h"
#include "users/kayttajatila.h"

namespace users {

void Nollaa_olemusasetukset() {
    users::Käyttäjien_tila().Olemusasetukset = Olemusasetukset_t{};
}

// The stored form: the record alone from the first byte.
template <class F, platform::RecordOf<Olemusasetukset_t> T> void kentät(F& f, T& o) {
    // The order of these calls is the stored order, so files already written depend on it.
    f(o.Palkki);
    f(o.Teema);
    f(o.Vaalennus);
    f(o.Valikkotausta);
}

QByteArray Kirjoita_olemusasetukset(const Olemusasetukset_t& o) {
    return platform::writeRecord(o);
}

Olemusasetukset_t Lue_olemusasetukset(const QByteArray& tavut) {
    return platform::readRecord<Olemusasetukset_t>(tavut);
}

} // namespace users
