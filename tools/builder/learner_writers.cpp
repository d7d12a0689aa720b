/*
 * Turns one learner description into the three files that make up a learner in a student register.
 * The JSON writer fills an Oppija and hands it to Kirjoita_oppija, which picks random file names,
 * notes them in the user record, and writes the student record, the looks file and finally the
 * user file. The random names are the only link from the user file to the other two, so all three
 * must come from the same run. Fields absent from the JSON fall back to empty, zero or false.
 */
#include "builder/builder.h"
#include "builder/oppijat.h"

#include "users/tunnus.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace builder {
namespace {

// Gives 30 characters: 25 random letters A to Z, a dot, and 4 more letters. The dot goes in just
// before letter number 25, counting from 0.
QString Satunnainen_nimi() {
    QString s;
    for (int i = 0; i < 29; ++i) {
        if (i == 25) s += u'.';
        s += QChar(u'A' + static_cast<char16_t>(QRandomGenerator::system()->bounded(26)));
    }
    return s;
}

} // namespace

// The slots for the data file and the looks file are both filled before anything is written,
// because the user file stores their names.
users::Käyttäjätietue Kirjoita_oppija(const QString& rekisteri, const Oppija& o) {
    users::Käyttäjätietue k;
    k.Nimi = users::Sala_salasana(o.nimi);
    k.Salasana = o.vanha_muoto ? users::Sala_salasana(o.salasana)
                               : users::Laske_salasanatiiviste(o.salasana);
    // This mark has to agree with the form of the password chosen just above: -1 goes with the
    // shifted form, 1 with the hash.
    k.Suolattu = o.vanha_muoto ? -1 : 1;
    const auto kieli = static_cast<size_t>(o.kielipaikka);
    const QString kansio = users::Kielikansiot.at(kieli);
    auto& data = k.Tiedostot.at(kieli).at(static_cast<size_t>(o.kurssi));
    // The path kept in the record ends in a backslash, while the same folder is written to disk
    // below with a forward slash.
    data = {Satunnainen_nimi(), kansio + QString::number(o.kurssi) + u'\\'};
    // Slot 0 belongs to the looks file, so the course must not be 0: both references would then
    // name the same slot and the second name would replace the first.
    auto& olemus = k.Tiedostot.at(kieli).at(0);
    olemus = {Satunnainen_nimi(), kansio + QStringLiteral("0\\")};

    // A copy, since the caller's learner is const; an empty name or start date is filled in only
    // for the stored record.
    exercise::Oppilastietue tiedot = o.tiedot;
    if (tiedot.Nimi.isEmpty()) tiedot.Nimi = o.nimi;
    if (tiedot.Aloituspäivä.isEmpty()) tiedot.Aloituspäivä = QStringLiteral("01.09.2026");
    writeTarget(rekisteri + kansio + QString::number(o.kurssi) + u'/' + data.Tiedosto,
                exercise::Kirjoita_oppilastietue(tiedot));
    writeTarget(rekisteri + kansio + QStringLiteral("0/") + olemus.Tiedosto,
                users::Kirjoita_olemusasetukset(o.olemus));

    // Only this copy is enciphered. The plain record is what the caller gets back, so that it can
    // read the file names from it.
    users::Käyttäjätietue salattu = k;
    users::Salaa_käyttäjäindeksi(salattu);
    writeTarget(rekisteri + users::Laske_Tunnusluku(o.nimi) + QStringLiteral(".usr"),
                users::Kirjoita_käyttäjätietue(salattu));
    return k;
}

// A learner of the register: {"kind": "learner", "target": register folder,
// "name", "password", "old_form", "sessions", "best": [results by exercise]},
// and optionally a history: "done" [times done by exercise, else 1 for each
// result above 0], "first_use" "DD.MM.YYYY", "time" [days, hours, minutes],
// "help" and "dictionary" uses, "topics" [[answers, wrong] by topic number]
// and "main_topics" [[average, finished, wrong, answers] for rows 1..].
void addLearnerWriters(WriterTable& table) {
    // The language slot and the course are not read from the entry, so they keep the defaults of
    // Oppija.
    table[QStringLiteral("learner")] = [](const Context& c) {
        const QJsonObject& e = c.entry;
        Oppija o;
        o.nimi = e.value(QStringLiteral("name")).toString();
        o.salasana = e.value(QStringLiteral("password")).toString();
        o.vanha_muoto = e.value(QStringLiteral("old_form")).toBool();
        exercise::Oppilastietue& t = o.tiedot;
        t.Istuntoja = e.value(QStringLiteral("sessions")).toInt();
        const QJsonArray parhaat = e.value(QStringLiteral("best")).toArray();
        const QJsonArray kerrat = e.value(QStringLiteral("done")).toArray();
        for (qsizetype i = 0; i < parhaat.size(); ++i) {
            const double paras = parhaat[i].toDouble();
            t.Parhaat_tulokset.push_back(paras);
            // For "best" [80, 0] without "done" the counts become [1, 0]; a shorter "done" list is
            // completed by the same rule.
            t.Suorituskerrat.push_back(i < kerrat.size() ? kerrat[i].toInt() : (paras > 0 ? 1 : 0));
        }
        t.Aloituspäivä = e.value(QStringLiteral("first_use")).toString();
        const QJsonArray aika = e.value(QStringLiteral("time")).toArray();
        t.Käyttöpäivät = static_cast<std::int16_t>(aika.at(0).toInt());
        t.Käyttötunnit = static_cast<std::int16_t>(aika.at(1).toInt());
        t.Käyttöminuutit = static_cast<std::int16_t>(aika.at(2).toInt());
        t.Apukerrat = e.value(QStringLiteral("help")).toInt();
        t.Sanakirjakerrat = e.value(QStringLiteral("dictionary")).toInt();
        const QJsonArray aiheet = e.value(QStringLiteral("topics")).toArray();
        // Sized by the longer of the two lists, so the writes below stay in range. With 5 results
        // and 3 topics there are 5 entries, the last two 0.
        const size_t aiheita = std::max<size_t>(t.Parhaat_tulokset.size(), size_t(aiheet.size()));
        t.Aiheiden_vastaukset.assign(aiheita, 0);
        t.Aiheiden_virheet.assign(aiheita, 0);
        for (qsizetype i = 0; i < aiheet.size(); ++i) {
            const QJsonArray pari = aiheet[i].toArray();
            t.Aiheiden_vastaukset[size_t(i)] = pari.at(0).toInt();
            t.Aiheiden_virheet[size_t(i)] = pari.at(1).toInt();
        }
        const QJsonArray pääaiheet = e.value(QStringLiteral("main_topics")).toArray();
        // JSON row 0 goes to index 1, so index 0 is left alone. Rows after the twentieth are
        // ignored.
        for (qsizetype k = 0; k < pääaiheet.size() && k < 20; ++k) {
            const QJsonArray r = pääaiheet[k].toArray();
            const auto kk = size_t(k + 1);
            t.Pääaihekeskiarvot[kk] = float(r.at(0).toDouble());
            t.Pääaihesuoritukset[kk] = r.at(1).toInt();
            t.Pääaihevirheet[kk] = r.at(2).toInt();
            t.Pääaihevastaukset[kk] = r.at(3).toInt();
        }
        QString kohde = c.target();
        if (!kohde.endsWith(u'/')) kohde += u'/';
        Kirjoita_oppija(kohde, o);
    };
}

} // namespace builder
