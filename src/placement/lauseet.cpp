/*
 * Cuts, evens out and scores sentence texts; a sentence scored against itself gives the full score
 * from which the lost percentage is reckoned.
 */
#include "placement/lauseet.h"

#include "exercise/lausetarkastus.h"
#include "platform/cp1252.h"
#include "platform/vb.h"

namespace placement {

QStringList Pilko_sanoiksi(const QString& teksti) {
    QStringList sanat;
    QString loput = teksti;
    while (true) {
        const qsizetype väli = loput.indexOf(u' ');
        if (väli < 0) break;
        sanat << platform::Trim(loput.left(väli + 1));
        loput = platform::Trim(loput.mid(väli + 1));
        // The blank put back lets the last word be found too: "a b" leaves "b ", and the loop ends
        // once nothing remains.
        if (!loput.isEmpty()) loput += u' ';
    }
    return sanat;
}

QString Yhdistä_välilyönnit(const QString& teksti) {
    QString t = teksti;
    // Longest run first: seven blanks become four, then two, then one.
    t.replace(QStringLiteral("    "), QStringLiteral(" "));
    t.replace(QStringLiteral("   "), QStringLiteral(" "));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t;
}

QString Pienennä_alku(const QString& teksti) {
    if (teksti.isEmpty()) return teksti;
    QString t = teksti;
    t[0] = platform::lower1252(t[0]);
    // A character that equals its own upper case after lowering has no case, so an opening quote
    // passes the change on to the letter behind it.
    if (platform::upper1252(t[0]) == t[0] && t.size() > 1) t[1] = platform::lower1252(t[1]);
    return t;
}

Lausevertailu Vertaa_lausetta(const QString& oikea, const QString& oppilaan) {
    QString koodit;
    QString merkitty;
    std::int16_t puuttuvat = 0;
    Lausevertailu v;
    v.pisteet = exercise::Tarkista_lause(oikea, oppilaan, koodit, merkitty, puuttuvat);
    v.oikein = !koodit.contains(u'K') && !koodit.contains(u'P') && !merkitty.contains(u'*');
    return v;
}

std::int32_t Täydet_pisteet(const QString& lause) {
    return Vertaa_lausetta(lause, lause).pisteet;
}

float Menetetty_prosentti(std::int32_t täydet, std::int32_t parhaat) {
    // A sentence that scores nothing against itself cannot be measured against.
    if (täydet == 0) return 100.0f;
    // Full 10 and best 7 give 30; the double keeps the division from truncating.
    return static_cast<float>(static_cast<double>(täydet - parhaat) / täydet * 100.0);
}

} // namespace placement
