/*
 * Moves the current position through a cascade of up to five menu columns in answer to keys,
 * pointer events, previous and next steps and exercise paths. syvyys_ and valittu_rivi_ hold the
 * current column and row, while sarakevalikot_ and sarakerivit_ keep each column's menu and the
 * row to come back to. Handlers update this state and have the view show, hide and draw columns
 * from it. Alusta sets the start state and shows column 0, so it comes before input; a click takes
 * its row from the height stored by the last pointer move.
 */
#include "menu/valikkopino.h"

#include "platform/keys.h"

#include <algorithm>
#include <cmath>

namespace menu {

namespace {

// The same seven keys that the switch in Näppäin handles; a key added only there would not record
// the pointer position.
bool onValikkonäppäin(int koodi) {
    switch (koodi) {
    case platform::vkUp:
    case platform::vkDown:
    case platform::vkLeft:
    case platform::vkEscape:
    case platform::vkRight:
    case platform::vkReturn:
    case platform::vkSpace:
        return true;
    default:
        return false;
    }
}

} // namespace

Valikkopino::Valikkopino(const Valikkorakenne& rakenne, Valikkonäkymä& näkymä)
    : rakenne_(rakenne), näkymä_(näkymä) {
    sarakerivit_.fill(-1);
}

void Valikkopino::Alusta() {
    edellinen_syvyys_ = -1;
    syvyys_ = 0;
    valittu_rivi_ = 1;
    sarakevalikot_.fill(0);
    sarakerivit_.fill(-1);
    sarakerivit_[0] = 1;
    korostus_päällä_ = true;
    hiiren_y_ = 0;
    näppäinosoitin_ = QPoint(-1, 0);
    näytä(0, true);
    for (int c = 1; c < Valikkosarakkeita; ++c)
        näytä(c, false);
}

bool Valikkopino::riviOn(int valikko, int rivi) const {
    return rivi >= 1 && rivi <= rakenne_.Rivimäärä(valikko);
}

bool Valikkopino::avaaAlivalikon(int valikko, int rivi) const {
    return riviOn(valikko, rivi) && !rakenne_.On_harjoitus(valikko, rivi);
}

// A sixth column does not exist: a sub-menu row of the last column opens nothing.
bool Valikkopino::avaaNykyisen() const {
    return syvyys_ + 1 < Valikkosarakkeita &&
           avaaAlivalikon(sarakevalikot_[idx(syvyys_)], valittu_rivi_);
}

// Keeps näkyvissä_ in step with the view: Piirrä_avoimet and the click handling read the array,
// not the view.
void Valikkopino::näytä(int sarake, bool näkyvä) {
    näkyvissä_[idx(sarake)] = näkyvä;
    näkymä_.Aseta_näkyvyys(sarake, näkyvä);
}

void Valikkopino::piilotaSyvemmät(int sarake) {
    for (int c = sarake + 1; c < Valikkosarakkeita; ++c)
        näytä(c, false);
}

void Valikkopino::piirrä(int sarake, int korostettu, bool nykyinen, int rivi) {
    näkymä_.Piirrä_valikko(sarakevalikot_[idx(sarake)], sarake, korostettu, nykyinen, rivi);
}

// Steps into the sub-menu of the current row. The caller checks avaaNykyisen first, since neither
// the column limit nor the kind of row is tested here. The old row is remembered so that Left can
// return to it.
void Valikkopino::avaaNykyinenRivi() {
    const int valikko = sarakevalikot_[idx(syvyys_)];
    piirrä(syvyys_, valittu_rivi_, false);
    sarakevalikot_[idx(syvyys_ + 1)] = rakenne_.Kohde(valikko, valittu_rivi_);
    sarakerivit_[idx(syvyys_ + 1)] = -1;
    // Stored before the new column is drawn, because a deeper column is placed level with the row
    // that opened it.
    sarakerivit_[idx(syvyys_)] = valittu_rivi_;
    edellinen_syvyys_ = syvyys_;
    ++syvyys_;
    valittu_rivi_ = 1;
    näytä(syvyys_, true);
    piirrä(syvyys_, valittu_rivi_, true);
    piilotaSyvemmät(syvyys_);
}

// valittu_rivi_ has to belong to `sarake` here. An exercise row fills the field with its position
// in the exercise table, not its exercise number; a sub-menu row or no row empties it.
void Valikkopino::synkronoiNumero(int sarake) {
    const int valikko = sarakevalikot_[idx(sarake)];
    if (riviOn(valikko, valittu_rivi_) && rakenne_.On_harjoitus(valikko, valittu_rivi_)) {
        const int paikka = rakenne_.Harjoituksen_paikka(rakenne_.Kohde(valikko, valittu_rivi_));
        näkymä_.Aseta_numerokenttä(QString::number(paikka));
    } else {
        näkymä_.Aseta_numerokenttä(QString());
    }
}

// A menu key changes the row or column, then the shared tail updates the number field, rebuilds
// the status line if `tilarivi` was set and redraws the current column, even after a key that is
// not handled.
void Valikkopino::Näppäin(int koodi, QPoint osoitin) {
    const int valikko = sarakevalikot_[idx(syvyys_)];
    const int rivejä = rakenne_.Rivimäärä(valikko);
    bool tilarivi = false;
    switch (koodi) {
    case platform::vkUp:
        if (korostus_päällä_) {
            if (valittu_rivi_ > 1) {
                --valittu_rivi_;
                tilarivi = true;
            }
        } else {
            valittu_rivi_ = rivejä;
            korostus_päällä_ = true;
            tilarivi = true;
        }
        break;
    case platform::vkDown:
        if (korostus_päällä_) {
            if (valittu_rivi_ < rivejä) {
                ++valittu_rivi_;
                tilarivi = true;
            }
        } else {
            // The row may have been set over another column: keep it in this one.
            valittu_rivi_ = std::min(std::max(valittu_rivi_, 0) + 1, rivejä);
            korostus_päällä_ = true;
            tilarivi = true;
        }
        break;
    case platform::vkLeft:
    case platform::vkEscape:
        if (syvyys_ >= 1) {
            for (int c = syvyys_; c < Valikkosarakkeita; ++c)
                näytä(c, false);
            --syvyys_;
            // The column now current still has the row that opened the closed one, so the
            // highlight goes back there.
            valittu_rivi_ = sarakerivit_[idx(syvyys_)];
            piirrä(syvyys_, valittu_rivi_, true);
            korostus_päällä_ = true;
            tilarivi = true;
        }
        break;
    case platform::vkRight:
    case platform::vkReturn:
    case platform::vkSpace:
        if (!korostus_päällä_) {
            valittu_rivi_ = 1;
            korostus_päällä_ = true;
        } else if (avaaNykyisen()) {
            avaaNykyinenRivi();
            korostus_päällä_ = true;
            tilarivi = true;
        } else if (koodi == platform::vkReturn && riviOn(valikko, valittu_rivi_) &&
                   rakenne_.On_harjoitus(valikko, valittu_rivi_)) {
            // Only Return starts an exercise; Right and Space leave such a row alone. The call
            // returns after the exercise window has closed, so the redraw below comes after the
            // exercise.
            näkymä_.Aloita_harjoitus(rakenne_.Kohde(valikko, valittu_rivi_),
                                     rakenne_.Teksti(valikko, valittu_rivi_));
        }
        break;
    default:
        break;
    }
    // A column opening or closing under a resting pointer can cause a pointer event without any
    // movement. Hiiri_liikkuu drops events at this position, so they cannot take the row from the
    // keys.
    if (onValikkonäppäin(koodi)) näppäinosoitin_ = osoitin;
    synkronoiNumero(syvyys_);
    if (tilarivi) näkymä_.Rakenna_tilarivi();
    piirrä(syvyys_, valittu_rivi_, true);
}

// Splits the text at the cursor, edits the halves and joins them, with at most four digits. "125"
// with the cursor at 1 and key 7 gives "17" and "25", so "1725" and cursor 2. Escape and Return
// keep the text and set the cursor to -1.
Numeronäppäin Valikkopino::Numeronäppäin_kenttään(int koodi, QString& teksti,
                                                  std::int16_t& kohdistin) {
    const auto pituus = static_cast<std::int16_t>(teksti.size());
    kohdistin = std::clamp<std::int16_t>(kohdistin, 0, pituus);
    QString alku = teksti.left(kohdistin);
    QString loppu = teksti.mid(kohdistin);
    int numero = -1;
    if (koodi >= '0' && koodi <= '9') numero = koodi - '0';
    if (koodi >= 96 && koodi <= 105) numero = koodi - 96;
    if (numero >= 0) {
        if (teksti.size() < 4) {
            alku += QChar(u'0' + numero);
            ++kohdistin;
        }
    } else {
        switch (koodi) {
        case platform::vkLeft:
            if (kohdistin > 0) --kohdistin;
            break;
        case platform::vkRight:
            if (kohdistin < pituus) ++kohdistin;
            break;
        case platform::vkEscape:
            kohdistin = -1;
            return Numeronäppäin::Poistuttu;
        case platform::vkReturn:
            kohdistin = -1;
            return Numeronäppäin::Siirrytään;
        case platform::vkDelete:
            loppu.remove(0, 1);
            break;
        case platform::vkBack:
            if (kohdistin > 0) {
                alku.chop(1);
                --kohdistin;
            }
            break;
        default:
            break;
        }
    }
    teksti = alku + loppu;
    return Numeronäppäin::Muokattu;
}

// Row under hiiren_y_: with rows 20 pixels high, 45 gives 45 / 20 + 1 = 3. A height past the last
// row is held at that row, an unknown row height gives row 1, and an empty menu gives 0, which
// riviOn rejects.
int Valikkopino::riviKohdassa(int sarake) const {
    const int h = näkymä_.Rivikorkeus();
    const int rivejä = rakenne_.Rivimäärä(sarakevalikot_[idx(sarake)]);
    int r = (h > 0 ? hiiren_y_ / h : 0) + 1;
    if (r > rivejä) r = r - 1;
    return std::min(r, rivejä);
}

void Valikkopino::Hiiri_liikkuu(int i, double x, double y, QPoint näyttöpiste, int leveys,
                                int korkeus) {
    if (näkymä_.Harjoitus_käynnissä()) return;
    if (i < 0 || i >= Valikkosarakkeita) return;
    // An x of -1 means no key position is remembered. Otherwise the first event at another
    // position gives control back to the pointer.
    if (näppäinosoitin_.x() != -1) {
        if (näyttöpiste == näppäinosoitin_) return;
        näppäinosoitin_.setX(-1);
    }
    if (y < 0 || x < 0 || y > korkeus || x > leveys) return;
    hiiren_y_ = static_cast<int>(std::nearbyint(y));
    const int r = riviKohdassa(i);
    bool tilarivi = false;
    if (i == syvyys_) {
        if (r != valittu_rivi_) {
            const int vanha = valittu_rivi_;
            piirrä(i, r, true, vanha);
            valittu_rivi_ = r;
            piirrä(i, r, true, r);
            tilarivi = true;
        } else if (!korostus_päällä_) {
            piirrä(i, r, true);
            korostus_päällä_ = true;
            tilarivi = true;
        }
    } else {
        // Set even if the current column stays the same below, so valittu_rivi_ can refer to
        // column i while syvyys_ names the sub-menu beside it.
        valittu_rivi_ = r;
        tilarivi = true;
        // A click on a sub-menu row leaves the highlight off and the pointer on that row. Without
        // this test the next small movement would make column i current again and, with automatic
        // closing, shut the sub-menu just opened.
        const bool lepää_avaajalla =
            i == edellinen_syvyys_ && !korostus_päällä_ && sarakerivit_[idx(i)] == r;
        if (!lepää_avaajalla) {
            if (näkymä_.Sulkeutuu_automaattisesti()) {
                for (int c = i + 1; c < Valikkosarakkeita; ++c) {
                    näytä(c, false);
                    sarakerivit_[idx(c)] = -1;
                }
            } else {
                // Runs before syvyys_ changes, as it redraws the column that stops being current.
                piirrä(syvyys_, sarakerivit_[idx(syvyys_)], false);
            }
            syvyys_ = i;
            piirrä(i, r, true);
            if (i != edellinen_syvyys_) korostus_päällä_ = true;
        }
    }
    synkronoiNumero(i);
    if (tilarivi) näkymä_.Rakenna_tilarivi();
}

// A click on the row whose sub-menu is open closes it; otherwise the click starts an exercise or
// opens a sub-menu. y is only checked against the bounds, and the row comes from hiiren_y_ as the
// last move left it.
void Valikkopino::Hiiri_vapautuu(int i, double x, double y, int leveys, int korkeus) {
    if (näkymä_.Harjoitus_käynnissä()) return;
    if (i < 0 || i >= Valikkosarakkeita) return;
    if (y < 0 || x < 0 || y > korkeus || x > leveys) return;
    const int r = riviKohdassa(i);
    const bool seuraava_auki = i + 1 < Valikkosarakkeita && näkyvissä_[idx(i + 1)];
    if (r == sarakerivit_[idx(i)] && ((i == syvyys_ && seuraava_auki) || i + 1 == syvyys_)) {
        piilotaSyvemmät(i);
        syvyys_ = i;
        valittu_rivi_ = r;
        piirrä(i, r, true);
        return;
    }
    const int valikko = sarakevalikot_[idx(i)];
    piirrä(i, r, false);
    if (!riviOn(valikko, r)) return;
    if (rakenne_.On_harjoitus(valikko, r)) {
        // The clicked row is the one started, whatever the keys highlighted.
        valittu_rivi_ = r;
        näkymä_.Aloita_harjoitus(rakenne_.Kohde(valikko, r), rakenne_.Teksti(valikko, r));
        return;
    }
    if (i + 1 >= Valikkosarakkeita) return;
    sarakevalikot_[idx(i + 1)] = rakenne_.Kohde(valikko, r);
    sarakerivit_[idx(i + 1)] = -1;
    sarakerivit_[idx(i)] = r;
    edellinen_syvyys_ = i;
    syvyys_ = i + 1;
    // Row 0 highlights nothing, as the pointer is still on the opening row; Down then adds 1 and
    // starts at row 1.
    valittu_rivi_ = 0;
    näytä(syvyys_, true);
    piirrä(syvyys_, 0, true);
    piilotaSyvemmät(syvyys_);
    korostus_päällä_ = false;
}

// From the first row it returns to the row that opened the column. It does not enter sub-menus on
// the way, and row 1 of column 0 stays.
void Valikkopino::Edellinen() {
    if (valittu_rivi_ > 1) {
        --valittu_rivi_;
    } else if (syvyys_ > 0) {
        näytä(syvyys_, false);
        --syvyys_;
        valittu_rivi_ = sarakerivit_[idx(syvyys_)];
    }
    piirrä(syvyys_, valittu_rivi_, true);
    synkronoiNumero(syvyys_);
}

// Walks the tree depth first: into a sub-menu, else to the next row, else up to the nearest column
// with rows left. From the last row of column 1, with column 0 on row 3 of 5, it hides column 1
// and goes to row 4. After the end of column 0 it starts again at row 1.
void Valikkopino::Seuraava() {
    const int valikko = sarakevalikot_[idx(syvyys_)];
    if (avaaNykyisen()) {
        sarakerivit_[idx(syvyys_)] = valittu_rivi_;
        piirrä(syvyys_, valittu_rivi_, false);
        sarakevalikot_[idx(syvyys_ + 1)] = rakenne_.Kohde(valikko, valittu_rivi_);
        valittu_rivi_ = 1;
        ++syvyys_;
        sarakerivit_[idx(syvyys_)] = 1;
        näytä(syvyys_, true);
        piirrä(syvyys_, valittu_rivi_, true);
        piilotaSyvemmät(syvyys_);
    } else if (valittu_rivi_ >= 0 && valittu_rivi_ < rakenne_.Rivimäärä(valikko)) {
        ++valittu_rivi_;
        sarakerivit_[idx(syvyys_)] = valittu_rivi_;
    } else {
        bool pysähtyi = false;
        while (syvyys_ > 0) {
            const int ylempi = syvyys_ - 1;
            const bool jatkuu =
                sarakerivit_[idx(ylempi)] < rakenne_.Rivimäärä(sarakevalikot_[idx(ylempi)]);
            näytä(syvyys_, false);
            --syvyys_;
            if (jatkuu) {
                ++sarakerivit_[idx(syvyys_)];
                valittu_rivi_ = sarakerivit_[idx(syvyys_)];
                pysähtyi = true;
                break;
            }
            valittu_rivi_ = sarakerivit_[idx(syvyys_)];
        }
        if (!pysähtyi) {
            valittu_rivi_ = 1;
            sarakerivit_[0] = 1;
        }
    }
    piirrä(syvyys_, valittu_rivi_, true);
    synkronoiNumero(syvyys_);
}

// Parses the path, checks it against the tree and only then changes the columns, so a rejected
// path leaves the state untouched. "3.2.5." gives rows 3, 2 and 5, with or without the final
// separator.
bool Valikkopino::Siirry_valikkopolkuun(const QString& polku) {
    const QString p = polku.trimmed();
    std::array<int, Valikkosarakkeita> e{};
    int n = 0;
    int luku = 0;
    bool numerossa = false;
    for (const QChar c : p) {
        if (c.isDigit() && c.unicode() < 128) {
            // A longer number than any menu has is invalid anyway.
            if (luku > 100000) return false;
            luku = luku * 10 + (c.unicode() - u'0');
            numerossa = true;
        } else if (c == u'.' || c == QChar(0x201A)) { // "." or the 1252 character 130
            if (n >= Valikkosarakkeita) return false;
            e[idx(n++)] = luku;
            luku = 0;
            numerossa = false;
        } else {
            return false;
        }
    }
    if (numerossa) {
        if (n >= Valikkosarakkeita) return false;
        e[idx(n++)] = luku;
    }
    std::array<int, Valikkosarakkeita> m{};
    for (int k = 0; k < n; ++k) {
        const int valikko = m[idx(k)];
        const int rivi = e[idx(k)];
        // Row 0 passes only as the last number, where it highlights nothing; earlier in the path
        // avaaAlivalikon rejects it.
        if (rivi < 0 || rivi > rakenne_.Rivimäärä(valikko)) return false;
        if (k + 1 < n) {
            if (!avaaAlivalikon(valikko, rivi)) return false;
            m[idx(k + 1)] = rakenne_.Kohde(valikko, rivi);
        }
    }
    // Goes left to right, since a deeper column is placed by the one before it.
    for (int c = 0; c < Valikkosarakkeita; ++c) {
        if (c < n) {
            sarakevalikot_[idx(c)] = m[idx(c)];
            sarakerivit_[idx(c)] = e[idx(c)];
            näytä(c, true);
            const bool viimeinen = c == n - 1;
            if (viimeinen) {
                syvyys_ = c;
                valittu_rivi_ = e[idx(c)];
            }
            piirrä(c, e[idx(c)], viimeinen);
        } else {
            näytä(c, false);
        }
    }
    return true;
}

// The current column uses valittu_rivi_, because the arrow keys change the row without storing it
// in sarakerivit_.
void Valikkopino::Piirrä_avoimet() {
    for (int c = 0; c < Valikkosarakkeita; ++c) {
        if (!näkyvissä_[idx(c)]) continue;
        if (c == syvyys_)
            piirrä(c, valittu_rivi_, true);
        else
            piirrä(c, sarakerivit_[idx(c)], false);
    }
}

} // namespace menu
