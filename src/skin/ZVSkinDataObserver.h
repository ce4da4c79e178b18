#pragma once

#include "KeyValueObserving.h"

// Turns a reported change of the observed skin model into an undo record on ZVUndoStack, or
// only into a modified mark. Changes are ignored while the undo manager restores values, when
// the new value equals the old one, and when they exactly reverse the step undone last. Only
// changes of a ZVSkinData, ZVImageLayerNode or ZVImageNode (exactly these classes) become
// records; any other change only marks the document modified.
class ZVSkinDataObserver : public KVObserver
{
public:
    void observeValueForKeyPath(const QString &keyPath, QObject *object, const KVChange &change,
                                void *context) override;
};
