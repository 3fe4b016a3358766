#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallyra {

// Everything the gateway can be told, from command-line flags or the environment (flags win).
// The JWT secret comes only from the environment, so it never shows in a process list.
struct Settings {
    std::string host = "127.0.0.1";
    int port = 54321;
    std::string socket;     // a Unix socket path to listen on instead of host and port
    std::string ready_file; // written once the port is bound
    std::string db;         // libpq connection string without user: the primary
    std::string read_db;    // the hot standbys that serve read-only calls, as libpq lists hosts; empty: none
    std::string public_url; // how clients reach us; used in links and the token issuer
    std::string mailbox_dir;
    std::string storage_dir;
    std::string jwt_secret;
    std::string mailbox_secret; // the mailbox's capability address (/mailbox/<secret>); empty: none

    int threads = 64;           // HTTP worker threads; each open connection holds one
    int keep_alive_timeout = 5; // seconds an idle keep-alive connection is kept
    int pool_size = 4;          // database connections for procedure calls
    int auth_pool_size = 4;     // database connections for the auth service
    int pool_queue = 8;         // calls that may wait for a connection of each pool; past that, 503 at once
    int statement_timeout_ms = 10000;
    int pool_wait_ms = 10000;
    std::size_t max_body_bytes = 1024 * 1024;
    int answer_store_mb = 256; // large published answers kept in memory, compressed; 0: none

    // Analytics collector: the measurement protocol's own body limit, and a per-address rate.
    std::size_t collect_max_body_bytes = 130000;
    int collect_per_hour = 3600;
    int collect_burst = 120;

    // Auth service; defaults as on the hosted service.
    int jwt_expiry = 3600;
    int otp_expiry = 3600;
    int otp_max_attempts = 5;
    int email_interval = 60;              // seconds between two mails of one kind to one user
    int email_per_hour = 30;              // mails for the whole project per hour
    int email_reserved_for_recovery = 10; // of those, what sign-up confirmations may not take
    int refresh_reuse_interval = 10;
    int verify_per_hour = 360; // per client address
    int token_per_hour = 1800; // per client address
    int rate_burst = 30;
    int mail_requests_per_hour = 10; // /signup, /recover and /resend together, per client address
    int mail_requests_burst = 5;
    int password_attempts = 10;       // per account within password_window; then refused until it ends
    int password_window = 900;        // seconds
    int password_change_window = 600; // seconds after a sign-in in which the current password is not asked
    int min_password_length = 6;
    int hash_threads = 0; // threads that hash passwords; 0: one per core
    int hash_queue = 256; // hashings that may wait for one; past that, 503 at once
    int flow_state_expiry = 300;
    bool autoconfirm = false;
    std::string site_url; // where links go when redirect_to is missing or not allowed
    // scheme://host:port, "*" for any host (custom schemes only) or any port; see redirects.h.
    std::vector<std::string> redirect_allow_list{"tallyra://*", "http://127.0.0.1:*", "http://localhost:*"};

    // Returns an error text, or empty when the settings are usable.
    std::string parse(int argc, char **argv);
    static std::string help();
};

} // namespace tallyra
