#pragma once

namespace engine {

// Logs every pending GL error, naming where it was noticed. Returns true when there was none.
bool checkGlErrors(const char* where);

}  // namespace engine
