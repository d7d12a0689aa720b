/*
 * Finds the look packages of three kinds (menu backgrounds, button bars, themes) in the picture
 * folder, offers them as trees and keeps the chosen look of each kind. Hae_olemukset fills a list
 * per kind from the package directories, then the trees, whose node keys lead back to list
 * entries. Valitse_olemus selects by name and publishes the result at once; a choice by node
 * number goes in separate steps through Valitse_solmu, Aseta_olemuspolku and
 * Tallenna_olemusvalinta. Lists, trees, looks and paths are shared through Käyttäjien_tila. Entry
 * 0 of a list is a blank placeholder and nodes count from 1, so 0 means none.
 */
#include "users/olemukset.h"

#include "media/kuvapaketti.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"

#include <QDir>
#include <QFileInfo>

namespace users {

namespace {

// Indexed by kind, as is kEiPaketteja: both must keep the order background, bar, theme.
const char16_t* const kPäätteet[] = {u".ptz", u".ppz", u".ttz"};
const char* const kEiPaketteja[] = {
    "Olemuskansiosta ei löytynyt yhtään taustakuvapakettia!",
    "Olemuskansiosta ei löytynyt yhtään painikepalkki-pakettia!",
    "Olemuskansiosta ei löytynyt yhtään teema-pakettia!",
};

QString pienillä(const QString& s) {
    return platform::lower1252(s);
}

// Clamps the kind to 0..2 (-1 gives 0, 7 gives 2), so that it can index the three-element arrays.
int lajinIndeksi(int laji) {
    return laji < 0 ? 0 : (laji > 2 ? 2 : laji);
}

// The edition's default of a kind, as the edition constants name it.
QString oletus(int laji) {
    const auto& o = startup::Ohjelma_asetukset().Oletusolemukset;
    switch (laji) {
    case Laji_valikkotausta:
        return o.Valikkokuva;
    case Laji_painikepalkki:
        return o.Painikepalkki;
    default:
        return o.Taustamalli;
    }
}

QString asetus(int laji) {
    const auto& a = startup::Ohjelma_asetukset();
    switch (laji) {
    case Laji_valikkotausta:
        return a.Valikkokuva;
    case Laji_painikepalkki:
        return a.Painikepalkki;
    default:
        return a.Taustamalli;
    }
}

// The path part of a directory line: the text before its first ";".
QString polkuosa(const QString& rivi) {
    const qsizetype p = rivi.indexOf(u';');
    return p < 0 ? rivi : rivi.left(p);
}

// The first ".dat" of a line that has a backslash before it, or -1.
qsizetype datKohta(const QString& rivi) {
    // The search is case-sensitive and looks at the first hit only: when no backslash precedes it,
    // a later ".dat" on the same line is not tried.
    const qsizetype d = rivi.indexOf(QStringLiteral(".dat"));
    if (d < 0) return -1;
    return rivi.lastIndexOf(u'\\', d) < 0 ? -1 : d;
}

// The entry a node names: "nro<n>" for most, the package file for a bar
// without description. 0 when it names none.
int solmunMerkintä(int laji, const Olemussolmu& s) {
    const auto& lista = Olemuslista(laji);
    const int n = Avaimen_numero(s.avain);
    // The lower bound shuts out the placeholder, the upper bound a number past the list; a key
    // without a number goes on to the file name search.
    if (n >= 1 && n < static_cast<int>(lista.size())) return n;
    if (laji == Laji_painikepalkki)
        for (size_t i = 1; i < lista.size(); ++i)
            if (lista[i].kuvaus.isEmpty() && lista[i].tiedosto == s.avain)
                return static_cast<int>(i);
    return 0;
}

// Reads the current looks, so otaSolmu has to run first. The folder and the file name are joined
// without a separator, so Kuvat must end with one.
void julkaise(int laji) {
    const OlemusPaketti& o = users::Käyttäjien_tila().NykyisetOlemukset[static_cast<size_t>(laji)];
    const QString polku = startup::Ohjelma_asetukset().Kuvat + o.tiedosto;
    switch (laji) {
    case Laji_valikkotausta:
        users::Käyttäjien_tila().Olemusasetukset.Valikkotausta = o.nimi;
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Taustan_nimi = o.nimi;
        users::Käyttäjien_tila().TaustakuvaPaketti = polku;
        break;
    case Laji_painikepalkki:
        users::Käyttäjien_tila().Olemusasetukset.Palkki = o.nimi;
        users::Käyttäjien_tila().PainikepalkkiPaketti = polku;
        break;
    default:
        users::Käyttäjien_tila().Olemusasetukset.Teema = o.nimi;
        users::Käyttäjien_tila().TeemaPaketti = polku;
        break;
    }
}

// Takes the entry a selected node names into the current looks.
void otaSolmu(int laji, int solmu) {
    auto& puu = users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)];
    puu.valittu = solmu;
    const int n = solmunMerkintä(laji, puu.solmu(solmu));
    // A node that names no entry gives a blank look. The entry is copied, so the changes below do
    // not reach the list.
    OlemusPaketti o = n > 0 ? Olemuslista(laji)[static_cast<size_t>(n)] : OlemusPaketti{};
    // The full name puts the group first: nimi "Sininen" with kuvaus "Puinen" becomes "Puinen -
    // Sininen", the form that Valitse_olemus takes apart again.
    if (laji == Laji_painikepalkki && !o.kuvaus.isEmpty())
        o.nimi = o.kuvaus + QStringLiteral(" - ") + o.nimi;
    o.solmu = static_cast<std::int16_t>(solmu);
    users::Käyttäjien_tila().NykyisetOlemukset[static_cast<size_t>(laji)] = o;
}

} // namespace

// Returns the shared list itself, so Hae_olemuspaketit fills it through this reference.
std::vector<OlemusPaketti>& Olemuslista(int laji) {
    switch (lajinIndeksi(laji)) {
    case Laji_valikkotausta:
        return users::Käyttäjien_tila().Taustakuvapaketit;
    case Laji_painikepalkki:
        return users::Käyttäjien_tila().Painikepalkkipaketit;
    default:
        return users::Käyttäjien_tila().Teemapaketit;
    }
}

QString& Olemuspolku(int laji) {
    switch (lajinIndeksi(laji)) {
    case Laji_valikkotausta:
        return users::Käyttäjien_tila().TaustakuvaPaketti;
    case Laji_painikepalkki:
        return users::Käyttäjien_tila().PainikepalkkiPaketti;
    default:
        return users::Käyttäjien_tila().TeemaPaketti;
    }
}

// Returns the new node's number, 1 for the first, or 0 without adding when the key is already in
// the tree. Nodes go to the end, so the parent numbers held by earlier nodes stay right.
int Olemuspuu::lisää(const QString& avain, const QString& teksti, const QString& kuva,
                     int vanhempi) {
    if (etsi(avain) != 0) return 0;
    solmut_.push_back(Olemussolmu{avain, teksti, kuva, vanhempi});
    return määrä();
}

// The selection is cleared with the nodes, since its number would otherwise point at a node that
// is gone.
void Olemuspuu::tyhjennä() {
    solmut_.clear();
    valittu = 0;
}

int Olemuspuu::etsi(const QString& avain) const {
    for (size_t i = 0; i < solmut_.size(); ++i)
        if (solmut_[i].avain == avain) return static_cast<int>(i + 1);
    return 0;
}

bool Olemuspuu::lapsia(int i) const {
    for (const Olemussolmu& s : solmut_)
        if (s.vanhempi == i) return true;
    return false;
}

// Each list gets its blank entry 0 back instead of becoming empty, because the loops and searches
// here start from 1.
void Nollaa_olemukset() {
    users::Käyttäjien_tila().Taustakuvapaketit.assign(1, OlemusPaketti{});
    users::Käyttäjien_tila().Painikepalkkipaketit.assign(1, OlemusPaketti{});
    users::Käyttäjien_tila().Teemapaketit.assign(1, OlemusPaketti{});
    for (Olemuspuu& p : users::Käyttäjien_tila().Olemuspuut)
        p.tyhjennä();
    users::Käyttäjien_tila().NykyisetOlemukset = {};
    users::Käyttäjien_tila().TaustakuvaPaketti.clear();
    users::Käyttäjien_tila().PainikepalkkiPaketti.clear();
    users::Käyttäjien_tila().TeemaPaketti.clear();
}

// "nro12" gives 12. A key of three characters or fewer, or one with no digit in fourth place,
// gives 0.
int Avaimen_numero(const QString& avain) {
    // The number that starts the key's rest from its fourth character.
    qsizetype i = 3;
    int n = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, hence the limit to ASCII. The bound on n ends the loop at 999999 at the latest, well
    // before int overflows.
    while (i < avain.size() && avain[i].isDigit() && avain[i].unicode() < 128 && n < 100000)
        n = n * 10 + (avain[i++].unicode() - u'0');
    return n;
}

bool Olemus_lukittu(int laji) {
    return pienillä(asetus(laji)) != QStringLiteral("oletus");
}

// Turns one package's directory text into list entries. A background package gives one for each
// usable line, a bar or theme package at most one. The result may be empty.
std::vector<OlemusPaketti> Paketin_olemukset(int laji, const QString& hakemisto,
                                             const QString& tiedosto) {
    std::vector<OlemusPaketti> tulos;
    const QStringList rivit = hakemisto.split(u'\n');
    for (const QString& rivi : rivit) {
        if (laji == Laji_valikkotausta) {
            if (rivi.isEmpty()) continue;
            // The picture's file name up to its first full stop.
            const QString polku = polkuosa(rivi);
            // "kuvat\ranta.bmp;120" has been cut to "kuvat\ranta.bmp"; this leaves "ranta.bmp" and
            // the truncation "ranta".
            QString nimi = polku.mid(polku.lastIndexOf(u'\\') + 1);
            const qsizetype piste = nimi.indexOf(u'.');
            if (piste >= 0) nimi.truncate(piste);
            // Splitting at the line feed leaves a carriage return at the line's end. Trimming
            // removes it, so a line holding nothing else is skipped here as well.
            nimi = nimi.trimmed();
            if (nimi.isEmpty()) continue;
            tulos.push_back(OlemusPaketti{nimi, tiedosto, tiedosto, 0});
            continue;
        }
        const qsizetype d = datKohta(rivi);
        if (d < 0) continue;
        const qsizetype b = rivi.lastIndexOf(u'\\', d);
        // The text between the last backslash before ".dat" and the ".dat" itself.
        const QString runko = rivi.mid(b + 1, d - b - 1);
        if (laji == Laji_painikepalkki) {
            // The file name has the bar first and its description last: "Sininen - Puinen" gives
            // nimi "Sininen" and kuvaus "Puinen", the reverse of the joined name made in otaSolmu.
            const qsizetype s = runko.indexOf(QStringLiteral(" - "));
            OlemusPaketti o;
            o.tiedosto = tiedosto;
            if (s < 0) {
                o.nimi = runko; // a bar without a description
            } else {
                o.nimi = runko.left(s);
                o.kuvaus = runko.mid(s + 3);
            }
            if (!o.nimi.isEmpty()) tulos.push_back(o);
        } else {
            QString nimi = runko;
            // Cut at the first full stop, so "metsä.v2" becomes "metsä".
            const qsizetype piste = nimi.indexOf(u'.');
            if (piste >= 0) nimi.truncate(piste);
            if (!nimi.isEmpty()) tulos.push_back(OlemusPaketti{nimi, nimi, tiedosto, 0});
        }
        break; // only the first ".dat" line counts
    }
    return tulos;
}

// Returns an empty text on success, otherwise the message to show. The old list is dropped first,
// so after a failure only the placeholder is left.
QString Hae_olemuspaketit(int laji) {
    auto& lista = Olemuslista(laji);
    lista.assign(1, OlemusPaketti{});
    QString kansio = startup::Ohjelma_asetukset().Kuvat.trimmed();
    const QString rivinvaihto = QStringLiteral("\r\n");
    if (!startup::Tiedosto_olemassa(kansio, 0))
        return QStringLiteral("Olemuspolku viittaa kansioon, jota ei ole olemassa: ") +
               rivinvaihto + kansio + rivinvaihto + rivinvaihto +
               QStringLiteral("Ohjelmaa ei voida käynnistää.");
    // The kind is used here as it is, without the clamping of Olemuslista, so it must be 0 to 2.
    const QString pääte = QString::fromUtf16(kPäätteet[laji]);
    const QDir hakemisto(platform::resolveCase(platform::normalizePath(kansio)));
    // Sorting by name decides the entry numbers, and with them the order of the tree nodes and
    // which entry is the first one.
    const QFileInfoList tiedostot = hakemisto.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : tiedostot) {
        if (f.isHidden() || f.isSymLink()) continue;
        if (!f.fileName().endsWith(pääte, Qt::CaseInsensitive)) continue;
        const std::optional<QString> teksti = media::Lue_paketin_hakemisto(f.filePath());
        if (!teksti) continue; // a damaged package gives no entry
        for (const OlemusPaketti& o : Paketin_olemukset(laji, *teksti, f.fileName()))
            lista.push_back(o);
    }
    // More than one element means that a package was found besides the placeholder.
    if (lista.size() > 1) return {};
    return QString::fromUtf8(kEiPaketteja[laji]) + rivinvaihto + kansio + rivinvaihto +
           rivinvaihto + QStringLiteral("Ohjelmaa ei voida käynnistää.");
}

void Hae_olemukset(QWidget* ikkuna) {
    for (int laji = 0; laji < 3; ++laji) {
        const QString virhe = Hae_olemuspaketit(laji);
        if (virhe.isEmpty()) continue;
        platform::msgBox(virhe, QStringLiteral("Virhe!"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        startup::Lopeta_ohjelma(ikkuna, startup::Virhekoodi);
    }
    // The trees come after all three lists, since the node keys are numbers of list entries.
    Täytä_olemuspuut();
}

// Rebuilds each tree from its list and then selects the look set for that kind. The selection
// needs the finished tree, as it searches the nodes.
void Täytä_olemuspuut() {
    // The setting "oletus" becomes an empty name, which Valitse_olemus reads as a request for the
    // edition's default.
    auto asetettuNimi = [](int laji) {
        const QString s = pienillä(asetus(laji));
        return s == QStringLiteral("oletus") ? QString() : s;
    };

    Olemuspuu& taustat = users::Käyttäjien_tila().Olemuspuut[Laji_valikkotausta];
    taustat.tyhjennä();
    // The key carries the entry number, so backgrounds of the same name in different packages
    // still get their own nodes.
    for (size_t i = 1; i < users::Käyttäjien_tila().Taustakuvapaketit.size(); ++i)
        taustat.lisää(QStringLiteral("nro%1").arg(i),
                      users::Käyttäjien_tila().Taustakuvapaketit[i].nimi, QStringLiteral("skini"));
    Valitse_olemus(Laji_valikkotausta, asetettuNimi(Laji_valikkotausta));

    Olemuspuu& palkit = users::Käyttäjien_tila().Olemuspuut[Laji_painikepalkki];
    palkit.tyhjennä();
    for (size_t i = 1; i < users::Käyttäjien_tila().Painikepalkkipaketit.size(); ++i) {
        const OlemusPaketti& o = users::Käyttäjien_tila().Painikepalkkipaketit[i];
        if (o.kuvaus.isEmpty()) {
            // The key is the package file instead of a number; solmunMerkintä finds the entry by
            // comparing it with the file names.
            palkit.lisää(o.tiedosto, o.nimi, QString());
            continue;
        }
        // The first bar of a description creates the group node, whose key is the description;
        // later bars find it and are added under the same parent.
        int ryhmä = palkit.etsi(o.kuvaus);
        if (ryhmä == 0) ryhmä = palkit.lisää(o.kuvaus, o.kuvaus, QStringLiteral("parent"));
        palkit.lisää(QStringLiteral("nro%1").arg(i), o.nimi, QStringLiteral("skini"), ryhmä);
    }
    QString palkki = asetettuNimi(Laji_painikepalkki);
    // A bar is looked up as description and name with a hyphen between; a setting without one
    // falls back to the default.
    if (!palkki.contains(u'-')) palkki.clear();
    Valitse_olemus(Laji_painikepalkki, palkki);

    Olemuspuu& teemat = users::Käyttäjien_tila().Olemuspuut[Laji_teema];
    teemat.tyhjennä();
    for (size_t i = 1; i < users::Käyttäjien_tila().Teemapaketit.size(); ++i) {
        const OlemusPaketti& o = users::Käyttäjien_tila().Teemapaketit[i];
        // A theme listed several times in a row is shown once.
        if (teemat.määrä() > 0 && teemat.solmu(teemat.määrä()).teksti == o.kuvaus) continue;
        // The number is the entry's place in the list, not the node's: if entries 1 and 2 are the
        // same theme, entry 3 becomes node 2 with the key "nro3".
        teemat.lisää(QStringLiteral("nro%1").arg(i), o.kuvaus, QStringLiteral("skini"));
    }
    Valitse_olemus(Laji_teema, asetettuNimi(Laji_teema));
}

// Selects the first node whose name matches, ignoring letter case, and publishes it. An empty name
// asks for the default; if that is missing too, the first selectable node is taken. An empty tree
// leaves the looks and paths as they were.
void Valitse_olemus(int laji, const QString& annettu) {
    laji = lajinIndeksi(laji);
    Olemuspuu& puu = users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)];
    QString nimi = annettu;
    // The first round tries the given name, the second the default. With an empty name the first
    // round already tries the default, so the second is not run.
    for (int kierros = 0; kierros < 2; ++kierros) {
        if (laji == Laji_painikepalkki) {
            // Of three parts the first is dropped: "a - Puinen - Sininen" becomes "Puinen -
            // Sininen".
            const QStringList osat = nimi.split(u'-');
            if (osat.size() == 3)
                nimi = osat[1].trimmed() + QStringLiteral(" - ") + osat[2].trimmed();
        }
        const QString s = pienillä(nimi.isEmpty() ? oletus(laji) : nimi);
        QString kuvausosa, nimiosa;
        if (laji == Laji_painikepalkki) {
            // In "puinen - sininen" the first space is at 6, which gives "puinen"; the hyphen is
            // at 7, so the name is read from 9 and gives "sininen".
            const qsizetype välilyönti = s.indexOf(u' ');
            kuvausosa = välilyönti < 0 ? QString() : s.left(välilyönti + 1).trimmed();
            const qsizetype viiva = s.indexOf(u'-');
            nimiosa = s.mid(viiva < 0 ? 1 : viiva + 2).trimmed();
        }
        for (int i = 1; i <= puu.määrä(); ++i) {
            const Olemussolmu& solmu = puu.solmu(i);
            bool osuu = false;
            if (laji == Laji_painikepalkki) {
                // A group node names no bar: its children are matched instead.
                if (puu.lapsia(i)) continue;
                // A bar without a parent counts as its own group, so both parts must then equal
                // its text.
                const QString ryhmä =
                    solmu.vanhempi ? puu.solmu(solmu.vanhempi).teksti : solmu.teksti;
                osuu = pienillä(solmu.teksti) == nimiosa && pienillä(ryhmä) == kuvausosa;
            } else {
                osuu = pienillä(solmu.teksti) == s;
            }
            if (!osuu) continue;
            // The order matters: julkaise publishes what otaSolmu has just put into the current
            // looks.
            otaSolmu(laji, i);
            julkaise(laji);
            return;
        }
        if (nimi.isEmpty()) break;
        nimi.clear(); // an unknown name gives the edition's default
    }
    // The default is not among the packages: the first node and entry.
    if (puu.määrä() == 0) return;
    // Group nodes are passed over only for bars; for the other kinds node 1 is taken as it is.
    int ensimmäinen = 1;
    // A group node is not a bar: its first child stands in.
    while (laji == Laji_painikepalkki && ensimmäinen <= puu.määrä() && puu.lapsia(ensimmäinen))
        ++ensimmäinen;
    if (ensimmäinen > puu.määrä()) return;
    otaSolmu(laji, ensimmäinen);
    julkaise(laji);
}

// Copies the names of the current looks and the lightening into the settings in memory. The
// package paths are not touched; Aseta_olemuspolku sets those.
void Tallenna_olemusvalinta(std::int16_t vaalennus) {
    const auto& n = users::Käyttäjien_tila().NykyisetOlemukset;
    const OlemusPaketti& palkki = n[Laji_painikepalkki];
    // The name may come from otaSolmu, already joined, or from Valitse_solmu, still bare. A hyphen
    // is taken as the sign of a joined name, so that the description is not added twice.
    users::Käyttäjien_tila().Olemusasetukset.Palkki =
        palkki.nimi.contains(u'-') || palkki.kuvaus.isEmpty()
            ? palkki.nimi
            : palkki.kuvaus + QStringLiteral(" - ") + palkki.nimi;
    users::Käyttäjien_tila().Olemusasetukset.Teema = n[Laji_teema].nimi;
    users::Käyttäjien_tila().Olemusasetukset.Valikkotausta = n[Laji_valikkotausta].nimi;
    startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Taustan_nimi =
        n[Laji_valikkotausta].nimi;
    users::Käyttäjien_tila().Olemusasetukset.Vaalennus = vaalennus;
    startup::Konteksti().Käyttäjäasetukset.Vaalennetut_taustat = vaalennus;
}

QString Olemuslistan_otsikko(int laji) {
    laji = lajinIndeksi(laji);
    // The bar tree also holds group nodes, so bars are counted from the list, less the
    // placeholder. The other trees have one node for each item shown.
    const int määrä =
        laji == Laji_painikepalkki
            ? static_cast<int>(users::Käyttäjien_tila().Painikepalkkipaketit.size()) - 1
            : users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)].määrä();
    const char* const alku[] = {"Taustakuvat (", "Painikepalkit (", "Tehtävien teemat ("};
    return QString::fromUtf8(alku[laji]) + QString::number(määrä) + QStringLiteral(" kpl)");
}

QString Esikatselun_otsikko(const QString& teksti) {
    const QString alku = QStringLiteral("Esikatselu: ");
    // The lead is 12 characters long, so a text of up to 13 is shown whole. One of 14 is cut to
    // its first 13 and gets the dots.
    if (teksti.size() + alku.size() <= 25) return alku + u' ' + teksti;
    return alku + u' ' + teksti.left(13) + QStringLiteral("...");
}

// Makes a node the current look without publishing its name or path. Returns false, with nothing
// changed, for a number outside the tree, a group node or a node without an entry.
bool Valitse_solmu(int laji, int solmu) {
    laji = lajinIndeksi(laji);
    Olemuspuu& puu = users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)];
    if (solmu < 1 || solmu > puu.määrä() || puu.lapsia(solmu)) return false;
    const int n = solmunMerkintä(laji, puu.solmu(solmu));
    if (n == 0) return false;
    puu.valittu = solmu;
    // Unlike in otaSolmu, the bar's name stays bare here; Tallenna_olemusvalinta adds the
    // description.
    OlemusPaketti o = Olemuslista(laji)[static_cast<size_t>(n)];
    o.solmu = static_cast<std::int16_t>(solmu);
    users::Käyttäjien_tila().NykyisetOlemukset[static_cast<size_t>(laji)] = o;
    return true;
}

// Sets only the package path of the kind; the tree's selection and the current look stay as they
// are. On false the old path remains.
bool Aseta_olemuspolku(int laji, int solmu) {
    laji = lajinIndeksi(laji);
    const Olemuspuu& puu = users::Käyttäjien_tila().Olemuspuut[static_cast<size_t>(laji)];
    if (solmu < 1 || solmu > puu.määrä()) return false;
    const int n = solmunMerkintä(laji, puu.solmu(solmu));
    if (n == 0) return false;
    Olemuspolku(laji) =
        startup::Ohjelma_asetukset().Kuvat + Olemuslista(laji)[static_cast<size_t>(n)].tiedosto;
    return true;
}

void Valitse_oletusolemukset() {
    // An empty name makes Valitse_olemus start from the edition's default.
    for (int laji = 0; laji < 3; ++laji)
        Valitse_olemus(laji, QString());
}

namespace {

// The first menu-background entry of the name from element 1 on, or 0.
size_t taustanIndeksi(const QString& nimi) {
    // The comparison is exact, letter case included, unlike the search in Valitse_olemus. Of equal
    // names the first wins.
    const auto& lista = Käyttäjien_tila().Taustakuvapaketit;
    for (size_t i = 1; i < lista.size(); ++i)
        if (lista[i].nimi == nimi) return i;
    return 0;
}

} // namespace

// A name that is not in the list gives the package of the current background instead of an empty
// path.
QString Taustakuvan_paketti(const QString& nimi) {
    if (const size_t i = taustanIndeksi(nimi))
        return startup::Ohjelma_asetukset().Kuvat + Käyttäjien_tila().Taustakuvapaketit[i].tiedosto;
    return Käyttäjien_tila().TaustakuvaPaketti;
}

void Ota_taustavalinta(const QString& nimi, std::int16_t vaalennus) {
    Käyttäjätila& t = Käyttäjien_tila();
    // An unknown name keeps the current background and its path.
    if (const size_t i = taustanIndeksi(nimi)) {
        t.NykyisetOlemukset[Laji_valikkotausta] = t.Taustakuvapaketit[i];
        t.TaustakuvaPaketti = Taustakuvan_paketti(nimi);
    }
    // The name and the lightening are recorded even when the name was not found, so the setting
    // can then differ from the background in use.
    t.Olemusasetukset.Valikkotausta = nimi;
    t.Olemusasetukset.Vaalennus = vaalennus;
}

} // namespace users
