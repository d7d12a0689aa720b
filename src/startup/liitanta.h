#pragma once
// The holder of a contract: an abstract class that a layer calls upward (or a
// window calls by name), implemented by its owner and installed at start by
// the program's composition. Reaching a contract that nobody installed is a
// fault of the program, never a step to pass over: it stops the program at
// once with the contract's name.
namespace startup {

[[noreturn]] void Liitäntä_puuttuu(const char* nimi);

template <typename T> class Liitäntä {
  public:
    explicit constexpr Liitäntä(const char* nimi) : nimi_(nimi) {}
    Liitäntä(const Liitäntä&) = delete;
    Liitäntä& operator=(const Liitäntä&) = delete;

    // Installs the implementation (not owned); nullptr uninstalls it.
    void Asenna(T* toteutus) { toteutus_ = toteutus; }
    bool Asennettu() const { return toteutus_ != nullptr; }
    // The implementation installed, or nullptr.
    T* Toteutus() const { return toteutus_; }
    const char* Nimi() const { return nimi_; }

    T* operator->() const {
        if (!toteutus_) Liitäntä_puuttuu(nimi_);
        return toteutus_;
    }
    T& operator*() const { return *operator->(); }

  private:
    const char* nimi_;
    T* toteutus_ = nullptr;
};

} // namespace startup
