/*
 * Checks that work posted from another thread waits for the next frame and runs once on the main
 * thread.
 */
#include "engine/core/dispatcher.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {
namespace {

TEST(MainThread, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Engine engine;
    std::vector<std::int64_t> ranInFrame;
    const auto mainThread = std::this_thread::get_id();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            MainThread::Post([&] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ranInFrame.push_back(Time::frameCount());
            });
        }
    });
    // Joining first means all three posts are queued before the frame. The empty list then shows
    // that Post did not run them on the worker.
    worker.join();
    EXPECT_TRUE(ranInFrame.empty());
    engine.RunFrame();
    EXPECT_EQ(ranInFrame, (std::vector<std::int64_t>{1, 1, 1}));
    engine.RunFrame();
    EXPECT_EQ(ranInFrame.size(), 3u);
}

}  // namespace
}  // namespace engine
