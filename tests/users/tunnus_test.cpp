/*
 * Checks how a learner's name becomes a file key and how name and password are stored and
 * compared. Two stored forms occur: a reversible shifted text and a salted PBKDF2 hash, told apart
 * by the user record's Suolattu field, -1 for shifted and 1 for hashed. The tests first take the
 * key, the shifted form and the hash text separately, then follow whole records through
 * initialising, saving, reading and login. A successful login with the shifted form rewrites the
 * record in the hashed form. The current user and the iteration count are shared state, so the
 * order of calls within a test matters.
 */
#include "users/rekisterikiinnitys.h"

#include "platform/cp1252.h"
#include "platform/record.h"
#include "platform/vb.h"
#include "users/kayttajatila.h"

#include <QRegularExpression>

#include <set>

using namespace users;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class Tunnus : public testing_support::Rekisteri {};

// The key has 50 characters whatever the name's length and is in lower case. Case folding must
// cover Ä, Ö and Å too, otherwise one learner could get two keys by typing the name differently.
TEST_F(Tunnus, KeyIgnoresCaseAndOuterBlanks) {
    const QString k = Laske_Tunnusluku(QStringLiteral("Äijä Öhman-Åberg"));
    EXPECT_EQ(k.size(), 50);
    EXPECT_EQ(k, platform::lower1252(k));
    for (const char* nimi : {"äijä öhman-åberg", "ÄIJÄ ÖHMAN-ÅBERG", "  Äijä Öhman-Åberg  "})
        EXPECT_EQ(Laske_Tunnusluku(QString::fromUtf8(nimi)), k) << nimi;
    EXPECT_NE(Laske_Tunnusluku(QStringLiteral("Äijä Öhman-Åberh")), k);
}

// Names of 0 to 45 characters have a key, and a name of 46 throws Kelvoton_nimi instead of being
// cut, since a cut name could share its key with another learner.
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
    // Compares a name of n1 letters with the same name followed by the first d padding letters.
    // With n1 = 0 and d = 1 that is the empty name against the first padding letter alone. The
    // bound n1 + d <= 45 keeps the longer name within the limit, as a longer one would throw.
    for (int n1 = 0; n1 < 45; ++n1) {
        const QString nimi1 = QString(n1, u'K');
        for (int d = 1; n1 + d <= 45; ++d)
            EXPECT_NE(Laske_Tunnusluku(nimi1 + täyte.left(d)), Laske_Tunnusluku(nimi1))
                << n1 << " " << d;
    }
    // Every admitted character at every position gives its own key.
    const QString merkit = Nimen_aakkosto().left(31);
    // The closing A keeps c from being the last character, where a blank would be stripped as an
    // outer one. With k at most 43 the name has at most 45 characters.
    for (int k = 0; k < 44; ++k) {
        std::set<QString> avaimet;
        for (QChar c : merkit)
            avaimet.insert(Laske_Tunnusluku(QString(k, u'A') + c + u'A'));
        // A set drops duplicates, so 31 keys from 31 characters means that no two of them map
        // alike at this position.
        EXPECT_EQ(avaimet.size(), 31u) << k;
    }
    // The empty name's key is the first 50 padding letters mapped.
    QString odotettu;
    // The letter at position i moves i % 6 places forward in the alphabet: one place at position
    // 1, five at position 5, none at position 6. The result is then put in lower case.
    for (int i = 1; i <= 50; ++i)
        odotettu += Nimen_aakkosto()[Nimen_aakkosto().indexOf(täyte[i - 1]) + i % 6];
    EXPECT_EQ(Laske_Tunnusluku(QString()), platform::lower1252(odotettu));
}

TEST_F(Tunnus, ShiftedStoredForm) {
    // Texts shorter than 20 characters are filled up to 20, so an empty password also has a
    // full-length form.
    const QString tyhjä = Sala_salasana(QString());
    ASSERT_EQ(tyhjä.size(), 20);
    // Positions 5, 10, 15, 20 keep their code; the padding letters are A-Z.
    const QString a = Sala_salasana(QStringLiteral("aaaaaaaaaaaaaaaaaaaa"));
    // The text is put in upper case before the shift, so 20 letters a become B, C, D, E, A and so
    // on, as position i adds i % 5 to the character code.
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(platform::cp1252Code(a[i - 1]), 'A' + i % 5) << i;
    // Takes the shift off again to see the padding letters themselves.
    for (int i = 1; i <= 20; ++i) {
        const int c = platform::cp1252Code(tyhjä[i - 1]) - i % 5;
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << i;
    }
    EXPECT_EQ(Sala_salasana(QStringLiteral(" anna ")), Sala_salasana(QStringLiteral("ANNA")));
    // Only blanks are outer space; a tab or a non-breaking space is a character.
    for (const QString& muu : {QStringLiteral("anna\t"), QStringLiteral("\tanna"),
                               QStringLiteral("anna\u00a0"), QStringLiteral("anna\n")})
        EXPECT_NE(Sala_salasana(muu), Sala_salasana(QStringLiteral("ANNA"))) << muu.toStdString();
    // Above 20 characters nothing is added or cut: 45 go in and 45 come out.
    EXPECT_EQ(Sala_salasana(QString(45, u'B')).size(), 45);
    EXPECT_EQ(Sala_salasana(QString(45, u'B')), Sala_salasana(QString(45, u'b')));
}

TEST_F(Tunnus, HashTextForm) {
    // The text has four fields separated by $: the method, the iteration count, a salt of 32 hex
    // digits (16 bytes) and a key of 64 (32 bytes). The count 1000 comes from the fixture.
    const QString h = Laske_salasanatiiviste(QStringLiteral("Salainen"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^pbkdf2-sha256\\$1000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"))
            .match(h)
            .hasMatch())
        << h.toStdString();
    const QString h2 = Laske_salasanatiiviste(QStringLiteral("Salainen"));
    // Each call draws a new salt, so two hashes of one password differ. They can therefore not be
    // compared as texts; Tarkista_tiiviste recomputes the key with the salt in the stored text.
    EXPECT_NE(h, h2);
    for (const char* oikea : {"Salainen", "SALAINEN", "salainen", "  salainen "}) {
        EXPECT_TRUE(Tarkista_tiiviste(QString::fromUtf8(oikea), h)) << oikea;
        EXPECT_TRUE(Tarkista_tiiviste(QString::fromUtf8(oikea), h2)) << oikea;
    }
    // Blanks are dropped at the ends only: the inner blank in "Salai nen" counts, and so do a tab
    // and a non-breaking space at either end.
    for (const char* väärä :
         {"Salainen1", "", "Salai nen", "Salaine", "Salainen\t", "\u00a0Salainen"})
        EXPECT_FALSE(Tarkista_tiiviste(QString::fromUtf8(väärä), h)) << väärä;
}

// Known answers of PBKDF2-HMAC-SHA-256 over the 1252 bytes of the upper-cased password.
TEST_F(Tunnus, KnownAnswers) {
    // A fixed salt is needed here, because a drawn one would give no key that could be written
    // down in advance.
    const QString suola = QStringLiteral("000102030405060708090a0b0c0d0e0f");
    const QString passwd =
        QStringLiteral("pbkdf2-sha256$1000$") + suola +
        QStringLiteral("$fabb2729bf7159f94c7a149756a18fe238ef55898db43c4f6b91f40f8db1bc02");
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral(" passwd"), passwd));
    const QString äiti =
        QStringLiteral("pbkdf2-sha256$1000$") + suola +
        QStringLiteral("$cca37ce57709332643d71fa480ddabb8492ef1303cb73dd81360c0fc66449ab7");
    // The letter Ä is a single byte in code page 1252, so hashing the UTF-8 bytes instead would
    // fail this answer. The next line shows that ä is not reduced to a.
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("äiti"), äiti));
    EXPECT_FALSE(Tarkista_tiiviste(QStringLiteral("aiti"), äiti));
}

// The check takes the count from the hash text and not from the current setting, so hashes written
// with 1 round still match after the setting becomes 2000.
TEST_F(Tunnus, CountIsCarriedPerHash) {
    users::Käyttäjien_tila().Salasanakierrokset = 1;
    const QString vanha = Laske_salasanatiiviste(QStringLiteral("kissa"));
    users::Käyttäjien_tila().Salasanakierrokset = 2000;
    EXPECT_TRUE(vanha.startsWith(QStringLiteral("pbkdf2-sha256$1$")));
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("kissa"), vanha));
    const QString uusi = Laske_salasanatiiviste(QStringLiteral("kissa"));
    EXPECT_TRUE(uusi.startsWith(QStringLiteral("pbkdf2-sha256$2000$")));
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("kissa"), uusi));
}

// A hash text may not ask for much more work than the program itself
// writes: a check runs on every keystroke of the login.
TEST_F(Tunnus, IterationCountIsCappedNearTheWrittenCount) {
    EXPECT_LE(Suurin_kierrosmäärä, 4 * Oletuskierrokset);
    EXPECT_GE(Suurin_kierrosmäärä, Oletuskierrokset);
    // The limit itself is still accepted, and one round more is refused even for the right
    // password. A raised Salasanakierrokset must therefore stay within Suurin_kierrosmäärä, or
    // passwords hashed with it will not match.
    users::Käyttäjien_tila().Salasanakierrokset = Suurin_kierrosmäärä;
    EXPECT_TRUE(
        Tarkista_tiiviste(QStringLiteral("x"), Laske_salasanatiiviste(QStringLiteral("x"))));
    users::Käyttäjien_tila().Salasanakierrokset = Suurin_kierrosmäärä + 1;
    EXPECT_FALSE(
        Tarkista_tiiviste(QStringLiteral("x"), Laske_salasanatiiviste(QStringLiteral("x"))));
    // Only the salt and the key of this hash are reused, so the text below is well formed and
    // differs in asking for ten million rounds.
    const QStringList osat = Laske_salasanatiiviste(QStringLiteral("x")).split(u'$');
    EXPECT_FALSE(Tarkista_tiiviste(QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$10000000$") +
                                                            osat[2] + u'$' + osat[3]));
}

TEST_F(Tunnus, MalformedHashTextsNeverMatch) {
    // Written with the fixture's count of 1000, the same that most of the broken texts below
    // carry, so each of them differs from a valid hash by its own defect.
    const QString h = Laske_salasanatiiviste(QStringLiteral("x"));
    const QStringList o = h.split(u'$');
    const QString suola = o[2], avain = o[3];
    // Covers missing and surplus fields, another method name, a count that is zero, negative, not
    // a number or too large for 32 bits, a salt of 15 bytes, a key of 31 bytes, and a g among the
    // hex digits of the salt.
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
    // The undamaged text has to match first; otherwise the refusals below would prove nothing.
    EXPECT_TRUE(Tarkista_tiiviste(QStringLiteral("x"), h));
    for (const QString& v : vialliset)
        EXPECT_FALSE(Tarkista_tiiviste(QStringLiteral("x"), v)) << v.toStdString();
}

TEST_F(Tunnus, CheckAgainstCurrentUserInBothForms) {
    // New form.
    Alusta_käyttäjätiedot(QStringLiteral("Maija Mehiläinen"), QStringLiteral("Hunaja"));
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(QStringLiteral("Maija Mehiläinen")));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, 1);
    EXPECT_TRUE(Tarkista_tunnukset(QStringLiteral(" maija mehiläinen"), QStringLiteral("HUNAJA ")));
    EXPECT_FALSE(Tarkista_tunnukset(QStringLiteral("Maija Mehiläine"), QStringLiteral("Hunaja")));
    EXPECT_FALSE(Tarkista_tunnukset(QStringLiteral("Maija Mehiläinen"), QStringLiteral("Hunajaa")));
    // Any other form flag never matches.
    users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu = 0;
    EXPECT_FALSE(Tarkista_tunnukset(QStringLiteral("Maija Mehiläinen"), QStringLiteral("Hunaja")));
}

namespace {

// The shifted form as stores before the blank fix wrote it: outer blanks
// of a text of 20 or more characters became padding letters.
QString vanhaSiirretty(const QString& teksti) {
    // A text under 20 characters is filled with blanks, the blanks at both ends are taken off, and
    // the same number of padding letters goes to the end, so the length stays. A blank in front of
    // a 28-character name thus leaves 29 characters, where Sala_salasana now gives 28.
    QString u = platform::upper1252(teksti);
    if (u.size() < 20) u += QString(20 - u.size(), u' ');
    const QString t = platform::Trim(u);
    u = t + Nimen_täyte().left(u.size() - t.size());
    QString tulos;
    for (int i = 1; i <= u.size(); ++i)
        tulos += platform::cp1252Char(platform::cp1252Code(u[i - 1]) + i % 5);
    return tulos;
}

} // namespace

// Names and passwords compare without their outer blanks, also when they
// have 20 or more characters.
TEST_F(Tunnus, LongNamesTypedWithBlanksMatch) {
    // Both texts must be over 20 characters, because only there do the older and the present
    // shifted forms differ; shorter ones are filled to 20 either way.
    const QString nimi = QStringLiteral("Aleksandra Koskinen-Virtanen"); // 28 characters
    const QString salasana = QStringLiteral("kaksikymmentä merkkiä ja yli");
    struct Tapaus {
        QString tallennettu, kirjoitettu;
        bool täsmää;
    };
    const Tapaus tapaukset[] = {
        {nimi, u' ' + nimi, true},
        {nimi, nimi + u' ', true},
        {nimi, QStringLiteral("  ") + nimi.toLower() + QStringLiteral("  "), true},
        {u' ' + nimi + u' ', nimi, true}, // stored from a name typed with blanks
        {nimi, nimi + QStringLiteral(" X"), false},
        {nimi, nimi.left(27), false},
    };
    for (const Tapaus& t : tapaukset) {
        // The record goes through the file and back before the check, so the stored form is what
        // gets compared. The password is typed with outer blanks in every case, and only the name
        // decides the outcome.
        Alusta_käyttäjätiedot(t.tallennettu, salasana);
        ASSERT_TRUE(Tallenna_käyttäjätiedosto(t.tallennettu));
        ASSERT_TRUE(Lue_käyttäjätiedosto(t.tallennettu));
        EXPECT_EQ(Tarkista_tunnukset(t.kirjoitettu, u' ' + salasana + u' '), t.täsmää)
            << t.tallennettu.toStdString() << " / " << t.kirjoitettu.toStdString();
    }
    EXPECT_EQ(Sala_salasana(u' ' + nimi), Sala_salasana(nimi));
    EXPECT_EQ(Sala_salasana(nimi).size(), nimi.size());

    // An older file: name and password in the shifted form as typed, blanks
    // included. Typed the same way, they still match and are upgraded.
    Alusta_käyttäjätiedot(nimi, QString());
    // Replaces the fields that Alusta_käyttäjätiedot filled in with the older form, and sets
    // Suolattu to -1 so that the check takes them as shifted text.
    users::Käyttäjien_tila().NykyinenKäyttäjä.Nimi = vanhaSiirretty(u' ' + nimi);
    users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana = vanhaSiirretty(salasana + u' ');
    users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu = -1;
    // Makes sure that the two forms really differ for this name; if they were equal, the match
    // below would pass without the older form being tried.
    ASSERT_NE(users::Käyttäjien_tila().NykyinenKäyttäjä.Nimi, Sala_salasana(nimi));
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(nimi));
    EXPECT_TRUE(Tarkista_tunnukset(u' ' + nimi, salasana + u' '));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, 1);
}

TEST_F(Tunnus, OldFormIsUpgradedOnMatch) {
    const QString nimi = QStringLiteral("Ville Vanha");
    Alusta_käyttäjätiedot(nimi, QString());
    // Builds a record in the shifted form by hand, since Alusta_käyttäjätiedot makes the hashed
    // one.
    users::Käyttäjien_tila().NykyinenKäyttäjä.Nimi = Sala_salasana(nimi);
    users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana = Sala_salasana(QStringLiteral("omena"));
    users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu = -1;
    ASSERT_TRUE(Tallenna_käyttäjätiedosto(nimi));
    // The bytes are kept to show that a wrong password leaves the file untouched: only a match may
    // trigger the rewrite.
    const QByteArray vanhat = lue(Käyttäjätiedoston_polku(nimi));

    EXPECT_FALSE(Tarkista_tunnukset(nimi, QStringLiteral("päärynä")));
    EXPECT_EQ(lue(Käyttäjätiedoston_polku(nimi)), vanhat);

    ASSERT_TRUE(Tarkista_tunnukset(nimi, QStringLiteral("OMENA")));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, 1);
    EXPECT_TRUE(users::Käyttäjien_tila().NykyinenKäyttäjä.Salasana.startsWith(
        QStringLiteral("pbkdf2-sha256$")));
    // Empties the current user in memory, so the hashed form seen after the read must come from
    // the file. This shows that the upgrade was saved and not merely made in memory.
    Alusta_käyttäjätiedot(QString(), QString());
    ASSERT_TRUE(Lue_käyttäjätiedosto(nimi));
    EXPECT_EQ(users::Käyttäjien_tila().NykyinenKäyttäjä.Suolattu, 1);
    EXPECT_TRUE(Tarkista_tunnukset(nimi, QStringLiteral("omena")));
    EXPECT_FALSE(Tarkista_tunnukset(nimi, QStringLiteral("päärynä")));
}

} // namespace
