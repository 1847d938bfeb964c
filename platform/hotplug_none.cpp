#include "platform/HotPlug.h"

namespace qm {

std::unique_ptr<IDriveWatch> NewDriveWatch() { return nullptr; }

} // namespace qm
