// The toolkit's own dialogs in Finnish.
#include "platform/toolkit_texts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

// Looks up the same print dialog text before, during and after the Finnish translator is
// installed, so it shows both that installing takes effect and that removing it brings the English
// back.
TEST(ToolkitTexts, ThePrintDialogSpeaksFinnish) {
    const QString ennen = QCoreApplication::translate("QPrintDialog", "Print");
    std::unique_ptr<QTranslator> kielet(platform::installFinnishToolkitTexts());
    ASSERT_NE(kielet, nullptr) << "the toolkit's Finnish texts are not installed";
    const QString nyt = QCoreApplication::translate("QPrintDialog", "Print");
    // The translator object still exists here; only its installation ends.
    QCoreApplication::removeTranslator(kielet.get());
    EXPECT_EQ(ennen, QStringLiteral("Print"));
    EXPECT_EQ(nyt, QStringLiteral("Tulosta"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
}
