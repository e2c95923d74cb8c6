#include "Engine/Base/NewestRequestWorker.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace testing;

namespace {

struct eFakeRequest {
    int number = 0;
    /// One that does not ask finishes even when it is overtaken on its way, as a frame whose last step has begun.
    bool asksBetweenFrames = true;
};

/// Decodes each request in a few frames, each of which waits until the test lets frames through, and notes what it
/// started, gave up and finished. Between frames, and while it waits, it looks whether it was overtaken, as soon as
/// the test lets it notice. The result of request n is 10 n. Every wait of the test ends after a while, so that a
/// fault fails the test rather than hanging it.
class eFakeSlowDecoder {
public:
    std::optional<int> serve(const eFakeRequest& request, const std::function<bool()>& overtaken)
    {
        std::unique_lock lock(m_mutex);
        started.push_back(request.number);
        m_changed.notify_all();
        for (int frame = 0; frame < kFrames; ++frame) {
            // Overtaking does not wake it: it looks again now and then, as a decoder looks between frames.
            const auto isOvertaken = [&] { return m_noticesOvertaking && request.asksBetweenFrames && overtaken(); };
            while (!m_letThrough && !isOvertaken())
                m_changed.wait_for(lock, std::chrono::milliseconds(1));
            if (isOvertaken()) {
                gaveUp.push_back(request.number);
                m_changed.notify_all();
                return std::nullopt;
            }
        }
        finished.push_back(request.number);
        return 10 * request.number;
    }

    void letFramesThrough(bool through)
    {
        const std::lock_guard lock(m_mutex);
        m_letThrough = through;
        m_changed.notify_all();
    }

    void noticeOvertaking(bool notices)
    {
        const std::lock_guard lock(m_mutex);
        m_noticesOvertaking = notices;
        m_changed.notify_all();
    }

    void wake()
    {
        const std::lock_guard lock(m_mutex);
        ++wakes;
        m_changed.notify_all();
    }

    /// False after ten seconds. Looks now and then, too, for what the worker does without telling.
    bool waitUntil(const std::function<bool()>& condition)
    {
        std::unique_lock lock(m_mutex);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            m_changed.wait_for(lock, std::chrono::milliseconds(1));
        }
        return true;
    }

    std::vector<int> started;
    std::vector<int> gaveUp;
    std::vector<int> finished;
    int wakes = 0;

private:
    static constexpr int kFrames = 3;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_letThrough = false;
    bool m_noticesOvertaking = true;
};

using eWorker = eNewestRequestWorker<eFakeRequest, int>;

class NewestRequestWorker : public Test {
protected:
    void startServing(eWorker& worker, eFakeRequest request)
    {
        worker.ask(request);
        ASSERT_TRUE(
            decoder.waitUntil([&] { return !decoder.started.empty() && decoder.started.back() == request.number; }));
    }

    eFakeSlowDecoder decoder;
    std::unique_ptr<eWorker> worker = std::make_unique<eWorker>(
        [this](eFakeRequest& request, const eWorker::eOvertaken& overtaken) {
            return decoder.serve(request, overtaken);
        },
        [this] { decoder.wake(); });
};

}  // namespace

TEST_F(NewestRequestWorker, DropsWhatANewerRequestOvertakesAndHandsOverOnlyTheNewestResult)
{
    // Overtaken while it is decoded, and before it began.
    decoder.noticeOvertaking(false);
    startServing(*worker, {1});
    worker->ask({2});
    worker->ask({3});
    EXPECT_FALSE(worker->take());
    decoder.noticeOvertaking(true);
    ASSERT_TRUE(decoder.waitUntil([&] { return decoder.started.size() == 2; }));
    decoder.letFramesThrough(true);
    ASSERT_TRUE(decoder.waitUntil([&] { return decoder.wakes == 1; }));
    EXPECT_EQ(worker->take(), 30);
    EXPECT_FALSE(worker->take()) << "a result is taken once";
    EXPECT_FALSE(worker->isBusy());

    // A result not yet taken when a newer request comes is never handed over.
    worker->ask({4});
    ASSERT_TRUE(decoder.waitUntil([&] { return decoder.wakes == 2; }));
    decoder.letFramesThrough(false);
    startServing(*worker, {5});
    EXPECT_FALSE(worker->take());
    EXPECT_TRUE(worker->isBusy());

    // Nor is one that finished although it was overtaken on its way.
    startServing(*worker, {.number = 6, .asksBetweenFrames = false});
    worker->ask({7});
    decoder.letFramesThrough(true);
    ASSERT_TRUE(decoder.waitUntil([&] { return decoder.wakes == 3; }));
    EXPECT_EQ(worker->take(), 70);

    EXPECT_THAT(decoder.started, ElementsAre(1, 3, 4, 5, 6, 7));
    EXPECT_THAT(decoder.gaveUp, ElementsAre(1, 5));
    EXPECT_THAT(decoder.finished, ElementsAre(3, 4, 6, 7));
}

TEST_F(NewestRequestWorker, ForgetsAndGoesWithoutWaitingForTheRequestInHand)
{
    startServing(*worker, {1});
    worker->forget();
    ASSERT_TRUE(decoder.waitUntil([&] { return !decoder.gaveUp.empty(); }));
    EXPECT_FALSE(worker->take());
    EXPECT_TRUE(decoder.waitUntil([&] { return !worker->isBusy(); }));

    startServing(*worker, {2});
    worker->ask({3});
    worker.reset();
    EXPECT_THAT(decoder.started, ElementsAre(1, 2));
    EXPECT_THAT(decoder.gaveUp, ElementsAre(1, 2));
    EXPECT_EQ(decoder.wakes, 0);
}
