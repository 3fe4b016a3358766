#include "link_forwarding.h"
#include "main_host_window.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Tallyra"));
    QGuiApplication::setApplicationName(QStringLiteral("Tallyra"));
    // Closing the one window ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(true);

    if (LinkForwarding::forwardToRunningInstance(QGuiApplication::arguments()))
        return 0;
    LinkForwarding links;
    links.listen();

    MainHostWindow window;
    window.awake();
    return QGuiApplication::exec();
}
