#pragma once
// The pane line added after a start-up scan that found no drive: says so,
// with cdrdao's own error lines and, for a drive the user may not open, the
// group to join.
#include "platform/Devices.h"

#include <string>
#include <vector>

namespace qm {

extern const char kNoDriveFound[]; // the line's opening words

std::string NoDriveNotice(const std::string& scanOutput, const std::vector<DeniedDevice>& denied);

} // namespace qm
