#pragma once

#include "gpa_calculation.h"
#include "main/screen_controller.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <map>

namespace tallyra {

// What the SGPA and CGPA calculators share: the semester count of the student's branch and the dropdown
// it fills, the rows (courses or semesters) with their credits and the values entered for them, removing
// rows, and the last result. The entries start empty: a row counts only once a value was entered for it.
// A new choice clears the rows and the result at once, so nothing of the previous choice stays under it.
class CalculatorState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each calculator declares its own controller")

    // The signed-in student's hall ticket number (its branch code picks the curriculum).
    Q_PROPERTY(QString hallTicketNumber READ hallTicketNumber WRITE setHallTicketNumber NOTIFY hallTicketNumberChanged)
    // The dropdown's entries ({value, label}); empty until the count came (the placeholder shows).
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)
    // The value of the chosen entry; empty while none is chosen.
    Q_PROPERTY(QString chosen READ chosen NOTIFY chosenChanged)
    // Row keys in the backend's order: course names or semester numbers.
    Q_PROPERTY(QStringList rows READ rows NOTIFY rowsChanged)
    // Rows can be swiped away only while there are four or more.
    Q_PROPERTY(bool removable READ removable NOTIFY rowsChanged)
    // The last result; 0 for none (the gauge is hidden).
    Q_PROPERTY(double result READ result NOTIFY resultChanged)
    // The rows still without a value, once "Calculate" found some (so that they can be marked); empty
    // before, and again when every row has one.
    Q_PROPERTY(QStringList unfilledRows READ unfilledRows NOTIFY entriesChanged)

public:
    // The most semesters a branch is offered: no degree has more, so a larger count is a faulty answer
    // and is cut down to this.
    static constexpr int maxSemesterChoices = 12;

    using ScreenController::ScreenController;

    // How many semesters the dropdown offers for the count the backend gave: none below 1.
    static int choiceCount(qint64 semesterCount);

    QString hallTicketNumber() const { return m_hallTicketNumber; }
    void setHallTicketNumber(const QString &number);
    QVariantList choices() const { return m_choices; }
    QString chosen() const { return m_chosen; }
    QStringList rows() const { return m_rows; }
    bool removable() const { return m_rows.size() >= 4; }
    double result() const { return m_result; }
    QStringList unfilledRows() const { return m_unfilledShown ? unfilled() : QStringList(); }

    // The user picked an entry of the dropdown: the rows and the result go, the new rows are fetched.
    Q_INVOKABLE void choose(const QString &value);
    // A field accepted a value for a row.
    Q_INVOKABLE void enter(const QString &row, double value);
    // A field was emptied (by the user, or by "OK" on the invalid-entry dialog): the row has no value.
    Q_INVOKABLE void clearEntry(const QString &row);
    // The value entered for a row as its field shows it; empty when none.
    Q_INVOKABLE QString enteredText(const QString &row) const;
    // Removes a row (after the user confirmed) with its credits and entry, and tells so.
    Q_INVOKABLE void removeRow(const QString &row);
    // The "Calculate" button.
    Q_INVOKABLE virtual void calculate() = 0;

Q_SIGNALS:
    void hallTicketNumberChanged();
    void choicesChanged();
    void chosenChanged();
    void rowsChanged();
    void resultChanged();
    void entriesChanged();

protected:
    void start() override;
    // Fetches the rows of the chosen entry.
    virtual QCoro::Task<void> fetchRows() = 0;
    // After a calculation that had nothing to compute: the rows without a value are marked from now on.
    void showUnfilledRows();
    // The dropdown's label of a choice n.
    virtual QString choiceLabel(int n) const = 0;
    // The notices of this calculator: on opening, after a row went.
    virtual void showOpeningNotice() = 0;
    virtual void showRemovedNotice(const QString &row) = 0;

    QString branchCode() const;
    void setChosen(const QString &value);
    // New rows from a backend object of row → credits; the entries start empty.
    void setRows(const nlohmann::ordered_json &credits);
    void clearRows();
    void setResult(double result);
    // The rows in order with their credits (read by `readCredits`) and entries.
    template <typename ReadCredits>
    std::vector<gpa::Row> gpaRows(ReadCredits readCredits) const
    {
        std::vector<gpa::Row> out;
        for (const QString &row : m_rows) {
            const std::string key = row.toStdString();
            const auto entry = m_entries.find(row);
            out.push_back({readCredits(row, m_credits.contains(key) ? m_credits.at(key) : nlohmann::ordered_json()),
                           entry == m_entries.end() ? std::nullopt : std::optional<double>(entry->second)});
        }
        return out;
    }
    const std::map<QString, double> &entries() const { return m_entries; }
    bool hasCredits() const { return m_credits.is_object(); }

private:
    QCoro::Task<void> _fetchSemesterCount();
    QStringList unfilled() const;

    QString m_hallTicketNumber;
    QVariantList m_choices;
    QString m_chosen;
    QStringList m_rows;
    // Null until the credits came.
    nlohmann::ordered_json m_credits;
    std::map<QString, double> m_entries;
    bool m_unfilledShown = false;
    double m_result = 0;
};

} // namespace tallyra
