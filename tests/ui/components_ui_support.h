#pragma once

// Helpers for the component UI tests: load a piece of QML that uses the app's module into a shown,
// offscreen window and find its items.
#include "config/theme/app_text_theme.h"
#include "core/plugin_registry.h"
#include "main/app_services.h"
#include "test_backend.h"
#include "test_support.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tallyra::test {

// Services for a view that shows components on their own: a backend without a session and no platform
// plug-ins.
inline AppServices *attachComponentServices(QQuickView &view)
{
    auto *services = new AppServices(std::make_shared<TestBackend>(), std::make_shared<PluginRegistry>(), &view);
    services->attachTo(*view.engine());
    return services;
}

// A window showing QML source (imports QtQuick, QtQuick.Controls and Tallyra for it).
class QmlScene {
public:
    explicit QmlScene(const QString &body, QSize size = {360, 756})
    {
        theme::installAppFonts();
        const QString path = m_dir.filePath(QStringLiteral("Scene.qml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("import QtQuick\nimport QtQuick.Controls\nimport Tallyra\nimport Tallyra.Components\n"
                   + body.toUtf8());
        file.close();
        view = std::make_unique<QQuickView>();
        services = attachComponentServices(*view);
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
        view->setSource(QUrl::fromLocalFile(path));
        for (const QQmlError &error : view->errors())
            ADD_FAILURE() << error.toString().toStdString();
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QQuickItem *root() const { return view->rootObject(); }

    template <typename T = QQuickItem>
    T *find(const char *objectName) const
    {
        T *item = root() ? root()->findChild<T *>(QString::fromLatin1(objectName)) : nullptr;
        EXPECT_NE(item, nullptr) << "no item named " << objectName;
        return item;
    }

    // Centre of an item in window coordinates, for clicks.
    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    QImage grab() const { return view->grabWindow(); }

    std::unique_ptr<QQuickView> view;
    // The scene's services: a backend without a session that refuses calls, its own notices.
    AppServices *services = nullptr;

private:
    QTemporaryDir m_dir;
};

} // namespace tallyra::test
