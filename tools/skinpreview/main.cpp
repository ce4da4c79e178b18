// skinpreview SKIN FOLDER
//
// Renders the preview pictures of SKIN, a skin folder (one holding "Skin/skin.plist", or a
// "skin.ini") or a ".zvsk" or ".vsk" package, exactly as the input method draws the skin, and
// writes them into FOLDER (created when missing):
//
//     candidate.png      the candidate window on a screen of scale 1
//     candidate@2x.png   the candidate window on a screen of scale 2
//     preview.png        the whole preview: the window with the notification pictures (scale 1;
//                        Mac skins only, a "skin.ini" skin has no notifications)
//
// Prints one line per file written, "PATH WIDTHxHEIGHT" (the size in pixels). A skin that does
// not load or lays out to nothing gives one line on standard error and exit status 1; wrong
// arguments give exit status 2.
//
// Each scale is rendered by the program itself in a child process that sees a screen of that
// scale (the off-screen platform with QT_SCALE_FACTOR), so that the pictures, their "@2x" twins
// and the drawing follow the screen as they do in the input method.

#include "FileManager.h"
#include "SkinPreview.h"
#include "ZVCandidatesView3.h"
#include "ZVError.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinLoader.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

namespace {

const QString kChildOption = QStringLiteral("--render-at-screen-scale");

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int fail(const QString &message)
{
    err() << "skinpreview: " << message << "\n";
    return 1;
}

// What a load error says, for one line.
QString describe(const ZVError &error)
{
    QStringList texts;
    for (const QVariant &v : error.userInfo())
        texts << v.toString();
    const QString what = texts.isEmpty() ? QStringLiteral("the skin does not load") : texts.join(QStringLiteral(", "));
    return QStringLiteral("%1 (%2 %3)").arg(what, error.domain()).arg(error.code());
}

// Writes one picture and prints its line.
bool write(const Image &picture, const QString &path)
{
    if (!fileman::writeAtomically(path, picture.pngData()))
        return false;
    out() << path << " " << picture.pixelsWide() << "x" << picture.pixelsHigh() << "\n";
    return true;
}

// The child's work: the pictures of a skin folder at this process's screen scale.
int renderAtScreenScale(const QString &skin, const QString &folder, int scale)
{
    ZVSkinLoader probe;
    probe.setAnnouncer(nullptr);
    ZVError error;
    if (!probe.loadSkinAtPath(skin, &error, false))
        return fail(skin + QStringLiteral(": ") + describe(error));

    SkinPreview preview;
    const Image window = preview.generatePreview(skin);
    if (window.isNull())
        return fail(skin + QStringLiteral(": the candidate window lays out to nothing"));
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    if (!write(window, QDir(folder).filePath(QStringLiteral("candidate%1.png").arg(suffix))))
        return fail(QStringLiteral("cannot write into ") + folder);
    if (scale == 1 && preview.candiView()->isMacSkin()) {
        const Image whole = preview.generateWholePreview(skin);
        if (!whole.isNull() && !write(whole, QDir(folder).filePath(QStringLiteral("preview.png"))))
            return fail(QStringLiteral("cannot write into ") + folder);
    }
    return 0;
}

// A package is unpacked into `scratch`; a folder is used as it is.
std::optional<QString> skinFolder(const QString &skin, const QTemporaryDir &scratch)
{
    const QFileInfo info(skin);
    if (info.isDir())
        return skin;
    const QString type = info.suffix().toLower();
    if (!info.isFile() || (type != QLatin1String("zvsk") && type != QLatin1String("vsk")))
        return std::nullopt;
    const QString unpacked = scratch.filePath(QStringLiteral("skin"));
    if (!ZVSkinEditorSkinFileUtility::unzipSkinFile(skin, unpacked, type))
        return std::nullopt;
    return unpacked;
}

int renderBothScales(const QString &skin, const QString &folder)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(QStringLiteral("cannot make a temporary folder"));
    const std::optional<QString> skinPath = skinFolder(skin, scratch);
    if (!skinPath)
        return fail(skin + QStringLiteral(": neither a skin folder nor a skin package that unpacks"));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create ") + folder);

    for (const int scale : {1, 2}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {kChildOption, QString::number(scale), *skinPath, folder});
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit) {
            child.kill();
            return fail(skin + QStringLiteral(": rendering did not finish"));
        }
        out() << QString::fromUtf8(child.readAllStandardOutput());
        const QString problem = QString::fromUtf8(child.readAllStandardError()).trimmed();
        if (child.exitCode() != 0) {
            // The child's one line, about the skin as the user named it.
            err() << problem.section(QLatin1Char('\n'), -1).replace(*skinPath, skin) << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == kChildOption)
        return renderAtScreenScale(args.at(3), args.at(4), args.at(2).toInt());
    if (args.size() != 3) {
        err() << "usage: skinpreview SKIN FOLDER\n";
        return 2;
    }
    return renderBothScales(args.at(1), args.at(2));
}
