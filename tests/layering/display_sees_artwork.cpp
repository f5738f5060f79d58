// Inside the platform layer the display tree knows no artwork: this must not compile.
#include "artwork/Registry.h"
