// framedump PICTURE FOLDER
//
// Decodes PICTURE through the decoder front the picture sources use and writes each composed
// frame as FOLDER/frame-NNN.png (the folder is created when missing). Prints one line per frame,
// "frame INDEX delay MILLISECONDS size WIDTHxHEIGHT" (the size in pixels), then "loop FLAG".
// A file that does not decode gives one line on standard error and exit status 1; wrong
// arguments give exit status 2.

#include "AnimFileDecoder.h"
#include "ZVError.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: framedump PICTURE FOLDER\n";
        return 2;
    }
    const QString &picture = args.at(1);
    const QString &folder = args.at(2);

    AnimFileDecoder decoder;
    ZVError error;
    const QSharedPointer<AnimationFrames> frames = decoder.decodeImageAtPath(picture, &error);
    if (!frames) {
        err << "framedump: " << picture << ": " << error.userInfo().value(QStringLiteral("message")).toString()
            << "\n";
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        err << "framedump: cannot create " << folder << "\n";
        return 1;
    }
    const QList<AnimFrame> &list = frames->frames();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Image &image = list.at(i).image();
        const QString name = QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0'));
        if (!image.qimage().save(QDir(folder).filePath(name), "PNG")) {
            err << "framedump: cannot write " << QDir(folder).filePath(name) << "\n";
            return 1;
        }
        out << "frame " << i << " delay " << list.at(i).delayTime() << " size " << image.pixelsWide() << "x"
            << image.pixelsHigh() << "\n";
    }
    out << "loop " << frames->loop() << "\n";
    return 0;
}
