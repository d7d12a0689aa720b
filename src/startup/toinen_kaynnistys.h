#pragma once
// A second start of the program while it runs: the new copy asks the running
// one to come to the front and then ends. The two speak over a local socket
// in the user's own runtime folder, beside the single-instance lock, so only
// the same user's copies reach each other.
#include <QString>

#include <functional>

namespace startup {

// In the running copy: listens for later starts in `kansio` and calls
// `nosta` for each. False when the socket could not be opened (later starts
// then only say that the program runs).
bool Kuuntele_myöhempiä_käynnistyksiä(const QString& avain, const QString& kansio,
                                       std::function<void()> nosta);
// In a later copy: asks the running copy to come to the front. True when it
// answered within the wait.
bool Pyydä_käynnissä_olevaa_esiin(const QString& avain, const QString& kansio, int odotus_ms = 2000);
// Closes the listening socket (the end of the program, a reset).
void Lopeta_kuuntelu();

} // namespace startup
