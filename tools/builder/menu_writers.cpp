// Writers of the menu data: the menu trees ".var" with their level tables
// ".PVN", the exercise-type table "ht.ht", menu themes ".mtk" and grade
// scales ".asr". Each file is written by the program's own writer and read
// back by its own parser before it is stored.
#include "builder/builder.h"

#include "menu/arvosana_asteikko.h"
#include "menu/harjoitusindeksi.h"
#include "menu/valikkoteema.h"
#include "platform/record.h"
#include "startup/apurutiinit.h"
#include "startup/ohjelmatila.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <deque>
#include <map>

namespace builder {

namespace {

// Being noreturn, it lets callers use it as a guard: the code after a failed check can rely on the
// condition without an else branch.
[[noreturn]] void virhe(const QString& teksti) {
    throw BuildError(teksti.toStdString());
}

// The level codes of a choice of levels, as the login makes them.
QString tasokoodit(const QString& kirjaimet) {
    // Each letter found becomes -1, the true value of the flags, and a letter not found becomes 0.
    // The letters that come back are then compared with those given, which rejects a choice
    // written in any other way, for instance in another order.
    const startup::Tasovalinta v = startup::Tasokoodit_tasoista(
        {kirjaimet.contains(u'A') ? std::int16_t(-1) : std::int16_t(0),
         kirjaimet.contains(u'K') ? std::int16_t(-1) : std::int16_t(0),
         kirjaimet.contains(u'E') ? std::int16_t(-1) : std::int16_t(0)});
    if (v.kirjaimet != kirjaimet) virhe("levels are written in the order A, K, E: " + kirjaimet);
    return v.koodit;
}

// One menu of the readable tree after the level filter.
struct Solmu {
    // A row either opens an exercise or a sub-menu: one with an exercise number keeps alivalikko
    // at -1, and one with a sub-menu keeps harjoitus at 0.
    struct Rivi {
        QString teksti;
        std::int16_t harjoitus = 0; // an exercise row when not 0
        int alivalikko = -1;        // index of the sub-menu's node
    };
    std::vector<Rivi> rivit;
};

// Builds menus depth first, so a sub-menu enters solmut before the menu that opens it. Rows refer
// to nodes by index and not by pointer, because solmut may move its elements while it still grows.
// The final menu numbers are given later by menuTreeFromJson.
class Puunrakentaja {
  public:
    Puunrakentaja(const QString& koodit, const std::vector<exercise::Harjoitusrivi>& harjoitukset)
        : koodit_(koodit) {
        // Rows with a number of 0 or less are left out, so a reference to one is reported as
        // missing. If a number occurs twice, the later row wins.
        for (const auto& h : harjoitukset)
            if (h.Numero > 0) harjoitukset_[h.Numero] = h;
    }

    std::vector<Solmu> solmut;

    // Builds the node of a menu's rows; -1 when nothing of it is left.
    int valikko(const QJsonArray& rivit, const QString& luku, int syvyys) {
        // The root menu is depth 0 and the chapters start at 1, so the deepest menu allowed is at
        // Sarakkeita_enintään - 1.
        if (syvyys >= menu::Sarakkeita_enintään)
            virhe("a menu deeper than the main menu's columns under " + luku);
        Solmu s;
        for (const QJsonValue v : rivit) {
            const QJsonObject o = v.toObject();
            const QString teksti = o.value(QStringLiteral("teksti")).toString();
            if (o.contains(QStringLiteral("harjoitus"))) {
                // The lookup comes before the level filter, so a wrong number or chapter stops the
                // build even when the exercise's level is not among those chosen.
                const auto& h = harjoitus(o.value(QStringLiteral("harjoitus")).toInt(), luku);
                if (!menu::OnkoKoodiListassa(h.Tasokoodi, koodit_)) continue;
                s.rivit.push_back({teksti.isEmpty() ? h.Otsikko : teksti, h.Numero, -1});
            } else if (o.contains(QStringLiteral("tripla"))) {
                const auto& h = harjoitus(o.value(QStringLiteral("tripla")).toInt(), luku);
                if (h.Tyyppinimi != QStringLiteral("Tripla"))
                    virhe("exercise " + QString::number(h.Numero) +
                          " is not a multi-part exercise");
                if (!menu::OnkoKoodiListassa(h.Tasokoodi, koodit_)) continue;
                // The parts need a menu one step deeper than this one, which the check at the top
                // of the method does not cover.
                if (syvyys + 1 >= menu::Sarakkeita_enintään)
                    virhe("a multi-part exercise deeper than the main menu's columns");
                // The parts are rows of a sub-menu of their own, in part order.
                Solmu osat;
                // All three rows carry the same exercise number; only their texts tell the parts
                // apart.
                for (const char* osa : {"Aukko", "Cloze", "Valinta"})
                    osat.rivit.push_back({QString::fromLatin1(osa), h.Numero, -1});
                solmut.push_back(osat);
                // The index is taken right after the push, while the parts' node is still the last
                // one.
                s.rivit.push_back({teksti.isEmpty() ? h.Otsikko : teksti, 0,
                                   static_cast<int>(solmut.size()) - 1});
            } else {
                // A row with neither an exercise nor a multi-part key counts as a sub-menu. When
                // the filter leaves nothing in it, the result is -1 and the row is dropped.
                const int ali =
                    valikko(o.value(QStringLiteral("rivit")).toArray(), luku, syvyys + 1);
                if (ali >= 0) s.rivit.push_back({teksti, 0, ali});
            }
        }
        // An empty menu gets no node, so emptiness travels upwards: a menu whose sub-menus are all
        // empty disappears as well.
        if (s.rivit.empty()) return -1;
        solmut.push_back(s);
        return static_cast<int>(solmut.size()) - 1;
    }

  private:
    const exercise::Harjoitusrivi& harjoitus(int numero, const QString& luku) {
        const auto it = harjoitukset_.find(numero);
        if (it == harjoitukset_.end())
            virhe("exercise " + QString::number(numero) + " is not in the exercise table");
        // The chapter's text is passed down unchanged through every depth and must equal the
        // exercise's main topic exactly.
        if (it->second.Pääaihe != luku)
            virhe("exercise " + QString::number(numero) + " of main topic " + it->second.Pääaihe +
                  " is under the chapter " + luku);
        return it->second;
    }

    QString koodit_;
    std::map<int, exercise::Harjoitusrivi> harjoitukset_;
};

// The lines of a source text, for the parsers.
QStringList rivit(const QString& teksti) {
    // With line ends reduced to a single line feed, no carriage return stays at the end of a line.
    // A text that ends in a line feed gives an empty last line.
    QString t = teksti;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(u'\n');
}

} // namespace

// The last line gets a line feed too, unlike with a plain join.
QByteArray encipheredLines(const QStringList& lines) {
    return encipheredDataText(lines.join(u'\n') + u'\n');
}

// Works in two passes: the first filters the chapters and builds their nodes, the second numbers
// the surviving menus and copies them into the program's own table.
Valikkolähde menuTreeFromJson(const QJsonObject& o, const QString& tasokirjaimet,
                              const std::vector<exercise::Harjoitusrivi>& harjoitukset) {
    Puunrakentaja r(tasokoodit(tasokirjaimet), harjoitukset);
    Solmu juuri;
    // Entry 0 is a filler, so that entry i belongs to row i of the main menu. A chapter dropped by
    // the filter must therefore be missing from both lists.
    std::vector<std::int16_t> pääaiheet(1, 0);
    for (const QJsonValue v : o.value(QStringLiteral("luvut")).toArray()) {
        const QJsonObject luku = v.toObject();
        const QString teksti = luku.value(QStringLiteral("teksti")).toString();
        const int ali = r.valikko(luku.value(QStringLiteral("rivit")).toArray(), teksti, 1);
        if (ali < 0) continue;
        juuri.rivit.push_back({teksti, 0, ali});
        pääaiheet.push_back(
            static_cast<std::int16_t>(luku.value(QStringLiteral("paaaihe")).toInt()));
    }
    if (juuri.rivit.empty()) virhe("no chapter has exercises of the levels " + tasokirjaimet);

    // Menus are numbered top down, each after the menu that opens it.
    Valikkolähde tulos;
    tulos.pääaiheet = pääaiheet;
    menu::Valikkotaulu& puu = tulos.puu;
    // The pointers are good only because r.solmut no longer grows from here on.
    std::vector<const Solmu*> järjestys{&juuri};
    // The list is extended while it is walked, hence the index loop. A root with chapters A and B,
    // where A has one sub-menu, gives root 0, A 1, B 2 and the sub-menu 3.
    for (size_t i = 0; i < järjestys.size(); ++i) {
        for (const Solmu::Rivi& rivi : järjestys[i]->rivit)
            if (rivi.alivalikko >= 0)
                järjestys.push_back(&r.solmut[static_cast<size_t>(rivi.alivalikko)]);
    }
    std::map<const Solmu*, std::int16_t> numerot;
    for (size_t i = 0; i < järjestys.size(); ++i)
        numerot[järjestys[i]] = static_cast<std::int16_t>(i);
    puu.Viimeinen_valikko = static_cast<std::int16_t>(järjestys.size() - 1);
    for (const Solmu* s : järjestys) {
        // Row 0 is a filler and the real rows start at 1, which is why the counts below subtract
        // 1.
        std::vector<menu::Valikkokohta> valikko(1);
        for (const Solmu::Rivi& rivi : s->rivit) {
            // The number field holds a menu number when the last field is 0 and an exercise number
            // when it is -1.
            if (rivi.alivalikko >= 0)
                valikko.push_back(
                    {rivi.teksti, numerot.at(&r.solmut[static_cast<size_t>(rivi.alivalikko)]), 0});
            else
                valikko.push_back({rivi.teksti, rivi.harjoitus, -1});
        }
        puu.Rivimäärät.push_back(static_cast<std::int16_t>(valikko.size() - 1));
        puu.Rivien_enimmäismäärä =
            std::max(puu.Rivien_enimmäismäärä, static_cast<std::int16_t>(valikko.size() - 1));
        puu.Rivit.push_back(std::move(valikko));
    }
    return tulos;
}

void addMenuWriters(WriterTable& table) {
    // A menu tree of one choice of levels, and beside it its level table.
    table[QStringLiteral("menu-tree")] = [](const Context& c) {
        const QString tasot = c.entry.value(QStringLiteral("levels")).toString();
        const auto harjoitukset = exerciseTableFromJson(
            readJsonObject(c.sourceDir + c.entry.value(QStringLiteral("exercises")).toString()));
        const Valikkolähde l = menuTreeFromJson(readJsonObject(c.source()), tasot, harjoitukset);
        const QStringList puu = menu::Kirjoita_valikkopuu(l.puu);
        const QStringList tasotaulu = menu::Kirjoita_tasotiedot(l.pääaiheet);
        // Both tables are parsed before either is written, so a failure leaves no tree without its
        // level table. The empty string added stands for the empty line that the final line feed
        // of encipheredLines produces when the text is split.
        try {
            menu::Tulkitse_valikkopuu(puu);
            menu::Tulkitse_tasotiedot(tasotaulu + QStringList{QString()});
        } catch (const platform::RecordError& e) {
            virhe(c.source() + ": " + QString::fromUtf8(e.what()));
        }
        writeTarget(c.target(), encipheredLines(puu));
        writeTarget(c.targetDir + c.entry.value(QStringLiteral("level-table")).toString(),
                    encipheredLines(tasotaulu));
    };
    // The exercise-type table "ht.ht": each window type checked against the program's names.
    table[QStringLiteral("exercise-types")] = [](const Context& c) {
        // Must come before the type lookups in the loop, which go by the program's list of window
        // types.
        startup::Alusta_harjoitustyypit();
        std::vector<menu::Harjoitustyyppi> tyypit;
        for (const QJsonValue v :
             readJsonObject(c.source()).value(QStringLiteral("tyypit")).toArray()) {
            const QJsonObject o = v.toObject();
            menu::Harjoitustyyppi t;
            t.Taulunimi = o.value(QStringLiteral("taulunimi")).toString();
            t.Lomaketyyppi = o.value(QStringLiteral("lomake")).toString();
            t.Valikkomerkki = o.value(QStringLiteral("merkki")).toString();
            if (startup::Hae_harjoitustyypin_numero(t.Lomaketyyppi) < 1)
                virhe("no window of the type " + t.Lomaketyyppi);
            tyypit.push_back(t);
        }
        if (tyypit.empty()) virhe(c.source() + ": no exercise types");
        const QStringList rivit = menu::Kirjoita_harjoitustyypit(tyypit);
        menu::Tulkitse_harjoitustyypit(rivit);
        writeTarget(c.target(), encipheredLines(rivit));
    };
    // A menu theme: its text as written, once read through the theme parser.
    table[QStringLiteral("menu-theme")] = [](const Context& c) {
        const QString teksti = readSourceText(c.source());
        try {
            // Parsed only as a check; what is stored is the text itself and not something rebuilt
            // from the parsed theme.
            menu::Tulkitse_valikkoteema(rivit(teksti));
        } catch (const platform::RecordError& e) {
            virhe(c.source() + ": " + QString::fromUtf8(e.what()));
        }
        writeTarget(c.target(), encipheredDataText(teksti));
    };
    // A grade scale: its name and the grades as [limit, text] pairs in rising order.
    table[QStringLiteral("grade-scale")] = [](const Context& c) {
        const QJsonObject o = readJsonObject(c.source());
        menu::Arvosana_asteikko_t a;
        a.Nimi = o.value(QStringLiteral("nimi")).toString();
        // The filler at index 0 has limit 0, so the loop can compare each grade with the one
        // before it, and the first real limit must be at least 1.
        a.Rajat.assign(1, 0);
        a.Arvosanat.assign(1, QString());
        for (const QJsonValue v : o.value(QStringLiteral("arvosanat")).toArray()) {
            const QJsonArray pari = v.toArray();
            // A limit that is missing or not a whole number becomes -1 and is refused. After 40
            // and 60, a second 60 is refused as well, since limits must rise strictly.
            const int raja = pari.at(0).toInt(-1);
            if (raja < 0 || raja > 100 || raja <= a.Rajat.back())
                virhe(c.source() + ": grade limits rise from 1 to 100");
            a.Rajat.push_back(static_cast<std::int16_t>(raja));
            a.Arvosanat.push_back(pari.at(1).toString());
        }
        const QStringList rivit = menu::Kirjoita_arvosana_asteikko(a);
        menu::Tulkitse_arvosana_asteikko(rivit);
        writeTarget(c.target(), encipheredLines(rivit));
    };
}

} // namespace builder
