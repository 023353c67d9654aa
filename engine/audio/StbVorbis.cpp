// The stb_vorbis implementation, compiled once for the engine; everyone else includes the
// header with STB_VORBIS_HEADER_ONLY.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
