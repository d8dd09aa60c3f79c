// CUPS job queries.
#include "print/CupsJobs.h"

#include <cups/cups.h>

#include <algorithm>

namespace CupsJobs {

int newestJob(const QString& queue) {
    cups_job_t* jobs = nullptr;
    const QByteArray name = queue.toLocal8Bit();
    // The 1 limits the list to the current user's jobs. A failed request yields no jobs, so the
    // loop does nothing and 0 is returned.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i) newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

QString lastError() { return QString::fromUtf8(cupsLastErrorString()); }

}  // namespace CupsJobs
