#pragma once
// Records what a window asks of the companion textbook instead of sending it.
#include "startup/kirjakomento.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace testing_support {

// Each command as "number|key", in order.
struct Kirjan_kirjaaja : startup::Kirjakomennot {
    void Lähetä_kirjakomento(std::int32_t komento, const QString& avain) override {
        komennot << QStringLiteral("%1|%2").arg(komento).arg(avain);
    }
    QStringList komennot;
};

} // namespace testing_support
