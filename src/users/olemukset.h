#pragma once
// The looks packages of the picture folder: menu backgrounds ".PTZ", button
// bars ".PPZ" and exercise themes ".TTZ"; their entry lists and trees, the
// current choice and the package paths the rest of the program draws from.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QWidget;

namespace users {

// Kinds of looks, the index of every per-kind array below.
enum Olemuslaji : int { Laji_valikkotausta = 0, Laji_painikepalkki = 1, Laji_teema = 2 };

// One looks entry.
struct OlemusPaketti {
    QString nimi;     // what the learner chooses
    QString kuvaus;   // the group: a bar's description, a theme's name, a background's package
    QString tiedosto; // package file name without folder
    std::int16_t solmu = 0; // node index (from 1) in the kind's tree; 0 none
    bool operator==(const OlemusPaketti&) const = default;
};

std::vector<OlemusPaketti>& Olemuslista(int laji);

// One node of a looks tree.
struct Olemussolmu {
    QString avain;
    QString teksti;
    QString kuva;     // "skini", "parent" or empty
    int vanhempi = 0; // index of the parent node, 0 for a top-level node
};

// A tree as the skin panel shows it: nodes in the order they were added,
// indexed from 1.
class Olemuspuu {
  public:
    // Adds a node; 0 (and nothing added) when the key exists already.
    int lisää(const QString& avain, const QString& teksti, const QString& kuva, int vanhempi = 0);
    void tyhjennä();
    int määrä() const { return static_cast<int>(solmut_.size()); }
    const Olemussolmu& solmu(int i) const { return solmut_.at(static_cast<size_t>(i - 1)); }
    int etsi(const QString& avain) const;
    bool lapsia(int i) const;
    int valittu = 0; // selected node, 0 none

  private:
    std::vector<Olemussolmu> solmut_;
};

QString& Olemuspolku(int laji);

void Nollaa_olemukset();

// The entries one package's directory gives for a kind (at most one for
// bars and themes).
std::vector<OlemusPaketti> Paketin_olemukset(int laji, const QString& hakemisto,
                                             const QString& tiedosto);

// Scans the picture folder for one kind. An unreadable or damaged package
// is skipped. Returns the message that ends the program (missing folder, or
// no usable package of the kind), empty when the list was built.
QString Hae_olemuspaketit(int laji);
// Scans the three kinds and fills the trees; a failed scan tells the learner
// and ends the program with the window as sender.
void Hae_olemukset(QWidget* ikkuna);
// Fills the three trees from the lists and selects each kind's entry by the
// settings (or the edition's default).
void Täytä_olemuspuut();

// Selects the entry of the kind by name; an empty name means the edition's
// default. Sets NykyisetOlemukset, the package path and the field of
// Olemusasetukset of that kind.
void Valitse_olemus(int laji, const QString& nimi);
// The edition defaults for all three kinds.
void Valitse_oletusolemukset();

// The skin panel's OK: the current looks and the lighten value (1 or 0)
// into the looks record and the learner's preferences.
void Tallenna_olemusvalinta(std::int16_t vaalennus);
// The caption of the kind's list ("Taustakuvat (3 kpl)").
QString Olemuslistan_otsikko(int laji);
// The preview caption of a chosen node's text.
QString Esikatselun_otsikko(const QString& teksti);
// A node of the kind's tree is chosen in the skin panel: its entry becomes
// the current looks of the kind. False (nothing changed) for a node that
// names no entry.
bool Valitse_solmu(int laji, int solmu);
// The package path of the kind from the node's entry; false when the node
// names none (the path stays).
bool Aseta_olemuspolku(int laji, int solmu);

// The package that holds the named background picture: its own entry's
// package, since the list gathers the pictures of every background package;
// the package in use for a name that is not in the list.
QString Taustakuvan_paketti(const QString& nimi);
// The settings screen's choice of the menu background and the lightening,
// in use at once.
void Ota_taustavalinta(const QString& nimi, std::int16_t vaalennus);

// True when the settings fix the kind (its key is not "oletus" in any case).
bool Olemus_lukittu(int laji);
// The entry number of a node key "nro<n>", 0 when the key gives none.
int Avaimen_numero(const QString& avain);

} // namespace users
