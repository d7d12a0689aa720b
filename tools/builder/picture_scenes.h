#pragma once
// Scene pictures of the picture maker: small drawings of everyday situations
// (writing a letter, a trip, the way home, a meal, sleeping, getting up, a
// football match, introducing oneself, getting on a bus, the time of day) and
// things no emoji shows well (a table, a town street, a town park) that
// exercise items can be matched with.
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>

namespace builder {

// The kinds of scene the maker draws.
const QStringList& näkymälajit();

// Draws the scene of that kind over the whole picture of the given size.
// Returns false for a kind that is not a scene.
bool piirräNäkymä(QPainter& p, const QString& laji, QSize koko);

// The texts a scene of that kind writes on its picture, in drawing order;
// empty for a scene without text and for a kind that is not a scene.
QStringList näkymänTekstit(const QString& laji);

// The colour emoji font the item pictures are drawn with, when installed.
QString emojifontinNimi();
bool emojifonttiAsennettu();
// Draws the emoji (one or more characters) large in the middle of the
// picture. Returns false when the emoji font is not installed.
bool piirräEmoji(QPainter& p, const QString& emoji, QSize koko);

} // namespace builder
