#include "users/rekisterikiinnitys.h"

#include "platform/cp1252.h"
#include "platform/record.h"

#include <QRegularExpression>

#include <set>

using namespace users;

namespace {

class Tunnus : public testing_support::Rekisteri {};

TEST_F(Tunnus, KeyIgnoresCaseAndOuterBlanks) {
    const QString k = Laske_Tunnusluku(QStringLiteral("Äijä Öhman-Åberg"));
    EXPECT_EQ(k.size(), 50);
    EXPECT_EQ(k, platform::lower1252(k));
    for (const char* nimi : {"äijä öhman-åberg", "ÄIJÄ ÖHMAN-ÅBERG", "  Äijä Öhman-Åberg  "})
        EXPECT_EQ(Laske_Tunnusluku(QString::fromUtf8(nimi)), k) << nimi;
    EXPECT_NE(Laske_Tunnusluku(QStringLiteral("Äijä Öhman-Åberh")), k);
}

TEST_F(Tunnus, KeyOfLongestNameAndRefusedNames) {
    EXPECT_EQ(Laske_Tunnusluku(QString()).size(), 50);
    EXPECT_EQ(Laske_Tunnusluku(QString(45, u'A')).size(), 50);
    // Too long, or characters the name field never admits (path separators too).
    for (const QString& nimi :
         {QString(46, u'A'), QStringLiteral("../x"), QStringLiteral("a\\b"), QStringLiteral("Zoë"),
          QStringLiteral("ß"), QStringLiteral("Anna\t"), QStringLiteral("\u00a0Anna")})
        EXPECT_THROW(Laske_Tunnusluku(nimi), Kelvoton_nimi) << nimi.toStdString();
}

// The key maps the padded name position by position; a name plus padding
// must never equal a longer name plus padding.
TEST_F(Tunnus, DifferentNamesNeverShareAKey) {
    const QString täyte = Nimen_täyte();
    ASSERT_EQ(täyte.size(), 65);
    ASSERT_EQ(Nimen_aakkosto().size(), 39);
    for (int n1 = 0; n1 < 45; ++n1) {
        const QString nimi1 = QString(n1, u'K');
        for (int d = 1; n1 + d <= 45; ++d)
            EXPECT_NE(Laske_Tunnusluku(nimi1 + täyte.left(d)), Laske_Tunnusluku(nimi1))
                << n1 << " " << d;
    }
    // Every admitted character at every position gives its own key.
    const QString merkit = Nimen_aakkosto().left(31);
    for (int k = 0; k < 44; ++k) {
        std::set<QString> avaimet;
        for (QChar c : merkit)
            avaimet.insert(Laske_Tunnusluku(QString(k, u'A') + c + u'A'));
        EXPECT_EQ(avaimet.size(), 31u) << k;
    }
    // The empty name's key is the first 50 padding letters mapped.
    QString odotettu;
    for (int i = 1; i <= 50; ++i)
        odotettu += Nimen_aakkosto()[Nimen_aakkosto().indexOf(täyte[i - 1]) + i % 6];
    EXPECT_EQ(Laske_Tunnusluku(QString()), platform::lower1252(odotettu));
}

TEST_F(Tunnus, ShiftedStoredForm) {
    const QString tyhjä = Sala_salasana(QString());
    ASSERT_EQ(tyhjä.size(), 20);
    // Positions 5, 10, 15, 20 keep their code; the padding letters are A-Z.
    const QString a = Sala_salasana(QStringLiteral("aaaaaaaaaaaaaaaaaaaa"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(platform::cp1252Code(a[i - 1]), 'A' + i % 5) << i;
    for (int i = 1; i <= 20; ++i) {
        const int c = platform::cp1252Code(tyhjä[i - 1]) - i % 5;
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << i;
    }
    EXPECT_EQ(Sala_salasana(QStringLiteral(" anna ")), Sala_salasana(QStringLiteral("ANNA")));
    // Only blanks are outer space; a tab or a non-breaking space is a character.
    for (const QString& muu : {QStringLiteral("anna\t"), QStringLiteral("\tanna"),
                               QStringLiteral("anna\u00a0"), QStringLiteral("anna\n")})
        EXPECT_NE(Sala_salasana(muu), Sala_salasana(QStringLiteral("ANNA"))) << muu.toStdString();
    EXPECT_EQ(Sala_salasana(QString(45, u'B')).size(), 45);
    EXPECT_EQ(Sala_salasana(QString(45, u'B')), Sala_salasana(QString(45, u'b')));
}

TEST_F(Tunnus, HashTextForm) {
    const QString h = Laske_salasanatiiviste(QStringLiteral("Salainen"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^pbkdf2-sha256\\$1000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"))
            .match(h)
            .hasMatch())
        << h.toStdString();
    const QString h2 = Laske_salasanatiiviste(QStringLiteral("Salainen"));
    EXPECT_NE(h, h2);
    for (const char* oikea : {"Salainen", "SALAINEN", "salainen", "  salainen "}) {
        EXPECT_TRUE(Tarkista_tiiviste(QString::fromUtf8(oikea), h)) << oikea;
        EXPECT_TRUE(Tarkista_tiiviste(QString::fromUtf8(oikea), h2)) << oikea;
    }
    for (const char* väärä :
         {"Salainen1", "", "Salai nen", "Salaine", "Salainen\t", "\u00a0Salainen"})
        EXPECT_FALSE(Tarkista_tiiviste(QString::fromUtf8(väärä), h)) << väärä;
}

// Known answers of PBKDF2-HMAC-SHA-256 over the 1252 bytes of the upper-cased password.
TEST_F(Tunnus, KnownAnswers) {
    const QString suola = QStringLiteral("000102030405060708090a0b0c0d0e0f");
    const QString passwd =
        QStringLiteral("pbkdf2-sha256$1000$") + suola +
        QStringLiteral("$fabb2729bf7159f94c7a149756a18fe238ef55898db43c4f6b91f40f8db1bc02");
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral(" passwd"), passwd));
    const QString äiti =
        QStringLiteral("pbkdf2-sha256$1000$") + suola +
        QStringLiteral("$cca37ce57709332643d71fa480ddabb8492ef1303cb73dd81360c0fc66449ab7");
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("äiti"), äiti));
    EXPECT_FALSE(Tarkista_tiiviste(QStringLiteral("aiti"), äiti));
}

TEST_F(Tunnus, CountIsCarriedPerHash) {
    users::Salasanakierrokset = 1;
    const QString vanha = Laske_salasanatiiviste(QStringLiteral("kissa"));
    users::Salasanakierrokset = 2000;
    EXPECT_TRUE(vanha.startsWith(QStringLiteral("pbkdf2-sha256$1$")));
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("kissa"), vanha));
    const QString uusi = Laske_salasanatiiviste(QStringLiteral("kissa"));
    EXPECT_TRUE(uusi.startsWith(QStringLiteral("pbkdf2-sha256$2000$")));
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("kissa"), uusi));
}

TEST_F(Tunnus, MalformedHashTextsNeverMatch) {
    const QString h = Laske_salasanatiiviste(QStringLiteral("x"));
    const QStringList o = h.split(u'$');
    const QString suola = o[2], avain = o[3];
    const QStringList vialliset = {
        QString(),
        QStringLiteral("pbkdf2-sha256$1000$") + suola,
        QStringLiteral("pbkdf2-sha1$1000$") + suola + u'$' + avain,
        QStringLiteral("pbkdf2-sha256$0$") + suola + u'$' + avain,
        QStringLiteral("pbkdf2-sha256$-5$") + suola + u'$' + avain,
        QStringLiteral("pbkdf2-sha256$abc$") + suola + u'$' + avain,
        QStringLiteral("pbkdf2-sha256$99999999999$") + suola + u'$' + avain,
        QStringLiteral("pbkdf2-sha256$1000$") + suola.left(30) + u'$' + avain,
        QStringLiteral("pbkdf2-sha256$1000$") + suola + u'$' + avain.left(62),
        QStringLiteral("pbkdf2-sha256$1000$") + suola.left(31) + u'g' + u'$' + avain,
        QStringLiteral("pbkdf2-sha256$1000$") + suola + u'$' + avain + QStringLiteral("$x"),
    };
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("x"), h));
    for (const QString& v : vialliset)
        EXPECT_FALSE(Tarkista_tiiviste(QStringLiteral("x"), v)) << v.toStdString();
}

TEST_F(Tunnus, CheckAgainstCurrentUserInBothForms) {
    // New form.
    Alusta_käyttäjätiedot(QStringLiteral("Maija Mehiläinen"), QStringLiteral("Hunaja"));
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(QStringLiteral("Maija Mehiläinen")));
    EXPECT_EQ(NykyinenKäyttäjä.Suolattu, 1);
    EXPECT_TRUE(Tarkista_tunnukset(QStringLiteral(" maija mehiläinen"), QStringLiteral("HUNAJA ")));
    EXPECT_FALSE(Tarkista_tunnukset(QStringLiteral("Maija Mehiläine"), QStringLiteral("Hunaja")));
    EXPECT_FALSE(Tarkista_tunnukset(QStringLiteral("Maija Mehiläinen"), QStringLiteral("Hunajaa")));
    // Any other form flag never matches.
    NykyinenKäyttäjä.Suolattu = 0;
    EXPECT_FALSE(Tarkista_tunnukset(QStringLiteral("Maija Mehiläinen"), QStringLiteral("Hunaja")));
}

TEST_F(Tunnus, OldFormIsUpgradedOnMatch) {
    const QString nimi = QStringLiteral("Ville Vanha");
    Alusta_käyttäjätiedot(nimi, QString());
    NykyinenKäyttäjä.Nimi = Sala_salasana(nimi);
    NykyinenKäyttäjä.Salasana = Sala_salasana(QStringLiteral("omena"));
    NykyinenKäyttäjä.Suolattu = -1;
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(nimi));
    const QByteArray vanhat = lue(Käyttäjätiedoston_polku(nimi));

    EXPECT_FALSE(Tarkista_tunnukset(nimi, QStringLiteral("päärynä")));
    EXPECT_EQ(lue(Käyttäjätiedoston_polku(nimi)), vanhat);

    ASSERT_TRUE(Tarkista_tunnukset(nimi, QStringLiteral("OMENA")));
    EXPECT_EQ(NykyinenKäyttäjä.Suolattu, 1);
    EXPECT_TRUE(NykyinenKäyttäjä.Salasana.startsWith(QStringLiteral("pbkdf2-sha256$")));
    Alusta_käyttäjätiedot(QString(), QString());
    ASSERT_TRUE(Lue_käyttäjätiedosto(nimi));
    EXPECT_EQ(NykyinenKäyttäjä.Suolattu, 1);
    EXPECT_TRUE(Tarkista_tunnukset(nimi, QStringLiteral("omena")));
    EXPECT_FALSE(Tarkista_tunnukset(nimi, QStringLiteral("päärynä")));
}

} // namespace
