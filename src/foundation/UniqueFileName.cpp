#include "UniqueFileName.h"

#include "CFormat.h"
#include "PathText.h"

#include <chrono>
#include <mutex>

namespace uniquefilename {

QString fromPath(const QString &path)
{
    if (path.isNull())
        return QString();
    // Microseconds since the reference date; the clock is moved on by one when it has not
    // advanced since the last name.
    using namespace std::chrono;
    constexpr qint64 epoch2001 = 978307200LL * 1000000LL;
    static std::mutex mutex;
    static qint64 last = 0;
    qint64 micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() - epoch2001;
    {
        std::lock_guard lock(mutex);
        if (micros <= last)
            micros = last + 1;
        last = micros;
    }
    return cformat("%lld.%06lld.%@", micros / 1000000, micros % 1000000, pathtext::extension(path));
}

} // namespace uniquefilename
