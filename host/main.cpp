#include "first_start_reset.h"
#include "link_forwarding.h"
#include "main_host_window.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tallyra"));
    QCoreApplication::setApplicationName(QStringLiteral("Tallyra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLYRA_VERSION));
}

// The command line; returns the --reset option to ask about after process().
QCommandLineOption describeOptions(QCommandLineParser &options)
{
    options.setApplicationDescription(QStringLiteral(
        "Semester examination results, ranks and analytics.\n\n"
        "Environment (for development): TALLYRA_BACKEND_URL and TALLYRA_ANON_KEY replace the backend address\n"
        "and anonymous key the program was built with."));
    options.addHelpOption();
    options.addVersionOption();
    QCommandLineOption reset(QStringLiteral("reset"),
                             QStringLiteral("Forget this user's settings, session and saved login password, then "
                                            "start from the first screen."));
    options.addOption(reset);
    options.addPositionalArgument(QStringLiteral("link"),
                                  QStringLiteral("A tallyra:// link from a sign-up or recovery mail; handed to the "
                                                 "running Tallyra when there is one."),
                                  QStringLiteral("[link]"));
    return reset;
}

bool asksForTextOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Help and version are answered without a display.
    if (asksForTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameApplication();
        QCommandLineParser options;
        describeOptions(options);
        options.process(app);
        return 0;
    }

    QGuiApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyra"));
    // Closing the one window ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QCommandLineParser options;
    const QCommandLineOption reset = describeOptions(options);
    options.process(app);

    if (LinkForwarding::forwardToRunningInstance(QGuiApplication::arguments()))
        return 0;
    if (options.isSet(reset)) {
        QString error;
        if (!resetToFirstStart(&error)) {
            std::fprintf(stderr, "tallyra: --reset: %s\n", qPrintable(error));
            return 1;
        }
    }
    MainHostWindow window;
    LinkForwarding links;
    links.listen(window.plugins());
    window.awake();
    return QGuiApplication::exec();
}
