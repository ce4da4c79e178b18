#pragma once

#include "ZVShellDialogs.h"
#include "ZVShellServices.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>

class ZVAppDelegate;

// Answers the shell's alerts and panels from a script, and keeps what was asked.
class ScriptedDialogs : public ZVShellDialogs
{
public:
    std::deque<SaveAnswer> saveAnswers;
    std::deque<PanelResult> openPanels;
    std::deque<PanelResult> savePanels;

    QStringList questions;
    QStringList alerts;
    QStringList openPanelStarts;
    QList<SavePanelOptions> savePanelOptions;

    SaveAnswer askSave(QWidget *parent, const QString &message) override;
    void alert(QWidget *parent, const QString &message) override;
    PanelResult runOpenPanel(QWidget *parent, const QString &startDirectory) override;
    PanelResult runSavePanel(QWidget *parent, const SavePanelOptions &options) override;

    // A confirmed panel that chose `path` in its folder, and a cancelled one in `folder`.
    static PanelResult chose(const QString &path);
    static PanelResult cancelledIn(const QString &folder);
};

class RecordingStatistics : public ZVStatisticsService
{
public:
    QStringList calls;

    void startPingback() override { calls << QStringLiteral("startPingback"); }
    void pbStartUsing() override { calls << QStringLiteral("pbStartUsing"); }
    void pbEndUsing() override { calls << QStringLiteral("pbEndUsing"); }
    void setHasSaveSkin(bool value) override { calls << QStringLiteral("setHasSaveSkin %1").arg(value); }
    void pbEditSKin(const QString &path) override { calls << QStringLiteral("pbEditSKin ") + path; }
    void pbNewSkin() override { calls << QStringLiteral("pbNewSkin"); }
    void pbSkinInfo(const QString &path) override { calls << QStringLiteral("pbSkinInfo ") + path; }
};

class RecordingAccount : public ZVAccountService
{
public:
    bool loggedIn = false;
    QString name;
    QStringList history;
    int logOuts = 0;

    bool userLogin() const override { return loggedIn; }
    QString userName() const override { return name; }
    void logOut() override { ++logOuts; }
    QList<ZVHistoryData> historyData() const override;
    void addHistory(const QString &path) override;
    QString tokenLoginPage(const QString &page) const override { return QStringLiteral("https://accounts.test") + page; }
    QString signUpPage() const override { return QStringLiteral("https://skins.test/mac/proxy/?f=signup"); }
};

namespace shelltest {
// Every entry below a folder ("a/b.png"), hidden ones included, sorted.
QStringList tree(const QString &folder);
} // namespace shelltest

// A shell with its outside replaced: a private temporary root, the built application's
// resources (the real default skin), test defaults, scripted dialogs, recording services, a
// terminate handler that only counts and a page opener that only records. The delegate is
// put back into the start window phase with a fresh work folder and no undo history.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    ZVAppDelegate *delegate() const;
    // A package saved by the package writer from the default skin with the skin name `name`
    // and a background picture of its own ("bg.png", 30 x 20, in `colour`).
    QString makePackage(const QString &fileName, const QString &name, QRgb colour = qRgb(200, 40, 40));
    // A file that is no package.
    QString makeDamagedPackage(const QString &fileName);

    ScriptedDialogs dialogs;
    RecordingStatistics statistics;
    RecordingAccount account;
    int terminated = 0;
    QList<QUrl> openedPages;

private:
    QTemporaryDir m_dir;
};
