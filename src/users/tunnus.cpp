#include "users/tunnus.h"

#include "platform/cp1252.h"
#include "platform/vb.h"
#include "users/kayttajatiedosto.h"
#include "users/kayttajatila.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QStringList>

#include <stdexcept>

namespace users {
namespace {

// No 5-letter prefix of the padding recurs inside its first 50 letters, so
// a name plus padding never equals a longer name plus padding.
const QString Täyte =
    QStringLiteral("KVQXMJZWHBTRGLNDFYPCSOAEIUMVKZQJXWBHLTGRNDYPFCSAOEIUQZXKJVWMBHTLR");

// Each admitted character once in the first 31 places, then the first
// eight again, so every shift of 0..5 maps the 31 characters one to one.
const QString Nimiaakkosto =
    QStringLiteral("QWERTYUIOP\u00c5ASDFGHJKL\u00d6\u00c4ZXCVBNM -QWERTYUI");

QString puhdasSalasana(const QString& salasana) {
    return platform::Trim(platform::upper1252(salasana));
}

bool johda(const QByteArray& salasana, const QByteArray& suola, std::int32_t kierrokset,
           unsigned char (&avain)[32]) {
    return PKCS5_PBKDF2_HMAC(salasana.constData(), static_cast<int>(salasana.size()),
                             reinterpret_cast<const unsigned char*>(suola.constData()),
                             static_cast<int>(suola.size()), kierrokset, EVP_sha256(), 32,
                             avain) == 1;
}

bool heksaa(const QString& teksti, int tavuja, QByteArray& ulos) {
    if (teksti.size() != tavuja * 2) return false;
    for (QChar c : teksti)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    ulos = QByteArray::fromHex(teksti.toLatin1());
    return ulos.size() == tavuja;
}

} // namespace

const QString& Nimen_täyte() {
    return Täyte;
}
const QString& Nimen_aakkosto() {
    return Nimiaakkosto;
}

void Nollaa_salasanakierrokset() {
    users::Käyttäjien_tila().Salasanakierrokset = Oletuskierrokset;
}

QString Laske_Tunnusluku(const QString& nimi) {
    const QString s0 = platform::Trim(platform::upper1252(nimi));
    if (s0.size() > Nimen_enimmäispituus) throw Kelvoton_nimi("name too long for a user key");
    const QString s = s0 + Täyte.left(50 - s0.size());
    QString avain;
    avain.reserve(50);
    for (int i = 1; i <= 50; ++i) {
        const qsizetype p = Nimiaakkosto.indexOf(s[i - 1]) + 1;
        if (p <= 0 || p > 31) throw Kelvoton_nimi("character outside the name alphabet");
        avain += Nimiaakkosto[p + (i % 6) - 1];
    }
    return platform::lower1252(avain);
}

namespace {

// The shifted form of the text as it stands. Blanks around a text of 20 or
// more characters lengthen it; older files may hold such a form.
QString siirrettyMuoto(const QString& teksti) {
    QString u = platform::upper1252(teksti);
    if (u.size() < 20) u += QString(20 - u.size(), u' ');
    const QString t = platform::Trim(u);
    u = t + Täyte.left(u.size() - t.size());
    QString tulos;
    tulos.reserve(u.size());
    for (int i = 1; i <= u.size(); ++i) {
        const int koodi = platform::cp1252Code(u[i - 1]);
        // A character outside the code page stays as it is.
        if (koodi < 0) {
            tulos += u[i - 1];
            continue;
        }
        tulos += platform::cp1252Char((koodi + i % 5) & 0xFF);
    }
    return tulos;
}

} // namespace

QString Sala_salasana(const QString& teksti) {
    // Outer blanks are left out first, so a name gets one stored form
    // however it is typed, also when it has 20 or more characters.
    return siirrettyMuoto(platform::Trim(teksti));
}

QString Laske_salasanatiiviste(const QString& salasana) {
    QByteArray suola(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(suola.data()), 16) != 1)
        throw std::runtime_error("no secure random bytes");
    unsigned char avain[32];
    if (!johda(platform::toCp1252(puhdasSalasana(salasana)), suola,
               users::Käyttäjien_tila().Salasanakierrokset, avain))
        throw std::runtime_error("password hash failed");
    const QByteArray a(reinterpret_cast<const char*>(avain), 32);
    OPENSSL_cleanse(avain, sizeof avain);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(users::Käyttäjien_tila().Salasanakierrokset)
        .arg(QString::fromLatin1(suola.toHex()), QString::fromLatin1(a.toHex()));
}

bool Tarkista_tiiviste(const QString& salasana, const QString& tiiviste) {
    const QStringList osat = tiiviste.split(u'$');
    if (osat.size() != 4 || osat[0] != QStringLiteral("pbkdf2-sha256")) return false;
    for (QChar c : osat[1])
        if (c < u'0' || c > u'9') return false;
    bool ok = false;
    const qlonglong kierrokset = osat[1].toLongLong(&ok);
    if (!ok || kierrokset <= 0 || kierrokset > Suurin_kierrosmäärä) return false;
    QByteArray suola, tallennettu;
    if (!heksaa(osat[2], 16, suola) || !heksaa(osat[3], 32, tallennettu)) return false;
    unsigned char avain[32];
    if (!johda(platform::toCp1252(puhdasSalasana(salasana)), suola,
               static_cast<std::int32_t>(kierrokset), avain))
        return false;
    const bool sama = CRYPTO_memcmp(avain, tallennettu.constData(), 32) == 0;
    OPENSSL_cleanse(avain, sizeof avain);
    return sama;
}

bool Tarkista_tunnukset(const QString& nimi, const QString& salasana) {
    auto& k = users::Käyttäjien_tila().NykyinenKäyttäjä;
    // The form as typed matches what an older store wrote for a long name
    // typed with blanks around it.
    auto sama = [](const QString& kirjoitettu, const QString& tallennettu) {
        return Sala_salasana(kirjoitettu) == tallennettu ||
               siirrettyMuoto(kirjoitettu) == tallennettu;
    };
    if (!sama(nimi, k.Nimi)) return false;
    bool osuma = false;
    if (k.Suolattu == -1) {
        osuma = sama(salasana, k.Salasana);
        if (osuma) {
            // Upgrade to the hash at once; a failed store keeps the old form
            // in the file, and the next good check tries again.
            try {
                k.Salasana = Laske_salasanatiiviste(salasana);
                k.Suolattu = 1;
                Tallenna_käyttäjätiedosto(nimi);
            } catch (const std::exception&) {
            }
        }
    } else if (k.Suolattu == 1) {
        osuma = Tarkista_tiiviste(salasana, k.Salasana);
    }
    return osuma;
}

} // namespace users
