#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tallyra {

// Password hashing for the auth service: bcrypt at cost 10 in the format pgcrypto's crypt() makes and
// reads ("$2a$10$…"), so hashes made by either are checked by the other. It runs in the gateway, not in
// PostgreSQL, so sign-ins grow with the number of gateways rather than load the one primary; and on a
// few threads of its own (about one per core), so that a crowd signing in takes the processor from the
// hashing alone and never from the request threads, which only wait for their hash. At most `queue`
// hashings wait; one beyond them is refused at once (Overloaded), as a pool refuses a call.
class PasswordHasher {
public:
    static constexpr int kCost = 10;

    PasswordHasher(int threads, int queue);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher &) = delete;
    PasswordHasher &operator=(const PasswordHasher &) = delete;

    // A new hash of `password`, with a fresh random salt.
    std::string hash(const std::string &password);
    // Whether `password` is the one `stored` was made from. Without a stored hash (no such user, or one
    // without a password) it spends the time of a real check and says no, so the time taken does not
    // tell which addresses have accounts.
    bool matches(const std::string &password, const std::optional<std::string> &stored);

private:
    // Runs `job` on a hashing thread and waits for its result.
    std::string run(std::function<std::string()> job);
    void serve();

    std::size_t queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::string dummy_; // a hash of nothing anyone sends, for the checks without a stored hash
};

} // namespace tallyra
