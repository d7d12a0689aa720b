#pragma once
// Whether Caps Lock is on, behind one replaceable service. The program asks
// the X server's keyboard state (XKB) when it runs on X11; elsewhere, and on
// the offscreen platform, the answer is always off.

namespace platform {

class CapsLockService {
  public:
    virtual ~CapsLockService() = default;
    virtual bool capsLockOn() = 0;
};

// Asks the installed service.
bool capsLockOn();
// Installs a service (not owned); nullptr restores the X11 one.
void setCapsLockService(CapsLockService* service);

// A fixed answer for tests, installed for its lifetime.
class FixedCapsLock : public CapsLockService {
  public:
    explicit FixedCapsLock(bool on = false) : on(on) { setCapsLockService(this); }
    ~FixedCapsLock() override { setCapsLockService(nullptr); }
    bool capsLockOn() override { return on; }
    bool on;
};

} // namespace platform
