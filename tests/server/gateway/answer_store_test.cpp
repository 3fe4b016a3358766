// The gateway's store of large published answers on its own: what it keeps, for which version, and
// within which bounds.
#include <gtest/gtest.h>

#include "answer_store.h"

#include <algorithm>
#include <vector>

#include <zlib.h>

using tallyra::AnswerStore;

namespace {

std::string gunzip(const std::string &data)
{
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - stream.avail_out);
    inflateEnd(&stream);
    return out;
}

std::string answer(char fill, std::size_t size = 1000)
{
    return "[\"" + std::string(size, fill) + "\"]";
}

} // namespace

TEST(AnswerStore, KeepsLargeAnswersForTheirVersionOnly)
{
    AnswerStore store(1 << 20, 100);
    const std::string key = AnswerStore::key("studentranking_py", "authenticated", "{\"year_input\":\"2021\"}");
    ASSERT_FALSE(store.holds(key));
    EXPECT_FALSE(store.keep(key, "7", "[1]")) << "shorter than the smallest kept";

    auto kept = store.keep(key, "7", answer('a'));
    ASSERT_TRUE(kept);
    EXPECT_EQ(gunzip(*kept->gzipped), answer('a'));
    EXPECT_EQ(tallyra::gzip_decompress(*kept->gzipped), answer('a'));
    EXPECT_LT(kept->gzipped->size(), answer('a').size());
    EXPECT_TRUE(store.holds(key));
    ASSERT_TRUE(store.find(key, "7"));
    EXPECT_EQ(gunzip(*store.find(key, "7")->gzipped), answer('a'));
    EXPECT_FALSE(store.find(key, "8")) << "never served under another version";

    // The same call under a newer version replaces it, and every answer of older versions goes.
    const std::string other = AnswerStore::key("studentranking_py", "anon", "{\"year_input\":\"2021\"}");
    ASSERT_TRUE(store.keep(other, "7", answer('b')));
    ASSERT_TRUE(store.keep(key, "8", answer('c')));
    EXPECT_FALSE(store.holds(other));
    EXPECT_EQ(gunzip(*store.find(key, "8")->gzipped), answer('c'));
    // An answer made before the latest version seen is sent but not kept.
    EXPECT_FALSE(store.keep(other, "7", answer('d')));
    EXPECT_FALSE(store.holds(other));
}

TEST(AnswerStore, StaysWithinItsBytesDroppingTheLeastRecentlyServed)
{
    // Each kept answer takes its compressed size: random digits do not compress below half.
    std::string big;
    for (unsigned i = 0, x = 12345; i < 80000; ++i, x = x * 1103515245 + 12345)
        big += char('0' + (x >> 16) % 10);
    AnswerStore store(100000, 100);
    const std::string a = AnswerStore::key("f", "anon", "a"), b = AnswerStore::key("f", "anon", "b"),
                      c = AnswerStore::key("f", "anon", "c");
    ASSERT_TRUE(store.keep(a, "1", big));
    ASSERT_TRUE(store.keep(b, "1", big));
    ASSERT_TRUE(store.find(a, "1")); // a served last: b is the one to go
    ASSERT_TRUE(store.keep(c, "1", big));
    EXPECT_TRUE(store.holds(a));
    EXPECT_FALSE(store.holds(b));
    EXPECT_TRUE(store.holds(c));
    EXPECT_LE(store.bytes(), 100000u);
    std::string huge;
    for (int i = 0; i < 5; ++i) huge += big;
    EXPECT_FALSE(store.keep(a, "1", huge)) << "larger than the whole store";

    // Keys take the same few bytes however long the arguments.
    EXPECT_EQ(AnswerStore::key("f", "anon", std::string(1 << 20, ' ')).size(), AnswerStore::key("f", "anon", "").size());
    EXPECT_LE(AnswerStore::key("f", "anon", std::string(1 << 20, ' ')).size(), 64u);
    // Keys cannot run into each other whatever the parts hold.
    EXPECT_NE(AnswerStore::key("ab", "c", ""), AnswerStore::key("a", "bc", ""));
    EXPECT_NE(AnswerStore::key("f", "anon", "1:x"), AnswerStore::key("f", "anon1:x", ""));

    AnswerStore none(0);
    EXPECT_FALSE(none.keep(a, "1", big));
}

// What each kept answer costs besides its compressed bytes (its key, its bookkeeping) counts too: many
// answers that compress to almost nothing cannot take much more memory than the bound.
TEST(AnswerStore, CountsWhatEachAnswerCostsBesidesItsBytes)
{
    AnswerStore store(100000, 100);
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; ++i) {
        keys.push_back(AnswerStore::key("f", "anon", std::to_string(i)));
        store.keep(keys.back(), "1", answer('a', 200));
    }
    const auto held = std::count_if(keys.begin(), keys.end(), [&](const std::string &k) { return store.holds(k); });
    EXPECT_GT(held, 0);
    // Each kept answer takes at least its key twice and its table and list nodes, whatever it compresses to.
    EXPECT_LE(held * (2 * keys.front().size() + 128), 100000) << held << " answers kept";
    EXPECT_LE(store.bytes(), 100000u);
}
