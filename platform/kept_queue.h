// A first-in first-out queue that keeps its storage: emptied, it starts again
// at the front of what it had, so input that comes and goes key by key costs
// no heap call once the queue has held a burst. It grows as needed and never
// drops what it holds.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
class KeptQueue {
public:
    void push_back(const T &item)
    {
        if (head_ > 0 && items_.size() == items_.capacity()) {  // full: move the rest forward first
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.push_back(item);
    }
    bool empty() const { return head_ == items_.size(); }
    size_t size() const { return items_.size() - head_; }
    const T &front() const { return items_[head_]; }
    T &front() { return items_[head_]; }
    void pop_front()
    {
        if (++head_ == items_.size())
            clear();
    }
    void clear()
    {
        items_.clear();
        head_ = 0;
    }

private:
    std::vector<T> items_;
    size_t head_ = 0;
};
