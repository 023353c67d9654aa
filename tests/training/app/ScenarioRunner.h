/*
 * Runs scenario scripts in memory and offers small lookups in the JSON dumps they print. A script,
 * given as text or read by readScenarioFile, goes through the driver, and each line of its output
 * becomes one parsed dump for hasText and findButton to search.
 */
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/driver/Driver.h"

namespace training::testing {

struct ScenarioResult {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string errors;
};

// Runs a script through the driver and parses every dump it printed.
inline ScenarioResult runScenario(driver::Driver& driver, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ScenarioResult result;
    result.status = driver.runScript(in, out, err);
    result.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // parse throws on a line that is not valid JSON, so a script's output must be one whole
        // document per line.
        result.dumps.push_back(nlohmann::json::parse(line));
    }
    return result;
}

inline std::string readScenarioFile(const std::string& name) {
    std::ifstream in(std::string(TAMSINOR_SCENARIOS) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool hasText(const nlohmann::json& dump, const std::string& text) {
    for (const auto& t : dump.at("texts")) {
        if (t == text) return true;
    }
    return false;
}

// An empty texture matches any; the first match wins, and the pointer leads into dump, so it must
// not outlive it.
inline const nlohmann::json* findButton(const nlohmann::json& dump, const std::string& label,
                                        const std::string& texture = {}) {
    for (const auto& b : dump.at("buttons")) {
        if (b.at("label") == label && (texture.empty() || b.at("texture") == texture)) return &b;
    }
    return nullptr;
}

}  // namespace training::testing
