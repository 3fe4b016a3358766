#include "components_ui_support.h"
#include "main/app_services.h"
#include "main/notice_queue.h"

#include <QDir>
#include <QQmlComponent>

using namespace tallyra;
using tallyra::test::waitFor;

namespace {

// Set to a folder (tools/screenshots does, under Xvfb) to save the look-book pictures there.
QString screenshotDir()
{
    return qEnvironmentVariable("TALLYRA_SCREENSHOT_DIR");
}

void save(const QImage &image, const char *name)
{
    if (screenshotDir().isEmpty())
        return;
    QDir().mkpath(screenshotDir());
    EXPECT_TRUE(image.save(QDir(screenshotDir()).filePath(QString::fromLatin1(name)))) << name;
}

std::unique_ptr<QQuickView> showPage(const QString &source, QSize size, const QVariantMap &properties = {})
{
    theme::installAppFonts();
    auto view = std::make_unique<QQuickView>();
    test::attachComponentServices(*view);
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setColor(QColor(0xFF081118));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setInitialProperties(properties);
    view->resize(size);
    view->setSource(QUrl(source));
    for (const QQmlError &error : view->errors())
        ADD_FAILURE() << error.toString().toStdString();
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    return view;
}

// Finds an item by name among the visual children (repeated delegates are not QObject children).
QObject *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QObject *found = findItem(child, name))
            return found;
    return item->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
}

// The gallery is a test page, not part of the product module.
const QString galleryUrl =
    QUrl::fromLocalFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/ui/components_gallery/ComponentGallery.qml")).toString();

TEST(ComponentGallery, ShowsEveryCommonComponent)
{
    auto view = showPage(galleryUrl, {360, 756});
    QQuickItem *root = view->rootObject();
    ASSERT_TRUE(root);
    // Every component is there, built from the module's own files.
    for (const char *name :
         {"galleryNotice", "galleryButton", "galleryCard", "galleryYearDropdown", "galleryRaisedButton",
          "galleryDropDownShimmer", "galleryLoadingShimmer", "gallerySampleDialog", "galleryAppBar"})
        EXPECT_NE(findItem(root, QString::fromLatin1(name)), nullptr) << name;
    // The whole page, at its full height.
    const int height = int(root->implicitHeight());
    ASSERT_GT(height, 756);
    view->resize(360, height);
    QTest::qWait(400); // the shimmer sweeps part-way, so the picture shows its band
    save(view->grabWindow(), "components.png");
}

TEST(ComponentGallery, DialogAndDropdownMenuLooks)
{
    if (screenshotDir().isEmpty())
        GTEST_SKIP() << "pictures are taken only when TALLYRA_SCREENSHOT_DIR is set";
    {
        auto view = showPage(galleryUrl, {360, 756}, {{QStringLiteral("showDialog"), true}});
        QTest::qWait(400);
        save(view->grabWindow(), "components-dialog.png");
    }
    {
        auto view = showPage(galleryUrl, {360, 756}, {{QStringLiteral("showMenu"), true}});
        AppServices::of(*view->engine()).notices().clear();
        QTest::qWait(400);
        save(view->grabWindow(), "components-menu.png");
    }
}

TEST(SplashLook, TheBoltPlaysAt200By200)
{
    auto view = showPage(QStringLiteral("qrc:/qt/qml/Tallyra/Shell/window/SplashScreen.qml"), {360, 756});
    auto *animation = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("splashAnimation"));
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->size(), QSizeF(200, 200));
    ASSERT_TRUE(waitFor([&] { return animation->property("ready").toBool(); }));
    auto *player = animation->findChild<QQuickItem *>(QStringLiteral("vectorAnimationPlayer"));
    ASSERT_TRUE(player);
    // Stretched to fill: the player's own size maps onto the 200 × 200 box.
    const QRectF drawn = player->mapRectToItem(animation, QRectF(0, 0, player->width(), player->height()));
    EXPECT_NEAR(drawn.width(), 200, 0.01);
    EXPECT_NEAR(drawn.height(), 200, 0.01);
    // It plays: two moments a little apart look different.
    QTest::qWait(300);
    const QImage first = view->grabWindow();
    QTest::qWait(350);
    const QImage second = view->grabWindow();
    EXPECT_NE(first, second);
    save(second, "splash.png");
}

} // namespace
