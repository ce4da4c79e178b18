// notipictures FOLDER
//
// Draws the built-in notification backgrounds and writes them into FOLDER (created when
// missing): "growl_def.png" (the input-state hint shown as a banner), "humming_def.png" (the
// hint beside the text cursor) and "banner_def.png" (the message banner). They are rounded,
// translucent dark panels sized for the default text positions of their kind. The files in
// src/app/resources are this program's output; run it again there after changing it:
//
//     notipictures src/app/resources
//
// Prints the path of every file written; exit status 1 when a file cannot be written, 2 for
// wrong arguments.

#include "Color.h"
#include "FileManager.h"
#include "GraphicsContext.h"
#include "Image.h"
#include "Path.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

struct Panel
{
    const char *name;
    Size size;
    double radius;
};

// A state's text sits 20 points in and 17 down unless the skin says otherwise: the humming
// badge leaves as much room after a one-character 12-point sample as before it, the growl
// panel room for a wider one; the banner holds a title and a content line.
const Panel kPanels[] = {
    {"growl_def.png", Size{100, 48}, 9},
    {"humming_def.png", Size{52, 48}, 9},
    {"banner_def.png", Size{280, 64}, 11},
};

Image drawPanel(const Panel &panel)
{
    return Image::drawn(panel.size, 1, [&](GraphicsContext &gc) {
        const Rect body(0.5, 0.5, panel.size.width - 1, panel.size.height - 1);
        // The body: a dark slate, most of the backdrop shows through faintly.
        gc.setFillColor(Color::calibratedRGB(26 / 255.0, 28 / 255.0, 33 / 255.0, 0.82));
        gc.fillRoundedRect(body, panel.radius, panel.radius);
        // A soft sheen, brightest along the top edge.
        gc.drawLinearGradient(Path::roundedRect(body, panel.radius, panel.radius), Color::grey(1, 0),
                              Color::grey(1, 0.09), 90);
        // A thin light rim, so the panel stands out on a dark desktop as well.
        gc.setStrokeColor(Color::grey(1, 0.18));
        gc.strokeRoundedRect(body, panel.radius, panel.radius);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: notipictures FOLDER\n";
        return 2;
    }
    const QDir folder(args.at(1));
    if (!QDir().mkpath(folder.path())) {
        err << "notipictures: cannot create " << folder.path() << "\n";
        return 1;
    }
    for (const Panel &panel : kPanels) {
        const QString path = folder.filePath(QString::fromLatin1(panel.name));
        if (!fileman::writeAtomically(path, drawPanel(panel).pngData())) {
            err << "notipictures: cannot write " << path << "\n";
            return 1;
        }
        out << path << "\n";
    }
    return 0;
}
