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

int CalculatorState::choiceCount(qint64 semesterCount)
{
    return int(std::clamp<qint64>(semesterCount, 0, maxSemesterChoices));
}

QCoro::Task<void> CalculatorState::_fetchSemesterCount()
{
    const Fetched count = co_await fetch(rpc::semester_done_count(branchCode()));
    // No number: the placeholder stays.
    if (!count || !count.value().isInteger())
        co_return;
    QVariantList choices;
    for (int n = 1; n <= choiceCount(count.value().toInteger()); ++n)
        choices.append(
            QVariantMap{{QStringLiteral("value"), QString::number(n)}, {QStringLiteral("label"), choiceLabel(int(n))}});
    m_choices = choices;
    Q_EMIT choicesChanged();
}

void CalculatorState::choose(const QString &value)
{
    setChosen(value);
    clearRows();
    setResult(0);
    runDetached(fetchRows());
}

void CalculatorState::enter(const QString &row, double value)
{
    if (!m_rows.contains(row))
        return;
    m_entries[row] = value;
    Q_EMIT entriesChanged();
}

void CalculatorState::clearEntry(const QString &row)
{
    if (m_entries.erase(row) > 0)
        Q_EMIT entriesChanged();
}

QStringList CalculatorState::unfilled() const
{
    QStringList rows;
    for (const QString &row : m_rows) {
        if (!m_entries.contains(row))
            rows.append(row);
    }
    return rows;
}

void CalculatorState::showUnfilledRows()
{
    m_unfilledShown = true;
    Q_EMIT entriesChanged();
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
    Q_EMIT entriesChanged();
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
    m_unfilledShown = false;
    m_rows.clear();
    for (const auto &[key, value] : credits.items())
        m_rows.append(QString::fromStdString(key));
    Q_EMIT rowsChanged();
    Q_EMIT entriesChanged();
}

void CalculatorState::clearRows()
{
    setRows(nlohmann::ordered_json());
}

void CalculatorState::setResult(double result)
{
    if (result == m_result)
        return;
    m_result = result;
    Q_EMIT resultChanged();
}

} // namespace tallyra
