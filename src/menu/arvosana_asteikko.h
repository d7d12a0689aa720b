#pragma once
// The grade scale ".asr" used when results are shown as grades.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace menu {

// Grades 1..N (element 0 unused): limit i is the highest result in percent
// that still earns grade text i.
struct Arvosana_asteikko_t {
    QString Nimi;
    std::vector<std::int16_t> Rajat;
    std::vector<QString> Arvosanat;
};

// The scale of a file's lines; throws platform::RecordError when the file is
// shorter than its count of grades promises.
Arvosana_asteikko_t Tulkitse_arvosana_asteikko(const QStringList& rivit);
QStringList Kirjoita_arvosana_asteikko(const Arvosana_asteikko_t& asteikko);
// Loads a grade-scale file; a missing, unreadable or damaged file ends the
// program with a message.
void Lataa_arvosana_asteikko(const QString& polku);

void Nollaa_arvosana_asteikko();

} // namespace menu
