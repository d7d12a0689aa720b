#pragma once
// The modal show of the tests: a screen is shown (or not) without a nested
// event loop, the test's step runs while it is up, and it is recorded.
#include "exercise/ui/modaalinen.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace testing_support {

// Installed for its lifetime; the driver installed before comes back after.
class FakeModalDriver : public exercise::ui::Modaaliajuri {
  public:
    // What happens to the screen once the test's step has run.
    enum class After {
        Nothing, // the step decides (or the screen is left as it is)
        Hide,    // hidden, as a screen that closed itself
        Close,   // closed through its close event
        Back,    // a window that hosts the button bar left by its back button
    };
    struct Options {
        // Shown without blocking before the step; otherwise never shown.
        bool show = false;
        // Made application-modal before it is shown, as the program's own
        // driver does, so that a window manager puts it on top.
        bool applicationModal = false;
        // Waited for until the window system has exposed it (with show).
        bool waitExposed = false;
        // Made the active window (with show).
        bool activate = false;
        // A final feedback is closed at once, without the step.
        bool closeFinalFeedback = false;
        After after = After::Nothing;
    };

    FakeModalDriver() : FakeModalDriver(Options{}) {}
    explicit FakeModalDriver(Options options);
    ~FakeModalDriver() override;
    FakeModalDriver(const FakeModalDriver&) = delete;
    FakeModalDriver& operator=(const FakeModalDriver&) = delete;

    void Näytä(QWidget& ikkuna) override;

    // The step that runs while the screen is shown.
    std::function<void(QWidget&)> onShow;
    // Every screen handed to the driver, final feedbacks closed at once too.
    std::vector<QPointer<QWidget>> shown;
    // The final feedbacks closed at once.
    int finalFeedbacks = 0;
    int count() const { return static_cast<int>(shown.size()); }

  private:
    Options options_;
    exercise::ui::Modaaliajuri* before_ = nullptr;
};

} // namespace testing_support
