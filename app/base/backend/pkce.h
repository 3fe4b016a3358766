#pragma once

#include <QString>

// Proof key for code exchange: the client keeps a random verifier and sends only its hash (the challenge)
// with the request that leads to an e-mail; whoever exchanges the code from that e-mail must show the
// verifier.
namespace tallyra::pkce {

// 56 random 32-bit values from the system's secure source, as 112 hexadecimal characters.
QString generateCodeVerifier();
// base64url(SHA-256(verifier)) without padding.
QString codeChallenge(const QString &verifier);
// The method name sent with the challenge.
inline constexpr const char *challengeMethod = "s256";

} // namespace tallyra::pkce
