#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

// An image file decoded to premultiplied RGBA, with its mipmap chain when asked for and the
// image's sides are powers of two.
struct DecodedImage {
    std::optional<PixelData> pixels;  // none: error gives the reason, naming the path
    std::vector<PixelData> mipLevels;
    std::string error;

    static DecodedImage fromFile(const std::string& path, bool mipmaps);
};

// Decodes image files on threads of its own, so that a step loading images only collects
// them. Each request returns a ticket; take(ticket) hands its image over, waiting for it when
// it is not decoded yet. The caller takes them in its own order, so what it reports and when
// stays its own whatever the threads do. Where there are no threads (the browser build) take()
// decodes the file itself.
class DecodeWorker {
  public:
    using Ticket = std::uint64_t;
    // Whether requests are decoded on threads (false in a build without them).
    static constexpr bool kThreaded =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif

    explicit DecodeWorker(int threads = 2);
    // Lets the images being decoded finish, drops the ones not started, joins the threads.
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    Ticket request(const std::string& path, bool mipmaps);
    // The image of a ticket, once; a ticket unknown (or taken already) gives an error image.
    DecodedImage take(Ticket ticket);
    // Whether take(ticket) would hand the image over without waiting: decoded, unknown, or
    // (without threads) decoded by take itself.
    bool ready(Ticket ticket) const;
    // Requests not taken yet.
    std::size_t pending() const;

  private:
    enum class JobState { Queued, Decoding, Done };
    struct Job {
        Ticket ticket = 0;
        std::string path;
        bool mipmaps = false;
        JobState state = JobState::Queued;
        DecodedImage image;
    };
    void run();
    void startThreads();

    mutable std::mutex mutex_;
    std::condition_variable work_;  // a job was queued, or the worker stops
    std::condition_variable done_;  // a job was decoded
    std::list<Job> jobs_;           // in request order; a list keeps each job in place
    Ticket next_ = 1;
    bool stop_ = false;
    bool started_ = false;
    int threadCount_;
    std::vector<std::thread> threads_;
};

}  // namespace engine
