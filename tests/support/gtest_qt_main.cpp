// GoogleTest main with a Qt application, so tests can run coroutines and plug-in calls on an event loop.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("TallyraTests"));
    QGuiApplication::setApplicationName(QStringLiteral("TallyraTests"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Items the last test's screens left to be deleted later go now, while the fonts they were laid out
    // with still exist: deleted as the application ends, a text item aborts the program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
