// What the CUPS scheduler knows of a queue's jobs: Qt hands a print job to CUPS without saying
// whether the scheduler took it, so the printer output compares the queue's newest job before and
// after.
#pragma once

#include <QString>

namespace CupsJobs {
// The id of the newest job of the current user on queue (any state); 0 when there is none or the
// scheduler cannot be asked.
int newestJob(const QString& queue);
// The scheduler's word on the last request of this thread.
QString lastError();
}  // namespace CupsJobs
