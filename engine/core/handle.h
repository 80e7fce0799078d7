#pragma once
// Weak references that know when their target is gone. Objects and components derive from
// Tracked; a Handle to one reads as empty once the target has been destroyed.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Tracked {
 public:
  Tracked() : token_(std::make_shared<Tracked*>(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { *token_ = nullptr; }

  // The shared liveness cell handles hold; it reads null once this object is gone.
  const std::shared_ptr<Tracked*>& token() const { return token_; }

 private:
  std::shared_ptr<Tracked*> token_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : token_(target ? static_cast<const Tracked*>(target)->token() : nullptr) {}
  template <typename U>
    requires std::is_base_of_v<T, U>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  // The target, or null when it was never set or has been destroyed.
  T* get() const {
    if (!token_ || !*token_) return nullptr;
    // Every handle is made from a T* (or a derived one), so the cell holds a T.
    return static_cast<T*>(*token_);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { token_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<Tracked*> token_;
};

}  // namespace engine
