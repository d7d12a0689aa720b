// The message box of the toolkit shows its text as text: a name or a path in
// a message that looks like markup is not rendered.
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBox, TextLookingLikeMarkupIsShownAsItIs) {
    platform::setMessageService(nullptr);
    const QString teksti =
        QStringLiteral("Tunnuksesi on jo käytössä (kone <b><font size=7>luokka-12</font></b>).");
    Qt::TextFormat muoto = Qt::AutoText;
    QString näkyvä;
    QTimer katse;
    katse.setInterval(10);
    QObject::connect(&katse, &QTimer::timeout, [&] {
        auto* laatikko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!laatikko) return;
        muoto = laatikko->textFormat();
        for (QLabel* l : laatikko->findChildren<QLabel*>())
            if (l->text() == teksti) {
                muoto = l->textFormat();
                näkyvä = l->text();
            }
        laatikko->buttons().front()->click();
    });
    katse.start();
    EXPECT_EQ(platform::msgBox(teksti, QStringLiteral("Tunnus on käytössä muualla")),
              platform::MsgResult::Ok);
    EXPECT_EQ(muoto, Qt::PlainText);
    EXPECT_EQ(näkyvä, teksti);
}

} // namespace
