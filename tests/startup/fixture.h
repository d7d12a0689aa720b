#pragma once
// A small installation in a temporary folder: program folder with settings,
// data folder and student register.
#include "platform/cipher.h"
#include "platform/paths.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "testing.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct Asennus : ::testing::Test {
    QTemporaryDir dir;
    QString polku; // program folder with '/'
    testing_support::FakeMessages viestit;

    void SetUp() override {
        polku = dir.path() + "/";
        platform::setProgramFolder(polku);
        platform::setCipherKey(QByteArray());
        startup::Alusta_ohjelmatiedot();
        QDir().mkpath(polku + "Data");
        QDir().mkpath(polku + "Oppilaat");
    }
    void TearDown() override {
        platform::setProgramFolder(QString());
        platform::setCipherKey(QByteArray());
    }
    static QString kaikkiKansiot() {
        return "Data=Data\\\nTehtavat=Tehtavat\\\nKuvat=Kuvat\\\nAanet=Aanet\\\nSaanto="
               "Saanto\\\nUsers=Oppilaat\\\n";
    }
    void kirjoitaIni(const QString& sisältö, const QString& nimi = "VelmoSO.ini") {
        testing_support::writeDataText(polku + nimi, sisältö, false);
    }
    // Reads the settings; true when the process would have ended.
    bool lue() {
        try {
            startup::Lue_asetustiedosto();
            return false;
        } catch (const testing_support::ProcessEnded&) {
            return true;
        }
    }
};
