#pragma once
// A small vocabulary built with the data builder's code, in memory, with the
// German collation table and an exclusion list of articles, "sich" and "zu".
#include "builder/builder.h"
#include "builder/dictionary_writers.h"
#include "dictionary/sanastohaku.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"

#include <QString>

#include <vector>

namespace sanastokiinnitys {

inline const QString kAakkostus =
    QStringLiteral("ä=a\r\nö=o\r\nü=u\r\nÄ=a\r\nÖ=o\r\nÜ=u\r\nß=ss\r\n");
inline const QString kPoikkeussanat = QStringLiteral("der\ndie\ndas\nein\neine\nsich\nzu\n");

// A headword entry.
inline dictionary::Sanastotietue hs(const QString& vieras, const QString& suomi,
                                    const QString& ääni = {}, const QString& taivutus = {},
                                    const QString& lisätieto = {}) {
    dictionary::Sanastotietue t;
    t.Vieras_sana = vieras;
    t.Suomi_sana = suomi;
    t.Ääninumero = ääni;
    t.Taivutus = taivutus;
    t.Lisätieto = lisätieto;
    t.Hakusana = -1;
    return t;
}

// A form that is not a headword, with its base form.
inline dictionary::Sanastotietue muoto(const QString& vieras, const QString& perusmuoto,
                                       const QString& suomi, const QString& ääni = {},
                                       bool hakusana = false) {
    dictionary::Sanastotietue t = hs(vieras, suomi, ääni, QStringLiteral("muoto"));
    t.Perusmuoto = perusmuoto;
    t.Hakusana = hakusana ? -1 : 0;
    return t;
}

// Holds the built tables and puts the exclusion list in force for its life.
class Testisanasto {
  public:
    explicit Testisanasto(std::vector<dictionary::Sanastotietue> sanat,
                          const QString& poikkeussanat = kPoikkeussanat)
        : vanhat_(exercise::Harjoitusten_tila().Poikkeussanat) {
        dictionary::Tulkitse_aakkostusrivit(kAakkostus, taulu);
        builder::Tarkista_sanasto(sanat, QStringLiteral("kiinnitys"));
        tiedot = builder::Järjestä_sanasto(std::move(sanat), taulu, poikkeussanat);
        exercise::Harjoitusten_tila().Poikkeussanat =
            exercise::Pura_poikkeussanat(builder::exclusionFileBytes(poikkeussanat));
    }
    ~Testisanasto() { exercise::Harjoitusten_tila().Poikkeussanat = vanhat_; }
    Testisanasto(const Testisanasto&) = delete;
    Testisanasto& operator=(const Testisanasto&) = delete;

    dictionary::Sanastonäkymä näkymä() const {
        return dictionary::Sanastonäkymä{tiedot.sanasto, tiedot.indeksi, &taulu};
    }
    // The position of the first entry with this word and Finnish word.
    int kohta(const QString& vieras, const QString& suomi = {}) const {
        for (size_t p = 1; p < tiedot.sanasto.size(); ++p)
            if (tiedot.sanasto[p].Vieras_sana == vieras &&
                (suomi.isEmpty() || tiedot.sanasto[p].Suomi_sana == suomi))
                return static_cast<int>(p);
        return 0;
    }

    dictionary::Aakkostustaulukko taulu;
    builder::Järjestetty_sanasto tiedot;

  private:
    QString vanhat_;
};

} // namespace sanastokiinnitys
