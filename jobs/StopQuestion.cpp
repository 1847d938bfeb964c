#include "jobs/StopQuestion.h"

namespace qm {

StopQuestion StopQuestionFor(const JobLaunch& job, const JobProgress& progress, bool toolWaits)
{
    if (!job.writesDisc || !progress.writingStarted || toolWaits)
        return {};
    if (job.kind == JobKind::BlankCdRw || job.kind == JobKind::BlankCdRwFull)
        return {"Stop blanking? The disc will be left partly erased.", {"Stop", "Keep Blanking"}};
    return {"Stop writing? The disc will probably be unusable.", {"Stop", "Keep Writing"}};
}

} // namespace qm
