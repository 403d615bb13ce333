/* The public-domain single-file Vorbis decoder, compiled from the system's copy. */
#include <stb_vorbis.h>
