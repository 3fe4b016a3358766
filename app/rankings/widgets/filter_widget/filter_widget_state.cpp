#include "filter_widget_state.h"

#include "core/run_detached.h"
#include "main/after_first_frame.h"
#include "main/notice_queue.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

constexpr int noteMs = 3000;
constexpr int errorMs = 4000;

std::optional<RpcCall> breakdownProcedure(FilterSheetState::Kind kind)
{
    switch (kind) {
    case FilterSheetState::Year:
        return std::nullopt;
    case FilterSheetState::YearCollege:
        return rpc::fetch_yc();
    case FilterSheetState::YearDepartment:
        return rpc::fetch_yd();
    case FilterSheetState::YearCollegeDepartment:
        return rpc::fetch_ycd();
    }
    return std::nullopt;
}

} // namespace

void FilterWidgetState::start()
{
    if (QQuickItem *item = view()) {
        runAfterFirstFrame(item, this, [this] {
            notices().showNotice(NoticeQueue::Information, u"Note!"_s, u"Use filters to view relevant data."_s, noteMs);
        });
    }
    runDetached(_fetchYears());
}

QVariant FilterWidgetState::breakdownFor(int kind) const
{
    return QVariant::fromValue(m_breakdowns.value(FilterSheetState::Kind(kind)));
}

void FilterWidgetState::initializeFilters(const QStringList &chosenKinds)
{
    runDetached(_openSheet(FilterSheetState::kindFor(chosenKinds)));
}

QCoro::Task<void> FilterWidgetState::_fetchYears()
{
    const Fetched years = co_await fetch(rpc::fetch_enrollment_years(), Shape::Array);
    if (years.isScreenGone())
        co_return;
    if (!years) {
        _showFetchError();
        co_return;
    }
    // Only texts are years; a list without any keeps the years shown.
    QStringList list;
    for (const JsonValue &year : years.value())
        if (year.isString())
            list << year.toString();
    if (list.isEmpty() && !years.value().isEmpty())
        co_return;
    // A breakdown that came first rules the years: a year it lacks would open no college or department.
    if (!m_breakdowns.isEmpty())
        co_return;
    m_years = list;
    Q_EMIT listsChanged();
}

QCoro::Task<void> FilterWidgetState::_openSheet(FilterSheetState::Kind kind)
{
    if (std::optional<RpcCall> procedure = breakdownProcedure(kind)) {
        // Every press fetches again: the lists follow what the backend publishes.
        const Fetched breakdown = co_await fetch(std::move(*procedure), Shape::Object);
        if (breakdown.isScreenGone())
            co_return;
        if (breakdown) {
            m_breakdowns.insert(kind, breakdown.value());
            m_years = breakdown.value().keys();
            Q_EMIT listsChanged();
        } else {
            _showFetchError();
        }
    }
    Q_EMIT sheetRequested(int(kind));
}

void FilterWidgetState::_showFetchError()
{
    notices().showNotice(NoticeQueue::Error, u"Filters unavailable"_s, u"The filter lists could not be loaded."_s,
                         errorMs);
}

} // namespace tallyra
