#pragma once

#include "filter_selection.h"
#include "main/screen_controller.h"

#include <QVariantMap>

namespace tallyra {

// The base of the analytics screens' controllers: the screen's filter selection, starting from the hall
// ticket number's year, the whole university and every department; one fetch at the start and one per
// applied filter, through the family's procedure for the selection. `loading` holds while the latest of
// these fetches runs; a screen's own smaller fetches do not count. Only the answer of the latest request
// is taken (an earlier one arriving late would show another tab's or filter's figures); a failure keeps
// what is shown, together with the selection it is of, is logged, is told in an error notice, and leaves
// the screen `stale` until a fetch succeeds.
class AnalyticsScreenState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each analytics screen declares its own controller")
    Q_PROPERTY(QString hallTicketNumber READ hallTicketNumber WRITE setHallTicketNumber NOTIFY hallTicketNumberChanged)
    // "year", "college", "department" and the screen's own keys.
    Q_PROPERTY(QVariantMap selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(QString year READ year NOTIFY selectionChanged)
    Q_PROPERTY(QString college READ college NOTIFY selectionChanged)
    Q_PROPERTY(QString department READ department NOTIFY selectionChanged)
    // What the figures shown are of: the selection of the last answer taken (the starting selection before
    // any). Headers read this, so that a failed fetch never puts a new name over old figures.
    Q_PROPERTY(QVariantMap shownSelection READ shownSelection NOTIFY shownChanged)
    Q_PROPERTY(QString shownYear READ shownYear NOTIFY shownChanged)
    Q_PROPERTY(QString shownCollege READ shownCollege NOTIFY shownChanged)
    Q_PROPERTY(QString shownDepartment READ shownDepartment NOTIFY shownChanged)
    // An answer has been taken (an empty one too): the view shows what it holds, not the loading state.
    Q_PROPERTY(bool answered READ answered NOTIFY shownChanged)
    // The latest fetch of the figures failed and none has succeeded since: what is shown is not up to date.
    Q_PROPERTY(bool stale READ stale NOTIFY staleChanged)

public:
    QString hallTicketNumber() const { return m_hallTicketNumber; }
    void setHallTicketNumber(const QString &htno);
    QVariantMap selection() const { return m_selection; }
    QString year() const { return m_selection.value(filters::yearKey).toString(); }
    QString college() const { return m_selection.value(filters::collegeKey).toString(); }
    QString department() const { return m_selection.value(filters::departmentKey).toString(); }
    QVariantMap shownSelection() const { return m_shownSelection; }
    QString shownYear() const { return m_shownSelection.value(filters::yearKey).toString(); }
    QString shownCollege() const { return m_shownSelection.value(filters::collegeKey).toString(); }
    QString shownDepartment() const { return m_shownSelection.value(filters::departmentKey).toString(); }
    bool answered() const { return m_answered; }
    bool stale() const { return m_stale; }

    // The filter button's apply callback: the new selection replaces the old one (the screen's own keys
    // follow the screen's state) and the figures are fetched again.
    Q_INVOKABLE void applyFilters(const QVariantMap &selection);
    // Asks again for the current selection's figures (after a failed fetch); nothing while a fetch runs.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void hallTicketNumberChanged();
    void selectionChanged();
    void shownChanged();
    void staleChanged();

protected:
    AnalyticsScreenState(filters::Family family, QObject *parent);

    void start() override;
    // Sets one of the screen's own keys and fetches again.
    void setScreenKey(const QString &key, const QString &value);

    // The screen's own keys, added to every selection.
    virtual void addScreenKeys(QVariantMap &selection) const = 0;
    virtual Shape answerShape() const = 0;
    virtual QString errorPrefix() const { return QStringLiteral("Error executing RPC: "); }
    // Whether an answer of the right shape holds what the screen reads; one that does not is a failed fetch
    // ("Unexpected response format: …") and the screen keeps what it shows.
    virtual bool readable(const JsonValue &) const { return true; }
    // A fitting answer arrived for the current selection.
    virtual void takeAnswer(const JsonValue &answer) = 0;

    // The family's procedure for `selection`, called (not counted in `loading`) and its answer checked and
    // logged as for the screen's own fetch (a selection the family has no procedure for fails without a call).
    QCoro::Task<Fetched> fetchSelection(QVariantMap selection);
    // Sets a key of the selection without fetching.
    void setSelectionKey(const QString &key, const QString &value);
    // Tells the user that what is shown stays because the figures could not be loaded.
    void reportFetchFailure();

private:
    QCoro::Task<void> _fetchData();
    void setStale(bool stale);

    filters::Family m_family;
    QString m_hallTicketNumber;
    QVariantMap m_selection;
    QVariantMap m_shownSelection;
    bool m_answered = false;
    bool m_stale = false;
    quint64 m_latestRequest = 0;
    bool m_fetching = false; // the latest fetch of the figures is running
};

} // namespace tallyra
