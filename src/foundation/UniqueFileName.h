#pragma once

#include <QString>

// New file names for pictures imported into a skin.
namespace uniquefilename {

// "%f.%@": the seconds since 2001-01-01 00:00:00 UTC with six decimals, a point and the
// extension of `path` (a name without one ends in the point). Never the same name twice in a
// process, also for two calls within one microsecond. Null for a null path.
QString fromPath(const QString &path);

} // namespace uniquefilename
