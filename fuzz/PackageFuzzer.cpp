// Package installation through ZVSkinEditorSkinFileUtility::installSkin, as the editor opens a
// ".zvsk" or ".vsk" file. Each input is installed as a ".zvsk" and as a ".vsk", and once more
// as the inner skin archive of a package made around it, so that mutations reach both layers.
// An install that succeeds leaves the work folder holding "Skin" and "active.plist" only; one
// that fails leaves it exactly as it was; neither leaves a staging folder behind.

#include "FuzzSupport.h"
#include "TempRoot.h"
#include "ZVError.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinFileErrors.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>

#include <cstdint>

using fuzzsupport::require;

namespace {

QString root()
{
    return fuzzsupport::scratchFolder() + QStringLiteral("/package");
}

QString workFolder()
{
    return root() + QStringLiteral("/work");
}

// The skin the work folder holds before each install.
void setUpWorkFolder()
{
    fuzzsupport::emptyFolder(workFolder());
    fuzzsupport::writeFile(workFolder() + QStringLiteral("/Skin/skin.plist"), "the skin installed before");
    fuzzsupport::writeFile(workFolder() + QStringLiteral("/active.plist"), "1");
}

void install(const QString &package)
{
    setUpWorkFolder();
    const QStringList before = fuzzsupport::treeBelow(workFolder());
    ZVError error;
    const bool installed = ZVSkinEditorSkinFileUtility::installSkin(package, 1, workFolder(), &error);
    if (installed) {
        QStringList names =
            QDir(workFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort(Qt::CaseSensitive);
        require(names == QStringList{QStringLiteral("Skin"), QStringLiteral("active.plist")},
                "an installed work folder with other content", names.join(u' '));
        require(!fuzzsupport::containsLink(workFolder()), "an install made a link");
    } else {
        require(fuzzsupport::treeBelow(workFolder()) == before, "a failed install changed the work folder");
        require(error.isNull() || error.domain() == skinerrors::kInstallDomain, "an install error of another domain",
                error.domain());
    }
    const QString staging = TempRoot::folder(QStringLiteral("local.zorvi.tmp.skin"));
    require(!staging.isEmpty() && fuzzsupport::treeBelow(staging).isEmpty(), "an install left its staging folder",
            fuzzsupport::treeBelow(staging).join(u' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytes(data, size);
    fuzzsupport::emptyFolder(root());
    for (const char *name : {"/package.zvsk", "/package.vsk"}) {
        const QString package = root() + QLatin1String(name);
        fuzzsupport::writeFile(package, bytes);
        install(package);
    }
    const QString wrapped = root() + QStringLiteral("/wrapped.zvsk");
    if (!ZipArchive::zipData(QStringLiteral("Skin"), bytes, wrapped, nullptr, ZipArchive::Store))
        fuzzsupport::fail("cannot make a package");
    install(wrapped);
    return 0;
}
