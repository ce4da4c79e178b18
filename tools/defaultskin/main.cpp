// defaultskin DESCRIPTION FOLDER
//
// Makes the built-in default skin in FOLDER (created when missing): the pictures of the
// registry's default skin pictures, "skin_def.png" and "chars_def.png" with their "@2x" twins,
// and "DefaultSkin.zvsk", the package that the skin description DESCRIPTION (a "skin.plist")
// gives when the editor's own package writer saves it. The package is installed once more as
// a check. The build runs this into the application's resources folder.
//
// Prints the path of every file written; exit status 1 when something cannot be made, 2 for
// wrong arguments.

#include "DefaultSkinPictures.h"

#include "BuiltinPictures.h"
#include "FileManager.h"
#include "PropertyList.h"
#include "Value.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinPathHelper.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool writePicture(const QDir &folder, const QString &name, double scale, QTextStream &out)
{
    const QString path = folder.filePath(name + (scale > 1 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
    const Image picture = builtinpictures::imageNamed(name, scale);
    if (picture.isNull() || !fileman::writeAtomically(path, picture.pngData())) {
        err() << "defaultskin: cannot write " << path << "\n";
        return false;
    }
    out << path << "\n";
    return true;
}

bool writePackage(const QString &descriptionPath, const QString &packagePath, QTextStream &out)
{
    const QVariant description = PropertyList::read(descriptionPath);
    if (!value::isDictionary(description)) {
        err() << "defaultskin: " << descriptionPath << " is no skin description\n";
        return false;
    }
    QTemporaryDir work;
    if (!work.isValid() || !QDir(work.path()).mkdir(QStringLiteral("Skin"))) {
        err() << "defaultskin: no temporary folder\n";
        return false;
    }
    // The description names only built-in pictures, which the package writer leaves to the
    // application's resources.
    ZVSkinPathHelper::defaultHelper().setPathToSkin(work.filePath(QStringLiteral("Skin")));
    const auto skin = QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(description.toMap()));
    ZVError error;
    if (!ZVSkinEditorSkinFileUtility::writeFile(packagePath, work.path(), skin.data(), &error)) {
        err() << "defaultskin: cannot write " << packagePath << ": "
              << error.userInfo().value(QStringLiteral("message")).toString() << "\n";
        return false;
    }
    QTemporaryDir check;
    if (!ZVSkinEditorSkinFileUtility::installSkin(packagePath, 0, check.filePath(QStringLiteral("work")), &error)) {
        err() << "defaultskin: " << packagePath << " does not install (" << error.code() << ")\n";
        return false;
    }
    out << packagePath << "\n";
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() != 3) {
        err() << "usage: defaultskin DESCRIPTION FOLDER\n";
        return 2;
    }
    const QDir folder(args.at(2));
    if (!QDir().mkpath(folder.path())) {
        err() << "defaultskin: cannot create " << folder.path() << "\n";
        return 1;
    }
    for (const QString &name : defaultskinpictures::registerPictures()) {
        if (!writePicture(folder, name, 1, out) || !writePicture(folder, name, 2, out))
            return 1;
    }
    return writePackage(args.at(1), folder.filePath(QStringLiteral("DefaultSkin.zvsk")), out) ? 0 : 1;
}
