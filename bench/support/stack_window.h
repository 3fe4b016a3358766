#pragma once

#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/plugin_registry.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main_host_window.h"

#include <QGuiApplication>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

// The program's window over a client of the local stack that TALLYRA_URL and TALLYRA_ANON_KEY name, as the
// benchmarks' run scripts set them; the hall ticket number they measure with is TALLYRA_BENCH_HTNO, the user
// they sign in as TALLYRA_BENCH_EMAIL and TALLYRA_BENCH_PASSWORD (made by bench/support/bench-user.sh).
struct StackWindow {
    static tallyra::BackendConfig config()
    {
        tallyra::BackendConfig config;
        config.url = qEnvironmentVariable("TALLYRA_URL");
        config.anonKey = qEnvironmentVariable("TALLYRA_ANON_KEY");
        return config;
    }

    StackWindow() { window.awake(tallyra::unowned(client)); }

    tallyra::Navigator &navigator() { return tallyra::AppServices::of(*window.engine()).navigator(); }
    static QString hallTicketNumber()
    {
        return qEnvironmentVariable("TALLYRA_BENCH_HTNO", QStringLiteral("160121733001"));
    }

    // Once start-up has left the splash screen, signs in as the run's user and then runs `signedIn`; a failed
    // sign-in ends the program with 1.
    void signInOnceSettled(std::function<void()> signedIn)
    {
        settle.setInterval(20);
        QObject::connect(&settle, &QTimer::timeout, &settle, [this, signedIn = std::move(signedIn)] {
            const QString page = navigator().currentPage();
            if (page.isEmpty() || page == QLatin1String("SplashScreen"))
                return;
            settle.stop();
            [](tallyra::BackendClient &client, std::function<void()> then) -> QCoro::Task<void> {
                try {
                    co_await client.auth().signInWithPassword(qEnvironmentVariable("TALLYRA_BENCH_EMAIL"),
                                                              qEnvironmentVariable("TALLYRA_BENCH_PASSWORD"));
                } catch (const std::exception &error) {
                    std::fprintf(stderr, "sign-in failed: %s\n", error.what());
                    QGuiApplication::exit(1);
                    co_return;
                }
                then();
            }(client, signedIn);
        });
        settle.start();
    }

    // The client and the window share the channels, as in the app.
    std::shared_ptr<tallyra::PluginRegistry> plugins = std::make_shared<tallyra::PluginRegistry>();
    tallyra::BackendClient client{config(), plugins};
    MainHostWindow window{plugins};
    QTimer settle;
};
