#pragma once

#include "main/screen_controller.h"
#include "models/json_list_model.h"
#include "models/labelled_figure.h"

#include <QColor>
#include <QVariant>
#include <QVariantMap>

namespace tallyra {

// Looks up any student's record by hall ticket number and shows his header and semesters. Exactly one of
// three views shows: the prompt (nothing searched yet), the record (the last search found one) or the
// invalid view (the last submission was refused or found nothing). A search the backend could not answer
// says so and leaves the view as it was. A search counts as "search_htno" only when it found a record.
class SearchStudentScreenState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // Who searches: only for the usage counter.
    Q_PROPERTY(bool isStudent MEMBER m_isStudent NOTIFY inputsChanged)
    Q_PROPERTY(QString hallTicketNumber MEMBER m_hallTicketNumber NOTIFY inputsChanged)
    Q_PROPERTY(QString uid MEMBER m_uid NOTIFY inputsChanged)

    Q_PROPERTY(View currentView READ currentView NOTIFY outcomeChanged)
    // The last refused or unknown text, and the X letters that fill it up to twelve characters.
    Q_PROPERTY(QString rejectedInput READ rejectedInput NOTIFY outcomeChanged)
    Q_PROPERTY(QString fillerLetters READ fillerLetters NOTIFY outcomeChanged)

    // The found record's header.
    Q_PROPERTY(QString name READ name NOTIFY outcomeChanged)
    Q_PROPERTY(QColor nameColor READ nameColor NOTIFY outcomeChanged)
    Q_PROPERTY(QString collegeName READ collegeName NOTIFY outcomeChanged)
    Q_PROPERTY(QString batchLine READ batchLine NOTIFY outcomeChanged)
    Q_PROPERTY(QString yearLine READ yearLine NOTIFY outcomeChanged)
    Q_PROPERTY(QString recordNumber READ recordNumber NOTIFY outcomeChanged)
    Q_PROPERTY(QString performance READ performance NOTIFY outcomeChanged)
    Q_PROPERTY(bool passed READ passed NOTIFY outcomeChanged)
    // The CGPA (passed) or the backlogs (otherwise) on the button, with its colour, and the caption below.
    Q_PROPERTY(tallyra::LabelledFigure standing READ standing NOTIFY outcomeChanged)
    // The button opens the ranks only when all four CGPA ranks are there.
    Q_PROPERTY(bool ranksAvailable READ ranksAvailable NOTIFY outcomeChanged)
    // One row per semester of the found record.
    Q_PROPERTY(tallyra::JsonListModel *semesters READ semesters CONSTANT)

public:
    enum class View { Prompt, Record, Invalid };
    Q_ENUM(View)

    explicit SearchStudentScreenState(QObject *parent = nullptr);

    // Whether an answer is a record this screen can show: an object with every key it reads (`cgpa` may
    // be missing).
    static bool isRecord(const JsonValue &answer);
    // The Ranks page's input from a record.
    static QVariantMap ranksInput(const JsonValue &record);

    View currentView() const;
    QString rejectedInput() const { return m_rejectedInput.value_or(QString()); }
    QString fillerLetters() const;
    QString name() const;
    QColor nameColor() const;
    QString collegeName() const;
    QString batchLine() const;
    QString yearLine() const;
    QString recordNumber() const;
    QString performance() const;
    bool passed() const;
    LabelledFigure standing() const;
    bool ranksAvailable() const;
    JsonListModel *semesters() const { return m_semesters; }

    // The user submitted the search field's text.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE tallyra::LabelledFigure sgpaFigure(int row) const;
    Q_INVOKABLE tallyra::LabelledFigure backlogsFigure(int row) const;
    Q_INVOKABLE void openSemester(int row);
    // The CGPA/backlogs button: the ranks, when the record has all four.
    Q_INVOKABLE void openRanks();
    // Opens the comparison of the found student with another.
    Q_INVOKABLE void openComparison();

Q_SIGNALS:
    void inputsChanged();
    void outcomeChanged();

protected:
    void start() override;

private:
    QCoro::Task<void> _fetchStudentData(QString text);
    void _logFeatureUsage();
    void _showRecord(const JsonValue &record);
    void _reject(const QString &text);
    QString field(const char *key) const;

    bool m_isStudent = false;
    QString m_hallTicketNumber;
    QString m_uid;
    // Null while none is shown.
    JsonValue m_record;
    // The record without its semesters, for the semester pages.
    JsonValue m_recordWithoutSemesters;
    std::optional<QString> m_rejectedInput;
    JsonListModel *m_semesters;
    // Only the answer to the latest submission is shown.
    int m_submission = 0;
};

} // namespace tallyra
