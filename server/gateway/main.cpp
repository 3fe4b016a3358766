// tallyra-gateway: serves the hosted backend's HTTP API on top of the local PostgreSQL.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>

#include <httplib.h>

#include "framing.h"
#include "mailbox.h"
#include "rpc.h"
#include "services.h"

using namespace tallyra;

namespace {

httplib::Server *g_server = nullptr;

void on_signal(int)
{
    if (g_server) g_server->stop();
}

std::string with_options(const std::string &db, const std::string &user, const Settings &s)
{
    // Every pooled session gets the statement timeout and the search path of the hosted service.
    return db + " user=" + user + " application_name=tallyra-gateway options='-c statement_timeout="
           + std::to_string(s.statement_timeout_ms) + " -c search_path=public,extensions'";
}

int mint_key(int argc, char **argv)
{
    const char *secret = std::getenv("TALLYRA_JWT_SECRET");
    if (argc != 2 || !secret || std::string(secret).size() < 32) {
        std::cerr << Settings::help();
        return 2;
    }
    std::string role = argv[0];
    long long lifetime = std::stoll(argv[1]);
    auto now = unix_now();
    json claims{
        {"iss", "supabase"}, {"ref", "tallyralocaldevstack"}, {"role", role}, {"iat", now}, {"exp", now + lifetime}};
    std::cout << jwt_sign(claims, secret) << "\n";
    return 0;
}

// The kernel's largest listen backlog, so that a burst of new connections waits in the queue instead of
// being dropped (the HTTP library asks for 5).
int largest_backlog()
{
    int value = 0;
    std::ifstream("/proc/sys/net/core/somaxconn") >> value;
    return value > 0 ? value : SOMAXCONN;
}

int serve(int argc, char **argv)
{
    Context ctx;
    if (std::string error = ctx.settings.parse(argc, argv); !error.empty()) {
        std::cerr << "tallyra-gateway: " << error << "\n\n" << Settings::help();
        return 2;
    }
    const Settings &s = ctx.settings;
    // Each pool has its own line, so sign-ins and mail never wait behind a crowd of record reads.
    const std::chrono::milliseconds wait(s.pool_wait_ms);
    ctx.api_pool = std::make_unique<Pool>(std::vector{with_options(s.db, "authenticator", s)}, s.pool_size,
                                          s.pool_queue, wait);
    ctx.auth_pool = std::make_unique<Pool>(std::vector{with_options(s.db, "supabase_auth_admin", s)},
                                           s.auth_pool_size, s.pool_queue, wait);
    if (!s.read_db.empty()) {
        std::vector<std::string> standbys;
        try {
            // A standby host that is down must not hold a call for long before the next is tried.
            standbys = split_hosts(with_options("connect_timeout=2 " + s.read_db, "authenticator", s));
        } catch (const std::invalid_argument &e) {
            std::cerr << "tallyra-gateway: bad value for --read-db: " << e.what() << "\n";
            return 2;
        }
        // As many connections per standby as the primary has; a standby that cannot be reached is left
        // out for a second, during which its calls go to the others, or to the primary.
        const int size = s.pool_size * static_cast<int>(standbys.size());
        ctx.read_pool = std::make_unique<Pool>(std::move(standbys), size, s.pool_queue, wait, std::chrono::seconds(1));
    }
    const int hash_threads =
        s.hash_threads > 0 ? s.hash_threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    ctx.hasher = std::make_unique<PasswordHasher>(hash_threads, s.hash_queue);
    ctx.answers = std::make_unique<AnswerStore>(std::size_t(std::max(0, s.answer_store_mb)) * 1024 * 1024);
    ctx.mailbox = std::make_unique<Mailbox>(s.mailbox_dir);
    ctx.mail_worker = std::make_unique<Worker>(1000);

    Server server(s.max_body_bytes);
    server.new_task_queue = [threads = s.threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    server.set_keep_alive_max_count(10000);
    server.set_keep_alive_timeout(s.keep_alive_timeout);
    server.set_tcp_nodelay(true);
    int listening = -1;
    server.set_socket_options([&listening](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    if (!s.socket.empty()) {
        server.set_address_family(AF_UNIX);
        struct stat existing {};
        if (stat(s.socket.c_str(), &existing) == 0 && S_ISSOCK(existing.st_mode))
            std::remove(s.socket.c_str()); // left by a gateway that did not stop cleanly
    }

    register_rpc(server, ctx);
    register_auth(server, ctx);
    register_functions(server, ctx);
    register_storage(server, ctx);
    register_collector(server, ctx);
    register_mailbox(server, ctx);

    // Whatever no handler answered still gets a JSON body.
    server.set_error_handler([](const httplib::Request &req, httplib::Response &res) {
        if (!res.body.empty()) return;
        json body;
        switch (res.status) {
        case 404: body = json{{"message", "no Route matched with those values"}, {"path", req.path}}; break;
        case 414: body = json{{"message", "Request URI too long"}}; break;
        case 400: body = json{{"message", "Bad request"}}; break;
        default: body = json{{"message", "HTTP error " + std::to_string(res.status)}};
        }
        send_json(res, res.status, body);
    });
    server.set_exception_handler([](const httplib::Request &req, httplib::Response &res, std::exception_ptr ep) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "gateway: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(), what.c_str());
        send_json(res, 500, json{{"message", "Internal server error"}});
    });
    server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        // A refusal for overload (Retry-After) is an answer, not a fault: a line for each would fill the
        // log under the very flood it sheds.
        if (res.status >= 500 && !res.has_header("Retry-After"))
            std::fprintf(stderr, "gateway: %s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });

    int port = s.port;
    if (!s.socket.empty()) {
        // The port means nothing on a Unix socket, but 0 would make the library look up which it got.
        if (!server.bind_to_port(s.socket, 1)) {
            std::cerr << "tallyra-gateway: cannot bind " << s.socket << "\n";
            return 1;
        }
        // Who may connect is decided by the permissions of the socket's folder, as for PostgreSQL's.
        chmod(s.socket.c_str(), 0666);
    } else if (port == 0) {
        port = server.bind_to_any_port(s.host);
        if (port < 0) {
            std::cerr << "tallyra-gateway: cannot bind " << s.host << "\n";
            return 1;
        }
    } else if (!server.bind_to_port(s.host, port)) {
        std::cerr << "tallyra-gateway: cannot bind " << s.host << ":" << port << "\n";
        return 1;
    }
    ::listen(listening, largest_backlog()); // a second listen() only raises the backlog
    if (!s.ready_file.empty())
        std::ofstream(s.ready_file) << (s.socket.empty() ? std::to_string(port) : s.socket) << "\n";
    if (s.socket.empty())
        std::fprintf(stderr, "gateway: serving http://%s:%d\n", s.host.c_str(), port);
    else
        std::fprintf(stderr, "gateway: serving on the Unix socket %s\n", s.socket.c_str());

    g_server = &server;
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    std::signal(SIGPIPE, SIG_IGN);
    server.listen_after_bind();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "serve") return serve(argc - 2, argv + 2);
    if (command == "mint-key") return mint_key(argc - 2, argv + 2);
    std::cerr << Settings::help();
    return command == "--help" || command == "-h" ? 0 : 2;
}
