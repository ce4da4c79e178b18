#pragma once

#include "Geometry.h"
#include "Image.h"

#include <QString>
#include <QStringList>

#include <functional>

class GraphicsContext;

// The one registry of the pictures the application draws itself (buttons, marks, window
// backdrops, default skin pictures). Each layer adds its own pictures once, under their
// resource names, from the module that draws them; anything may then ask for a picture by
// name. Pictures are drawn on first request at the asked scale and kept per name and scale.
namespace builtinpictures {

// One picture: its size in points and how to draw it through a y-up context spanning that
// size. Fill and stroke colours start black.
struct Artwork
{
    Size size;
    std::function<void(GraphicsContext &)> draw;
};

// Adds a picture. A name that is already taken keeps its first drawing (answers false), so a
// layer that registers twice changes nothing.
bool add(const QString &name, Artwork artwork);

// One entry of a layer's table of pictures.
struct NamedArtwork
{
    QString name;
    Artwork artwork;
};
// Adds every picture of a layer's table (as add does) and answers their names in order.
QStringList addAll(QList<NamedArtwork> pictures);
bool contains(const QString &name);
// Every registered name, sorted.
QStringList names();

// The picture at `scale` pixels per point; null for a name nobody registered.
Image imageNamed(const QString &name, double scale);

} // namespace builtinpictures
