#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tallyra {

// One background thread that runs tasks in the order they were posted, for work that must not make a
// request wait (sending mail). The queue is bounded: a task posted to a full queue is dropped.
class Worker {
public:
    explicit Worker(std::size_t capacity);
    ~Worker(); // runs what is queued, then stops
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    // False when the queue is full and the task was dropped.
    bool post(std::function<void()> task);

private:
    void run();

    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace tallyra
