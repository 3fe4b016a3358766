#include "answer_store.h"

#include <charconv>
#include <stdexcept>

#include <zlib.h>

#include "crypto.h"

namespace tallyra {

AnswerStore::AnswerStore(std::size_t capacity_bytes, std::size_t smallest)
    : m_capacity(capacity_bytes), m_smallest(smallest)
{
}

std::string AnswerStore::key(const std::string &name, const std::string &role, const std::string &arguments)
{
    // Lengths first, so that no two calls share a key whatever bytes their parts hold; hashed, so that a
    // key takes the same few bytes however long the arguments.
    return sha256(std::to_string(name.size()) + ':' + name + std::to_string(role.size()) + ':' + role + arguments);
}

std::size_t AnswerStore::footprint(const std::string &key, const Answer &answer)
{
    // The key is held twice (the table and the recency list); the nodes, the shared string's control
    // block and the allocator's rounding come to about this much more.
    constexpr std::size_t kPerAnswer = 256;
    return answer.gzipped->size() + 2 * key.size() + answer.version.size() + kPerAnswer;
}

bool AnswerStore::holds(const std::string &key) const
{
    std::lock_guard lock(m_mutex);
    return m_kept.count(key) > 0;
}

std::optional<AnswerStore::Answer> AnswerStore::find(const std::string &key, const std::string &version)
{
    std::lock_guard lock(m_mutex);
    auto it = m_kept.find(key);
    if (it == m_kept.end() || it->second.answer.version != version) return std::nullopt;
    m_recency.splice(m_recency.begin(), m_recency, it->second.recency);
    return it->second.answer;
}

std::optional<AnswerStore::Answer> AnswerStore::keep(const std::string &key, const std::string &version,
                                                     const std::string &plain)
{
    if (plain.size() < m_smallest) return std::nullopt;
    // Compressed outside the lock: other calls are served meanwhile.
    Answer answer{version, std::make_shared<const std::string>(gzip_compress(plain))};
    const std::size_t size = footprint(key, answer);

    long long number = 0;
    const auto parsed = std::from_chars(version.data(), version.data() + version.size(), number);
    if (parsed.ec != std::errc() || parsed.ptr != version.data() + version.size()) return std::nullopt;

    std::lock_guard lock(m_mutex);
    // An answer made before the latest publication seen is not kept (it is still sent once).
    if (number < m_version) return std::nullopt;
    if (number > m_version) {
        // A publication has moved the version on: nothing kept before it is served again.
        m_kept.clear();
        m_recency.clear();
        m_bytes = 0;
        m_version = number;
    } else if (auto same = m_kept.find(key); same != m_kept.end()) {
        forget(same);
    }
    while (m_bytes + size > m_capacity && !m_recency.empty())
        forget(m_kept.find(m_recency.back()));
    if (m_bytes + size > m_capacity) return std::nullopt;
    m_recency.push_front(key);
    m_kept.emplace(key, Kept{answer, m_recency.begin(), size});
    m_bytes += size;
    return answer;
}

std::size_t AnswerStore::bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

void AnswerStore::forget(std::unordered_map<std::string, Kept>::iterator it)
{
    m_bytes -= it->second.size;
    m_recency.erase(it->second.recency);
    m_kept.erase(it);
}

std::string gzip_compress(const std::string &data)
{
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16; // the largest window, with a gzip header and trailer
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start the compressor");
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t written = out.size() - stream.avail_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: the answer did not compress whole");
    out.resize(written);
    return out;
}

std::string gzip_decompress(const std::string &gzipped)
{
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16;
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) throw std::runtime_error("gzip: cannot start the decompressor");
    std::string out;
    char buffer[1 << 16];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzipped.data()));
    stream.avail_in = static_cast<uInt>(gzipped.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: a kept answer does not decompress");
    return out;
}

} // namespace tallyra
