/*
 * Keeps the animation settings of nested transactions on one stack shared by all callers. Queries
 * read the top entry, or the defaults when no transaction is open.
 */
#include "Transaction.h"

#include <vector>

namespace {

struct Settings
{
    bool disableActions = false;
    double duration = 0;
    TimingFunction timing = TimingFunction::defaultCurve();
};

std::vector<Settings> &stack()
{
    static std::vector<Settings> s;
    return s;
}

Settings current()
{
    return stack().empty() ? Settings() : stack().back();
}

} // namespace

void Transaction::begin()
{
    // Pushes a copy, so an inner duration of 0.2 hides an outer 0.5 only until commit() pops it.
    stack().push_back(current());
}

void Transaction::commit()
{
    // A commit without a matching begin does nothing.
    if (!stack().empty())
        stack().pop_back();
}

bool Transaction::disableActions()
{
    return current().disableActions;
}

void Transaction::setDisableActions(bool disable)
{
    // Like the other setters, this has no effect outside a transaction.
    if (!stack().empty())
        stack().back().disableActions = disable;
}

double Transaction::animationDuration()
{
    return current().duration;
}

void Transaction::setAnimationDuration(double seconds)
{
    if (!stack().empty())
        stack().back().duration = seconds;
}

TimingFunction Transaction::animationTimingFunction()
{
    return current().timing;
}

void Transaction::setAnimationTimingFunction(const TimingFunction &f)
{
    if (!stack().empty())
        stack().back().timing = f;
}

double Transaction::implicitDuration()
{
    const Settings s = current();
    return s.disableActions ? 0 : s.duration;
}
