#include "user_info_2_state.h"

#include "backend/value_conventions.h"
#include "core/run_detached.h"
#include "main/navigator.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

std::optional<QString> UserInfo2State::confirmedName(const JsonValue &answer)
{
    const JsonValue status = answer.value("status");
    if (!status.isBool() || !status.toBool())
        return std::nullopt;
    return answer.value("Name").toString();
}

void UserInfo2State::setPrefix(const QString &prefix)
{
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    Q_EMIT prefixChanged();
}

void UserInfo2State::digitsCompleted(const QString &digits)
{
    m_fullNumber = m_prefix + digits;
    Q_EMIT fullNumberChanged();
}

void UserInfo2State::validate()
{
    if (m_fullNumber.isEmpty() || loading())
        return;
    runDetached(_validate());
}

void UserInfo2State::previous()
{
    navigator().push(destination::userInfo1());
}

QCoro::Task<void> UserInfo2State::_validate()
{
    const QString number = m_fullNumber;
    m_validationResult.reset();
    // A number that is not 12 digits cannot exist: the backend is not asked about it. Any failure means
    // "not found": the student may still report the number from the next page.
    if (htno::isValid(number)) {
        const Fetched answer =
            co_await fetch(rpc::check_htno_exists(number), Shape::Any, u"Error checking the hall ticket number: "_s);
        if (answer.isScreenGone())
            co_return;
        if (answer)
            m_validationResult = answer.value();
    }

    const std::optional<QString> name = m_validationResult ? confirmedName(*m_validationResult) : std::nullopt;
    if (name)
        navigator().replace(destination::loginScreen(number, *name, true, true));
    else
        navigator().push(destination::invalidHtnoPage(number));
}

} // namespace tallyra
