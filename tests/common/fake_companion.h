#pragma once
// A small stand-in for the companion textbook program: it listens on a local
// socket in its own thread, greets every connection with its marker and
// window title, records each command it receives (deciphered) and answers
// it with one byte, as the program does once it has handled a command.
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdint>

namespace testing_support {

class FakeCompanion : public QThread {
  public:
    FakeCompanion(QString socketPath, std::uint32_t marker, QString title);
    ~FakeCompanion() override;
    // Starts listening; returns when the socket takes connections.
    void start();
    // Goes away: closes the socket and every connection.
    void stop();
    // The commands received, in order.
    QStringList received() const;
    int connections() const;

  protected:
    void run() override;

  private:
    QString path_;
    std::uint32_t marker_;
    QString title_;
    mutable QMutex mutex_;
    QStringList received_;
    int connections_ = 0;
    bool listening_ = false;
};

} // namespace testing_support
