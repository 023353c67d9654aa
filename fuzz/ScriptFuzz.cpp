// The driver's script: whatever the lines say, the runner ends with a status it documents,
// and every number an action receives is finite and within the command's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "apps/driver/ScriptCommands.h"

namespace {

// Aborts instead of using assert, so the check also holds in builds with NDEBUG, and the fuzzer
// sees a failure as a crash.
void check(bool ok) {
    if (!ok) std::abort();
}

// Negative values pass: a script may point outside the screen.
bool coordinate(float v) {
    return std::isfinite(v) && std::fabs(v) <= 100000;
}

// Records nothing; checks what arrives.
class Checker : public driver::ScriptTarget {
  public:
    void wait(double ms) override { check(std::isfinite(ms) && ms >= 0 && ms <= 86400000); }
    void steps(int n) override { check(n >= 0 && n <= 5184000); }
    void phase(engine::TouchPhase, float x, float y) override {
        check(coordinate(x) && coordinate(y));
    }
    void tap(float x, float y) override { check(coordinate(x) && coordinate(y)); }
    // The answer depends only on the text's length, so an input behaves the same on every run
    // while both outcomes get exercised. The error is filled in even on success, so only the
    // return value tells whether the press failed.
    bool press(const std::string& text, std::string* error) override {
        check(!text.empty());
        *error = "no such button";
        return text.size() % 2 == 0;
    }
    bool back(std::string* error) override {
        *error = "no back button";
        return true;
    }
    bool waitFor(const std::string& name, std::string* error) override {
        check(!name.empty());
        *error = "no such button";
        // Lengths divisible by three fail: "ab" is found, "abc" is not.
        return name.size() % 3 != 0;
    }
    bool tapFigure(int id, std::string* error) override {
        check(id >= 0 && id <= 1000);
        *error = "no outer figure";
        // Ids 0 to 4 succeed; 5 to 1000 are legal arguments for which the action itself fails.
        return id < 5;
    }
    bool key(const std::string& name, std::string* error) override {
        check(!name.empty());
        *error = "no such key";
        return name.size() % 2 == 1;
    }
    void background() override {}
    void foreground() override {}
    void resize(int w, int h) override { check(w >= 1 && w <= 16384 && h >= 1 && h <= 16384); }
    bool restart() override { return true; }
    nlohmann::json dump() override { return {{"screen", "StartScreen"}}; }
    bool screenshot(const std::string& path, std::string* error) override {
        check(!path.empty());
        *error = "no GL here";
        // Always refuses, so no script can make the fuzzer write a file at a path of its choosing.
        return false;
    }
    std::string failure() const override { return {}; }
};

}  // namespace

// Runs the bytes as a script, with the Checker testing each argument as it arrives, and then
// compares the status with what was printed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    Checker target;
    const int status = driver::runScript(target, script, out, err);
    check(status == 0 || status == 2);
    // Works both ways: a failure without a message aborts, and so does a success that wrote to
    // err.
    check((status == 0) == err.str().empty());
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (status == 2) check(err.str().rfind("error: line ", 0) == 0);
    return 0;
}
