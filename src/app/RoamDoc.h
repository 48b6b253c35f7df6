#pragma once

#include <QObject>

// The program's document. All user data lives in the registry and the object store, so
// it holds nothing: a new document always succeeds, and storing one writes nothing.
class CRoamDoc : public QObject {
public:
    using QObject::QObject;
    bool OnNewDocument() { return true; }
};
