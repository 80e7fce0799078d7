#pragma once
// One call list in scene order, kept in short runs so that placing or removing one component
// moves at most a run's worth of pointers, however many the list holds.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Component;

class CallList {
 public:
  // Within a walk: the component `k` places past the current one, looking no further than the
  // next run (null past that, or past the end). Passes fetch ahead with it.
  class Ahead {
   public:
    Component* operator()(size_t k) const {
      k += at_;
      if (k < size_) return here_[k];
      k -= size_;
      return k < nextSize_ ? next_[k] : nullptr;
    }

   private:
    friend class CallList;
    Component* const* here_ = nullptr;
    Component* const* next_ = nullptr;
    size_t size_ = 0, nextSize_ = 0, at_ = 0;
  };

  void clear();
  // Appends, for a rebuild that walks the tree in order.
  void append(Component& c);
  // At its place in scene order (after any equal ones).
  void insert(Component& c);
  // Whether it was there.
  bool erase(Component& c);
  size_t size() const { return size_; }
  // Calls `visit(component, ahead)` on each in order. The list must not change meanwhile.
  template <typename F> void forEach(F&& visit) const;

 private:
  // A run splits past kRunMax; a run below kRunMin joins a neighbour when they fit in one.
  static constexpr size_t kRunMax = 512, kRunMin = 128;
  void splitIfFull(size_t run);
  void joinIfSmall(size_t run);

  std::vector<std::vector<Component*>> runs_;
  size_t size_ = 0;
};

template <typename F> void CallList::forEach(F&& visit) const {
  const size_t runs = runs_.size();
  for (size_t r = 0; r < runs; ++r) {
    // Kept in locals: the calls in between cannot make the compiler reload them.
    Ahead ahead;
    ahead.here_ = runs_[r].data();
    ahead.size_ = runs_[r].size();
    if (r + 1 < runs) {
      ahead.next_ = runs_[r + 1].data();
      ahead.nextSize_ = runs_[r + 1].size();
    }
    for (; ahead.at_ < ahead.size_; ++ahead.at_) visit(ahead.here_[ahead.at_], std::as_const(ahead));
  }
}

}  // namespace engine
