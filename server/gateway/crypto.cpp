#include "crypto.h"

#include <array>
#include <chrono>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace tallyra {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string base64url_encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    if (bytes.size() - i == 1) {
        unsigned v = at(i) << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
    } else if (bytes.size() - i == 2) {
        unsigned v = at(i) << 16 | at(i + 1) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
    }
    return out;
}

std::optional<std::string> base64url_decode(std::string_view text)
{
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        for (int k = 0; k < 64; ++k)
            t[static_cast<unsigned char>(kAlphabet[k])] = k;
        return t;
    }();
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v = table[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        buffer = buffer << 6 | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(buffer >> bits & 0xff);
        }
    }
    return out;
}

std::string hmac_sha256(std::string_view key, std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char *>(data.data()), data.size(), digest, &length))
        throw std::runtime_error("HMAC failed");
    return std::string(reinterpret_cast<char *>(digest), length);
}

std::string sha256(std::string_view data)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(data.data()), data.size(), digest);
    return std::string(reinterpret_cast<char *>(digest), sizeof digest);
}

std::string hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string random_bytes(std::size_t count)
{
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no random bytes");
    return out;
}

std::string random_token(std::size_t bytes)
{
    return base64url_encode(random_bytes(bytes));
}

std::string random_digits(int count)
{
    std::string out;
    while (static_cast<int>(out.size()) < count) {
        // Drop bytes >= 250 so every digit is equally likely.
        for (unsigned char c : random_bytes(16)) {
            if (c < 250 && static_cast<int>(out.size()) < count) out += static_cast<char>('0' + c % 10);
        }
    }
    return out;
}

std::string random_uuid()
{
    std::string b = random_bytes(16);
    b[6] = static_cast<char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<char>((b[8] & 0x3f) | 0x80);
    std::string h = hex(b);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

bool constant_time_equal(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::int64_t unix_now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string jwt_sign(const json &claims, std::string_view secret)
{
    static const std::string header = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
    std::string input = header + "." + base64url_encode(claims.dump());
    return input + "." + base64url_encode(hmac_sha256(secret, input));
}

JwtCheck jwt_verify(std::string_view token, std::string_view secret, std::int64_t now)
{
    JwtCheck check;
    auto first = token.find('.');
    auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
        int parts = 1;
        for (char c : token)
            parts += c == '.';
        check.message = "Expected 3 parts in JWT; got " + std::to_string(parts);
        return check;
    }
    auto header_text = base64url_decode(token.substr(0, first));
    auto payload_text = base64url_decode(token.substr(first + 1, second - first - 1));
    auto signature = base64url_decode(token.substr(second + 1));
    if (!header_text || !payload_text || !signature) {
        check.message = "JWT cryptographic operation failed";
        return check;
    }
    json header = json::parse(*header_text, nullptr, false);
    // Only HS256: a token may not pick a weaker algorithm ("none") or another key type. The header is
    // unsigned input, so "alg" may be anything, not only a string.
    auto alg = header.is_object() ? header.find("alg") : header.end();
    if (alg == header.end() || !alg->is_string() || *alg != "HS256") {
        check.message = "JWT cryptographic operation failed";
        return check;
    }
    std::string expected = hmac_sha256(secret, token.substr(0, second));
    if (!constant_time_equal(expected, *signature)) {
        check.outcome = JwtCheck::Outcome::bad_signature;
        check.message = "JWT cryptographic operation failed";
        return check;
    }
    json claims = json::parse(*payload_text, nullptr, false);
    if (!claims.is_object()) {
        check.message = "JWT cryptographic operation failed";
        return check;
    }
    // The claims the services read as text must be text, even in a token signed with the real secret.
    for (const char *name : {"role", "sub", "session_id"}) {
        if (auto claim = claims.find(name); claim != claims.end() && !claim->is_string()) {
            check.message = std::string("JWT claim \"") + name + "\" is not a string";
            return check;
        }
    }
    if (auto exp = claims.find("exp"); exp != claims.end()) {
        if (!exp->is_number() || exp->get<double>() <= static_cast<double>(now)) {
            check.outcome = JwtCheck::Outcome::expired;
            check.message = "JWT expired";
            return check;
        }
    }
    check.outcome = JwtCheck::Outcome::valid;
    check.payload_text = std::move(*payload_text);
    check.claims = std::move(claims);
    return check;
}

} // namespace tallyra
