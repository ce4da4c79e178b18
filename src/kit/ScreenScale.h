#pragma once

// A screen scale factor asked of the screens once and kept for the life of the process: later
// changes of the screens are not seen. Each holder whose value is its own keeps one (the
// candidate window's views and the layout engines share `shared()`); nothing is kept while
// there is no screen to ask, so the next question asks again.
class ScreenScale
{
public:
    enum class Query {
        Screens,    // Screen::scaleFactorOfScreens()
        MainScreen, // the main screen's factor, 1 without one
    };

    explicit ScreenScale(Query query) : m_query(query) {}

    // The kept factor; -1 while there was no screen to ask.
    float factor();
    // True when the kept factor is above 1.
    bool isRetina() { return factor() > 1.0f; }
    // The pixels per point of the pictures such a holder draws: 2 on Retina, else 1.
    double pictureScale() { return isRetina() ? 2 : 1; }
    // Forgets the kept factor, so that the next question asks the screens again (tests).
    void forgetForTesting() { m_factor = -1; }

    // The factor of the candidate window: its views' pictures and marks, the scroll tip's
    // picture sizes and the layout engines' drawn pictures (Query::Screens).
    static ScreenScale &shared();

private:
    Query m_query;
    float m_factor = -1;
};
