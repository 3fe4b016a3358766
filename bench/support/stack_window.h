#pragma once

#include "backend/backend_client.h"
#include "backend/supabase_app_backend.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main_host_window.h"

#include <QString>
#include <memory>

// The program's window over a client of the local stack that TALLYRA_URL and TALLYRA_ANON_KEY name, as the
// benchmarks' run scripts set them; the hall ticket number they measure with is TALLYRA_BENCH_HTNO.
struct StackWindow {
    static tallyra::BackendConfig config()
    {
        tallyra::BackendConfig config;
        config.url = qEnvironmentVariable("TALLYRA_URL");
        config.anonKey = qEnvironmentVariable("TALLYRA_ANON_KEY");
        return config;
    }

    StackWindow() { window.awake(std::make_shared<tallyra::SupabaseAppBackend>(client)); }

    tallyra::Navigator &navigator() { return tallyra::AppServices::of(*window.engine()).navigator(); }
    static QString hallTicketNumber()
    {
        return qEnvironmentVariable("TALLYRA_BENCH_HTNO", QStringLiteral("160121733001"));
    }

    tallyra::BackendClient client{config()};
    MainHostWindow window;
};
