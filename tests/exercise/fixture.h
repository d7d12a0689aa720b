/*
 * Gives each test its own folder tree and points the program's settings at it. Sources go below
 * lahde and the files made from them below asennus, where the loaders look. A test passes sources
 * and entries to rakenna, which runs the course builder, and then calls a loader; messages shown
 * on the way can be read from viestit.
 */
#pragma once
// A temporary installation for the exercise tests: folders, settings and
// freshly reset exercise state.
#include "builder/builder.h"
#include "common/testing.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/lausetarkastus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/pisteytys.h"
#include "platform/cipher.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace exercise_tests {

class Asennus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Set before any file is written, so that building and loading work with the same key.
        platform::setCipherKey(QByteArray());
        auto& a = startup::Konteksti().Ohjelma_asetukset;
        a.Kielikoodi = QStringLiteral("GER");
        // The closing slash is needed because file names are appended directly, as in Data +
        // "index.GER".
        a.Data = dir.path() + QStringLiteral("/asennus/Data/");
        a.Tehtavat = dir.path() + QStringLiteral("/asennus/Tehtavat/");
        QDir().mkpath(a.Data);
        QDir().mkpath(a.Tehtavat);
    }

    QString lähde() const { return dir.path() + QStringLiteral("/lahde/"); }
    QString asennus() const { return dir.path() + QStringLiteral("/asennus/"); }

    // Builds the entries from sources written into the source folder.
    void rakenna(const std::vector<std::pair<QString, QByteArray>>& lähteet,
                 const QJsonArray& tiedostot) {
        for (const auto& [nimi, sisältö] : lähteet)
            testing_support::writeFile(lähde() + nimi, sisältö);
        QJsonObject juuri;
        juuri[QStringLiteral("files")] = tiedostot;
        testing_support::writeFile(lähde() + QStringLiteral("rakenna.json"),
                                   QJsonDocument(juuri).toJson());
        // Comes last because the builder reads both the sources and the rakenna.json that lists
        // them.
        builder::buildCourse(lähde(), asennus());
    }

    // The source is relative to lahde and the target to asennus, so "Data/GER.KT" ends up in the
    // Data folder set above.
    static QJsonObject merkintä(const char* laji, const char* lähde, const char* kohde) {
        return QJsonObject{{QStringLiteral("kind"), QString::fromUtf8(laji)},
                           {QStringLiteral("source"), QString::fromUtf8(lähde)},
                           {QStringLiteral("target"), QString::fromUtf8(kohde)}};
    }

    // Deletes the folder and its contents when the test object is destroyed.
    QTemporaryDir dir;
    testing_support::FakeMessages viestit;
};

} // namespace exercise_tests
