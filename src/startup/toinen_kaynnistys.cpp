/*
 * Carries a one-line request from a later copy of the program to the running one, which answers
 * and then calls nosta. Both sides build the socket path from avain and kansio, so they must be
 * given the same values. The context's Kuuntelija owns the server until Lopeta_kuuntelu closes and
 * frees it.
 */
#include "startup/toinen_kaynnistys.h"

#include "startup/konteksti.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

namespace startup {

namespace {

const QByteArray kPyyntö = QByteArrayLiteral("esiin\n");
const QByteArray kVastaus = QByteArrayLiteral("ok\n");

QString pistoke(const QString& avain, const QString& kansio) {
    return kansio + u'/' + avain + QStringLiteral(".socket");
}

} // namespace

bool Kuuntele_myöhempiä_käynnistyksiä(const QString& avain, const QString& kansio,
                                      std::function<void()> nosta) {
    // Any earlier listener goes first, so after a false return none is running.
    Lopeta_kuuntelu();
    if (kansio.isEmpty()) return false;
    auto p = std::make_unique<QLocalServer>();
    p->setSocketOptions(QLocalServer::UserAccessOption);
    const QString polku = pistoke(avain, kansio);
    // We hold the lock, so a socket file left there is a dead copy's.
    QLocalServer::removeServer(polku);
    if (!p->listen(polku)) return false;
    QObject::connect(
        p.get(), &QLocalServer::newConnection, p.get(), [s = p.get(), nosta = std::move(nosta)] {
            while (QLocalSocket* yhteys = s->nextPendingConnection()) {
                QObject::connect(yhteys, &QLocalSocket::disconnected, yhteys,
                                 &QObject::deleteLater);
                QObject::connect(yhteys, &QLocalSocket::readyRead, yhteys, [yhteys, nosta] {
                    // Only the one request is understood.
                    if (!yhteys->canReadLine()) return;
                    if (yhteys->readLine(64) != kPyyntö) {
                        yhteys->abort();
                        return;
                    }
                    // The answer is sent before nosta runs, so the asking copy does not wait for
                    // the window work.
                    yhteys->write(kVastaus);
                    yhteys->flush();
                    if (nosta) nosta();
                });
            }
        });
    Konteksti().Kuuntelija = std::move(p);
    return true;
}

bool Pyydä_käynnissä_olevaa_esiin(const QString& avain, const QString& kansio, int odotus_ms) {
    if (kansio.isEmpty()) return false;
    QLocalSocket s;
    s.connectToServer(pistoke(avain, kansio));
    // The limit holds for each wait on its own, so the whole call can take longer than odotus_ms.
    if (!s.waitForConnected(odotus_ms)) return false;
    s.write(kPyyntö);
    if (!s.waitForBytesWritten(odotus_ms)) return false;
    while (!s.canReadLine())
        if (!s.waitForReadyRead(odotus_ms)) return false;
    return s.readLine(64) == kVastaus;
}

void Lopeta_kuuntelu() {
    if (!Konteksti_olemassa()) return;
    auto& palvelin = Konteksti().Kuuntelija;
    if (palvelin) palvelin->close();
    palvelin.reset();
}

} // namespace startup
