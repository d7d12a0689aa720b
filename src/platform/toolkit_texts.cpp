/*
 * Loads Qt's own Finnish qtbase translation from the Qt translations directory and installs it for
 * the whole application.
 */
#include "platform/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QTranslator* installFinnishToolkitTexts() {
    // Parented to the application object, which must therefore exist before this call.
    auto* kielet = new QTranslator(QCoreApplication::instance());
    const QString kansio = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!kielet->load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"),
                      QStringLiteral("_"), kansio)) {
        delete kielet;
        return nullptr;
    }
    QCoreApplication::installTranslator(kielet);
    return kielet;
}

} // namespace platform
