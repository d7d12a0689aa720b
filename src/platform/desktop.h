#pragma once
// Opening a document with the desktop's own viewer for its kind, behind one
// seam: tests install an opener that records what would have been opened.
#include <QString>

namespace platform {

class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // False when no viewer could be started.
    virtual bool open(const QString& path) = 0;
};

// Installs an opener (not owned); nullptr restores the desktop's.
void setDocumentOpener(DocumentOpener* opener);
bool openDocument(const QString& path);

} // namespace platform
