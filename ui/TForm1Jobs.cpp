// The buttons that start jobs: checks, command line, launch.
#include "ui/TForm1.h"

namespace qm {

void TForm1::BindJobButtons() {}

} // namespace qm
