/*
 * Searches the screens once and keeps the factor, with -1 standing for not asked yet.
 */
#include "ZVScreenScale.h"

#include "Screen.h"

namespace {
float g_scaleFactor = -1;
}

namespace zvscreen {

float cachedScaleFactor()
{
    if (g_scaleFactor == -1) {
        // With no screens the factor stays -1, so isRetina() is false and the next call searches
        // again.
        for (const Screen &screen : Screen::screens()) {
            if (screen.isNull()) {
                g_scaleFactor = 1;
                break;
            }
            g_scaleFactor = float(screen.backingScaleFactor());
            if (g_scaleFactor > 1)
                break;
        }
    }
    return g_scaleFactor;
}

bool isRetina()
{
    return cachedScaleFactor() > 1;
}

void resetForTesting()
{
    g_scaleFactor = -1;
}

} // namespace zvscreen
