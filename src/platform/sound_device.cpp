#include "platform/sound_device.h"

#include "platform/sound_qt.h"

#include <QCoreApplication>
#include <QPointer>

namespace platform {
namespace {

SoundDevice* installed = nullptr;
QPointer<QtSoundDevice> qtDevice;

} // namespace

SoundDevice& soundDevice() {
    if (installed) return *installed;
    // Made on first use, when the application object exists, and released with it.
    if (!qtDevice) qtDevice = new QtSoundDevice(QCoreApplication::instance());
    return *qtDevice;
}

void setSoundDevice(SoundDevice* device) {
    installed = device;
}

} // namespace platform
