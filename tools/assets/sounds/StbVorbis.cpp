// stb_vorbis compiled into the generator, to read back what it wrote.
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
