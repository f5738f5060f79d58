#include "Services.h"

#include <cassert>

namespace stage::device {

namespace {
Services* g_current = nullptr;
}

Services::~Services()
{
    if (g_current == this)
        g_current = nullptr;
}

Services& Services::current()
{
    assert(g_current && "no device services are current");
    return *g_current;
}

bool Services::hasCurrent()
{
    return g_current != nullptr;
}

void Services::setCurrent(Services* services)
{
    g_current = services;
}

} // namespace stage::device
