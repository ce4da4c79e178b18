#pragma once

#include "GeometryPrinting.h"
#include "Color.h"
#include "Geometry.h"
#include "KeyValueObserving.h"
#include "Value.h"
#include "ZVSKinEditorSkinObject.h"

class ZVDataControl;
class ZVDragDropView;
class ZVShadowDragAdjustView;
class QWidget;

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant &v, std::ostream *out)
{
    const char *type = v.metaType().name();
    *out << (type ? type : "none") << ' ' << value::describe(v).toStdString();
}

inline void PrintTo(const Color &c, std::ostream *out)
{
    *out << "rgba(" << c.redComponent() * 255 << ", " << c.greenComponent() * 255 << ", "
         << c.blueComponent() * 255 << ", " << c.alphaComponent() << ")";
}

namespace appearancetest {

// An open skin for the pages to edit: a work folder with "Skin/skin.plist" and its pictures,
// opened through the editor's skin loader, so that the application delegate, the picture
// source and the undo manager serve it as they do in the editor.
class SkinFixture
{
public:
    SkinFixture();
    ~SkinFixture();

    // The description of the default test skin: a 40 x 30 background "bg.png" (stretch centre
    // 10,5,15,20; vertical tiling) with a cursor offset 3,4 and a shadow; candidates in DejaVu
    // Sans 16 with paddings 5,6,7,8; page buttons of four 20 x 20 pictures with "@2x" twins,
    // aligned 13 and 33; two decorative pictures ("deco.png" aligned 22 with paddings 20, and
    // "deco2.png" aligned 11). Levels 0 to 5 in that order.
    static QVariantMap defaultDescription();
    // The default description with one section of "SkinInfo" ("TrunkImageInfo", "FontSetting",
    // "PageUpInfo", ...) changed.
    static QVariantMap defaultDescriptionWith(const QString &section, const std::function<void(QVariantMap &)> &change);

    // Writes the description and opens the skin; the pictures of the default skin are made
    // once. Fails the test when the skin does not open.
    void open(const QVariantMap &description = defaultDescription());
    // A picture of one colour in the skin folder.
    void writePicture(const QString &name, int width, int height, QRgb colour = qRgb(200, 60, 60));

    // A picture in the application's resources folder (shared by every test of the process).
    void writeResource(const QString &name, int width, int height, QRgb colour = qRgb(128, 128, 128));
    // A picture outside the skin, for the user to import.
    QString outsidePicture(const QString &name, int width, int height, QRgb colour = qRgb(90, 90, 220));

    QString skinFolder() const;
    QSharedPointer<ZVSKinEditorSkinObject> skinObject() const;
    QSharedPointer<ZVCandViewNode> candViewNode() const;

private:
    QTemporaryDir m_dir;
    // Stands in for the application delegate: copies imported pictures into the skin folder.
    QObject m_importer;
};

// Imports a picture file into one well of a pair, as a click and the open panel do.
void importPicture(ZVDragDropView *pair, bool retina, const QString &path);
// Empties one well of a pair, as dragging its picture out does.
void clearWell(ZVDragDropView *pair, bool retina);

// Counts every assignment reported for some keys of one object (equal values included).
class AssignmentCounter
{
public:
    AssignmentCounter(QObject *object, const QStringList &keys);
    int count() const { return m_count; }

private:
    std::vector<KVObservation> m_observations;
    int m_count = 0;
};

// A page's control by its name in the page's interface file; fails the test when missing.
template <typename T>
T *outlet(const QObject *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no " << name;
    return found;
}

// One committed stepper entry, as typing a number and pressing Return does.
void enter(ZVDataControl *stepper, qint64 value);

// A move to `from`, then a press, moves along `path` and a release with the left button, in
// widget positions.
void drag(QWidget *widget, QPoint from, const QList<QPoint> &path);
// The shadow drag control's widget position of a point in its own coordinates (origin in the
// middle, y up).
QPoint inControl(const ZVShadowDragAdjustView *control, Point p);

// The undo stack's size.
qsizetype undoDepth();
// Takes back one step.
void undo();

// Pictures of widgets on the offscreen platform, and where they are saved for a person to look
// at: the folder named by APPEARANCE_TEST_SNAPSHOTS, when set.
QImage snapshot(QWidget *widget);
void saveSnapshot(const QImage &picture, const QString &name);

} // namespace appearancetest

// Notes the notifications of a name: their senders and user info.
struct Heard : QObject
{
    explicit Heard(const QString &name);
    QList<QObject *> senders;
    QList<QVariantMap> infos;
};
