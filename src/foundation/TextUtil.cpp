/*
 * Splits texts and compares them, either ignoring case or with digit runs ordered by value.
 */
#include "TextUtil.h"

namespace {

bool isDigit(QChar c)
{
    // ASCII digits only, since the comparison below relies on '0' as the zero and on code order as
    // digit order.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

namespace text {

QStringList split(const QString &s, const QString &separator)
{
    // QString::split would cut between all characters for an empty separator.
    if (separator.isEmpty())
        return {s};
    return s.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int numericCompare(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the runs by value without converting them: skip leading zeros, then the
            // longer run is larger, else the first differing digit decides.
            while (i < a.size() && a[i] == u'0')
                ++i;
            while (j < b.size() && b[j] == u'0')
                ++j;
            const qsizetype ia = i;
            const qsizetype jb = j;
            while (i < a.size() && isDigit(a[i]))
                ++i;
            while (j < b.size() && isDigit(b[j]))
                ++j;
            const qsizetype la = i - ia;
            const qsizetype lb = j - jb;
            // Without leading zeros more digits mean a larger number: "007" against "10" is one
            // digit against two, so it is smaller.
            if (la != lb)
                return la < lb ? -1 : 1;
            for (qsizetype k = 0; k < la; ++k) {
                if (a[ia + k] != b[jb + k])
                    return a[ia + k] < b[jb + k] ? -1 : 1;
            }
            // Equal values go on behind both runs. Leading zeros leave no trace, so "1.02" and
            // "1.2" compare as 0 though the texts differ.
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

bool equalsIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int compareIgnoringCase(const QString &a, const QString &b)
{
    // compare promises only a sign, which is reduced here to -1, 0 or 1.
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace text
