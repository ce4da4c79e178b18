/*
 * Gives a test its own temporary folder, deleted together with the fixture, and writes raw bytes
 * there, so the test itself decides the encoding.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A private folder for "skin.ini" files written by a test.
class IniFixture : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        // QFile creates no folders, so a name with a sub-folder needs this first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
