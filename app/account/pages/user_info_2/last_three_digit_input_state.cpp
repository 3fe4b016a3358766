#include "last_three_digit_input_state.h"

namespace tallyra {

QString LastThreeDigitInputState::sanitize(const QString &edited)
{
    QString digits;
    for (const QChar c : edited) {
        if (digits.size() == boxCount)
            break;
        // ASCII only: other scripts' digits would not make a hall ticket number.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

LastThreeDigitInputState::BoxLook LastThreeDigitInputState::boxLook(int index, int typedCount, bool inputFocused)
{
    if (index < typedCount)
        return Filled;
    if (inputFocused && index == typedCount)
        return Focused;
    return Empty;
}

QString LastThreeDigitInputState::edit(const QString &edited)
{
    const QString digits = sanitize(edited);
    if (digits == m_text)
        return digits;
    m_text = digits;
    Q_EMIT textChanged();
    if (m_text.size() == boxCount)
        Q_EMIT completed(m_text);
    return m_text;
}

} // namespace tallyra
