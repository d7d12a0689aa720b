#pragma once
// The re-entry flags of the gap-fill screen. The text control raises its
// notifications inside the engine's own edits; a flag tells the handlers
// that the edit is the program's and what to do with it. A flag is set only
// for the length of a guard, so no error can leave it standing.

namespace gapfill {

class Lippuvahti;

// A flag read by the handlers and changed only through Lippuvahti.
class Lippu {
  public:
    bool päällä() const { return päällä_; }

  private:
    friend class Lippuvahti;
    bool päällä_ = false;
};

// Sets a flag for the length of a scope. At the end the flag goes off, also
// on an error; a guard made with Ennallaan gives it back the value it had.
class Lippuvahti {
  public:
    enum Lopuksi { Pois, Ennallaan };
    explicit Lippuvahti(Lippu& lippu, Lopuksi lopuksi = Pois)
        : lippu_(lippu), lopuksi_(lopuksi == Ennallaan && lippu.päällä_) {
        lippu_.päällä_ = true;
    }
    ~Lippuvahti() { lippu_.päällä_ = lopuksi_; }
    Lippuvahti(const Lippuvahti&) = delete;
    Lippuvahti& operator=(const Lippuvahti&) = delete;

  private:
    Lippu& lippu_;
    bool lopuksi_;
};

} // namespace gapfill
