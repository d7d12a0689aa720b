/*
 * Imitates a media player whose time moves only when the test says so. Command texts set the state
 * and the range to play, and Kulje() then advances the position and calls the report callbacks, if
 * they are set, as it goes.
 */
#pragma once
// A media window of the rule viewer that plays on command without sound.
#include "help/saantosoitin.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace saanto_testit {

// Plays on command: "play from a to b" moves on only through Kulje().
class FakeMediaikkuna : public help::Sääntömediaikkuna {
  public:
    QString tiedosto;
    QString tila = QStringLiteral("stopped");
    std::int64_t kohta = 0;
    // Set by the test; Kulje() does not stop at it.
    std::int64_t pituus = 0;
    // Where the played range ends, in ms; -1 plays on without an end.
    std::int64_t loppuun = -1;
    std::int32_t voimakkuus = 800;
    bool avautuu = true;
    QStringList komennot;

    void Komento(const QString& k) override {
        // With no file open, a command is neither carried out nor recorded.
        if (tiedosto.isEmpty()) return;
        komennot << k;
        static const QRegularExpression väli(QStringLiteral("^play from (\\d+) to (\\d+)$"));
        if (const auto m = väli.match(k); m.hasMatch()) {
            kohta = m.captured(1).toLongLong();
            loppuun = m.captured(2).toLongLong();
            asetaTila(QStringLiteral("playing"));
        } else if (k == QLatin1String("play")) {
            loppuun = -1;
            asetaTila(QStringLiteral("playing"));
        } else if (k == QLatin1String("stop")) {
            asetaTila(QStringLiteral("stopped"));
        } else if (k == QLatin1String("pause")) {
            asetaTila(QStringLiteral("paused"));
        }
    }
    QString Tiedosto() const override { return tiedosto; }
    // A missing file, or `avautuu` set to false, leaves no file open. The state goes back to
    // "stopped" without a report.
    void Aseta_tiedosto(const QString& polku) override {
        tiedosto = avautuu && QFile::exists(polku) ? polku : QString();
        tila = QStringLiteral("stopped");
        kohta = 0;
    }
    std::int64_t Pituus() const override { return tiedosto.isEmpty() ? 0 : pituus; }
    QString Tila() const override { return tila; }
    std::int64_t Kohta() const override { return kohta; }
    void Aseta_kohta(std::int64_t ms) override {
        kohta = ms;
        if (Kohtaraportti) Kohtaraportti(kohta);
    }
    std::int32_t Voimakkuus() const override { return voimakkuus; }
    void Aseta_voimakkuus(std::int32_t v) override { voimakkuus = v; }

    // Plays on for ms milliseconds in steps of 100, reporting as it goes.
    void Kulje(std::int64_t ms) {
        // From 1500 with the end at 1750, Kulje(500) reports 1600, 1700 and 1750, then stops. The
        // state is tested at each step because a callback may stop or pause the play. A part step
        // counts whole: 250 ms moves 300.
        for (std::int64_t t = 0; t < ms && tila == QLatin1String("playing"); t += 100) {
            kohta += 100;
            if (loppuun >= 0 && kohta >= loppuun) {
                kohta = loppuun;
                // Cleared before the callbacks run, so that one answering "stopped" with a new
                // range keeps that range's end.
                loppuun = -1;
                if (Kohtaraportti) Kohtaraportti(kohta);
                asetaTila(QStringLiteral("stopped"));
                return;
            }
            if (Kohtaraportti) Kohtaraportti(kohta);
        }
    }

  private:
    void asetaTila(const QString& uusi) {
        // Only a real change is reported, and the callback already sees the new state.
        if (tila == uusi) return;
        tila = uusi;
        if (Tilaraportti) Tilaraportti(tila);
    }
};

} // namespace saanto_testit
