/*
 * Passes texts from a caller to one worker thread through a single slot, and the outcomes back
 * through a list. One mutex guards slot, flags and list; the worker releases it while writing, so
 * post() can refill the slot meanwhile.
 */
#include "engine/platform/BackgroundWriter.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

BackgroundWriter::BackgroundWriter(Write write) : write_(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
    {
        // Set under the lock, or the worker could miss both flag and notify and sleep on, hanging
        // the join.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::start() {
    // Started with the first text: a writer never used costs no thread.
    started_ = true;
    if constexpr (kThreaded) {
        try {
            // post() still holds the mutex, so run() blocks until the first text is in place.
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error& e) {
            Log::trace(std::string("BackgroundWriter: writing on the caller's thread (") +
                       e.what() + ")");
        }
    }
}

void BackgroundWriter::post(std::string text) {
    std::unique_lock lock(mutex_);
    if (!started_) start();
    // Without a thread the slot stays empty, so wait() returns at once.
    if (!thread_.joinable()) {
        finished_.push_back(attempt(text));
        return;
    }
    // If B and then C arrive while A is being written, C overwrites B, which yields no outcome.
    waiting_ = std::move(text);
    lock.unlock();
    work_.notify_one();
}

void BackgroundWriter::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::finished() {
    const std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

BackgroundWriter::Outcome BackgroundWriter::attempt(const std::string& text) const {
    // A write that throws (out of memory) fails like any other instead of ending the program.
    try {
        return write_(text);
    } catch (const std::exception& e) {
        return std::string("the write stopped: ") + e.what();
    }
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || waiting_; });
        // Stopping, the text still waiting is written first.
        if (!waiting_) return;
        const std::string text = std::move(*waiting_);
        waiting_.reset();
        // Raised before unlocking, so wait() never takes the emptied slot for idle.
        writing_ = true;
        lock.unlock();
        Outcome outcome = attempt(text);
        lock.lock();
        finished_.push_back(std::move(outcome));
        writing_ = false;
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace engine
