#pragma once

#include <QByteArrayView>

namespace binaryplist {

// Whether a binary property list has a dictionary key in UTF-16 that holds a zero character.
// libplist reads such a list but ends the process (a failed assertion) when the key is asked
// for, so PropertyList refuses the list before libplist reads it. A list whose structure does
// not hold together answers false here and is left to libplist to refuse.
bool hasKeyWithZeroCharacter(QByteArrayView bytes);

} // namespace binaryplist
