#pragma once

#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstddef>

namespace strunova {

// A MIDI word on its way to the audio thread, with the moment it was sent on
// the steady clock, so the audio thread can play it as far into its block
// as it was sent after the previous one; or a word for a time on the
// synthesiser's timeline.
struct SentWord {
    quint32 word = 0;
    qint64 sentNs = 0;
    qint64 timeMs = -1; // -1: at once
};

// Hands words from the thread that sends them to the thread that renders
// the sound, without a lock: one writer and one reader, each owning its own
// index, so the audio thread never waits for the GUI thread nor the other way
// round. Writers on several threads take turns under a lock of their own,
// which the reader never touches.
template <size_t Capacity>
class WordQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

public:
    // False when the queue is full: the reader has fallen that far behind.
    bool push(const SentWord &word)
    {
        const size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == Capacity)
            return false;
        m_slots[tail & (Capacity - 1)] = word;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // The oldest word, without taking it; null when the queue is empty.
    const SentWord *front() const
    {
        const size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire))
            return nullptr;
        return &m_slots[head & (Capacity - 1)];
    }

    void pop() { m_head.store(m_head.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

private:
    std::array<SentWord, Capacity> m_slots{};
    // Each on a cache line of its own, so writer and reader do not contend.
    alignas(64) std::atomic<size_t> m_head{0};
    alignas(64) std::atomic<size_t> m_tail{0};
};

} // namespace strunova
