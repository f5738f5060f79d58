// Inside the platform layer the renderer knows no artwork: this must not compile.
#include "artwork/ArtworkLibrary.h"
