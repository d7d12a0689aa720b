#pragma once
// The word forms a course's dictionary knows, for the checks of the course's
// sources: the words of its entries, the forms its inflection texts list, and
// those forms with the regular German endings (a verb's stem with its person
// endings, a noun's or adjective's case endings).
#include <QJsonArray>
#include <QString>

#include <map>
#include <set>
#include <vector>

namespace builder {

// A word of a text, and whether it begins a sentence (and may be capitalised
// for that alone).
struct Tekstin_sana {
    QString sana;
    bool lauseenAlussa = false;
};

// The words of a text: letters, with apostrophes and hyphens inside a word
// ("geht's", "U-Bahn"); a sentence begins at the start and after ". ! ? :"
// and an opening quote.
std::vector<Tekstin_sana> Tekstin_sanat(const QString& teksti);

class Sanamuodot {
  public:
    // The entries of a dictionary source: {"vieras", "perusmuoto", "taivutus", ...}.
    explicit Sanamuodot(const QJsonArray& sanasto);

    // The headwords the word is a form of, as it stands (letter case counts);
    // empty when the dictionary knows no such form.
    std::set<QString> perusmuodot(const QString& sana) const;
    // The same for a word of a text: at the start of a sentence its capital
    // may be the sentence's.
    std::set<QString> perusmuodot(const Tekstin_sana& sana) const;
    // The same whatever the case of its first letter, for words quoted in a hint.
    std::set<QString> perusmuodotKirjainkoosta(const QString& sana) const;

  private:
    void lisää(const QString& muoto, const QString& perusmuoto, bool taivutuksesta);

    std::map<QString, std::set<QString>> muodot_;
    // Forms and the stems the endings go on, with their headwords.
    std::map<QString, std::set<QString>> vartalot_;
};

} // namespace builder
