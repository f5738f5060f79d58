// Inside the platform layer events come before time: this must not compile.
#include "time/Clock.h"
