#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tallyra {

using json = nlohmann::ordered_json;

// Encodings and primitives over OpenSSL; nothing here is home-made cryptography.
std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);
std::string hmac_sha256(std::string_view key, std::string_view data); // raw 32 bytes
std::string sha256(std::string_view data);                            // raw 32 bytes
std::string hex(std::string_view bytes);
std::string random_bytes(std::size_t count);
std::string random_token(std::size_t bytes = 32); // base64url of random bytes
std::string random_digits(int count);
std::string random_uuid();
bool constant_time_equal(std::string_view a, std::string_view b);
std::int64_t unix_now();

// HS256 JSON Web Tokens.
std::string jwt_sign(const json &claims, std::string_view secret);

struct JwtCheck {
    enum class Outcome { valid, malformed, bad_signature, expired };
    Outcome outcome = Outcome::malformed;
    std::string message;      // why it failed, in the words the REST service uses
    std::string payload_text; // the decoded payload, exactly as signed
    json claims;
};
JwtCheck jwt_verify(std::string_view token, std::string_view secret, std::int64_t now);

} // namespace tallyra
