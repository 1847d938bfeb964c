#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qm {

// Fontconfig has been safe to use from several threads since 2.10; the first
// FcInit builds the configuration and a later one finds it made.
FontWarmUp::FontWarmUp()
{
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the configuration is read when first needed.
    }
}

} // namespace qm
