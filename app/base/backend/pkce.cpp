#include "pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tallyra::pkce {

QString generateCodeVerifier()
{
    QString verifier;
    verifier.reserve(112);
    for (int i = 0; i < 56; ++i) {
        const quint32 value = QRandomGenerator::system()->generate();
        verifier += QStringLiteral("%1").arg(value % 256, 2, 16, QLatin1Char('0'));
    }
    return verifier;
}

QString codeChallenge(const QString &verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace tallyra::pkce
