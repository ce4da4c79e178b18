#pragma once

#include "Image.h"
#include "ZVDragDropView.h"
#include "ZVImageNode.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>

// The page side of a picture well pair for one picture node, shared by the background and the
// decorative picture pages: the pictures and names the wells show (the page's properties
// `normalPic`, `biggerPic`, `normalPicName` and `biggerPicName`, reported under those keys on
// the page), the rules by which they write the node's 1x and "@2x" names, and the choice of the
// name drawn (`imgName`). A built-in default pair of names stands for "no picture"; the wells
// never show it.
class ZVPicturePair
{
public:
    struct Defaults
    {
        QString normal;
        QString retina;
    };

    ZVPicturePair(QObject *page, Defaults defaults);

    const Defaults &defaults() const { return m_defaults; }
    QSharedPointer<ZVImageNode> node() const { return m_node; }
    void setNode(const QSharedPointer<ZVImageNode> &node) { m_node = node; }
    // The wells; a picture the page does not hold and is asked to clear resets its well.
    void setWells(ZVDragDropView *wells) { m_wells = wells; }

    // Told the name drawn before anything is written for it (the background page shows it).
    std::function<void(const QString &choice)> nameChosen;
    // Told when the name drawn is to be shown afresh, just before it is written to the node
    // (the background page loads the picture and resets the stretch centre).
    std::function<void(const QString &choice)> showChoice;

    Image normalPic() const { return m_normalPic; }
    Image biggerPic() const { return m_biggerPic; }
    QString normalPicName() const { return m_normalPicName; }
    QString biggerPicName() const { return m_biggerPicName; }
    void setPic(bool retina, const Image &picture);
    void setPicName(bool retina, const QString &name);

    // Chooses the name drawn from the node's two names and writes it.
    void updateImageName();
    // Shows the node's pair in the wells (never the built-in default).
    void buildImportImgView();
    // What the wells show of a side for the node's name now: its cached picture, or none for
    // a missing or built-in name.
    Image shownPicture(bool retina) const;

    // Whether `choice` is the "@2x" form of the name `drawn` (so `drawn` already shows it).
    static bool isRetinaTwinOf(const QString &choice, const QString &drawn);

private:
    struct Side;
    Side side(bool retina);
    QString chooseName();
    void clearedName(bool retina);

    QObject *m_page;
    Defaults m_defaults;
    QSharedPointer<ZVImageNode> m_node;
    QPointer<ZVDragDropView> m_wells;
    Image m_normalPic;
    Image m_biggerPic;
    QString m_normalPicName;
    QString m_biggerPicName;
};
