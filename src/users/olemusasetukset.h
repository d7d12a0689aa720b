#pragma once
// The learner's chosen looks, stored alone in the looks file.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace users {

struct Olemusasetukset_t {
    QString Palkki;
    QString Teema;
    std::int16_t Vaalennus = 1;
    QString Valikkotausta;
};

void Nollaa_olemusasetukset();

QByteArray Kirjoita_olemusasetukset(const Olemusasetukset_t& o);
// Throws platform::RecordError when the bytes do not hold one record.
Olemusasetukset_t Lue_olemusasetukset(const QByteArray& tavut);

} // namespace users
