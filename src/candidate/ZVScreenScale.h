#pragma once

// The screens' backing scale factor as the candidate views use it: the screens are asked in
// order, the first factor above 1 wins (a screen that cannot tell counts as 1 and ends the
// search), and the answer is kept for the life of the process.
namespace zvscreen {

// -1 while no screen has been asked.
float cachedScaleFactor();
// True when the kept factor is above 1.
bool isRetina();
// Forgets the kept factor, so that the next question asks the screens again (tests).
void resetForTesting();

} // namespace zvscreen
