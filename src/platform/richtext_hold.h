#pragma once
// Holds a rich-text document's layout for a run of edits: the document is
// laid out once, when the hold ends, also when an edit in between raises.
#include "platform/richtext_document.h"

namespace platform {

class LayoutHold {
  public:
    explicit LayoutHold(RichDocument& d) : m_d(d) { m_d.holdLayout(); }
    ~LayoutHold() { m_d.releaseLayout(); }
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

  private:
    RichDocument& m_d;
};

} // namespace platform
