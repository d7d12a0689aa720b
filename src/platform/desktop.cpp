/*
 * Hands a document path to the installed opener, or to the desktop through a local file URL when
 * none is set.
 */
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

// Must outlive its installation, as openDocument calls through it.
DocumentOpener* installedOpener = nullptr;

} // namespace

void setDocumentOpener(DocumentOpener* opener) {
    installedOpener = opener;
}

bool openDocument(const QString& path) {
    if (installedOpener) return installedOpener->open(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
