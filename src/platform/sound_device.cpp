#include "platform/sound_device.h"

#include "platform/sound_thread.h"

#include <QCoreApplication>
#include <QPointer>

namespace platform {
namespace {

SoundDevice* installed = nullptr;
QPointer<SoundThreadDevice> qtDevice;

// Run as the application object begins to go, while its threads' events are
// still delivered: the players go on their thread, and then the thread.
void endQtDevice() {
    delete qtDevice.data();
}

} // namespace

SoundDevice& soundDevice() {
    if (installed) return *installed;
    // Made on first use, when the application object exists, and released
    // with it; its players live on a thread of their own.
    if (!qtDevice) {
        qtDevice = new SoundThreadDevice(QCoreApplication::instance());
        qAddPostRoutine(endQtDevice);
    }
    return *qtDevice;
}

void setSoundDevice(SoundDevice* device) {
    installed = device;
}

} // namespace platform
