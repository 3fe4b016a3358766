#include "outbox.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tallyra {

// The mails carry codes that take over accounts: the folder and every mail are the owner's alone,
// whatever the umask the gateway was started with.
Mailbox::Mailbox(std::string dir) : dir_(std::move(dir))
{
    if (dir_.empty()) return;
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove);
}

void Mailbox::send(const Mail &mail)
{
    if (dir_.empty()) throw std::runtime_error("no mailbox folder configured");
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32], date[64];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);

    std::string name;
    {
        std::lock_guard lock(mutex_);
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%s.%06lld-%06lu-%s.eml", stamp, static_cast<long long>(micros),
                      ++sequence_, mail.kind.c_str());
        name = buffer;
    }
    std::ostringstream text;
    text << "From: Tallyra <no-reply@tallyra.local>\r\n"
         << "To: " << mail.to << "\r\n"
         << "Date: " << date << "\r\n"
         << "Subject: " << mail.subject << "\r\n"
         << "X-Tallyra-Kind: " << mail.kind << "\r\n"
         << "X-Tallyra-Code: " << mail.code << "\r\n"
         << "X-Tallyra-Link: " << mail.link << "\r\n"
         << "Content-Type: text/plain; charset=utf-8\r\n"
         << "\r\n"
         << mail.body;
    // Written aside and renamed, so a reader never sees half a mail.
    fs::path tmp = fs::path(dir_) / ("." + name + ".tmp");
    const std::string content = text.str();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + tmp.string() + ": " + std::strerror(errno));
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == content.size();
    ::close(fd);
    if (!complete) {
        fs::remove(tmp);
        throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, fs::path(dir_) / name);
}

std::vector<Mail> Mailbox::list(const std::string &to_filter) const
{
    std::vector<Mail> mails;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(dir_, ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || entry.path().extension() != ".eml") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        Mail mail;
        mail.file = name;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) break;
            auto colon = line.find(": ");
            if (colon == std::string::npos) continue;
            std::string key = line.substr(0, colon), value = line.substr(colon + 2);
            if (key == "To")
                mail.to = value;
            else if (key == "Subject")
                mail.subject = value;
            else if (key == "Date")
                mail.date = value;
            else if (key == "X-Tallyra-Kind")
                mail.kind = value;
            else if (key == "X-Tallyra-Code")
                mail.code = value;
            else if (key == "X-Tallyra-Link")
                mail.link = value;
        }
        std::stringstream rest;
        rest << in.rdbuf();
        mail.body = rest.str();
        if (to_filter.empty() || mail.to == to_filter) mails.push_back(std::move(mail));
    }
    std::sort(mails.begin(), mails.end(), [](const Mail &a, const Mail &b) { return a.file > b.file; });
    return mails;
}

} // namespace tallyra
