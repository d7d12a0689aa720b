#pragma once
// The timer control of the window toolkit: an enabled flag, an interval in
// milliseconds, a Tag text and a tick handler. Every timer of the program is
// one of these, so tests can run them all on virtual time.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace platform {

class Ajastin;

// Where armed timers wait: Qt timers unless a test installs virtual time.
class Ajastintausta {
  public:
    virtual ~Ajastintausta() = default;
    // The timer is to tick every interval milliseconds from now on.
    virtual void käynnistä(Ajastin& ajastin, std::int32_t väli) = 0;
    virtual void pysäytä(Ajastin& ajastin) = 0;
};
// Installs a timer backend (not owned); nullptr restores Qt timers. Timers
// armed before the change keep running where they were.
void Aseta_ajastintausta(Ajastintausta* tausta);

class Ajastin {
  public:
    explicit Ajastin(std::int32_t väli = 0);
    ~Ajastin();
    Ajastin(const Ajastin&) = delete;
    Ajastin& operator=(const Ajastin&) = delete;

    bool Enabled() const { return päällä_; }
    // Enabling a timer starts its count anew.
    void setEnabled(bool päällä);
    std::int32_t Interval() const { return väli_; }
    // A new interval of a running timer starts its count anew; 0 stops the ticks.
    void setInterval(std::int32_t väli);

    QString Tag;
    std::function<void()> Tick;

    // Called by the backend when the interval has passed.
    void laukea();
    // Back to disabled, the given interval and an empty Tag (the handler stays).
    void nollaa(std::int32_t väli);

  private:
    void viritä();
    Ajastintausta* tausta_ = nullptr; // the backend it is armed in, if any
    std::unique_ptr<QTimer> qt_;
    bool päällä_ = false;
    std::int32_t väli_ = 0;
};

} // namespace platform
