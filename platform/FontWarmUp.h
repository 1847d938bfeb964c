#pragma once
// Reads the system's font configuration on another core while the
// application starts. Whatever first draws text reads it otherwise, on the
// user-interface thread, before the window can show: its files are parsed
// and its caches loaded once per process. Made before the QApplication, and
// waited for once it exists, before anything measures text.
#include "platform/WarmUpThread.h"

namespace qm {

class FontWarmUp : public WarmUpThread {
public:
    FontWarmUp();
};

} // namespace qm
