// Public objects (banner and developer pictures) served from a folder of the repository.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "services.h"

namespace fs = std::filesystem;

namespace tallyra {

namespace {

std::string content_type(const fs::path &path)
{
    static const std::map<std::string, std::string> types = {
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".json", "application/json"},
        {".txt", "text/plain; charset=utf-8"},
        {".riv", "application/octet-stream"},
        {".ico", "image/x-icon"},
    };
    std::string ext = path.extension().string();
    for (auto &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = types.find(ext);
    return it == types.end() ? "application/octet-stream" : it->second;
}

void not_found(httplib::Response &res)
{
    send_json(res, 404, json{{"statusCode", "404"}, {"error", "not_found"}, {"message", "Object not found"}});
}

void serve_object(const Context &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::string bucket = req.matches[1];
    const std::string object = req.matches[2];
    // Each segment must be a plain name: no "..", ".", empty parts, backslashes or NULs.
    std::vector<std::string> segments{bucket};
    std::stringstream in(object);
    std::string part;
    while (std::getline(in, part, '/'))
        segments.push_back(part);
    if (object.empty() || object.back() == '/') return not_found(res);
    for (const auto &s : segments) {
        if (s.empty() || s == "." || s == ".." || s.find('\\') != std::string::npos
            || s.find('\0') != std::string::npos) {
            send_json(res, 400,
                      json{{"statusCode", "400"}, {"error", "invalid_key"}, {"message", "Invalid key: " + object}});
            return;
        }
    }
    if (ctx.settings.storage_dir.empty()) return not_found(res);
    std::error_code ec;
    fs::path root = fs::canonical(ctx.settings.storage_dir, ec);
    if (ec) return not_found(res);
    fs::path path = root;
    for (const auto &s : segments)
        path /= s;
    fs::path real = fs::canonical(path, ec);
    // A symbolic link must not lead out of the storage folder either.
    auto rel = real.lexically_relative(root);
    if (ec || rel.empty() || *rel.begin() == ".." || !fs::is_regular_file(real, ec)) return not_found(res);
    std::ifstream file(real, std::ios::binary);
    std::stringstream data;
    data << file.rdbuf();
    res.set_content(data.str(), content_type(real).c_str());
    res.set_header("Cache-Control", "max-age=3600");
}

} // namespace

void register_storage(httplib::Server &server, Context &ctx)
{
    server.Get(R"(/storage/v1/object/public/([^/]+)/(.*))",
               [&ctx](const httplib::Request &req, httplib::Response &res) { serve_object(ctx, req, res); });
}

} // namespace tallyra
