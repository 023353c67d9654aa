/*
 * Decodes image files on background threads and hands each result back by ticket. request appends
 * a job, run picks the oldest queued one, decodes it unlocked and marks it done, and take waits
 * for that state and removes the job. mutex_ guards the job list and the flags; work_ wakes the
 * threads, done_ the callers. Where no thread could be started, take decodes the file itself, so
 * callers need not tell the cases apart.
 */
#include "engine/assets/DecodeWorker.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/ImageDecoder.h"
#include "engine/assets/MipLevels.h"
#include "engine/platform/Log.h"

namespace engine {

DecodedImage DecodedImage::fromFile(const std::string& path, bool mipmaps) {
    DecodedImage image;
    image.pixels = ImageDecoder::decodeFile(path, &image.error);
    // The engine:: prefix is needed because inside this member function plain mipLevels names the
    // field.
    if (image.pixels && mipmaps) image.mipLevels = engine::mipLevels(*image.pixels);
    return image;
}

DecodeWorker::DecodeWorker(int threads) : threadCount_(std::max(1, threads)) {}

DecodeWorker::~DecodeWorker() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so a thread that has just checked the flag cannot go to sleep and
        // miss the notification.
        stop_ = true;
    }
    work_.notify_all();
    // Waits for a decode in progress, whose thread still uses the mutex and the job list. Jobs
    // still queued are dropped.
    for (auto& thread : threads_) thread.join();
}

// Called with mutex_ held; new threads block in run() until request releases it.
void DecodeWorker::startThreads() {
    // Started with the first request: a manager that never loads an image costs no thread.
    // Without threads (none in this build, or none to be had) take() decodes instead.
    if constexpr (kThreaded) {
        try {
            for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { run(); });
        } catch (const std::system_error& e) {
            Log::trace(std::string("DecodeWorker: decoding on the caller's thread (") + e.what() +
                       ")");
        }
    }
    // Set even after a failure, so starting is attempted once and any threads already created are
    // kept.
    started_ = true;
}

DecodeWorker::Ticket DecodeWorker::request(const std::string& path, bool mipmaps) {
    Ticket ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        if (!started_) startThreads();
        // AssetManager reads ticket 0 as "not requested", so the numbering must not produce it.
        ticket = next_++;
        jobs_.push_back({ticket, path, mipmaps, JobState::Queued, {}});
    }
    work_.notify_one();
    return ticket;
}

DecodedImage DecodeWorker::take(Ticket ticket) {
    std::unique_lock lock(mutex_);
    const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                  [ticket](const Job& j) { return j.ticket == ticket; });
    // Also the answer for a ticket already taken, since its job has been erased.
    if (job == jobs_.end()) {
        DecodedImage none;
        none.error = "image request " + std::to_string(ticket) + " is unknown";
        return none;
    }
    if (threads_.empty() && job->state == JobState::Queued) {
        job->image = DecodedImage::fromFile(job->path, job->mipmaps);
        job->state = JobState::Done;
    }
    // Waiting releases the mutex, so other jobs may be added or erased meanwhile; jobs_ must be a
    // container that keeps this iterator valid.
    done_.wait(lock, [&] { return job->state == JobState::Done; });
    DecodedImage image = std::move(job->image);
    jobs_.erase(job);
    return image;
}

bool DecodeWorker::ready(Ticket ticket) const {
    const std::lock_guard lock(mutex_);
    // Without threads nothing would ever finish in the background, so waiting for it would not
    // end.
    if (threads_.empty()) return true;
    const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                  [ticket](const Job& j) { return j.ticket == ticket; });
    // An unknown ticket counts as ready, so the caller goes on to take() and gets the error.
    return job == jobs_.end() || job->state == JobState::Done;
}

std::size_t DecodeWorker::pending() const {
    const std::lock_guard lock(mutex_);
    return jobs_.size();
}

void DecodeWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto queued = [this] {
            return std::find_if(jobs_.begin(), jobs_.end(),
                                [](const Job& j) { return j.state == JobState::Queued; });
        };
        work_.wait(lock, [&] { return stop_ || queued() != jobs_.end(); });
        if (stop_) return;
        // The reference is used again after the unlocked decode, so adding or erasing other jobs
        // must not move this one.
        Job& job = *queued();
        job.state = JobState::Decoding;
        const std::string path = job.path;
        const bool mipmaps = job.mipmaps;
        // Unlocked so that requests, ready() and the other threads are not held up by the decode.
        lock.unlock();
        DecodedImage image = DecodedImage::fromFile(path, mipmaps);
        lock.lock();
        // The job stays in the list while it decodes: take() waits for it, and nothing else
        // erases a job that is not done.
        job.image = std::move(image);
        job.state = JobState::Done;
        // All are woken because each caller waits for its own ticket.
        done_.notify_all();
    }
}

}  // namespace engine
