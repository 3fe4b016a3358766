// GoogleTest main with a Qt application, so tests can run coroutines and plug-in calls on an event loop.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("TallyraTests"));
    QGuiApplication::setApplicationName(QStringLiteral("TallyraTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
