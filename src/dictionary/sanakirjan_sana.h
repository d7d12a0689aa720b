#pragma once
// The entry text of the dictionary window: white Finnish labels, each part in
// its own colour and bold, the base form as a link to the entry shown; and
// how the text is fitted under the two lists.
#include "platform/richtext_document.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace dictionary {

// One run of the entry text. Colours are 0x00BBGGRR.
struct Sanatekstin_osa {
    QString teksti;
    std::uint32_t väri = 0xFFFFFF;
    bool lihavoitu = false;
    bool alleviivattu = false;
    // A link of kind 1 whose data is the entry position.
    bool linkki = false;
    QString linkkitieto;

    bool operator==(const Sanatekstin_osa&) const = default;
};

struct Sanateksti {
    std::vector<Sanatekstin_osa> osat;

    QString teksti() const;
    bool tyhjä() const { return osat.empty(); }
    bool operator==(const Sanateksti&) const = default;
};

// Colours of the parts.
constexpr std::uint32_t kSanatekstiValkoinen = 0xFFFFFF;
constexpr std::uint32_t kSanatekstiSana = 0x80C0FF;       // 255, 192, 128
constexpr std::uint32_t kSanatekstiLisätieto = 0x00FF00;  // 0, 255, 0
constexpr std::uint32_t kSanatekstiTaivutus = 0xE0FFFF;   // 255, 255, 224
constexpr std::uint32_t kSanatekstiPerusmuoto = 0xFF0000; // 0, 0, 255

// Näytä_sanakirjan_sana without the control: the text of the entry from
// its parts in the order word, translation, extra information, inflection,
// base form, each with its label when it is not empty. A "£" in the
// translation is shown as a white " = ".
Sanateksti Muodosta_sanakirjan_sana(const QString& sana, const QString& käännös,
                                    const QString& taivutus, const QString& perusmuoto,
                                    const QString& lisätieto, int sanan_kohta);

// Writes the entry text into a document (emptied first); on a given paper
// each colour as near its own as reads on it.
void Kirjoita_sanakirjan_sana(platform::RichDocument& dokumentti, const Sanateksti& sana,
                              const QColor& paperi = QColor());

// Where the entry text stands and how large: one line at 10 points when it
// fits the control's width; otherwise 8 points, on one line when that fits.
// rivitys is the control's line setting for text of more than two lines at
// 8 points (2) or less (0); -1 leaves it as it was.
struct Sanatekstin_sijoitus {
    int ylä = 0;     // twips
    int korkeus = 0; // twips
    double pistekoko = 10;
    int rivitys = -1;

    bool operator==(const Sanatekstin_sijoitus&) const = default;
};
// The measure gives a one-line text's width in twips at a size in points.
using Tekstinleveys = std::function<int(const QString& teksti, double pisteet)>;
Sanatekstin_sijoitus Sovita_sanakirjan_sana(const QString& teksti, int leveys,
                                            const Tekstinleveys& mittaa);

} // namespace dictionary
