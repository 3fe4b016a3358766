#include "user_info_2_state.h"

#include "backend/backend_client.h"
#include "main/navigator.h"

#include <QDebug>
#include <QPointer>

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
    m_lastThreeDigits = digits;
    m_fullNumber = m_prefix + digits;
    Q_EMIT fullNumberChanged();
}

void UserInfo2State::validate()
{
    if (m_fullNumber.isEmpty() || m_validating)
        return;
    _validate();
}

void UserInfo2State::previous()
{
    Navigator::instance().push(u"/userInfo1"_s);
}

void UserInfo2State::setValidating(bool validating)
{
    if (validating == m_validating)
        return;
    m_validating = validating;
    Q_EMIT validatingChanged();
}

QCoro::Task<void> UserInfo2State::_validate()
{
    QPointer<UserInfo2State> self(this);
    const QString number = m_fullNumber;
    setValidating(true);
    m_validationResult.reset();
    JsonValue answer;
    bool answered = false;
    try {
        // The number goes as an integer; one that is not 12 digits cannot exist and fails here already.
        RpcCall call = rpc::check_htno_exists(number);
        answer = co_await supabase().rpc(std::move(call));
        answered = true;
    } catch (const std::exception &error) {
        // Any failure means "not found": the student may still report the number from the next page.
        qDebug().noquote() << u"Error checking the hall ticket number: "_s + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (answered)
        m_validationResult = answer;
    setValidating(false);

    const std::optional<QString> name = m_validationResult ? confirmedName(*m_validationResult) : std::nullopt;
    if (name) {
        Navigator::instance().pushReplacement(u"LoginScreen"_s, {{u"hallTicketNumber"_s, number},
                                                                 {u"name"_s, *name},
                                                                 {u"showHallTicket"_s, true},
                                                                 {u"isStudent"_s, true}});
    } else {
        Navigator::instance().push(u"InvalidHtnoPage"_s, {{u"hallTicketNumber"_s, number}});
    }
}

} // namespace tallyra
