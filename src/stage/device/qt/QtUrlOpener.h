#pragma once

#include "device/UrlOpener.h"

namespace stage::device {

/// Opens addresses through QDesktopServices: the desktop's browser and mail client. Window
/// names cannot be chosen there and are dropped. A failure is logged, not reported.
class QtUrlOpener : public UrlOpener {
public:
    void open(const QString& address, const QString& windowName) override;
};

} // namespace stage::device
