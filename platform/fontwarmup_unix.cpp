#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace qm {

// Fontconfig has been safe to use from several threads since 2.10; the first
// FcInit builds the configuration and a later one finds it made.
FontWarmUp::FontWarmUp()
{
    Start([] { FcInit(); });
}

} // namespace qm
