#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// The latest records, oldest first, in room taken once: a record of calls that is kept for ever
// at its bound, so adding one when full drops the oldest and allocates nothing. Read like a
// vector (size, [], front, back, iteration in order).
template <class T>
class RecordRing {
  public:
    explicit RecordRing(std::size_t capacity) : slots_(capacity > 0 ? capacity : 1) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return slots_.size(); }
    const T& operator[](std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    T& operator[](std::size_t i) { return slots_[(head_ + i) % slots_.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size_ - 1]; }

    // When full, the oldest goes.
    void push_back(T value) {
        if (size_ == slots_.size()) popFront();
        (*this)[size_++] = std::move(value);
    }
    // Drops the record at i; the older ones move up by one (few, when i is near the front).
    void erase(std::size_t i) {
        for (; i > 0; --i) (*this)[i] = std::move((*this)[i - 1]);
        popFront();
    }
    void clear() {
        head_ = 0;
        size_ = 0;
    }

    template <class Ring, class Value>
    class Iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(Ring* ring, std::size_t i) : ring_(ring), i_(i) {}
        reference operator*() const { return (*ring_)[i_]; }
        pointer operator->() const { return &(*ring_)[i_]; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iterator& operator++() { return *this += 1; }
        Iterator operator++(int) {
            auto was = *this;
            ++*this;
            return was;
        }
        Iterator& operator--() { return *this -= 1; }
        Iterator operator--(int) {
            auto was = *this;
            --*this;
            return was;
        }
        Iterator& operator+=(difference_type n) {
            i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.i_ <=> b.i_; }
        std::size_t index() const { return i_; }

      private:
        Ring* ring_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = Iterator<RecordRing, T>;
    using const_iterator = Iterator<const RecordRing, const T>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

  private:
    void popFront() {
        if (size_ == 0) return;
        (*this)[0] = T{};  // what it held goes now, not when its slot is next used
        head_ = (head_ + 1) % slots_.size();
        --size_;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
