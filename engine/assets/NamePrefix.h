#pragma once

#include <string>

namespace engine {

// Calls fn(name, value) for every entry of a name-ordered map whose name begins with prefix,
// in ascending name order.
template <class Map, class Fn>
void forEachWithPrefix(const Map& map, const std::string& prefix, Fn&& fn) {
    for (auto it = map.lower_bound(prefix);
         it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        fn(it->first, it->second);
    }
}

}  // namespace engine
