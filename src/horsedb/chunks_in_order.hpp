// Work split over the processor's cores and handed back in order: chunks 0 to count - 1 are made
// by the calling thread and, on a machine with more than one core, by helper threads that live
// only for the call; the calling thread takes each chunk as soon as it and every chunk before it
// are made. This is the one place the program runs threads: the action that calls it still runs
// to completion on its own thread, and everything it hands its results to (the screen, the file)
// is used by the calling thread alone.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace turvane::horsedb {

// make(i) gives chunk i, on any thread, and must touch nothing it shares with another chunk but to
// read it; take(i, chunk) gets the chunks on the calling thread, i = 0, 1, 2, ... An exception from
// make or take ends the work and is thrown again here, once the helper threads have stopped.
template <class Chunk, class Make, class Take>
void make_chunks_in_order(std::size_t count, Make make, Take take) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min(cores, count) > 1 ? std::min(cores, count) - 1 : 0;
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i) {
            Chunk chunk = make(i);
            take(i, chunk);
        }
        return;
    }

    std::vector<std::optional<Chunk>> chunks(count);
    // made[i]: chunk i is there, or its making failed or was given up (the chunk then is empty).
    const std::unique_ptr<std::atomic<bool>[]> made(new std::atomic<bool>[count]);
    for (std::size_t i = 0; i < count; ++i)
        made[i].store(false, std::memory_order_relaxed);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex error_mutex;
    std::exception_ptr error;
    const auto fail = [&](std::exception_ptr e) {
        const std::lock_guard<std::mutex> lock(error_mutex);
        if (!error)
            error = e;
        stop.store(true);
    };
    // Makes the next chunk nobody has taken on; false when there is none left.
    const auto make_next = [&] {
        const std::size_t i = next.fetch_add(1);
        if (i >= count)
            return false;
        if (!stop.load()) {
            try {
                chunks[i].emplace(make(i));
            } catch (...) {
                fail(std::current_exception());
            }
        }
        made[i].store(true, std::memory_order_release);
        made[i].notify_one();
        return !stop.load();
    };
    std::size_t taken = 0;
    // Takes the chunks that are there, in order; false once one is missing for a failure.
    const auto take_ready = [&] {
        while (taken < count && made[taken].load(std::memory_order_acquire)) {
            if (!chunks[taken])
                return false;
            take(taken, *chunks[taken]);
            chunks[taken].reset();
            ++taken;
        }
        return true;
    };

    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t h = 0; h < helpers; ++h) {
        try {
            threads.emplace_back([&] {
                while (make_next()) {
                }
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: fewer helpers
        }
    }
    try {
        // The calling thread makes chunks too, and takes what is ready after each.
        while (make_next() && take_ready()) {
        }
        // Nothing left to make: the rest are taken as the helpers finish them.
        while (!stop.load() && taken < count) {
            made[taken].wait(false, std::memory_order_acquire);
            if (!take_ready())
                break;
        }
    } catch (...) {
        fail(std::current_exception());
    }
    for (std::thread& thread : threads)
        thread.join();
    if (error)
        std::rethrow_exception(error);
}

}  // namespace turvane::horsedb
