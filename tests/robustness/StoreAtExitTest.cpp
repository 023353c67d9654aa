// The headless driver's --store file once it has exited: the game writes it on a thread of its
// own, and the file must hold the state the final dump showed, a game over and a new match's
// saves included.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/store/TempFolder.h"

namespace {

using nlohmann::json;

TEST(StoreAtExit, TheFileHoldsTheFinalDumpsStore) {
    const engine::test::TempFolder folder;
    const auto store = folder / "store.json";
    const std::string command =
        std::string(TAMSINOR_HEADLESS) + " --store '" + store.string() +
        "' --open 5v2 --script '" TAMSINOR_SCENARIOS "/classic_interception.script' > '" +
        (folder / "out").string() + "' 2> '" + (folder / "err").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    ASSERT_EQ(WEXITSTATUS(raw), 0) << engine::test::readFile(folder / "err");

    const std::string out = engine::test::readFile(folder / "out");
    const auto lastLine = out.find_last_of('\n', out.size() - 2);
    const json last = json::parse(out.substr(lastLine == std::string::npos ? 0 : lastLine + 1));
    const json onDisk = json::parse(engine::test::readFile(store));
    EXPECT_EQ(onDisk, last.at("store"));
    EXPECT_EQ(onDisk.value("numGames", 0), 2) << "the new match's save is in";
    EXPECT_EQ(onDisk.at("history").size(), 1u) << "the game over's record is in";
}

}  // namespace
