/*
 * Gives the user tests a student folder of their own and the few helpers they need to look into
 * it. SetUp resets the program data first and then points the settings at the temporary folder, so
 * files written through OppilasPolku land there and go away with the fixture. The helpers look the
 * path up at each call. TearDown undoes what would outlive the test.
 */
#pragma once
// A fresh student register in a temporary folder with every piece of
// learner state reset, the clock frozen and cheap password hashing.
#include "exercise/oppilastiedot.h"
#include "ohjelma/tallennus.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/tiedostonimi.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"
#include "users/tasot.h"
#include "users/tunnus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testing_support {

class Rekisteri : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so nothing is written to a path
    // without a folder.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        startup::Alusta_ohjelmatiedot();
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.OppilasPolku = tmp.path() + QStringLiteral("/Oppilaat/");
        a.Rekisteri = 1;
        a.VirheLogi = 1;
        QDir().mkpath(a.OppilasPolku);
        startup::Aseta_kirjainlähde({});
        // The count is written into each hash text, so tests expect "$1000$" unless they change
        // it.
        users::Käyttäjien_tila().Salasanakierrokset = 1000;
        platform::setClock(&kello);
    }
    // The platform holds a bare pointer to kello, which dies with the fixture, so it must be
    // cleared here.
    void TearDown() override {
        platform::setClock(nullptr);
        startup::Aseta_kirjainlähde({});
    }
    QString rekisteri() const { return startup::Konteksti().Ohjelma_asetukset.OppilasPolku; }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray lue(const QString& polku) {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString loki() const {
        return platform::fromCp1252(lue(rekisteri() + QStringLiteral("virheet.log")));
    }
    QStringList tiedostot(const QString& pääte) const {
        return QDir(rekisteri()).entryList({QStringLiteral("*") + pääte}, QDir::Files);
    }

    QTemporaryDir tmp;
    platform::ManualClock kello{QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9))};
};

} // namespace testing_support
