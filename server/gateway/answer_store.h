#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tallyra {

// The large answers of the procedures whose answers change only with the results data (marked
// `tallyra.answers = published`), kept gzip-compressed in memory with the answers version they were made
// under (a tenth of their size: every whole-year list of a university fits in less than 100 MB). On results day thousands of students open the same whole-year ranking: the
// database renders it and it is compressed once per publication, not once per student. An answer is
// only ever served under the version it was made with, so a publication (which moves the version on)
// retires every kept answer at once. Bounded by bytes; the least recently served go first.
class AnswerStore {
public:
    struct Answer {
        std::string version;
        std::shared_ptr<const std::string> gzipped;
    };

    // Answers shorter than `smallest` are not kept: the database makes them faster than they are
    // compressed. A capacity of 0 keeps nothing.
    AnswerStore(std::size_t capacity_bytes, std::size_t smallest = 64 * 1024);

    // The key of one call: a hash of the procedure, the caller's role and the arguments (sent in one
    // spelling: see compact_json in rpc.cpp).
    static std::string key(const std::string &name, const std::string &role, const std::string &arguments);

    // Whether some answer is kept for this call, whatever its version: only then is the current
    // version worth asking the database for before the call.
    bool holds(const std::string &key) const;
    // The kept answer of this call made under `version`, if any.
    std::optional<Answer> find(const std::string &key, const std::string &version);
    // Keeps the answer of a call made under `version` (compressing it), when it is large enough and
    // fits; answers of other versions are dropped. Returns what is kept, or nullopt.
    std::optional<Answer> keep(const std::string &key, const std::string &version, const std::string &plain);

    // The memory taken by what is kept: answers, keys and the bookkeeping of each.
    std::size_t bytes() const;

private:
    struct Kept {
        Answer answer;
        std::list<std::string>::iterator recency;
        std::size_t size = 0;
    };
    void forget(std::unordered_map<std::string, Kept>::iterator it);
    static std::size_t footprint(const std::string &key, const Answer &answer);

    const std::size_t m_capacity;
    const std::size_t m_smallest;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Kept> m_kept;
    std::list<std::string> m_recency; // most recently served first
    std::size_t m_bytes = 0;
    long long m_version = 0; // the answers version of what is kept
};

// gzip (RFC 1952) of `data`, at the fastest level, as nginx compresses.
std::string gzip_compress(const std::string &data);
// The data of a gzip stream made by gzip_compress (for the rare client that does not take gzip).
std::string gzip_decompress(const std::string &gzipped);

} // namespace tallyra
