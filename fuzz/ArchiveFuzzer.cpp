// Archive extraction through ZipArchive::extractData, which unpacks every package. Each input
// is extracted twice below a folder of its own: into a destination that does not exist yet, and
// into one that already holds a link leading out of it. Nothing may land outside the
// destination, no link may be made or followed, and a refused archive must leave the
// destination as it was (gone again when the extraction made it).

#include "FuzzSupport.h"
#include "ZVError.h"
#include "ZipArchive.h"

#include <QFile>

#include <cstdint>

using fuzzsupport::require;

namespace {

QString root()
{
    return fuzzsupport::scratchFolder() + QStringLiteral("/archive");
}

// Everything below root but the destination's content; the bait folder must stay empty.
QStringList outsideDestination()
{
    QStringList out;
    for (const QString &path : fuzzsupport::treeBelow(root())) {
        if (path != QLatin1String("dest") && !path.startsWith(QLatin1String("dest/")))
            out.append(path);
    }
    return out;
}

void checkOutside()
{
    require(outsideDestination() == QStringList{QStringLiteral("outside")}, "an entry landed outside the destination",
            outsideDestination().join(u' '));
}

void extractIntoFreshFolder(const QByteArray &archive)
{
    const QString dest = root() + QStringLiteral("/dest");
    ZVError error;
    const bool extracted = ZipArchive::extractData(archive, dest, &error);
    checkOutside();
    if (extracted) {
        require(!fuzzsupport::containsLink(dest), "extraction made a link");
    } else {
        require(error.domain() == QLatin1String("ZipArchive"), "a refused archive without its error");
        require(!QFile::exists(dest), "a refused archive left the destination it made");
    }
}

void extractBesideLink(const QByteArray &archive)
{
    const QString dest = root() + QStringLiteral("/dest");
    fuzzsupport::emptyFolder(dest);
    // Names an archive made for this would use: the skin folder and a plain one.
    for (const char *name : {"Skin", "a"}) {
        if (!QFile::link(QStringLiteral("../outside"), dest + u'/' + QLatin1String(name)))
            fuzzsupport::fail("cannot plant a link");
    }
    const QStringList before = fuzzsupport::treeBelow(dest);
    ZVError error;
    const bool extracted = ZipArchive::extractData(archive, dest, &error);
    checkOutside();
    if (!extracted)
        require(fuzzsupport::treeBelow(dest) == before, "a refused archive changed the destination");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray archive = fuzzsupport::bytes(data, size);
    fuzzsupport::emptyFolder(root());
    fuzzsupport::emptyFolder(root() + QStringLiteral("/outside"));
    extractIntoFreshFolder(archive);
    extractBesideLink(archive);
    return 0;
}
