/*
 * Asks for the factor only while the kept one is -1, so the "no screen" answer is asked for again.
 */
#include "ScreenScale.h"

#include "Screen.h"

float ScreenScale::factor()
{
    if (m_factor == -1)
        m_factor = m_query == Query::Screens ? Screen::scaleFactorOfScreens()
                                             : float(Screen::mainScreen().backingScaleFactor());
    return m_factor;
}

ScreenScale &ScreenScale::shared()
{
    static ScreenScale scale(Query::Screens);
    return scale;
}
