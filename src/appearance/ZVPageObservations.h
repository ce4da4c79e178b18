#pragma once

#include "KeyValueObserving.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// How a settings page compares what it shows with what the model reports: the null object
// counts as none.
namespace pagevalue {

bool isNone(const QVariant &value);
// None stays none, the null object becomes none, anything else is kept.
QVariant normalized(const QVariant &value);
// False when both are none or the two are equal.
bool differs(const QVariant &shown, const QVariant &incoming);

} // namespace pagevalue

// The model key paths a settings page mirrors, observed on the page itself: the page's own
// properties lead into the model ("bgNode.imgNode.imgName"), so a replaced node moves the
// observation along. Each change is handed over with the path it came by.
class ZVPageObservations
{
public:
    using Handler = std::function<void(const QString &modelPath, const KVChange &change)>;

    // Observes every path on `page` with the new and the old value.
    void observe(QObject *page, const QStringList &modelPaths, const Handler &handler);
    void clear();
    bool isObserving() const { return !m_observations.empty(); }

private:
    std::vector<KVObservation> m_observations;
};
