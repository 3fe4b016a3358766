#pragma once

#include "main/screen_controller.h"
#include "models/json_list_model.h"
#include "models/labelled_figure.h"
#include "widgets/profile_detailes/profile_identity.h"

#include <QVariant>

namespace tallyra {

// The results tab: the student's details above one card per published semester, in the backend's order.
// A card opens that semester's page. It fetches nothing.
class ResultsPageState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The record as the main screen hands it over (a JsonValue).
    Q_PROPERTY(QVariant record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(tallyra::ProfileIdentity identity READ identity NOTIFY recordChanged)
    // One row per semester: `semester` and the whole entry as `row`.
    Q_PROPERTY(tallyra::JsonListModel *semesters READ semesters CONSTANT)

public:
    explicit ResultsPageState(QObject *parent = nullptr);

    QVariant record() const { return QVariant::fromValue(m_record); }
    void setRecord(const QVariant &record);
    ProfileIdentity identity() const { return ProfileIdentity::fromRecord(m_details); }
    JsonListModel *semesters() const { return m_semesters; }

    // The figures of the card of one row.
    Q_INVOKABLE tallyra::LabelledFigure sgpaFigure(int row) const;
    Q_INVOKABLE tallyra::LabelledFigure backlogsFigure(int row) const;
    // Opens the semester of one row.
    Q_INVOKABLE void openSemester(int row);
    // Opens the comparison of this student with another.
    Q_INVOKABLE void openComparison();

Q_SIGNALS:
    void recordChanged();

private:
    JsonValue m_record;
    // The record without its semesters: what the details block and the semester pages are given.
    JsonValue m_details;
    JsonListModel *m_semesters;
};

} // namespace tallyra
