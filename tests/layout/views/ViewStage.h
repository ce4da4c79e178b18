#pragma once

#include "AnimationFrames.h"
#include "View.h"
#include "Window.h"
#include "WindowHost.h"

#include <QImage>

#include <initializer_list>
#include <memory>

// A shown window of 100 x 60 points for the animated views, and pictures to play in them.
struct ViewStage
{
    ViewStage()
    {
        window.setContentView(new View(Rect(0, 0, 100, 60)));
        host = std::make_unique<WindowHost>(&window);
        host->show();
    }
    View *content() const { return window.contentView(); }

    Window window{Rect(0, 0, 100, 60)};
    std::unique_ptr<WindowHost> host;
};

inline Image solidPicture(QRgb colour, int width = 4, int height = 4)
{
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(colour);
    return Image::fromQImage(pixels);
}

// One solid 4 x 4 frame per colour, each with its delay, stretched over the whole view (its
// centre is the whole picture).
inline QSharedPointer<AnimationFrames> colourFrames(std::initializer_list<std::pair<QRgb, int>> frames, int loop)
{
    auto list = QSharedPointer<AnimationFrames>::create();
    for (const auto &[colour, delay] : frames)
        list->addFrame(solidPicture(colour), delay);
    list->setLoop(loop);
    list->setCenterRect(Rect(0, 0, 4, 4));
    return list;
}

// The colour in the middle of what the view shows, 0 for nothing.
inline QRgb shownColour(const View &view)
{
    const Image shot = view.capture(view.bounds(), 1);
    return shot.qimage().pixel(shot.pixelsWide() / 2, shot.pixelsHigh() / 2);
}

inline constexpr QRgb kRed = 0xffff0000;
inline constexpr QRgb kGreen = 0xff00ff00;
inline constexpr QRgb kBlue = 0xff0000ff;
inline constexpr QRgb kWhite = 0xffffffff;
