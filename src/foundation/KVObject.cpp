/*
 * Passes the parent to QObject, which deletes its children with it.
 */
#include "KVObject.h"

KVObject::KVObject(QObject *parent)
    : QObject(parent)
{
}

KVObject::~KVObject() = default;
