// Inside the platform layer the device services see events and time only: this must not compile.
#include "display/Stage.h"
