#pragma once
// The per-topic lines of the final feedback: each topic answered in the
// running exercise gets its title and a comment drawn from the band of its
// percentage of right answers.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace exercise {

// The marker after a topic's title that the final feedback turns into a link.
inline const QString Aiheotsikon_merkki = QStringLiteral("%%%");

class Pisteytys;

// Fills Aihevastaukset, Aiheprosentit and Aiherivit of the subsystem's part
// for the run scored by the scorer (mode -1, the only one).
void Muodosta_aihepalaute(const Pisteytys& pisteet, int tila);

// Code, a blank, the name, " §" and the topic's number in the topic list, for
// the topic of entry i of the topic index.
QString Aiheen_otsikko(int i);
// The code of entry i of the topic index; empty outside it.
QString Aiheluettelon_koodi(int i);
// The comment band 1..6 of a percentage; 0 outside 0..100.
int Kommenttiryhmä_prosentille(std::int32_t prosentti);
// The position in Aihekommentit of the comment that the draw r (0 <= r < 1)
// picks in the band; -1 when the band has no line (the comment is then left
// out rather than taken from another band).
int Kommentin_indeksi(int ryhmä, double r);

} // namespace exercise
