/*
 * Gives the gateway tests their settings, HTTP traffic, database access, tokens, mail lookups and
 * throwaway servers. Most helpers take their defaults from the stack's settings file through
 * env(), and an empty argument usually means "use the running stack". Requests go either through
 * an HTTP client or, where exact bytes or connection reuse matter, through a raw socket that
 * buffers replies. Many helpers record a test failure and still return an empty or partial result,
 * so a caller must be ready for one. Anything started asynchronously is polled for up to ten
 * seconds, and processes are stopped before the folder or database they use is removed.
 */
#include "gateway_test_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Handed to posix_spawn, so a started gateway inherits this process's environment, including the
// secret that start_gateway sets just before.
extern char **environ;

namespace gwtest {

namespace fs = std::filesystem;

// The file is read once, on the first call, and kept for the life of the process, so later edits
// to it go unseen. Initialising a local static is thread-safe, which lets tests call env() from
// several threads.
std::map<std::string, std::string> stack_env()
{
    static const std::map<std::string, std::string> values = [] {
        std::map<std::string, std::string> out;
        // Without the variable the map stays empty and every env() lookup gives an empty string.
        const char *dir = std::getenv("TALLYRA_STACK_DIR");
        if (!dir)
            return out;
        std::ifstream in(std::string(dir) + "/stack.env");
        for (std::string line; std::getline(in, line);) {
            // Splits at the first '=' so that a value may hold more of them: "A=b=c" gives key A
            // and value "b=c". Lines without one are skipped, and a repeated key keeps its last
            // value.
            auto eq = line.find('=');
            if (eq != std::string::npos)
                out[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return out;
    }();
    return values;
}

// An unknown key and a key set to nothing both give an empty string.
std::string env(const std::string &key)
{
    auto all = stack_env();
    auto it = all.find(key);
    return it == all.end() ? std::string() : it->second;
}

// Parsing with exceptions off turns malformed text into a discarded value, so callers test
// is_object() instead of catching.
json Reply::json_body() const
{
    return json::parse(body, nullptr, false);
}

// Header names are compared in lower case because HTTP ignores their case. The first match wins,
// and an absent header looks the same as an empty one.
std::string Reply::header(const std::string &name) const
{
    for (const auto &[k, v] : headers) {
        std::string a = k, b = name;
        std::transform(a.begin(), a.end(), a.begin(), ::tolower);
        std::transform(b.begin(), b.end(), b.begin(), ::tolower);
        if (a == b)
            return v;
    }
    return {};
}

std::string direct_base()
{
    return "unix:" + env("TALLYRA_GATEWAY_SOCKET");
}

namespace {

// A base of "unix:/run/x.sock" loses its five-character prefix and the rest is passed as the host,
// which the library takes as a socket path under AF_UNIX. The 80 plays no part in reaching the
// socket.
std::unique_ptr<httplib::Client> client_for(const std::string &base)
{
    const std::string target = base.empty() ? env("TALLYRA_URL") : base;
    if (target.rfind("unix:", 0) != 0)
        return std::make_unique<httplib::Client>(target);
    auto client = std::make_unique<httplib::Client>(target.substr(5), 80);
    client->set_address_family(AF_UNIX);
    return client;
}

} // namespace

// Returns a connected descriptor that the caller must close, or -1. A TCP base is always reached
// on loopback, whatever host it names.
int connect_raw(const std::string &base)
{
    const std::string target = base.empty() ? env("TALLYRA_URL") : base;
    if (target.rfind("unix:", 0) == 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the field holds; as the address starts zeroed, the
        // path stays terminated.
        std::strncpy(address.sun_path, target.c_str() + 5, sizeof address.sun_path - 1);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(target.substr(target.rfind(':') + 1))));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A failed connect is not reported here: fd_ stays negative, send() then does nothing and next()
// answers with status 0.
RawConnection::RawConnection(const std::string &base) : fd_(connect_raw(base))
{
    if (fd_ < 0)
        return;
    // Bounds each recv at 30 seconds, so a silent server cannot hang the test.
    timeval timeout{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

RawConnection::~RawConnection()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void RawConnection::send(const std::string &bytes)
{
    // The server may answer and close before it has read everything: a failed write is no failure.
    for (std::size_t sent = 0; fd_ >= 0 && sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return; otherwise SIGPIPE would kill the test process.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
}

// Reads exactly one reply and leaves any bytes beyond it in pending_, so several replies on one
// connection can be taken by repeated calls.
Reply RawConnection::next()
{
    Reply reply;
    // npos is the largest size, so until wanted is set the loop keeps reading. A reply with a body
    // but no Content-Length therefore runs until recv gives no more, and its body is kept as it
    // came.
    std::size_t header_end = std::string::npos, wanted = std::string::npos;
    char buffer[65536];
    for (;;) {
        // Headers are parsed once, when the blank line has arrived; a set header_end stops later
        // rounds from parsing them again.
        if (header_end == std::string::npos && (header_end = pending_.find("\r\n\r\n")) != std::string::npos) {
            std::istringstream head(pending_.substr(0, header_end));
            std::string line, version;
            std::getline(head, line);
            // "HTTP/1.1 404 Not Found" puts HTTP/1.1 in version and 404 in status; the reason text
            // is ignored.
            std::istringstream(line) >> version >> reply.status;
            while (std::getline(head, line)) {
                // getline cuts at the line feed, which leaves the carriage return on the line.
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                auto colon = line.find(':');
                if (colon == std::string::npos)
                    continue;
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                reply.headers.emplace(line.substr(0, colon), value);
            }
            // These replies have no body even if they carry a Content-Length, as a 304 may, so
            // this is decided first; waiting for the announced bytes would stall. Otherwise, with
            // the headers ending at 100 and a length of 20, wanted is 100 + 4 + 20 = 124.
            const bool bodiless = reply.status == 204 || reply.status == 304 || reply.status / 100 == 1;
            if (bodiless)
                wanted = header_end + 4;
            else if (!reply.header("Content-Length").empty())
                wanted = header_end + 4 + std::stoul(reply.header("Content-Length"));
        }
        // Checked before reading, so a reply already buffered by an earlier call is returned
        // without touching the socket.
        if (pending_.size() >= wanted)
            break;
        ssize_t n = fd_ < 0 ? -1 : ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed_ = true;
            break;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    // Status 0 tells the caller that no complete header block arrived.
    if (header_end == std::string::npos) {
        reply.status = 0;
        return reply;
    }
    // If reading stopped early, or no length was known, the body is whatever had arrived.
    const std::size_t end = std::min(wanted, pending_.size());
    reply.body = pending_.substr(header_end + 4, end - header_end - 4);
    pending_.erase(0, end);
    return reply;
}

bool RawConnection::ended()
{
    // Unread bytes mean there is still something for next() to take, so the answer is false even
    // when the connection is already closed.
    if (!pending_.empty() || closed_)
        return closed_ && pending_.empty();
    char byte;
    // Blocks until a byte arrives or recv gives up. MSG_PEEK leaves that byte in the socket, so a
    // following next() still sees the whole reply.
    closed_ = fd_ < 0 || ::recv(fd_, &byte, 1, MSG_PEEK) <= 0;
    return closed_;
}

// Uses a connection of its own, closed on return. A reply without headers is recorded as a failure
// and still returned, with status 0.
Reply raw_exchange(const std::string &base, const std::string &request)
{
    RawConnection connection(base);
    connection.send(request);
    Reply reply = connection.next();
    if (reply.status == 0)
        ADD_FAILURE() << "no answer from " << base;
    return reply;
}

namespace {

// Binding to port 0, left by the zeroed address, makes the kernel pick a port, and getsockname
// reads it back. Nothing holds the number once the socket is closed.
int free_port()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A file that cannot be opened gives an empty string, which the wait for the pid file relies on.
std::string file_text(const std::string &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Tries the condition before looking at the clock, so it runs at least once and a condition
// already met costs no sleep. The steady clock keeps the ten seconds unaffected by changes to the
// system time.
bool eventually(const std::function<bool()> &done)
{
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Fills in the server's own nginx template inside a private folder, starts nginx on it, then waits
// for its pid and its port. Each failed step is recorded as a test failure. With no upstream
// given, the configuration points at a socket that nothing here creates, so the proxy has no
// backend to reach.
LoneProxy::LoneProxy(int rate, int burst, const std::string &upstream)
{
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/tallyra-lone-proxy-XXXXXX";
    home_ = ::mkdtemp(folder);
    // Its workers run as an unprivileged user when the test runs as root: they must reach the folder.
    std::filesystem::permissions(home_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read
                                            | std::filesystem::perms::group_exec | std::filesystem::perms::others_read
                                            | std::filesystem::perms::others_exec);
    std::filesystem::create_directories(home_ + "/logs");
    std::filesystem::create_directories(home_ + "/tmp");
    const int port = free_port();
    base_ = "http://127.0.0.1:" + std::to_string(port);
    std::string conf = file_text(std::string(TALLYRA_SOURCE_DIR) + "/server/proxy/nginx.conf");
    // Replaces every occurrence of each placeholder, searching from the start each time. A value
    // must therefore not contain its own placeholder, or the inner loop would never end.
    for (const auto &[name, value] : std::vector<std::pair<std::string, std::string>>{
             {"@HOME@", home_},
             {"@PORT@", std::to_string(port)},
             {"@SERVERS@", "server unix:" + (upstream.empty() ? home_ + "/absent.sock" : upstream) + ";"},
             {"@READ_PROCEDURES@", "fetch_enrollment_years"},
             {"@RATE@", std::to_string(rate)},
             {"@BURST@", std::to_string(burst)},
             {"@CONNECTIONS@", "16"}})
        for (std::size_t at; (at = conf.find(name)) != std::string::npos;)
            conf.replace(at, name.size(), value);
    std::ofstream(home_ + "/nginx.conf") << conf;
    const std::string nginx = std::filesystem::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
    // -e names the error log before the configuration is read, so even a rejected configuration
    // leaves its reason where error_log() looks.
    const std::string command =
        nginx + " -e " + home_ + "/logs/error.log -p " + home_ + " -c " + home_ + "/nginx.conf";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command << " failed: " << error_log();
        return;
    }
    // A zero exit status does not yet mean the proxy is ready. The wait is for a non-empty file,
    // since stoi below would throw on empty text.
    if (!eventually([&] { return !file_text(home_ + "/nginx.pid").empty(); })) {
        ADD_FAILURE() << "the lone proxy wrote no pid";
        return;
    }
    pid_ = std::stoi(file_text(home_ + "/nginx.pid"));
    if (!eventually([&] {
            int fd = connect_raw(base_);
            if (fd >= 0)
                ::close(fd);
            return fd >= 0;
        }))
        ADD_FAILURE() << "the lone proxy does not listen on " << base_;
}

LoneProxy::~LoneProxy()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // Signal 0 delivers nothing and only tests whether the process exists. Waiting for it to
        // go keeps the folder in place while nginx may still be using it.
        eventually([&] { return ::kill(pid_, 0) != 0; });
    }
    std::filesystem::remove_all(home_);
}

std::string LoneProxy::error_log() const
{
    return file_text(home_ + "/logs/error.log");
}

// Opens a new client for each call. Any method other than GET or PUT is sent as POST, and a GET
// drops the body. With no answer at all, the failure is recorded and a default Reply comes back.
Reply send(const Call &call, const std::string &base)
{
    auto owned = client_for(base);
    httplib::Client &client = *owned;
    client.set_read_timeout(30);
    httplib::Headers headers = call.extra;
    // A key the caller put in extra takes precedence, so a test can send a wrong one; with_apikey
    // set to false sends none.
    if (call.with_apikey && !headers.count("apikey"))
        headers.emplace("apikey", env("TALLYRA_ANON_KEY"));
    if (!call.bearer.empty())
        headers.emplace("Authorization", "Bearer " + call.bearer);
    httplib::Result result = call.method == "GET" ? client.Get(call.path.c_str(), headers)
                             : call.method == "PUT"
                                 ? client.Put(call.path.c_str(), headers, call.body, call.content_type.c_str())
                                 : client.Post(call.path.c_str(), headers, call.body, call.content_type.c_str());
    Reply reply;
    if (!result) {
        ADD_FAILURE() << call.method << " " << call.path << ": no answer (" << httplib::to_string(result.error())
                      << ")";
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    reply.headers = result->headers;
    return reply;
}

// Empty arguments fall back to the stack's settings. The single quotes let a value be empty or
// hold spaces, but a quote or backslash inside one would need escaping.
Db::Db(const std::string &dbname, const std::string &host, const std::string &port)
{
    std::string conninfo = "host='" + (host.empty() ? env("TALLYRA_PG_HOST") : host) + "' port='"
                           + (port.empty() ? env("TALLYRA_PG_PORT") : port) + "' dbname='"
                           + (dbname.empty() ? env("TALLYRA_PG_DB") : dbname) + "' user='" + env("TALLYRA_PG_USER")
                           + "'";
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK)
        ADD_FAILURE() << "cannot connect: " << PQerrorMessage(conn_);
    // Replaces libpq's default processor, which prints server notices to stderr.
    PQsetNoticeProcessor(
        conn_, [](void *, const char *) {}, nullptr);
}

Db::~Db()
{
    PQfinish(conn_);
}

// Gives the first column of the first row as text. No rows, an SQL null and a failed query all
// return an empty optional; only the failure is also recorded. Parameters are bound as $1, $2 and
// so on.
std::optional<std::string> Db::value(const std::string &sql, const std::vector<std::string> &params)
{
    // These pointers borrow from params, which outlives the call.
    std::vector<const char *> values;
    for (const auto &p : params)
        values.push_back(p.c_str());
    PGresult *r =
        PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    std::optional<std::string> out;
    auto status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        ADD_FAILURE() << sql << ": " << PQerrorMessage(conn_);
    else if (status == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        out = PQgetvalue(r, 0, 0);
    PQclear(r);
    return out;
}

// PQexec accepts several statements in one string, unlike PQexecParams, which is what lets
// create_scratch_database run whole files. Failure is left to the caller through the return value
// and last_error.
bool Db::run(const std::string &sql)
{
    PGresult *r = PQexec(conn_, sql.c_str());
    auto status = PQresultStatus(r);
    bool ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    last_error = ok ? "" : PQerrorMessage(conn_);
    PQclear(r);
    return ok;
}

// The counter keeps two addresses apart even when they are made within one clock tick. The capital
// in the domain means lookups must cope with case.
std::string fresh_email(const std::string &tag)
{
    static std::atomic<int> counter{0};
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return "gw-" + tag + "-" + std::to_string(now) + "-" + std::to_string(counter++) + "@Example.com";
}

// An empty secret means the stack's own; pass another to get a token whose signature does not
// match it.
std::string sign(const json &claims, const std::string &secret)
{
    return tallyra::jwt_sign(claims, secret.empty() ? env("TALLYRA_JWT_SECRET") : secret);
}

// A negative lifetime makes an expired token: at time 1000, -60 gives exp 940.
std::string user_token(const std::string &uid, long long lifetime)
{
    auto now = tallyra::unix_now();
    return sign(
        json{{"aud", "authenticated"}, {"exp", now + lifetime}, {"iat", now}, {"sub", uid}, {"role", "authenticated"}});
}

std::vector<Mail> mails_to(const std::string &to, const std::string &mailbox)
{
    // Lowered before the lookup, so an address from fresh_email is searched for as @example.com.
    std::string wanted = to;
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::tolower);
    // The gateway's own reading of its outbox, newest first.
    std::vector<Mail> mails = tallyra::Mailbox(mailbox.empty() ? env("TALLYRA_MAILBOX") : mailbox).list(wanted);
    std::reverse(mails.begin(), mails.end());
    return mails;
}

// Returns once at least count mails are there, so it may return more. A count of 0 returns at once
// and proves nothing about later mail. After the time limit the shorter list is returned, so check
// its size before indexing.
std::vector<Mail> wait_for_mails(const std::string &to, std::size_t count, const std::string &mailbox)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        auto mails = mails_to(to, mailbox);
        if (mails.size() >= count)
            return mails;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "expected " << count << " mails to " << to << ", found " << mails.size();
            return mails;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// status may be null. The body is returned for refused sign-ins too, and is a discarded value if
// it is no JSON.
json sign_in(const std::string &email, const std::string &password, int *status, const std::string &base)
{
    Reply r = send(
        {.path = "/auth/v1/token?grant_type=password", .body = json{{"email", email}, {"password", password}}.dump()},
        base);
    if (status)
        *status = r.status;
    return r.json_body();
}

// Creates the user through the admin route with the address already confirmed, then signs in for a
// session. The checks are EXPECT because gtest's fatal ones cannot be used in a function that
// returns a value.
Account confirmed_account(const std::string &tag, const std::string &password, const std::string &base)
{
    Account a;
    a.email = fresh_email(tag);
    a.password = password;
    Reply made = send({.path = "/auth/v1/admin/users",
                       .body = json{{"email", a.email}, {"password", password}, {"email_confirm", true}}.dump(),
                       .bearer = env("TALLYRA_SERVICE_ROLE_KEY")},
                      base);
    EXPECT_EQ(made.status, 200) << made.body;
    a.id = made.json_body().value("id", "");
    int status = 0;
    a.session = sign_in(a.email, password, &status, base);
    EXPECT_EQ(status, 200) << a.session.dump();
    return a;
}

// Returns an empty string on success, otherwise the error text. The name goes into the SQL
// unquoted, so it must be a plain lower-case identifier: PostgreSQL would fold "Scratch" to
// scratch, and the connection below would then not find it.
std::string create_scratch_database(const std::string &name)
{
    {
        Db admin("postgres");
        if (!admin.run("create database " + name))
            return admin.last_error;
    }
    Db db(name);
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(TALLYRA_SOURCE_DIR "/server/sql"))
        if (entry.path().filename().string().rfind("00", 0) == 0 && entry.path().extension() == ".sql")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the numbered scripts run in sequence, and the
    // first one that fails ends the setup.
    std::sort(files.begin(), files.end());
    for (const auto &file : files) {
        std::ifstream in(file);
        std::stringstream sql;
        sql << in.rdbuf();
        if (!db.run(sql.str()))
            return file.filename().string() + ": " + db.last_error;
    }
    return {};
}

void drop_scratch_database(const std::string &name)
{
    // Connects to postgres because a database cannot be dropped from within itself. The force
    // option ends sessions still open on it.
    Db("postgres").run("drop database if exists " + name + " with (force)");
}

// Returns the first word the gateway writes to its ready file, or an empty string if the spawn
// fails or nothing appears in time. After a successful spawn, started holds the pid even when the
// result is empty, and the caller must pass it to stop_gateway.
std::string start_gateway(const std::string &db_name, const std::string &mailbox, const std::vector<std::string> &flags,
                          pid_t &started)
{
    static std::atomic<int> counter{0};
    const std::string ready =
        (fs::temp_directory_path() / (db_name + "." + std::to_string(counter++) + ".ready")).string();
    // The counter restarts at 0 in each test process, so a file left by an earlier run could have
    // this name and be mistaken for the new gateway's answer.
    fs::remove(ready);
    ::setenv("TALLYRA_JWT_SECRET", env("TALLYRA_JWT_SECRET").c_str(), 1);
    std::vector<std::string> args = {TALLYRA_GATEWAY_BIN,
                                     "serve",
                                     "--ready-file",
                                     ready,
                                     "--db",
                                     "host=" + env("TALLYRA_PG_HOST") + " port=" + env("TALLYRA_PG_PORT")
                                         + " dbname=" + db_name,
                                     "--mailbox-dir",
                                     mailbox};
    args.insert(args.end(), flags.begin(), flags.end());
    // argv borrows pointers into the strings of args, so args must not change from here until the
    // spawn. The closing null marks the end of the list.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&started, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    // Waits at most 100 x 100 ms, ten seconds. The size is checked as well because the file can
    // exist before anything is in it.
    for (int i = 0; i < 100 && !(fs::exists(ready) && fs::file_size(ready) > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string written;
    std::ifstream(ready) >> written;
    fs::remove(ready);
    return written;
}

void stop_gateway(pid_t started)
{
    // To kill, a pid of 0 means the whole process group and -1 every process it may signal, so
    // neither must get through.
    if (started <= 0)
        return;
    ::kill(started, SIGTERM);
    // waitpid returns once the gateway has exited and reaps it, so its database can be dropped
    // afterwards.
    int status = 0;
    ::waitpid(started, &status, 0);
}

} // namespace gwtest
