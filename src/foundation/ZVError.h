#pragma once

#include <QString>
#include <QVariantMap>

// An error as the model and file code report it: a domain, a code and a user-info dictionary.
// Functions that can fail return false or a null handle and fill an optional ZVError* only on
// failure, and only when the caller passed one.
class ZVError
{
public:
    ZVError() = default;
    ZVError(QString domain, qint64 code, QVariantMap userInfo = {});

    const QString &domain() const { return m_domain; }
    qint64 code() const { return m_code; }
    const QVariantMap &userInfo() const { return m_userInfo; }
    bool isNull() const { return m_domain.isEmpty() && m_code == 0; }

    // Fills *out when the caller asked for the error.
    static void report(ZVError *out, QString domain, qint64 code, QVariantMap userInfo = {});

    friend bool operator==(const ZVError &, const ZVError &) = default;

private:
    QString m_domain;
    qint64 m_code = 0;
    QVariantMap m_userInfo;
};
