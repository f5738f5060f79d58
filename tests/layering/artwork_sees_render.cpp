// Inside the platform layer the artwork knows no renderer: this must not compile.
#include "render/Renderer.h"
