#include "outbox.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tallyra {

Mailbox::Mailbox(std::string dir) : dir_(std::move(dir))
{
    if (!dir_.empty()) fs::create_directories(dir_);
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
    {
        std::ofstream out(tmp, std::ios::binary);
        out << text.str();
        if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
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
