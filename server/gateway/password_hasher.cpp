#include "password_hasher.h"

#include "db.h"

#include <future>
#include <stdexcept>

#include <crypt.h>
#include <openssl/crypto.h>

namespace tallyra {

namespace {

// crypt() of `password` with the settings (and salt) of `setting`; nullopt when it cannot be read.
std::optional<std::string> bcrypt(const std::string &password, const std::string &setting)
{
    crypt_data data{};
    const char *out = crypt_rn(password.c_str(), setting.c_str(), &data, sizeof data);
    if (!out || out[0] == '*') return std::nullopt;
    return std::string(out);
}

std::string new_setting()
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // No random bytes given: libcrypt takes them from the operating system.
    if (!crypt_gensalt_rn("$2a$", PasswordHasher::kCost, nullptr, 0, setting, sizeof setting))
        throw std::runtime_error("cannot make a bcrypt salt");
    return setting;
}

} // namespace

PasswordHasher::PasswordHasher(int threads, int queue) : queue_(static_cast<std::size_t>(queue))
{
    dummy_ = *bcrypt("", new_setting());
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { serve(); });
}

PasswordHasher::~PasswordHasher()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto &thread : threads_)
        thread.join();
}

std::string PasswordHasher::hash(const std::string &password)
{
    return run([password] {
        auto made = bcrypt(password, new_setting());
        if (!made) throw std::runtime_error("bcrypt failed");
        return *made;
    });
}

bool PasswordHasher::matches(const std::string &password, const std::optional<std::string> &stored)
{
    const std::string &against = stored ? *stored : dummy_;
    const std::string made = run([&] { return bcrypt(password, against).value_or(std::string()); });
    return stored && !made.empty() && made.size() == stored->size()
           && CRYPTO_memcmp(made.data(), stored->data(), made.size()) == 0;
}

std::string PasswordHasher::run(std::function<std::string()> job)
{
    std::packaged_task<std::string()> task(std::move(job));
    auto result = task.get_future();
    {
        std::lock_guard lock(mutex_);
        if (jobs_.size() >= queue_)
            throw Overloaded("The server is busy: too many sign-ins are waiting. Try again in a moment.");
        jobs_.emplace_back([&task] { task(); });
    }
    wake_.notify_one();
    return result.get();
}

void PasswordHasher::serve()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

} // namespace tallyra
