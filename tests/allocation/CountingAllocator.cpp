#include "CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};
// Only the thread that counts: what a step allocates is the game thread's; the store's writer,
// the image decoders and the GL driver's threads work beside it.
thread_local bool countsHere = false;

// TAMSINOR_ALLOC_TRACE=1 writes the call stack of each counted allocation to stderr (symbols
// as backtrace_symbols_fd gives them: `addr2line -f -C -e PROGRAM +OFFSET` names the rest), to
// find where a count comes from. Writing it allocates nothing; the first backtrace() loads the
// unwinder, which may allocate, so that is done before counting starts.
const bool tracing = [] {
    const char* v = std::getenv("TAMSINOR_ALLOC_TRACE");
    if (v == nullptr || *v == '\0' || *v == '0') return false;
    void* frames[1];
    backtrace(frames, 1);
    return true;
}();
thread_local bool inTrace = false;

void count(std::size_t size) {
    if (!countsHere || !counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!tracing || inTrace) return;
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[64];
    const int len = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (len > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames + 2, n - 2, STDERR_FILENO);  // not count() nor allocate()
    inTrace = false;
}

void* allocate(std::size_t size) {
    count(size);
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    count(size);
    const auto a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

}  // namespace

// Every form is replaced: the standard library's own array and nothrow forms would call the
// ones below, but a sanitizer's runtime brings its own of each, and a block from one of those
// freed by ours is a mismatch (llvmpipe's compiler allocates with the nothrow form).
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = allocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return allocateAligned(size, align);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace training::testing {

AllocationCount::AllocationCount() {
    allocations = 0;
    countsHere = true;
    counting = true;
}

AllocationCount::~AllocationCount() {
    counting = false;
    countsHere = false;
}

std::size_t AllocationCount::count() const {
    return allocations.load();
}

}  // namespace training::testing
