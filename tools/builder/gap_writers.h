#pragma once
// The gap-fill exercise files ".tht": a readable JSON source made into the
// record the program reads, through the program's own record codec.
#include "gapfill/aukkotietue.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace builder {

// The record of a gap-fill source, texts still plain. The document is built
// from the paragraphs of "teksti", where "[k:text]" is gap k showing the
// text; sound segments are found by the sentences they cover.
gapfill::Harjoitustietue gapExerciseFromJson(const QJsonObject& o);
// The file: texts and document enciphered, then the record.
QByteArray gapExerciseFileBytes(gapfill::Harjoitustietue tietue);

} // namespace builder
