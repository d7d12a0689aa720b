// The data builder command: rakenna <source folder> <installation folder>
#include "builder/builder.h"
#include "startup/konteksti.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Pictures are drawn with fonts, which need the GUI application; it needs
    // no screen, so without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The program's code that the writers share reads the program context.
    startup::Ohjelmakonteksti konteksti;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: rakenna <source folder> <installation folder>\n");
        return 2;
    }
    try {
        const builder::Rakennustulos tulos = builder::buildCourse(args[1], args[2]);
        for (const QString& huomautus : tulos.huomautukset)
            std::fprintf(stderr, "rakenna: note: %s\n", huomautus.toLocal8Bit().constData());
        std::printf("rakenna: built %d %s from %s into %s\n", tulos.tiedostoja,
                    tulos.tiedostoja == 1 ? "file" : "files",
                    QDir(args[1]).absolutePath().toLocal8Bit().constData(),
                    tulos.kohde.toLocal8Bit().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rakenna: %s\n", e.what());
        return 1;
    }
    return 0;
}
