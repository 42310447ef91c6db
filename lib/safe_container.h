#pragma once
// Vectors and lists whose access by index is checked. A bad index is never
// fatal on the spot: it is written to the report log, the main window is asked
// to close as for bad data (the Game says why in a box and ends with a failure
// status), and the access still hands back a usable element so the caller can
// finish its step.
#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

void ReportBadIndex(const char* format, int index, int size, int elementSize);

template <class T>
class cSafeVector : public std::vector<T> {
public:
    using std::vector<T>::vector;
    cSafeVector() = default;
    cSafeVector(const std::vector<T>& other) : std::vector<T>(other) {}

    T& At(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < this->size()) return (*this)[index];
        ReportBadIndex("err V[%d] ( %d , %d )", index, static_cast<int>(this->size()),
                       static_cast<int>(sizeof(T)));
        if (!this->empty()) return this->front();
        return KeptDefault();  // an empty vector has no element 0 to hand back
    }
    const T& At(int index) const { return const_cast<cSafeVector*>(this)->At(index); }
    bool InRange(int index) const { return index >= 0 && static_cast<std::size_t>(index) < this->size(); }
    int Size() const { return static_cast<int>(this->size()); }

    void PushBack(const T& value) { this->push_back(value); }
    // Inserts before element index; at or past the end (or when empty) appends.
    void InsertAt(int index, const T& value) {
        if (index < 0 || static_cast<std::size_t>(index) >= this->size())
            this->push_back(value);
        else
            this->insert(this->begin() + index, value);
    }
    // 1 erased, 0 when the index is not below the size.
    int EraseAt(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= this->size()) return 0;
        this->erase(this->begin() + index);
        return 1;
    }
    void Clear() { this->clear(); }
    void Fill(const T& value) { std::fill(this->begin(), this->end(), value); }
    cSafeVector& Assign(const cSafeVector& other) {
        *this = other;
        return *this;
    }
    bool RemoveValue(const T& value) {
        auto end = std::remove(this->begin(), this->end(), value);
        const bool removed = end != this->end();
        this->erase(end, this->end());
        return removed;
    }

private:
    static T& KeptDefault() {
        static thread_local T element{};
        return element;
    }
};

template <class T>
class cSafeList : public std::list<T> {
public:
    using std::list<T>::list;
    cSafeList() = default;

    T& At(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < this->size()) {
            auto it = this->begin();
            std::advance(it, index);
            return *it;
        }
        ReportBadIndex("err L[%d] ( %d , %d )", index, static_cast<int>(this->size()),
                       static_cast<int>(sizeof(T)));
        static thread_local T element{};  // kept and shared by every failing access
        return element;
    }
    int Size() const { return static_cast<int>(this->size()); }
};

// Assigns the elements after [first, last) down one by one, destroys the
// surplus tail and sets the new end; returns the new size.
template <class Vector>
int RecordRangeErase(Vector& list, int first, int last) {
    const int size = static_cast<int>(list.size());
    if (first < 0) first = 0;
    if (last > size) last = size;
    if (first >= last) return size;
    for (int from = last, to = first; from < size; ++from, ++to) list[to] = list[from];
    list.resize(static_cast<std::size_t>(size - (last - first)));
    return static_cast<int>(list.size());
}

// The insert of an old file's upgrade: resizes the list to size (new elements
// default), moves the elements from index on up one place (the last falls
// off) and stores value at index. An index not below size stores nothing.
template <class List, class T>
void InsertShifted(List& list, std::size_t size, std::size_t index, const T& value) {
    list.resize(size);
    if (index >= size) return;
    for (std::size_t i = size - 1; i > index; --i) list[i] = list[i - 1];
    list[index] = value;
}
