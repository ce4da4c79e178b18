#pragma once

#include <QString>

// One recently used skin package, as the start window lists it.
struct ZVHistoryData
{
    // The package's file name without ".zvsk".
    QString name;
    // The package's full path.
    QString path;
    // The list icon's picture name; empty: the default icon.
    QString imgName;
};
