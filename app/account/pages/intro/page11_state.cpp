#include "page11_state.h"

#include "backend/rpc_catalogue.h"
#include "core/run_detached.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void Page11State::start()
{
    runDetached(_fetchData());
}

std::optional<qint64> Page11State::wholeNumber(const QString &text)
{
    qsizetype digitsFrom = 0;
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        digitsFrom = 1;
    if (text.size() == digitsFrom)
        return std::nullopt;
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
        if (!start || *start > std::numeric_limits<qint64>::max() - 4)
            break;
        text += u"\n• "_s + received + u'-' + QString::number(*start + 4);
    }
    return text;
}

QCoro::Task<void> Page11State::_fetchData()
{
    const Fetched years = co_await fetch(rpc::fetch_enrollment_years(), Shape::Array);
    if (!years)
        co_return;
    m_enrollmentYears = years.value().toVariant().toList();
    Q_EMIT enrollmentYearsChanged();
    const QString text = batchesTextFor(years.value());
    if (text != m_batchesText) {
        m_batchesText = text;
        Q_EMIT batchesTextChanged();
    }
}

} // namespace tallyra
