#pragma once
// Plain text runs for building rich-text documents in tests.
#include "platform/richtext_document.h"

#include <QString>

namespace testing_support {

inline platform::RichRun textRun(const char* s) {
    platform::RichRun r;
    r.text = QString::fromUtf8(s);
    return r;
}

} // namespace testing_support
