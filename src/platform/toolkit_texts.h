#pragma once

class QTranslator;

namespace platform {

// The toolkit's own dialogs (printing, file and colour choosers) speak
// Finnish, as the program does. The texts belong to the application; null
// when the toolkit's Finnish texts are not installed: those dialogs then
// stay in English.
QTranslator* installFinnishToolkitTexts();

} // namespace platform
