#pragma once

#include "main/screen_controller.h"
#include "models/json_list_model.h"
#include "models/labelled_figure.h"

#include <QVariant>
#include <QVariantList>

namespace tallyra {

// One semester's page: its SGPA ranks (when it has them) and a card per subject; a subject with
// statistics opens its own page.
class SemestersState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The semester entry and the student's record without its semesters (JsonValues).
    Q_PROPERTY(QVariant semester READ semester WRITE setSemester NOTIFY inputsChanged)
    Q_PROPERTY(QVariant record READ record WRITE setRecord NOTIFY inputsChanged)

    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(bool hasRanks READ hasRanks NOTIFY inputsChanged)
    // Four ScopeRanks.
    Q_PROPERTY(QVariantList ranks READ ranks NOTIFY inputsChanged)
    // One row per subject, in the semester's order.
    Q_PROPERTY(tallyra::JsonListModel *subjects READ subjects CONSTANT)

public:
    explicit SemestersState(QObject *parent = nullptr);

    QVariant semester() const { return QVariant::fromValue(m_semester); }
    void setSemester(const QVariant &semester);
    QVariant record() const { return QVariant::fromValue(m_record); }
    void setRecord(const QVariant &record);

    QString title() const;
    bool hasRanks() const;
    QVariantList ranks() const;
    JsonListModel *subjects() const { return m_subjects; }

    Q_INVOKABLE QString subjectName(int row) const;
    Q_INVOKABLE tallyra::LabelledFigure gradeFigure(int row) const;
    Q_INVOKABLE bool opensSubject(int row) const;
    // Opens the subject of one row, when it has statistics.
    Q_INVOKABLE void openSubject(int row);

Q_SIGNALS:
    void inputsChanged();

private:
    JsonValue m_semester;
    JsonValue m_record;
    JsonListModel *m_subjects;
};

} // namespace tallyra
