// Inside the platform layer time comes before the display tree: this must not compile.
#include "display/DisplayObject.h"
