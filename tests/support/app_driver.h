#pragma once

// Drives the real app window through the enrolment pages: starts it (no session, so it settles on the
// onboarding route), opens pages through the Navigator, finds items by objectName on the page shown or
// in the window's overlay (dialogs, menus), clicks and types like a user, and saves screenshots when
// TALLYRA_SCREENSHOT_DIR is set (run under xvfb-run for true pixels).

#include "core/plugin_registry.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main/notice_queue.h"
#include "main_host_window.h"
#include "plugins/preferences_plugin.h"
#include "quick_support.h"
#include "test_backend.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace tallyra::test {

class AppDriver {
public:
    // Starts the program's window with empty preferences, over `backend` (by default one without a session,
    // so that the app settles on the onboarding route and counts nothing). The window registers the host's
    // plug-ins on the test program's channels, which its backend clients use too.
    explicit AppDriver(std::shared_ptr<AppBackend> backend = std::make_shared<TestBackend>(),
                       std::shared_ptr<PluginRegistry> plugins = programPlugins())
    {
        QFile::remove(host::PreferencesPlugin::storagePath());
        window = std::make_unique<MainHostWindow>(std::move(plugins));
        window->awake(std::move(backend));
        const bool settled = waitFor([this] {
            const QString page = navigator().currentPage();
            return !page.isEmpty() && page != QLatin1String("SplashScreen");
        });
        EXPECT_TRUE(settled) << "the splash screen never left";
        EXPECT_TRUE(waitFor([this] { return window->isExposed(); })) << "the window was never shown";
    }

    // The window's services and plug-ins.
    AppServices &services() const { return AppServices::of(*window->engine()); }
    PluginRegistry &plugins() const { return *window->plugins(); }
    Navigator &navigator() const { return services().navigator(); }
    NoticeQueue &notices() const { return services().notices(); }

    // Makes `destination` the only page and waits until the stack view shows it.
    QQuickItem *start(const Destination &destination)
    {
        navigator().replaceAll(destination);
        return waitForPage(destination.screen);
    }

    QQuickItem *push(const Destination &destination)
    {
        navigator().push(destination);
        return waitForPage(destination.screen);
    }

    // The page item the stack view shows, once it is the view of `screen` and no transition runs.
    QQuickItem *waitForPage(const QString &screen)
    {
        QQuickItem *page = nullptr;
        const bool shown = waitFor([&] {
            page = currentPage();
            return page && viewName(page) == screen && !stack()->property("busy").toBool();
        });
        EXPECT_TRUE(shown) << "the stack view never showed " << screen.toStdString() << " (it shows "
                           << (currentPage() ? viewName(currentPage()).toStdString() : std::string("nothing")) << ")";
        return shown ? page : nullptr;
    }

    QQuickItem *stack() const
    {
        return window->rootObject() ? window->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationStack"))
                                    : nullptr;
    }

    QQuickItem *currentPage() const
    {
        QQuickItem *view = stack();
        return view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
    }

    // The screen a page item is the view of.
    static QString viewName(QQuickItem *page)
    {
        return QString::fromLatin1(page->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    }

    // The first item called `name` under `root` (the page shown when null), searching the visual tree.
    QQuickItem *find(const QString &name, QQuickItem *root = nullptr) const
    {
        if (!root)
            root = currentPage();
        return root ? search(root, name) : nullptr;
    }

    // An item of an open dialog or menu: those live in the window's overlay, above the pages.
    QQuickItem *findInOverlay(const QString &name) const
    {
        for (QQuickItem *child : window->contentItem()->childItems()) {
            if (child == window->rootObject())
                continue;
            if (QQuickItem *found = search(child, name))
                return found;
        }
        return nullptr;
    }

    // The popup (dialog) object called `name` on the page shown.
    QObject *popup(const QString &name) const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<QObject *>(name) : nullptr;
    }

    // Whether the item and all its ancestors are visible.
    static bool shown(QQuickItem *item) { return item && item->isVisible() && item->opacity() > 0; }

    // Clicks the item's centre like a user, scrolling its page to it first when it lies below the window.
    void click(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        ASSERT_TRUE(shown(item)) << item->objectName().toStdString() << " is hidden";
        scrollIntoView(item);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, waitUntilUnclipped(item).toPoint());
        waitFor([] { return false; }, std::chrono::milliseconds(30));
    }

    void scrollIntoView(QQuickItem *item)
    {
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            const QPointF inFlickable = item->mapToItem(up, QPointF(0, item->height()));
            if (inFlickable.y() > up->height()) {
                const qreal contentY = up->property("contentY").toReal();
                up->setProperty("contentY", contentY + inFlickable.y() - up->height() + 10);
            }
            return;
        }
    }

    // Opens a dropdown's menu by clicking its field and clicks the entry with this label.
    void choose(QQuickItem *dropdown, const QString &label)
    {
        ASSERT_TRUE(dropdown);
        click(find(QStringLiteral("dropdownField"), dropdown));
        ASSERT_TRUE(waitFor([&] { return dropdown->property("menuOpen").toBool(); })) << "the menu did not open";
        QQuickItem *entry = nullptr;
        ASSERT_TRUE(waitFor([&] {
            entry = menuEntry(label);
            return entry != nullptr;
        })) << "no entry "
            << label.toStdString() << " in the open menu";
        click(entry);
        ASSERT_TRUE(waitFor([&] { return !dropdown->property("menuOpen").toBool(); })) << "the menu stayed open";
        // Until its closing animation has run, the menu still takes the next click.
        QObject *menu = dropdown->findChild<QObject *>(QStringLiteral("dropdownMenu"));
        ASSERT_TRUE(waitFor([&] { return !menu || !menu->property("visible").toBool(); })) << "the menu never went";
    }

    // The labels of the open menu, in their order.
    QStringList menuLabels() const
    {
        QStringList labels;
        for (QQuickItem *entry : menuRows())
            labels << entry->property("modelData").toMap().value(QStringLiteral("label")).toString();
        return labels;
    }

    // Types text into the item that has the keyboard focus.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
    }
    void key(Qt::Key key) { QTest::keyClick(window.get(), key); }

    // Types `text` into the field called `fieldName` as the user does and submits it with Return. Notices
    // shown before are dropped, so that the next one is this submission's.
    void submitText(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = find(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        field->setProperty("text", QString());
        click(field);
        type(text);
        notices().clear();
        key(Qt::Key_Return);
    }

    // The notice on screen, once there is one, as "title|message".
    QString shownNotice() const
    {
        waitFor([&] { return notices().showing(); });
        const QVariantMap current = notices().current();
        return current.value(QStringLiteral("title")).toString() + u'|'
               + current.value(QStringLiteral("message")).toString();
    }

    // Saves the window's pixels as <dir>/<name>.png when TALLYRA_SCREENSHOT_DIR is set.
    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("TALLYRA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // Let transitions, images and the dialog's fade finish.
        waitFor([] { return false; }, std::chrono::milliseconds(700));
        QDir().mkpath(dir);
        const QImage image = window->grabWindow();
        EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }

    // A long page in two pictures: as it opens (<name>.png) and scrolled to its end (<name>_end.png), when
    // it has more to show than the window. Only while screenshots are taken, so a test's state is the same
    // with and without them; call it last in a test.
    void screenshotWholePage(const QString &name)
    {
        if (qEnvironmentVariable("TALLYRA_SCREENSHOT_DIR").isEmpty())
            return;
        screenshot(name);
        if (scrollToEnd(currentPage()))
            screenshot(name + QStringLiteral("_end"));
    }

    // Scrolls the first visible flickable under `root` that has more content than room to its end; says
    // whether there was one.
    static bool scrollToEnd(QQuickItem *root)
    {
        if (!root)
            return false;
        if (root->inherits("QQuickFlickable") && shown(root)) {
            const qreal room = root->height();
            const qreal content = root->property("contentHeight").toReal();
            if (content > room + 1) {
                root->setProperty("contentY", root->property("originY").toReal() + content - room);
                return true;
            }
        }
        for (QQuickItem *child : root->childItems())
            if (scrollToEnd(child))
                return true;
        return false;
    }

    std::unique_ptr<MainHostWindow> window;

private:
    static QQuickItem *search(QQuickItem *root, const QString &name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = search(child, name))
                return found;
        return nullptr;
    }

    QList<QQuickItem *> menuRows() const
    {
        // The open menu is the visible one; its rows are the list's delegates.
        QList<QQuickItem *> rows;
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("dropdownMenuList") && shown(item)) {
                QQuickItem *content = item->property("contentItem").value<QQuickItem *>();
                QList<QQuickItem *> delegates;
                for (QQuickItem *row : content ? content->childItems() : QList<QQuickItem *>())
                    if (row->property("modelData").isValid())
                        delegates << row;
                std::sort(delegates.begin(), delegates.end(),
                          [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
                rows << delegates;
                return;
            }
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(window->contentItem());
        return rows;
    }

    QQuickItem *menuEntry(const QString &label) const
    {
        for (QQuickItem *entry : menuRows())
            if (entry->property("modelData").toMap().value(QStringLiteral("label")).toString() == label)
                return entry;
        return nullptr;
    }
};

} // namespace tallyra::test
