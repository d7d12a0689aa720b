#pragma once
// Test implementations of the program's contracts. Each installs itself for
// its lifetime and puts back what was installed before.
#include "ohjelma/tallennus.h"
#include "platform/clock.h"
#include "platform/pause.h"
#include "startup/liitannat.h"
#include "startup/lopetus.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace testing_support {

// Installs an implementation of a contract for its lifetime.
template <typename T> class Installed {
  public:
    Installed(startup::Liitäntä<T>& contract, T& implementation)
        : contract_(contract), before_(contract.Toteutus()) {
        contract.Asenna(&implementation);
    }
    ~Installed() { contract_.Asenna(before_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

  private:
    startup::Liitäntä<T>& contract_;
    T* before_;
};

// Records the steps of the exit instead of carrying them out: the save, the
// companion program's end, the release of bar pictures and sounds and the
// deletion of temporary pictures. The window in front is `front`.
class ExitRecorder : public startup::Lopetusvaiheet,
                     public startup::Tallennuspalvelu_t,
                     public startup::Kirjaohjelma_t {
  public:
    ExitRecorder();

    void Vapauta_palkkikuvat() override { ++barPicturesReleased; }
    void Poista_temp_kuvat() override { ++tempPicturesDeleted; }
    void Lopeta_äänet() override { ++soundsStopped; }
    QWidget* Edessä_oleva_ikkuna() override { return front; }
    bool Tallenna_oppilastiedot() override {
        ++saves;
        return true;
    }
    void Kirjoita_virhelogiin(const QString& text) override { log << text; }
    void Käynnistä(const QString& language, const QString& name, const QString& password) override {
        companionStarts << language + u'/' + name + u'/' + password;
    }
    void Lopeta(QWidget* window) override {
        ++companionQuits;
        companionWindow = window;
    }

    int saves = 0;
    int companionQuits = 0;
    int barPicturesReleased = 0;
    int tempPicturesDeleted = 0;
    int soundsStopped = 0;
    QWidget* front = nullptr;
    QWidget* companionWindow = nullptr;
    QStringList log;
    QStringList companionStarts;

  private:
    Installed<startup::Lopetusvaiheet> steps_;
    Installed<startup::Tallennuspalvelu_t> save_;
    Installed<startup::Kirjaohjelma_t> companion_;
};

// The files of a save with faults on request; installed for its lifetime.
// What it is not told to refuse goes to the disk. The pauses between save
// attempts pass on a clock of their own, without real waiting, and are
// recorded in `pauses.waits`.
class FaultyWrites : public startup::Tallennuslaite {
  public:
    FaultyWrites() { startup::Aseta_tallennuslaite(this); }
    ~FaultyWrites() override { startup::Aseta_tallennuslaite(nullptr); }
    bool Kirjoita(const QString& path, const QByteArray& bytes) override {
        if (write) return write(path, bytes);
        return !refuseWrites && Tallennuslaite::Kirjoita(path, bytes);
    }
    bool Lisää(const QString& path, const QByteArray& bytes) override {
        return !refuseAppends && Tallennuslaite::Lisää(path, bytes);
    }

    bool refuseWrites = false;
    bool refuseAppends = false;
    // When set, takes the place of every whole-file write.
    std::function<bool(const QString& path, const QByteArray& bytes)> write;

  private:
    platform::ManualClock pauseClock_;

  public:
    platform::VirtualPause pauses{pauseClock_};
};

} // namespace testing_support
