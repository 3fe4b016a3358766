#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <libpq-fe.h>

namespace tallyra {

// A failed statement, with the fields the REST error body carries.
struct PgError : std::runtime_error {
    std::string sqlstate;
    std::string detail;
    std::string hint;
    bool has_detail = false;
    bool has_hint = false;
    PgError(std::string state, const std::string &message) : std::runtime_error(message), sqlstate(std::move(state)) {}
    static PgError from(const PGresult *result, PGconn *conn);
    // Whether the server ends the session with this error (a shutdown or restart, an administrator's
    // pg_terminate_backend, a crash elsewhere): the connection is gone, whatever the statement was.
    bool ends_session() const;
    // Whether a standby cancelled the statement to replay a change of the primary that conflicts with it.
    bool conflicts_with_recovery() const;
};

// The database cannot be reached (pool exhausted, connection lost).
struct DbUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Refused at once: as many calls as the pool lets wait are waiting already. Nothing was sent.
struct Overloaded : DbUnavailable {
    using DbUnavailable::DbUnavailable;
};

// The connection broke while in use: what was sent may or may not have run.
struct ConnectionLost : DbUnavailable {
    using DbUnavailable::DbUnavailable;
};

// Throws ConnectionLost when `conn` is broken or `error` ended its session.
void check_connection(PGconn *conn, const PgError *error = nullptr);

// Opens `conn` afresh, in place (same settings); throws DbUnavailable when the server cannot be reached.
void reconnect(PGconn *conn);

class Result {
public:
    Result() = default;
    explicit Result(PGresult *r) : r_(r, PQclear) {}
    int rows() const { return r_ ? PQntuples(r_.get()) : 0; }
    bool null(int row, int col) const { return PQgetisnull(r_.get(), row, col); }
    std::string text(int row, int col) const
    {
        return std::string(PQgetvalue(r_.get(), row, col), PQgetlength(r_.get(), row, col));
    }
    std::optional<std::string> opt(int row, int col) const
    {
        return null(row, col) ? std::nullopt : std::optional(text(row, col));
    }
    bool boolean(int row, int col) const { return !null(row, col) && PQgetvalue(r_.get(), row, col)[0] == 't'; }
    long long integer(int row, int col) const { return null(row, col) ? 0 : std::stoll(text(row, col)); }
    PGresult *get() const { return r_.get(); }

private:
    std::shared_ptr<PGresult> r_;
};

using Params = std::vector<std::optional<std::string>>;

// Runs one statement with bound text parameters; throws PgError / ConnectionLost.
Result exec(PGconn *conn, const std::string &sql, const Params &params = {});

// One libpq connection string per server of `conninfo`, which may list several as libpq does
// (host=a,b port=1,2); the other settings are the same for each.
// Throws std::invalid_argument for a string libpq cannot read.
std::vector<std::string> split_hosts(const std::string &conninfo);

// A fixed number of connections, and a bounded line of callers waiting for one: under more load than the
// database serves, a call beyond the line is refused at once instead of queueing without end, so the
// calls let in stay quick. With several servers (standbys serving the same data), each new connection
// goes to the next of them in turn; one that cannot be reached is left out for `rest` before it is
// tried again, so while it is down its share of the connections opens on the others.
class Pool {
public:
    Pool(std::vector<std::string> servers, int size, int queue, std::chrono::milliseconds wait,
         std::chrono::milliseconds rest = std::chrono::milliseconds(0));
    ~Pool();

    class Lease {
    public:
        Lease(Pool *pool, PGconn *conn) : pool_(pool), conn_(conn) {}
        Lease(Lease &&other) noexcept : pool_(other.pool_), conn_(other.conn_) { other.conn_ = nullptr; }
        Lease(const Lease &) = delete;
        ~Lease();
        PGconn *get() const { return conn_; }

    private:
        Pool *pool_;
        PGconn *conn_;
    };

    // Waits up to the pool's wait time for a connection; throws DbUnavailable, or Overloaded when the
    // line of waiting callers is full. An idle connection the server has ended since it was pooled (a
    // restart) is opened afresh before it is handed out.
    Lease acquire();
    // The same for work no client waits for (mail), which must not be refused: it waits whatever the line.
    Lease acquire_in_background();

private:
    // A call waiting in line; whoever gives a connection back serves the first.
    struct Waiter {
        std::condition_variable served;
        PGconn *conn = nullptr;
        bool may_open = false; // a connection was closed: this call opens its replacement
    };

    // One server and until when it is left out (steady clock ticks; 0: it is not).
    struct Server {
        std::string conninfo;
        std::atomic<std::chrono::steady_clock::rep> out_until{0};
    };

    Lease take(bool may_refuse);
    void release(PGconn *conn);
    // Hands `conn` (nullptr: the place of a closed one) to the first in line, else keeps it.
    void pass_on(PGconn *conn);
    // A new connection to the next server that answers; throws DbUnavailable when none does.
    PGconn *connect();

    std::vector<Server> servers_;
    std::atomic<std::size_t> next_server_{0};
    std::chrono::milliseconds rest_;
    int size_;
    int queue_;
    std::chrono::milliseconds wait_;
    std::mutex mutex_;
    std::vector<PGconn *> idle_;
    int open_ = 0;
    std::deque<Waiter *> waiting_;
};

// An explicit transaction on a leased connection; rolls back unless committed.
class Transaction {
public:
    explicit Transaction(PGconn *conn) : conn_(conn) { exec(conn_, "begin"); }
    ~Transaction();
    void commit();

private:
    PGconn *conn_;
    bool done_ = false;
};

std::string quote_ident(const std::string &name);

} // namespace tallyra
