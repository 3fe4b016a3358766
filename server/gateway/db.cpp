#include "db.h"

#include <algorithm>
#include <sstream>

#include <poll.h>

namespace tallyra {

PgError PgError::from(const PGresult *result, PGconn *conn)
{
    auto field = [&](int code) -> const char * { return result ? PQresultErrorField(result, code) : nullptr; };
    const char *state = field(PG_DIAG_SQLSTATE);
    const char *primary = field(PG_DIAG_MESSAGE_PRIMARY);
    std::string message = primary ? primary : (conn ? PQerrorMessage(conn) : "database error");
    PgError error(state ? state : "08006", message);
    if (const char *d = field(PG_DIAG_MESSAGE_DETAIL)) {
        error.detail = d;
        error.has_detail = true;
    }
    if (const char *h = field(PG_DIAG_MESSAGE_HINT)) {
        error.hint = h;
        error.has_hint = true;
    }
    return error;
}

bool PgError::ends_session() const
{
    // 57P01-57P05: administrator or crash shutdown, starting up, database dropped, idle timeout;
    // class 08: the connection itself failed.
    return sqlstate.rfind("57P0", 0) == 0 || sqlstate.rfind("08", 0) == 0;
}

bool PgError::conflicts_with_recovery() const
{
    // Every conflict a standby resolves by cancelling a statement is reported as a serialization failure;
    // read-only calls on the primary never see one.
    return sqlstate == "40001";
}

void check_connection(PGconn *conn, const PgError *error)
{
    if (PQstatus(conn) != CONNECTION_OK) throw ConnectionLost(PQerrorMessage(conn));
    if (error && error->ends_session()) throw ConnectionLost(error->what());
}

void reconnect(PGconn *conn)
{
    PQreset(conn);
    if (PQstatus(conn) != CONNECTION_OK) throw DbUnavailable(PQerrorMessage(conn));
}

Result exec(PGconn *conn, const std::string &sql, const Params &params)
{
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const auto &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    PGresult *raw =
        PQexecParams(conn, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
    Result result(raw);
    auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    check_connection(conn);
    PgError error = PgError::from(raw, conn);
    check_connection(conn, &error);
    throw error;
}

namespace {

std::vector<std::string> split_list(const std::string &list)
{
    std::vector<std::string> items;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        items.push_back(item);
    return items;
}

std::string quote_value(const std::string &value)
{
    std::string out = "'";
    for (char c : value) {
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

} // namespace

std::vector<std::string> split_hosts(const std::string &conninfo)
{
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        std::string message = error ? error : "cannot read the connection string";
        PQfreemem(error);
        throw std::invalid_argument(message);
    }
    std::string common;
    std::vector<std::string> hosts, addresses, ports;
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val) continue;
        const std::string keyword = o->keyword;
        if (keyword == "host") hosts = split_list(o->val);
        else if (keyword == "hostaddr") addresses = split_list(o->val);
        else if (keyword == "port") ports = split_list(o->val);
        else common += keyword + "=" + quote_value(o->val) + " ";
    }
    PQconninfoFree(options);
    const std::size_t count = std::max<std::size_t>({hosts.size(), addresses.size(), 1});
    // As libpq reads the lists: one port for all, or one per host.
    if ((!hosts.empty() && hosts.size() != count) || (!addresses.empty() && addresses.size() != count)
        || (ports.size() > 1 && ports.size() != count))
        throw std::invalid_argument("the hosts, host addresses and ports of \"" + conninfo + "\" do not pair up");
    std::vector<std::string> servers;
    for (std::size_t i = 0; i < count; ++i) {
        std::string one = common;
        if (!hosts.empty()) one += "host=" + quote_value(hosts[i]) + " ";
        if (!addresses.empty()) one += "hostaddr=" + quote_value(addresses[i]) + " ";
        if (!ports.empty()) one += "port=" + quote_value(ports.size() == 1 ? ports[0] : ports[i]);
        servers.push_back(one);
    }
    return servers;
}

Pool::Pool(std::vector<std::string> servers, int size, int queue, std::chrono::milliseconds wait,
           std::chrono::milliseconds rest)
    : servers_(servers.size()), rest_(rest), size_(size), queue_(queue), wait_(wait)
{
    for (std::size_t i = 0; i < servers.size(); ++i)
        servers_[i].conninfo = std::move(servers[i]);
}

Pool::~Pool()
{
    for (PGconn *c : idle_)
        PQfinish(c);
}

PGconn *Pool::connect()
{
    std::string message = "every server of the pool failed a moment ago";
    const std::size_t first = next_server_++;
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        Server &server = servers_[(first + i) % servers_.size()];
        const auto now = std::chrono::steady_clock::now();
        if (server.out_until.load() > now.time_since_epoch().count()) continue;
        PGconn *conn = PQconnectdb(server.conninfo.c_str());
        if (PQstatus(conn) == CONNECTION_OK) return conn;
        message = PQerrorMessage(conn);
        PQfinish(conn);
        server.out_until = (now + rest_).time_since_epoch().count();
    }
    throw DbUnavailable(message);
}

namespace {

// An idle session hears from the server only when it is being ended (a shutdown or restart, an
// administrator, an idle timeout), so anything to read on an idle connection means it is gone.
bool idle_and_alive(PGconn *conn)
{
    pollfd check{PQsocket(conn), POLLIN, 0};
    return PQstatus(conn) == CONNECTION_OK && poll(&check, 1, 0) == 0;
}

} // namespace

Pool::Lease Pool::acquire()
{
    return take(true);
}

Pool::Lease Pool::acquire_in_background()
{
    return take(false);
}

Pool::Lease Pool::take(bool may_refuse)
{
    std::unique_lock lock(mutex_);
    PGconn *conn = nullptr;
    if (waiting_.empty() && !idle_.empty()) {
        conn = idle_.back();
        idle_.pop_back();
    } else if (waiting_.empty() && open_ < size_) {
        ++open_;
    } else {
        if (may_refuse && waiting_.size() >= static_cast<std::size_t>(queue_))
            throw Overloaded("The server is busy: too many calls are waiting for the database. Try again in a moment.");
        // First come, first served: a connection coming back goes to the longest waiting call, never to
        // one that arrives meanwhile, so a call in line waits only for those ahead of it.
        Waiter me;
        waiting_.push_back(&me);
        if (!me.served.wait_for(lock, wait_, [&] { return me.conn || me.may_open; })) {
            waiting_.erase(std::find(waiting_.begin(), waiting_.end(), &me));
            throw DbUnavailable("Timed out acquiring connection from connection pool.");
        }
        conn = me.conn;
    }
    lock.unlock();
    if (conn && idle_and_alive(conn)) return Lease(this, conn);
    if (conn) PQfinish(conn); // its place is opened afresh, on whichever server answers now
    try {
        return Lease(this, connect());
    } catch (...) {
        pass_on(nullptr);
        throw;
    }
}

void Pool::release(PGconn *conn)
{
    bool healthy = PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE
                   && PQpipelineStatus(conn) == PQ_PIPELINE_OFF;
    if (!healthy) {
        // A connection left mid-transaction or broken is not worth repairing: open a fresh one later.
        PQfinish(conn);
        conn = nullptr;
    }
    pass_on(conn);
}

void Pool::pass_on(PGconn *conn)
{
    std::lock_guard lock(mutex_);
    if (!waiting_.empty()) {
        // The first in line gets the connection, or, for one that was closed, the right to open another.
        Waiter *first = waiting_.front();
        waiting_.pop_front();
        first->conn = conn;
        first->may_open = !conn;
        first->served.notify_one();
    } else if (conn) {
        idle_.push_back(conn);
    } else {
        --open_;
    }
}

Pool::Lease::~Lease()
{
    if (conn_) pool_->release(conn_);
}

Transaction::~Transaction()
{
    if (!done_ && PQstatus(conn_) == CONNECTION_OK) {
        PGresult *r = PQexec(conn_, "rollback");
        PQclear(r);
    }
}

void Transaction::commit()
{
    exec(conn_, "commit");
    done_ = true;
}

std::string quote_ident(const std::string &name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

} // namespace tallyra
