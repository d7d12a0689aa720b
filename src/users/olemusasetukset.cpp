#include "users/olemusasetukset.h"

#include "platform/record.h"

namespace users {

Olemusasetukset_t Olemusasetukset;

void Nollaa_olemusasetukset() {
    Olemusasetukset = Olemusasetukset_t{};
}

QByteArray Kirjoita_olemusasetukset(const Olemusasetukset_t& o) {
    platform::RecordWriter w;
    w.text(o.Palkki);
    w.text(o.Teema);
    w.i16(o.Vaalennus);
    w.text(o.Valikkotausta);
    return w.data();
}

Olemusasetukset_t Lue_olemusasetukset(const QByteArray& tavut) {
    platform::RecordReader r(tavut);
    Olemusasetukset_t o;
    o.Palkki = r.text();
    o.Teema = r.text();
    o.Vaalennus = r.i16();
    o.Valikkotausta = r.text();
    return o;
}

} // namespace users
