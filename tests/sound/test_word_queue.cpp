#include "sound/word_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace strunova;

TEST(WordQueue, KeepsOrderRefusesWhenFullAndWrapsAround)
{
    WordQueue<4> queue;
    EXPECT_EQ(queue.front(), nullptr);
    // Three rounds over four slots: the indexes wrap, the order holds.
    quint32 next = 1, expected = 1;
    for (int round = 0; round < 3; ++round) {
        while (queue.push({next, 0, -1}))
            ++next;
        EXPECT_EQ(next - expected, 4u) << "a full queue holds its capacity";
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(queue.front(), nullptr);
            EXPECT_EQ(queue.front()->word, expected++);
            queue.pop();
        }
    }
}

// A writer and a reader on two threads: every word arrives once, in order.
TEST(WordQueue, HandsEveryWordOverBetweenTwoThreads)
{
    constexpr quint32 Words = 200000;
    WordQueue<64> queue;
    std::vector<quint32> received;
    received.reserve(Words);
    std::thread reader([&] {
        while (received.size() < Words) {
            if (const SentWord *word = queue.front()) {
                received.push_back(word->word);
                queue.pop();
            }
        }
    });
    for (quint32 word = 0; word < Words;)
        if (queue.push({word, 0, -1}))
            ++word;
    reader.join();
    for (quint32 i = 0; i < Words; ++i)
        ASSERT_EQ(received[i], i);
}
