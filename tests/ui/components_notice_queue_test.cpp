#include "components_ui_support.h"
#include "config/theme/app_theme.h"
#include "main/notice_queue.h"

#include <QElapsedTimer>
#include <QQmlExpression>

using namespace tallyra;
using tallyra::test::QmlScene;
using tallyra::test::waitFor;

namespace {

class NoticeQueueTest : public ::testing::Test {
protected:
    // The bottom notice area as the app root holds it.
    QmlScene scene{QStringLiteral("Item { NoticeBar { objectName: 'bar' } }")};

    QString shownTitle() const { return scene.find<QQuickItem>("noticeTitle")->property("text").toString(); }
    NoticeQueue &notices() const { return scene.services->notices(); }
    bool showing() const { return notices().showing(); }

    // Calls NoticeQueue from QML, as views do.
    void showFromQml(const QString &call)
    {
        QQmlExpression expression(qmlContext(scene.root()), scene.root(), call);
        expression.evaluate();
        ASSERT_FALSE(expression.hasError()) << expression.error().toString().toStdString();
    }
};

TEST_F(NoticeQueueTest, ASecondNoticeWaitsUntilTheFirstHasGone)
{
    QElapsedTimer clock;
    clock.start();
    showFromQml(QStringLiteral("NoticeQueue.showNotice(NoticeQueue.Information, 'Note!', "
                               "'Use filters to view relevant data.', 400)"));
    showFromQml(
        QStringLiteral("NoticeQueue.showNotice(NoticeQueue.Success, 'Success!', 'SGPA Computed successfully', 100)"));

    EXPECT_TRUE(showing());
    EXPECT_EQ(shownTitle(), QStringLiteral("Note!"));
    EXPECT_EQ(notices().pendingCount(), 1);
    auto *panel = scene.find<QQuickItem>("noticePanel");
    EXPECT_EQ(panel->property("panelColor").value<QColor>(), AppTheme::noteBlue());
    EXPECT_EQ(panel->property("bubbleColor").value<QColor>(), AppTheme::noteNavy());

    // The first stays for its duration (after coming in) and leaves; only then does the second come. Qt's
    // timers may fire a little early (5 % for coarse ones), so times are compared with that margin.
    ASSERT_TRUE(waitFor([&] { return !showing(); }, std::chrono::seconds(5)));
    EXPECT_GE(clock.elapsed(), (NoticeQueue::transitionMs + 400) * 95 / 100);
    EXPECT_EQ(shownTitle(), QStringLiteral("Note!")) << "the first leaves before the second is shown";
    EXPECT_EQ(notices().pendingCount(), 1);
    ASSERT_TRUE(waitFor([&] { return shownTitle() == QStringLiteral("Success!"); }, std::chrono::seconds(5)));
    EXPECT_EQ(notices().pendingCount(), 0);
    EXPECT_EQ(notices().current().value(QStringLiteral("durationMs")).toInt(), 100);
    EXPECT_EQ(panel->property("panelColor").value<QColor>(), AppTheme::successGreen());
    EXPECT_EQ(panel->property("bubbleColor").value<QColor>(), AppTheme::deepGreen());

    // The last one leaves after its own time and nothing follows.
    ASSERT_TRUE(waitFor([&] { return !showing(); }, std::chrono::seconds(5)));
    EXPECT_EQ(notices().pendingCount(), 0);
}

// The notice comes to rest on the window's bottom edge, and screens can learn how much it covers.
TEST_F(NoticeQueueTest, ANoticeRestsOnTheBottomEdgeAndTellsWhatItCovers)
{
    const auto covered = [&] {
        QQmlExpression expression(qmlContext(scene.root()), scene.root(), QStringLiteral("NoticeArea.coveredHeight"));
        return expression.evaluate().toReal();
    };
    EXPECT_EQ(covered(), 0);
    notices().showText(QStringLiteral("A new verification email has been sent to asha@example.com."),
                       AppTheme::accentGreen(), 3000);
    auto *bar = scene.find<QQuickItem>("noticePlainBar");
    const auto barRect = [&] { return bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())); };
    ASSERT_TRUE(waitFor([&] { return bar->isVisible() && qAbs(barRect().bottom() - 756) < 0.5; }))
        << "it rests " << 756 - barRect().bottom() << " above the bottom";
    EXPECT_EQ(covered(), bar->height());
    notices().dismiss();
    EXPECT_TRUE(waitFor([&] { return covered() == 0; }));
}

TEST_F(NoticeQueueTest, EveryKindHasItsPanelAndBubbleColours)
{
    const struct {
        NoticeQueue::Kind kind;
        QColor panel, bubble;
    } kinds[] = {
        {NoticeQueue::Success, AppTheme::successGreen(), AppTheme::deepGreen()},
        {NoticeQueue::Welcome, AppTheme::successGreen(), AppTheme::deepGreen()},
        {NoticeQueue::Information, AppTheme::noteBlue(), AppTheme::noteNavy()},
        {NoticeQueue::Warning, AppTheme::warningOrange(), AppTheme::warningBrown()},
        {NoticeQueue::Error, AppTheme::errorRed(), AppTheme::errorCrimson()},
    };
    for (const auto &k : kinds) {
        EXPECT_EQ(NoticeQueue::panelColor(k.kind), k.panel);
        EXPECT_EQ(NoticeQueue::bubbleColor(k.kind), k.bubble);
    }
}

TEST_F(NoticeQueueTest, APlainBarAndADismissedNoticeMakeWayForTheNext)
{
    NoticeQueue &queue = notices();
    queue.showNotice(NoticeQueue::Error, QStringLiteral("Error!"),
                     QStringLiteral("Enter a valid 12-digit Hall Ticket Number"), 3000);
    queue.showText(QStringLiteral("Your password has been updated successfully."), AppTheme::accentGreen(), 5000);
    EXPECT_EQ(shownTitle(), QStringLiteral("Error!"));
    QTest::qWait(NoticeQueue::transitionMs + 50); // let it come in

    // A tap on the notice lets it go; the plain bar follows.
    QTest::mouseClick(scene.view.get(), Qt::LeftButton, {}, QmlScene::centreOf(scene.find<QQuickItem>("noticePanel")));
    ASSERT_TRUE(
        waitFor([&] { return queue.current().value(QStringLiteral("plain")).toBool(); }, std::chrono::seconds(2)));
    auto *text = scene.find<QQuickItem>("noticePlainText");
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Your password has been updated successfully."));
    // The bar fades in from nothing, so it only counts as visible once the first frame of that has run.
    EXPECT_TRUE(waitFor([&] { return scene.find<QQuickItem>("noticePlainBar")->isVisible(); }));
    EXPECT_FALSE(scene.find<QQuickItem>("noticePanel")->isVisible());

    queue.clear();
    EXPECT_FALSE(showing());
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST_F(NoticeQueueTest, ALongMessageIsCutAtTwoLinesButTheTitleIsNot)
{
    const QString longMessage = QStringLiteral("Request received to check if HTNO: [207Y1A0501] exists. ").repeated(4);
    notices().showNotice(NoticeQueue::Warning, QStringLiteral("Issue Notifyed!"), longMessage, 3000);
    auto *message = scene.find<QQuickItem>("noticeMessage");
    ASSERT_TRUE(waitFor([&] { return message->property("text").toString() == longMessage; }));
    QTest::qWait(NoticeQueue::transitionMs + 50);
    EXPECT_LE(message->property("lineCount").toInt(), 2);
    EXPECT_TRUE(message->property("truncated").toBool());
    auto *title = scene.find<QQuickItem>("noticeTitle");
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_EQ(title->property("elide").toInt(), int(Qt::ElideNone));
}

} // namespace
