#pragma once
// Telling the learner of a failed save of their data, one way for every
// caller: the message names the file and says that the work was not stored,
// and one line goes to the error log. The data stay in memory, so the next
// save can still store them.
#include <QString>

namespace startup {

// When the unsaved data get another chance: a later save in this session,
// or none because the program is ending.
enum class Tallennuksen_jatko { Myöhemmin, Ei_enää };

// The message of a failed save of the file (empty: the file is not known).
QString Tallennusvirheen_teksti(const QString& tiedosto, Tallennuksen_jatko jatko);
// The error-log line of a failed save that the learner was told of, with the
// system's reason where one is known.
QString Tallennusvirheen_lokirivi(const QString& tiedosto, const QString& syy = {});

// Writes the log line only, for a caller that shows a message of its own.
void Kirjaa_tallennusvirhe(const QString& tiedosto, const QString& syy = {});
// Shows the message (title "Virhe") and writes the log line.
void Ilmoita_tallennusvirhe(const QString& tiedosto,
                            Tallennuksen_jatko jatko = Tallennuksen_jatko::Myöhemmin,
                            const QString& syy = {});

// Tells of the saving service's last failed save, unless the learner already
// knows that this session's saves are refused.
void Ilmoita_epäonnistunut_tallennus(Tallennuksen_jatko jatko = Tallennuksen_jatko::Myöhemmin);

// Logs a folder the program had to make in a register that others share
// (the folder `jaettu` writable by its group or all): the learner who made it
// owns it and could close it for the others, so the teacher should make it.
void Kirjaa_luotu_kansio(const QString& kansio, const QString& jaettu);

// Saves the learner's data through the saving service; a failure is told and
// logged. True when saved or when there was nothing to save.
bool Tallenna_ja_ilmoita(Tallennuksen_jatko jatko = Tallennuksen_jatko::Myöhemmin);

} // namespace startup
