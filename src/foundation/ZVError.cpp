/*
 * Moves an error's parts into a value and assigns it through the caller's pointer unless that is
 * null.
 */
#include "ZVError.h"

#include <utility>

ZVError::ZVError(QString domain, qint64 code, QVariantMap userInfo)
    : m_domain(std::move(domain)), m_code(code), m_userInfo(std::move(userInfo))
{
}

void ZVError::report(ZVError *out, QString domain, qint64 code, QVariantMap userInfo)
{
    if (out)
        *out = ZVError(std::move(domain), code, std::move(userInfo));
}
