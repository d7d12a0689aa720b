/*
 * Serves a local socket from a thread with its own event loop. Messages both ways, apart from the
 * one-byte answers, are enciphered CP1252 text ended by a zero byte. The test's thread reads the
 * recorded commands and the connection count while the server adds to them, so both are guarded by
 * the mutex.
 */
#include "fake_companion.h"

#include "platform/cipher.h"
#include "platform/cp1252.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QMutexLocker>
#include <QSemaphore>

#include <memory>

namespace testing_support {

namespace {
// Lent by start() to run() for the time of one start. The whole process shares it, so two
// companions must not start at once.
QSemaphore* listeningSignal = nullptr;
}

FakeCompanion::FakeCompanion(QString socketPath, std::uint32_t marker, QString title)
    : path_(std::move(socketPath)), marker_(marker), title_(std::move(title)) {}

// The thread uses the members, and a QThread must not be destroyed while it runs.
FakeCompanion::~FakeCompanion() {
    stop();
}

// Not to be called while the thread runs: QThread::start() would do nothing, and the semaphore
// would never be released.
void FakeCompanion::start() {
    QSemaphore ready;
    listeningSignal = &ready;
    QThread::start();
    ready.acquire();
    listeningSignal = nullptr;
}

void FakeCompanion::stop() {
    if (!isRunning()) return;
    quit();
    wait();
}

QStringList FakeCompanion::received() const {
    QMutexLocker lock(&mutex_);
    return received_;
}

int FakeCompanion::connections() const {
    QMutexLocker lock(&mutex_);
    return connections_;
}

void FakeCompanion::run() {
    auto server = std::make_unique<QLocalServer>();
    // A socket file left behind at this path would make listen() fail.
    QLocalServer::removeServer(path_);
    server->listen(path_);
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [&] {
        while (QLocalSocket* s = server->nextPendingConnection()) {
            {
                QMutexLocker lock(&mutex_);
                ++connections_;
            }
            QByteArray greeting = platform::toCp1252(QString::number(marker_) + u'|' + title_);
            platform::SalaaTeksti(greeting);
            s->write(greeting + '\0');
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(s, &QLocalSocket::readyRead, s, [this, s, buffer] {
                *buffer += s->readAll();
                qsizetype end;
                // Data may come in pieces: "ab\0c" gives the frame "ab" and keeps "c" until its
                // zero byte arrives.
                while ((end = buffer->indexOf('\0')) >= 0) {
                    QByteArray frame = buffer->left(end);
                    buffer->remove(0, end + 1);
                    platform::PuraSalaus(frame);
                    {
                        QMutexLocker lock(&mutex_);
                        received_ << platform::fromCp1252(frame);
                    }
                    // Answered after the recording, so a client that has its answer finds the
                    // command in received().
                    s->write("\x06", 1);
                    s->flush();
                }
            });
        }
    });
    listeningSignal->release();
    exec();
    // Gone: every connection and the socket close with the server.
    for (QLocalSocket* s : server->findChildren<QLocalSocket*>())
        s->abort();
    server->close();
}

} // namespace testing_support
