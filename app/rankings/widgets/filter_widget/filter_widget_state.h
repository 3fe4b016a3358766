#pragma once

#include "filter_sheet_state.h"
#include "main/screen_controller.h"

#include <QMap>
#include <QStringList>

namespace tallyra {

// The filter button of an analytics screen: at every opening it shows the "Note!" notice and fetches the
// enrolment years; after the options page it fetches the breakdown the chosen kinds need and asks its view
// to open their sheet. A fetch that fails leaves the lists as they were and says so in an error notice, and
// the sheet opens anyway.
class FilterWidgetState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    // The years the sheets offer: the enrolment years, then the keys of the latest breakdown.
    Q_PROPERTY(QStringList years READ years NOTIFY listsChanged)

public:
    using ScreenController::ScreenController;

    QStringList years() const { return m_years; }
    // The latest breakdown of the procedure the sheet's kind needs (null when it never came).
    // `kind` is a FilterSheetState::Kind.
    Q_INVOKABLE QVariant breakdownFor(int kind) const;

    // The options page closed with these kinds: fetch what their sheet needs, then ask for the sheet.
    Q_INVOKABLE void initializeFilters(const QStringList &chosenKinds);

Q_SIGNALS:
    void listsChanged();
    // The sheet of this FilterSheetState::Kind should open.
    void sheetRequested(int kind);

protected:
    void start() override;

private:
    QCoro::Task<void> _fetchYears();
    QCoro::Task<void> _openSheet(FilterSheetState::Kind kind);
    void _showFetchError();

    QStringList m_years;
    QMap<FilterSheetState::Kind, JsonValue> m_breakdowns;
};

} // namespace tallyra
