#pragma once
// The dictation tests' setting: exercises made by the data builder's code
// and loaded as the loader would, and a text measure by rule.
#include "builder/builder.h"
#include "dictation/sanelu.h"
#include "exercise/harjoitukset.h"
#include "exercise/nykyinen_harjoitus.h"
#include "startup/apurutiinit.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace dictation_tests {

// A word item: the word, its sound, its alternatives (entry 0 added).
inline QJsonObject Sana(const QString& sana, const QStringList& vaihtoehdot = {}, int testi = 0,
                        const QString& aihe = QString()) {
    QJsonArray v;
    if (!vaihtoehdot.isEmpty()) v.append(QJsonArray{"", 0});
    for (const QString& t : vaihtoehdot)
        v.append(QJsonArray{t, 0});
    return QJsonObject{
        {"sanaosat",
         QJsonArray{QJsonObject{{"sana", sana}, {"vihje", "vihje " + sana}, {"aani", "3"}}}},
        {"suomennos", "suomeksi " + sana},
        {"vaihtoehdot", v},
        {"kuva", 2},
        {"testi", testi},
        {"aiheet", QJsonArray{QJsonArray{aihe, ""}}}};
}

// A sentence item.
inline QJsonObject Lause(const QString& lause, const QStringList& vaihtoehdot = {}) {
    QJsonArray v;
    if (!vaihtoehdot.isEmpty()) v.append(QJsonArray{"", 0});
    for (const QString& t : vaihtoehdot)
        v.append(QJsonArray{t, 0});
    return QJsonObject{{"lause", lause},   {"vihje", "vihje"},
                       {"aani", "4"},      {"suomennos", "suomeksi"},
                       {"vaihtoehdot", v}, {"aiheet", QJsonArray{QJsonArray{"2.2", "Perfekti"}}}};
}

inline QJsonObject Sanelu(const QString& alatyyppi, const QJsonArray& kohdat,
                          const QString& tyyppi = QStringLiteral("sanelu")) {
    return QJsonObject{{"aiheteksti", "Preesens"},
                       {"tyyppi", tyyppi},
                       {"alatyyppi", alatyyppi},
                       {"aiheet", QJsonArray{QJsonArray{"2.1", "Preesens"}}},
                       {"kohdat", kohdat}};
}

inline void Lataa(const QJsonObject& harjoitus) {
    exercise::Nykyinen_ajo().Ladattu_harjoitus = builder::exerciseFromJson(harjoitus);
}

// 100 twips per character; a line is the size times 20 high.
inline std::pair<int, int> Sääntömitta(const QString& t, float koko) {
    return {static_cast<int>(t.size()) * 100, static_cast<int>(std::lround(koko * 20))};
}

// The round's measure and the font fitting's by rule.
inline void Sääntömitat() {
    startup::Aseta_tekstimittari([](const QString& t, const QString&, float koko) {
        return std::pair<int, int>{static_cast<int>(std::lround(t.size() * koko * 10)),
                                   static_cast<int>(std::lround(koko * 20))};
    });
}

} // namespace dictation_tests
