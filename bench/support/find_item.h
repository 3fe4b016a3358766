#pragma once

#include <QQuickItem>
#include <QString>

// The first item under `root` (itself included) whose object name is `name`; the benchmarks wait on the
// screens' named items as the UI tests do.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}
