#pragma once
// A list of byte flags kept inside its owner: a palette entry's inheritance
// flags (11, 37 or 13 of them). A stage holds a record for every cell of its
// three layers, 786,432 for the largest, so a list that lived on the heap
// cost as many allocations each time a stage was made or read. Up to
// kInline flags stay inside the list; a longer one, as a damaged or a newer
// file may hold, moves to the heap. Reads like a std::vector<uint8_t>.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

class cFlagList {
public:
    using value_type = uint8_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;
    static constexpr std::size_t kInline = 40;

    cFlagList() = default;
    cFlagList(std::size_t count, uint8_t value) { assign(count, value); }
    cFlagList(std::initializer_list<uint8_t> flags) { Set(flags.begin(), flags.size()); }
    cFlagList(const std::vector<uint8_t>& flags) { Set(flags.data(), flags.size()); }
    cFlagList(const cFlagList& other) { Set(other.data(), other.size()); }
    cFlagList& operator=(const cFlagList& other) {
        if (this != &other) Set(other.data(), other.size());
        return *this;
    }
    cFlagList& operator=(const std::vector<uint8_t>& flags) {
        Set(flags.data(), flags.size());
        return *this;
    }
    cFlagList& operator=(std::initializer_list<uint8_t> flags) {
        Set(flags.begin(), flags.size());
        return *this;
    }

    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    uint8_t* data() { return m_Heap ? m_Heap.get() : m_Inline; }
    const uint8_t* data() const { return m_Heap ? m_Heap.get() : m_Inline; }
    uint8_t& operator[](std::size_t i) { return data()[i]; }
    const uint8_t& operator[](std::size_t i) const { return data()[i]; }
    iterator begin() { return data(); }
    iterator end() { return data() + m_Size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_Size; }

    // New flags take the value; the first ones keep theirs.
    void resize(std::size_t count, uint8_t value = 0) {
        const std::size_t kept = std::min(count, size());
        Reserve(count, kept);
        std::fill(data() + kept, data() + count, value);
        m_Size = static_cast<uint32_t>(count);
    }
    void assign(std::size_t count, uint8_t value) {
        Reserve(count, 0);
        std::fill(data(), data() + count, value);
        m_Size = static_cast<uint32_t>(count);
    }

    friend bool operator==(const cFlagList& a, const cFlagList& b) { return Same(a, b.data(), b.size()); }
    friend bool operator!=(const cFlagList& a, const cFlagList& b) { return !(a == b); }
    friend bool operator==(const cFlagList& a, const std::vector<uint8_t>& b) { return Same(a, b.data(), b.size()); }
    friend bool operator==(const std::vector<uint8_t>& a, const cFlagList& b) { return b == a; }

private:
    static bool Same(const cFlagList& a, const uint8_t* b, std::size_t count) {
        return a.size() == count && (count == 0 || std::memcmp(a.data(), b, count) == 0);
    }
    void Set(const uint8_t* flags, std::size_t count) {
        Reserve(count, 0);
        if (count > 0) std::memmove(data(), flags, count);
        m_Size = static_cast<uint32_t>(count);
    }
    // Room for count flags, keeping the first `kept`.
    void Reserve(std::size_t count, std::size_t kept) {
        if (count <= Capacity()) return;
        std::unique_ptr<uint8_t[]> heap(new uint8_t[count]);
        if (kept > 0) std::memcpy(heap.get(), data(), kept);
        m_Heap = std::move(heap);
        m_HeapSize = static_cast<uint32_t>(count);
    }
    std::size_t Capacity() const { return m_Heap ? std::size_t{m_HeapSize} : kInline; }

    std::unique_ptr<uint8_t[]> m_Heap;
    uint32_t m_HeapSize = 0;
    uint32_t m_Size = 0;
    uint8_t m_Inline[kInline] = {};
};
