#pragma once
// The help data of the item at hand and the help document built from it for
// the exercise types 1 to 5: the type's template with its placeholders
// filled from the record.
#include "exercise/harjoitukset.h"
#include "platform/richtext_document.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace help {

// What an exercise window of types 1 to 5 knows of its current item, given
// to the help screen it opens. Lists the window leaves unset are empty and
// read as empty.
struct Apunäytön_tiedot_t {
    QString Oikea_ratkaisu;
    std::int16_t Ääninumero = 0;
    std::vector<QString> Oikeat_ratkaisut;
    std::vector<std::int16_t> Ratkaisujen_äänet;
    QString Suomennos;
    std::vector<QString> Suomennokset;
    std::int16_t Kuvanumero = 0;
    QString Vihjeteksti;
    QString Lisävihjeteksti;
    std::vector<QString> Vaihtoehdot; // element 0 is never shown
    std::vector<std::int16_t> Vaihtoehtojen_äänet;
    std::vector<QString> Kohdan_aiheet;       // topic entries: code, or code "#" reference
    std::vector<QString> Harjoituksen_aiheet; // likewise
};

// The topic entries of a list of topic pairs, as the help record holds them:
// the code, or the code, "#" and the reference.
std::vector<QString> Aiheiden_linkit(const std::vector<exercise::Aihepari>& aiheet);

// The template names by exercise type 1..5; empty for any other type.
QString Apunäytön_pohja(std::int16_t tyyppi);

// The text before the first "#" trimmed (part 0) or from it on trimmed
// (part -1; empty without "#"); part 0 of a text without "#" is the text.
QString Erota_risuaidalla(const QString& teksti, int osa);

// A topic entry as its link shows it: the topic's name, " §", its number
// and, with a reference, " --> " and the reference without "#".
QString Aiheen_linkkiteksti(const QString& aihe);

// The four fillers, working on a loaded template.
void Lisää_suomennos_ja_ratkaisu(platform::RichDocument& d, const Apunäytön_tiedot_t& t);
void Lisää_vaihtoehtoiset_ratkaisut(platform::RichDocument& d, const Apunäytön_tiedot_t& t);
void Lisää_pykälälinkit(platform::RichDocument& d, const Apunäytön_tiedot_t& t);
void Lisää_lisävihje(platform::RichDocument& d, const Apunäytön_tiedot_t& t, int etusija);

// Clears the document, loads the type's template and fills it. Any type
// outside 1..5 leaves the document empty.
void Rakenna_apunäyttö(platform::RichDocument& d, std::int16_t tyyppi, const Apunäytön_tiedot_t& t);

} // namespace help
