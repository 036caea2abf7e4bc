// Chunks made over the processor's cores come back in order, on the calling thread; a failure in
// making or taking one ends the work and reaches the caller.
#include "horsedb/chunks_in_order.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace turvane::horsedb {
namespace {

// Chunks that take unequal times, so that later ones are often made before earlier ones.
std::string slow_chunk(std::size_t i) {
    std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 13 * 50));
    return "chunk " + std::to_string(i);
}

TEST(ChunksInOrder, TakenInOrderOnTheCallingThread) {
    for (const std::size_t count : {0u, 1u, 2u, 3u, 50u}) {
        SCOPED_TRACE(count);
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::string> taken;
        make_chunks_in_order<std::string>(count, slow_chunk, [&](std::size_t i, std::string& c) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(i, taken.size());
            taken.push_back(c);
        });
        ASSERT_EQ(taken.size(), count);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(taken[i], "chunk " + std::to_string(i));
    }
}

// A chunk that cannot be made: the chunks before it may have been taken, none from it on, and the
// caller gets the exception once the helpers have stopped.
TEST(ChunksInOrder, AFailureInMakingEndsTheWork) {
    std::vector<std::size_t> taken;
    const auto make = [](std::size_t i) {
        if (i == 17)
            throw std::runtime_error("chunk 17");
        return slow_chunk(i);
    };
    EXPECT_THROW(make_chunks_in_order<std::string>(
                     40, make, [&](std::size_t i, std::string&) { taken.push_back(i); }),
                 std::runtime_error);
    ASSERT_LE(taken.size(), 17u);
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i], i);
}

TEST(ChunksInOrder, AFailureInTakingEndsTheWork) {
    std::size_t taken = 0;
    EXPECT_THROW(make_chunks_in_order<std::string>(40, slow_chunk,
                                                   [&](std::size_t i, std::string&) {
                                                       if (i == 5)
                                                           throw std::runtime_error("taking 5");
                                                       ++taken;
                                                   }),
                 std::runtime_error);
    EXPECT_EQ(taken, 5u);
}

}  // namespace
}  // namespace turvane::horsedb
