#pragma once
// Printing into a file: the file is put in place only when it is whole.
#include <QString>

class QPrinter;

namespace platform {

// While it lives, a printer that prints into a file prints into memory
// instead; finish() then writes that file through a temporary file and
// renames it into place. A failed print or a failed write (a full disk, a
// write error) leaves a file that was at that path as it was. A printer
// without a file (a real printer) is left alone.
class PrintToFile {
  public:
    enum class Target {
        Chosen, // the path the learner chose: a file there is replaced
        Beside, // a file of ours beside it: never replaces one, takes a free name
    };
    PrintToFile(QPrinter& printer, const QString& path, Target target);
    ~PrintToFile();
    PrintToFile(const PrintToFile&) = delete;
    PrintToFile& operator=(const PrintToFile&) = delete;

    // Call after the painter has ended; printed tells whether the printing
    // itself went well. False when anything failed; nothing is left behind.
    bool finish(bool printed);
    // The file written by finish(); empty before, or for a real printer.
    QString written() const { return written_; }

  private:
    QPrinter& printer_;
    QString path_;
    Target target_;
    QString previous_; // the printer's own file name, given back at the end
    int memory_ = -1;
    bool toFile_ = false;
    QString written_;
};

} // namespace platform
