// A thread of its own that serves only the newest of the requests made of it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

/// Serves one request at a time on a thread of its own, and only the newest: a request that a newer one overtakes
/// before it is served is dropped unserved, and the one being served can ask, between its steps, whether it has been
/// overtaken and give up. Only the result of the newest request can be taken; one that a newer request overtook on its
/// way is thrown away. One thread (the owner's) asks, takes and destroys; the worker's thread serves, and after each
/// result calls `wake`, which must do no more than tell the owner's thread that a result waits to be taken.
template <class Request, class Result>
class eNewestRequestWorker {
public:
    /// True once the request in hand has been overtaken, or the worker is going.
    using eOvertaken = std::function<bool()>;
    /// Gives none where it gave up. Runs on the worker's thread.
    using eServe = std::function<std::optional<Result>(Request&, const eOvertaken&)>;

    eNewestRequestWorker(eServe serve, std::function<void()> wake)
        : m_serve(std::move(serve)), m_wake(std::move(wake)), m_thread([this] { run(); })
    {
    }

    /// Waits only for the request being served, which is told to give up.
    ~eNewestRequestWorker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_going = true;
            m_newest.fetch_add(1);
        }
        m_asked.notify_one();
        m_thread.join();
    }

    eNewestRequestWorker(const eNewestRequestWorker&) = delete;
    eNewestRequestWorker& operator=(const eNewestRequestWorker&) = delete;

    /// Overtakes every request before it.
    void ask(Request request)
    {
        std::optional<Request> dropped;
        std::optional<Result> untaken;
        {
            const std::lock_guard lock(m_mutex);
            dropped = std::exchange(m_waiting, std::move(request));
            untaken = std::exchange(m_result, std::nullopt);
            m_newest.fetch_add(1);
        }
        m_asked.notify_one();
    }

    /// Drops what waits, what is being served and what has not been taken. What was dropped is freed outside the lock.
    void forget()
    {
        std::optional<Request> dropped;
        std::optional<Result> untaken;
        {
            const std::lock_guard lock(m_mutex);
            dropped = std::exchange(m_waiting, std::nullopt);
            untaken = std::exchange(m_result, std::nullopt);
            m_newest.fetch_add(1);
        }
    }

    /// The result of the newest request, once, as soon as it is there.
    [[nodiscard]] std::optional<Result> take()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_result, std::nullopt);
    }

    /// A request waits or is being served, or its result has not been taken.
    [[nodiscard]] bool isBusy() const
    {
        const std::lock_guard lock(m_mutex);
        return m_waiting || m_isServing || m_result;
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_asked.wait(lock, [this] { return m_going || m_waiting; });
            if (m_going)
                return;
            std::optional<Request> request = std::exchange(m_waiting, std::nullopt);
            const std::uint64_t number = m_newest.load();
            m_isServing = true;
            lock.unlock();

            // A request may hold the last reference to something that takes time to free: it goes outside the lock.
            std::optional<Result> result =
                m_serve(*request, [this, number] { return m_newest.load(std::memory_order_relaxed) != number; });
            request.reset();
            lock.lock();
            m_isServing = false;
            const bool isNewest = result && number == m_newest.load();
            if (isNewest)
                m_result = std::move(result);
            lock.unlock();
            result.reset();  // an overtaken result
            if (isNewest)
                m_wake();
            lock.lock();
        }
    }

    eServe m_serve;
    std::function<void()> m_wake;
    mutable std::mutex m_mutex;
    std::condition_variable m_asked;
    std::optional<Request> m_waiting;
    std::optional<Result> m_result;
    bool m_isServing = false;
    bool m_going = false;
    /// The number of the newest request; each request, forgetting and going count it on. Read without the lock by
    /// the request being served.
    std::atomic<std::uint64_t> m_newest = 0;
    std::thread m_thread;  ///< last, so that it starts once everything else is there
};
