/*
 * Fetches the enrolment years once and offers them both as the received list and as bullet text of
 * four-year spans. A failed call or a reply that is not an array is logged and leaves both values
 * as they were.
 */
#include "page11_state.h"

#include "backend/backend_client.h"
#include "backend/rpc_catalogue.h"

#include <QDebug>
#include <QPointer>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void Page11State::initState()
{
    if (m_started)
        return;
    m_started = true;
    _fetchData();
}

std::optional<qint64> Page11State::wholeNumber(const QString &text)
{
    qsizetype digitsFrom = 0;
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        digitsFrom = 1;
    // True for an empty text and for a lone sign.
    if (text.size() == digitsFrom)
        return std::nullopt;
    // toLongLong would also accept surrounding spaces, so the characters are checked first; it
    // then only has to catch overflow.
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString Page11State::batchesTextFor(const JsonValue &years)
{
    QString text;
    if (!years.isArray())
        return text;
    for (const JsonValue &year : years) {
        if (!year.isString())
            break;
        const QString received = year.toString();
        const std::optional<qint64> start = wholeNumber(received);
        // The upper limit keeps the + 4 below from overflowing. The first unusable entry ends the
        // text, and the lines built so far stay.
        if (!start || *start > std::numeric_limits<qint64>::max() - 4)
            break;
        // "2021" adds a line reading "2021-2025".
        text += u"\n• "_s + received + u'-' + QString::number(*start + 4);
    }
    return text;
}

QCoro::Task<void> Page11State::_fetchData()
{
    QPointer<Page11State> self(this);
    JsonValue result;
    try {
        result = co_await supabase().rpc(rpc::fetch_enrollment_years());
    } catch (const std::exception &error) {
        qDebug().noquote() << u"Error executing RPC: "_s + QString::fromUtf8(error.what());
        co_return;
    }
    if (!self)
        co_return;
    if (!result.isArray()) {
        qDebug().noquote() << u"Unexpected response format: "_s + displayText(result, u"null"_s);
        co_return;
    }
    m_enrollmentYears = result.toVariant().toList();
    Q_EMIT enrollmentYearsChanged();
    const QString text = batchesTextFor(result);
    if (text != m_batchesText) {
        m_batchesText = text;
        Q_EMIT batchesTextChanged();
    }
}

} // namespace tallyra
