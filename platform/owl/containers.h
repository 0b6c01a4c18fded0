// The container classes of the class library that the office core hands objects in: an array of
// values that grows as elements are added.
#pragma once

#include <vector>

// An array of values, indexed from `lower`. An index outside the elements never touches them: a
// read gives an empty element, a write goes nowhere.
template <class T>
class TArrayAsVector {
 public:
  explicit TArrayAsVector(int upper = 0, int lower = 0, int delta = 0) : lower_(lower) {
    if (upper >= lower) items_.reserve(static_cast<std::size_t>(upper - lower + 1));
    (void)delta;
  }

  // Appends a copy; returns 1.
  int Add(const T& item) {
    items_.push_back(item);
    return 1;
  }
  T& operator[](int index) {
    if (!Inside(index)) {
      outside_ = T{};
      return outside_;
    }
    return items_[static_cast<std::size_t>(index - lower_)];
  }
  const T& operator[](int index) const {
    return Inside(index) ? items_[static_cast<std::size_t>(index - lower_)] : empty_;
  }
  unsigned GetItemsInContainer() const { return static_cast<unsigned>(items_.size()); }
  int IsEmpty() const { return items_.empty(); }
  int LowerBound() const { return lower_; }
  int UpperBound() const { return lower_ + static_cast<int>(items_.size()) - 1; }
  // Removes every element.
  void Flush() { items_.clear(); }
  // Removes the element at `index`; the later ones move up. 0 for an index outside.
  int Detach(int index) {
    if (!Inside(index)) return 0;
    items_.erase(items_.begin() + (index - lower_));
    return 1;
  }

 private:
  bool Inside(int index) const {
    return index >= lower_ && index - lower_ < static_cast<int>(items_.size());
  }

  int lower_ = 0;
  std::vector<T> items_;
  T outside_{};
  const T empty_{};
};
