/*
 * Turns the lines of the message file into a list indexed by message number and hands out texts by
 * that number. Lue_ääniviestit stores the table in the program context only after Tulkitse_viestit
 * has parsed every line, so a damaged file leaves the earlier table in place. The two error types
 * only choose which text the start-up ends with.
 */
#include "startup/viestit.h"

#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/tekstitiedostot.h"

namespace startup {

namespace {

// Expects a trimmed line. It is asked only where a header may stand, so the text after a header
// may itself begin with ';' or ':'.
bool kommentti(const QString& rivi) {
    return rivi.isEmpty() || rivi.startsWith(u';') || rivi.startsWith(u':');
}

} // namespace

QStringList Tulkitse_viestit(const QStringList& rivit) {
    QStringList taulu{QString()};
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QString rivi = platform::Trim(rivit[i]);
        if (kommentti(rivi)) continue;
        const qsizetype väli = rivi.indexOf(u' ');
        // The header "12 = 3" has its first blank at 2 and gives message 12; "12=3" has no blank
        // and is refused.
        const qsizetype yhtä = rivi.indexOf(u'=');
        if (väli < 0 || yhtä < 0) throw ViestivirheOtsake{};
        std::int16_t n;
        try {
            n = platform::CInt(platform::Val(rivi.left(väli)));
        } catch (const platform::Overflow&) {
            throw ViestivirheMuu{};
        }
        if (n < 0) throw ViestivirheMuu{};
        // Numbers may come in any order: 5 on a fresh table grows it to six entries, the gaps
        // staying empty. A repeated number replaces the earlier text.
        while (taulu.size() <= n)
            taulu.append(QString());
        // The value after the equals sign is read and not used.
        (void)platform::Val(rivi.mid(yhtä + 1));

        // The message: the next line, continued while a line ends in "_".
        if (++i >= rivit.size()) throw ViestivirheMuu{};
        QString teksti = platform::Trim(rivit[i]);
        // "abc_" followed by "def" gives "abcdef". A blank wanted at the joint must stand before
        // the underscore, since the next line is trimmed.
        while (teksti.endsWith(u'_')) {
            teksti.chop(1);
            if (++i >= rivit.size()) throw ViestivirheMuu{};
            teksti += platform::Trim(rivit[i]);
        }
        // Longest form first: replacing the bare word first would leave its surrounding blanks in
        // the text.
        for (const char16_t* merkki : {u" vbCrLf ", u" vbCrLf", u"vbCrLf ", u"vbCrLf"})
            teksti.replace(QString::fromUtf16(merkki), Rivinvaihto);
        taulu[n] = teksti;
    }
    return taulu;
}

Lataustulos Lue_ääniviestit() {
    const auto& a = startup::Ohjelma_asetukset();
    const QStringList rivit = Lue_käynnistystiedosto(true, a.Data, QStringLiteral("viestit.qpz"));
    QString virhe;
    try {
        startup::Konteksti().Ääniviestit = Tulkitse_viestit(rivit);
        return Lataustulos::Onnistui();
    } catch (const ViestivirheOtsake&) {
        virhe = QStringLiteral("Virhe luettaessa ääniviestejä. Kopioi CD:ltä tiedosto: ") +
                QStringLiteral("viestit") + QStringLiteral(".qpz") + QStringLiteral(" paikkaan ") +
                a.Data + QStringLiteral(" tai asenna ohjelma uudestaan.") + Rivinvaihto +
                Rivinvaihto + QStringLiteral("Ohjelman suoritus lopetetaan!");
    } catch (const ViestivirheMuu&) {
        virhe = QStringLiteral("Virhe luettaessa ääniviestejä tiedostosta: ") + a.Data +
                QStringLiteral("viestit") + QStringLiteral(".qpz") + QStringLiteral(".") +
                Rivinvaihto +
                QStringLiteral(
                    "Tiedostoa ei voi avata tai se voi olla vioittunut tai toisen sovelluksen "
                    "käytössä. Jos tiedosto on vioittunut, kopioi CD:ltä tiedosto: ") +
                QStringLiteral("viestit") + QStringLiteral(".qpz") + QStringLiteral(" paikkaan ") +
                a.Data + QStringLiteral(" tai asenna ohjelma uudestaan.") + Rivinvaihto +
                Rivinvaihto + QStringLiteral("Ohjelman suoritus lopetetaan!");
    }
    return Lataustulos::Virhe(virhe);
}

QString Anna_viesti(std::int32_t n) {
    if (n < 0 || n >= startup::Ääniviestit().size()) return {};
    return startup::Ääniviestit()[n];
}

} // namespace startup
