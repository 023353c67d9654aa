#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes texts on a thread of its own, so whoever hands one over never waits on the disk.
// Only the newest text matters: one handed over while another is being written waits, and a
// newer one replaces it before it begins. So texts are written in the order they came, some
// skipped, never an older one after a newer. What each write gave is kept for the caller to
// collect on its own thread (it reports failures where its other lines are). Where there are
// no threads (the browser build, or none to be had) post() writes at once.
class BackgroundWriter {
  public:
    // Writes one text; what went wrong, or none.
    using Write = std::function<std::optional<std::string>(const std::string& text)>;
    // One write that finished: none, or what went wrong.
    using Outcome = std::optional<std::string>;

    static constexpr bool kThreaded =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif

    explicit BackgroundWriter(Write write);
    // Writes what is waiting, then joins the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands a text over and returns at once.
    void post(std::string text);
    // Returns when every text handed over is written or replaced by a newer one written.
    void wait();
    // The outcomes of the writes finished since the last call, oldest first.
    std::vector<Outcome> finished();

  private:
    void start();
    void run();
    Outcome attempt(const std::string& text) const;

    const Write write_;
    std::mutex mutex_;
    std::condition_variable work_;  // a text came, or the writer stops
    std::condition_variable idle_;  // nothing waits and nothing is being written
    std::optional<std::string> waiting_;
    bool writing_ = false;
    bool stop_ = false;
    bool started_ = false;
    std::vector<Outcome> finished_;
    std::thread thread_;
};

}  // namespace engine
