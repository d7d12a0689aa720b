/*
 * Calls the setter or reset function of one service after another, handing over null or empty
 * values. The random source gets its fixed default seed instead, so its sequence starts again the
 * same way after each reset.
 */
#include "platform/reset.h"

#include "platform/ajastin.h"
#include "platform/cipher.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/file_finder.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/richtext_document.h"
#include "platform/single_instance.h"
#include "platform/sound_device.h"
#include "platform/window_machinery.h"

namespace platform {

void resetAll() {
    setClock(nullptr);
    rng().seed(Random::kDefaultSeed);
    setMessageService(nullptr);
    setDocumentOpener(nullptr);
    setSoundDevice(nullptr);
    Aseta_ajastintausta(nullptr);
    resetPictureSource();
    // With no folder allowed, pictureFile turns down every path.
    resetPictureFolders();
    setCipherKey(QByteArray());
    setProgramFolder(QString());
    setSharedFolder(QString());
    releaseSingleInstance();
    clearProcessEndSteps();
    clearEnd();
    resetWindowMachinery();
    setListingAheadHold({});
}

} // namespace platform
