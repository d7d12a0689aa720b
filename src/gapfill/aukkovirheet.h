#pragma once
// The gap screen's faults that the learner should not stop at. Each is
// checked where it can arise; a state the code never expects (a gap's place
// outside the text, a field gone) and a damaged piece of an exercise file go
// to the program's error log, so that they show instead of leaving a silently
// wrong screen or result.
#include "platform/richtext_document.h"
#include "platform/vb.h"

#include <QString>

#include <stdexcept>

namespace gapfill {

// One error-log line: the procedure and what was wrong.
void Kirjaa_aukkovirhe(const char* menettely, const QString& syy);

// True when the part [alku, alku + pituus) lies inside the text; otherwise
// the range is logged as unexpected with the procedure's name.
bool Alue_tekstissä(const platform::RichDocument& d, int alku, int pituus, const char* menettely);

// Runs a step that builds one part of the screen from the exercise's data (a
// menu, the labels, a picture, an instruction): a failure of the text
// control, of a table look-up or of a conversion leaves the screen without
// that part and is logged. False when the step failed.
template <class F> bool Kirjaten(const char* menettely, F&& vaihe) {
    try {
        vaihe();
        return true;
    } catch (const platform::RichTextError& e) {
        Kirjaa_aukkovirhe(menettely, QString::fromStdString(e.what()));
    } catch (const std::out_of_range& e) {
        Kirjaa_aukkovirhe(menettely, QString::fromStdString(e.what()));
    } catch (const platform::Overflow& e) {
        Kirjaa_aukkovirhe(menettely, QString::fromStdString(e.what()));
    }
    return false;
}

} // namespace gapfill
