// Starts the real program's window and prints how long after the process started the splash screen's first
// frame was rendered, then quits. bench/startup/run repeats it and reports the median and peak memory.
#include "backend/backend_client.h"
#include "core/plugin_registry.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main_host_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTextStream>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Seconds since boot at which this process started, from /proc.
double processStartSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(stat.readAll());
    // Fields after the command name (which may hold spaces) start after the last ')'.
    const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
    return fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
}

double secondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // A build made without the stack's key (./run passes it) would stop at the start-up error page. No
    // session is stored here, so start-up never calls the backend and any key does.
    tallyra::BackendConfig config = tallyra::BackendConfig::fromBuildSettings();
    if (config.anonKey.isEmpty())
        config.anonKey = QStringLiteral("startup-bench");
    const auto plugins = std::make_shared<tallyra::PluginRegistry>();
    tallyra::BackendClient client(config, plugins);
    MainHostWindow window(plugins);
    window.awake(tallyra::unowned(client));
    const tallyra::Navigator &navigator = tallyra::AppServices::of(*window.engine()).navigator();
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        const QString page = navigator.currentPage();
        if (page.isEmpty())
            return;
        if (page != QLatin1String("SplashScreen")) {
            std::fprintf(stderr, "start-up showed %s instead of the splash screen\n", qPrintable(page));
            QGuiApplication::exit(1);
            return;
        }
        std::printf("%.1f\n", (secondsSinceBoot() - processStartSeconds()) * 1000.0);
        std::fflush(stdout);
        QGuiApplication::exit(0);
    });
    return QGuiApplication::exec();
}
