// Helpers shared by the gateway tests: the stack's settings, HTTP calls, a superuser database
// connection, tokens and the mailbox.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>
#include <libpq-fe.h>
#include <sys/types.h>

#include "crypto.h"
#include "outbox.h"

namespace gwtest {

using tallyra::json;

std::map<std::string, std::string> stack_env();
std::string env(const std::string &key);

struct Reply {
    int status = 0;
    std::string body;
    httplib::Headers headers;
    json json_body() const;
    std::string header(const std::string &name) const;
};

// Calls the gateway at `base`: the shared stack's public URL by default, or "unix:<path>" for a gateway's
// own socket (behind the proxy). Headers: apikey = the anon key unless given; Authorization only when
// `bearer` is not empty.
struct Call {
    std::string method = "POST";
    std::string path;
    std::string body;
    std::string bearer;
    std::string content_type = "application/json";
    httplib::Headers extra;
    bool with_apikey = true;
};
Reply send(const Call &call, const std::string &base = "");

// Superuser connection to a database of the stack's cluster: of its primary, or of the node whose socket
// folder and port are given (a standby).
class Db {
public:
    explicit Db(const std::string &dbname = "", const std::string &host = "", const std::string &port = "");
    ~Db();
    // First column of the first row; nullopt for no row or SQL null. Fails the test on error.
    std::optional<std::string> value(const std::string &sql, const std::vector<std::string> &params = {});
    bool run(const std::string &sql); // false on error (message in last_error)
    std::string last_error;

private:
    PGconn *conn_;
};

// Waits up to 10 s for `done`; false if it never held.
bool eventually(const std::function<bool()> &done);

std::string fresh_email(const std::string &tag);
std::string sign(const json &claims, const std::string &secret = "");
std::string user_token(const std::string &uid, long long lifetime = 3600);

using tallyra::Mail;
// Mails to `to` in `mailbox` (the shared stack's by default), oldest first.
std::vector<Mail> mails_to(const std::string &to, const std::string &mailbox = "");
// The same, once there are at least `count` (mail leaves after the answer); fails the test after 10 s.
std::vector<Mail> wait_for_mails(const std::string &to, std::size_t count, const std::string &mailbox = "");

// A scratch database `name` of the stack's cluster with the auth ground the gateway needs
// (server/sql/00*, as the stack lays it), for a gateway whose functions or settings must not disturb
// the shared stack. Returns what failed, empty on success.
std::string create_scratch_database(const std::string &name);
void drop_scratch_database(const std::string &name);

// A gateway of its own on the scratch database `db_name`, mailing into `mailbox`, started with `flags`
// (how it listens, and the settings under test). Returns what it wrote to its ready file (the port,
// or the socket), empty when it did not start.
std::string start_gateway(const std::string &db_name, const std::string &mailbox, const std::vector<std::string> &flags,
                          pid_t &started);
void stop_gateway(pid_t started);

// The shared stack's gateway reached past its proxy, through the gateway's own socket.
std::string direct_base();

// A connected socket to `base` (as for send()), or -1.
int connect_raw(const std::string &base);

// A connection to `base` (as for send()) that sends bytes as they are given and reads answers one by
// one: for framings a well-behaved client library cannot produce. Reads wait at most 30 s.
class RawConnection {
public:
    explicit RawConnection(const std::string &base);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;
    void send(const std::string &bytes);
    // The next answer; status 0 when the connection ended (or nothing came) first.
    Reply next();
    // Whether the server has closed the connection with nothing more to read (waits for either).
    bool ended();

private:
    int fd_;
    std::string pending_;
    bool closed_ = false;
};

// Sends `request` on a fresh connection and reads one answer.
Reply raw_exchange(const std::string &base, const std::string &request);

// A front proxy of its own, made from server/proxy/nginx.conf like the stack's, in front of the gateway
// socket `upstream`, or of a socket nobody listens on (the gateway down), with the given requests per
// second and burst per address. Stopped with the object.
class LoneProxy {
public:
    LoneProxy(int rate, int burst, const std::string &upstream = "");
    ~LoneProxy();
    LoneProxy(const LoneProxy &) = delete;
    LoneProxy &operator=(const LoneProxy &) = delete;
    const std::string &base() const { return base_; }
    std::string error_log() const;

private:
    std::string home_, base_;
    int pid_ = -1;
};

// A confirmed user made through the admin endpoint, and a signed-in session for it.
struct Account {
    std::string email, password, id;
    json session;
};
// `base` as for send().
Account confirmed_account(const std::string &tag, const std::string &password = "first-password",
                          const std::string &base = "");
json sign_in(const std::string &email, const std::string &password, int *status = nullptr,
             const std::string &base = "");

} // namespace gwtest
