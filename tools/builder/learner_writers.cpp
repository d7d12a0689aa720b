#include "builder/builder.h"
#include "builder/oppijat.h"

#include "users/tunnus.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace builder {
namespace {

QString Satunnainen_nimi() {
    QString s;
    for (int i = 0; i < 29; ++i) {
        if (i == 25) s += u'.';
        s += QChar(u'A' + static_cast<char16_t>(QRandomGenerator::system()->bounded(26)));
    }
    return s;
}

} // namespace

users::Käyttäjätietue Kirjoita_oppija(const QString& rekisteri, const Oppija& o) {
    users::Käyttäjätietue k;
    k.Nimi = users::Sala_salasana(o.nimi);
    k.Salasana = o.vanha_muoto ? users::Sala_salasana(o.salasana)
                               : users::Laske_salasanatiiviste(o.salasana);
    k.Suolattu = o.vanha_muoto ? -1 : 1;
    const auto kieli = static_cast<size_t>(o.kielipaikka);
    const QString kansio = users::Kielikansiot.at(kieli);
    auto& data = k.Tiedostot.at(kieli).at(static_cast<size_t>(o.kurssi));
    data = {Satunnainen_nimi(), kansio + QString::number(o.kurssi) + u'\\'};
    auto& olemus = k.Tiedostot.at(kieli).at(0);
    olemus = {Satunnainen_nimi(), kansio + QStringLiteral("0\\")};

    exercise::Oppilastietue tiedot = o.tiedot;
    if (tiedot.Nimi.isEmpty()) tiedot.Nimi = o.nimi;
    if (tiedot.Aloituspäivä.isEmpty()) tiedot.Aloituspäivä = QStringLiteral("01.09.2026");
    writeTarget(rekisteri + kansio + QString::number(o.kurssi) + u'/' + data.Tiedosto,
                exercise::Kirjoita_oppilastietue(tiedot));
    writeTarget(rekisteri + kansio + QStringLiteral("0/") + olemus.Tiedosto,
                users::Kirjoita_olemusasetukset(o.olemus));

    users::Käyttäjätietue salattu = k;
    users::Salaa_käyttäjäindeksi(salattu);
    writeTarget(rekisteri + users::Laske_Tunnusluku(o.nimi) + QStringLiteral(".usr"),
                users::Kirjoita_käyttäjätietue(salattu));
    return k;
}

// A learner of the register: {"kind": "learner", "target": register folder,
// "name", "password", "old_form", "sessions", "best": [results by exercise]}.
void addLearnerWriters(WriterTable& table) {
    table[QStringLiteral("learner")] = [](const Context& c) {
        Oppija o;
        o.nimi = c.entry.value(QStringLiteral("name")).toString();
        o.salasana = c.entry.value(QStringLiteral("password")).toString();
        o.vanha_muoto = c.entry.value(QStringLiteral("old_form")).toBool();
        o.tiedot.Istuntoja = c.entry.value(QStringLiteral("sessions")).toInt();
        const QJsonArray parhaat = c.entry.value(QStringLiteral("best")).toArray();
        for (const auto& v : parhaat) {
            o.tiedot.Parhaat_tulokset.push_back(v.toDouble());
            o.tiedot.Suorituskerrat.push_back(v.toDouble() > 0 ? 1 : 0);
        }
        o.tiedot.Aiheiden_vastaukset.assign(o.tiedot.Parhaat_tulokset.size(), 0);
        o.tiedot.Aiheiden_virheet.assign(o.tiedot.Parhaat_tulokset.size(), 0);
        QString kohde = c.target();
        if (!kohde.endsWith(u'/')) kohde += u'/';
        Kirjoita_oppija(kohde, o);
    };
}

} // namespace builder
