/*
 * Compares shown and reported values with the null object counted as none, and keeps a page's
 * model observations together so they end as one.
 */
#include "ZVPageObservations.h"

#include "Value.h"

namespace pagevalue {

bool isNone(const QVariant &value)
{
    return value::isNone(value) || value::isNull(value);
}

QVariant normalized(const QVariant &value)
{
    return value::isNull(value) ? QVariant() : value;
}

bool differs(const QVariant &shown, const QVariant &incoming)
{
    // Settles none against the null object before the general comparison.
    if (isNone(shown) && isNone(incoming))
        return false;
    return !value::isEqual(normalized(shown), normalized(incoming));
}

} // namespace pagevalue

void ZVPageObservations::observe(QObject *page, const QStringList &modelPaths, const Handler &handler)
{
    for (const QString &path : modelPaths) {
        // The handler and path are captured by copy because the callback outlives this call.
        // Repeated calls add observations, they don't replace earlier ones.
        m_observations.push_back(kvo::observe(page, path, KVONew | KVOOld,
                                              [handler, path](const KVChange &change) { handler(path, change); }));
    }
}

void ZVPageObservations::clear()
{
    // A handler may end the observations it is called from: take them out first.
    std::vector<KVObservation> ending;
    ending.swap(m_observations);
}
