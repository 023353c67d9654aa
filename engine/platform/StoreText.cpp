#include "engine/platform/StoreText.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

std::optional<StoreText::Values> StoreText::parse(const std::string& text, std::string* problem) {
    auto fail = [problem](std::string what) -> std::optional<Values> {
        if (problem != nullptr) *problem = std::move(what);
        return std::nullopt;
    };
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return fail("is not valid JSON");
    if (!json.is_object()) return fail("is not a JSON object");
    Values values;
    for (const auto& [key, value] : json.items()) {
        // The parser turns integers beyond 64 bits into floating point.
        const bool tooLarge =
            (value.is_number_unsigned() &&
             value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) ||
            (value.is_number_float() && std::fabs(value.get<double>()) >= 0x1p63);
        if (tooLarge) return fail("value of '" + key + "' is out of range: " + value.dump());
        if (!value.is_number_integer()) {
            return fail("value of '" + key + "' is not a whole number: " + value.dump());
        }
        values[key] = value.get<long long>();
    }
    return values;
}

std::string StoreText::format(const Values& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json[key] = value;
    return json.dump(2) + "\n";
}

}  // namespace engine
