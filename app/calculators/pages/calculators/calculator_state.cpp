#include "calculator_state.h"

#include "backend/value_conventions.h"
#include "core/display_text.h"
#include "core/run_detached.h"
#include "main/after_first_frame.h"

#include <algorithm>
#include <cmath>

namespace tallyra {

void CalculatorState::setHallTicketNumber(const QString &number)
{
    if (number == m_hallTicketNumber)
        return;
    m_hallTicketNumber = number;
    Q_EMIT hallTicketNumberChanged();
}

void CalculatorState::start()
{
    runDetached(_fetchSemesterCount());
    if (QQuickItem *item = view())
        runAfterFirstFrame(item, this, [this] { showOpeningNotice(); });
}

QString CalculatorState::branchCode() const
{
    return htno::branchCode(m_hallTicketNumber);
}

QCoro::Task<void> CalculatorState::_fetchSemesterCount()
{
    const Fetched count = co_await fetch(rpc::semester_done_count(branchCode()));
    // No number: the placeholder stays.
    if (!count || !count.value().isInteger())
        co_return;
    QVariantList choices;
    for (qint64 n = 1; n <= std::min<qint64>(count.value().toInteger(), 8); ++n)
        choices.append(
            QVariantMap{{QStringLiteral("value"), QString::number(n)}, {QStringLiteral("label"), choiceLabel(int(n))}});
    m_choices = choices;
    Q_EMIT choicesChanged();
}

void CalculatorState::enter(const QString &row, double value)
{
    if (m_rows.contains(row))
        m_entries[row] = value;
}

QString CalculatorState::enteredText(const QString &row) const
{
    const auto entry = m_entries.find(row);
    if (entry == m_entries.end())
        return {};
    const double value = entry->second;
    return value == std::trunc(value) ? QString::number(qint64(value)) : shortestDecimalText(value);
}

void CalculatorState::removeRow(const QString &row)
{
    if (!m_rows.removeOne(row))
        return;
    m_credits.erase(row.toStdString());
    m_entries.erase(row);
    Q_EMIT rowsChanged();
    showRemovedNotice(row);
}

void CalculatorState::setChosen(const QString &value)
{
    m_chosen = value;
    Q_EMIT chosenChanged();
}

void CalculatorState::setRows(const nlohmann::ordered_json &credits)
{
    m_credits = credits;
    m_entries.clear();
    m_rows.clear();
    for (const auto &[key, value] : credits.items())
        m_rows.append(QString::fromStdString(key));
    Q_EMIT rowsChanged();
}

void CalculatorState::clearRows()
{
    m_credits = nlohmann::ordered_json();
    m_entries.clear();
    m_rows.clear();
    Q_EMIT rowsChanged();
}

void CalculatorState::setResult(double result)
{
    if (result == m_result)
        return;
    m_result = result;
    Q_EMIT resultChanged();
}

} // namespace tallyra
