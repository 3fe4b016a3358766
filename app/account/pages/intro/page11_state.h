#pragma once

#include "core/json_value.h"
#include "main/screen_controller.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace tallyra {

// The "Intended Users" page: the batches (enrolment years) the data covers, fetched each time the page
// is created. Nothing is shown to the user when the fetch fails; the batches line stays empty.
class Page11State : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    // The years as received (empty until a list arrives).
    Q_PROPERTY(QVariantList enrollmentYears READ enrollmentYears NOTIFY enrollmentYearsChanged)
    // "\n• 2021-2025" for each year, in the order received.
    Q_PROPERTY(QString batchesText READ batchesText NOTIFY batchesTextChanged)

public:
    using ScreenController::ScreenController;

    QVariantList enrollmentYears() const { return m_enrollmentYears; }
    QString batchesText() const { return m_batchesText; }

    // The batches text of a fetched year list: for each year, in the order received, "\n• ", the year as
    // received, "-", and the year plus four. A year that is not text holding a whole number ends the text
    // at the years before it. Anything but a list gives an empty text.
    static QString batchesTextFor(const JsonValue &years);
    // A year read as a whole number (optional sign, digits only), when it is one.
    static std::optional<qint64> wholeNumber(const QString &text);

Q_SIGNALS:
    void enrollmentYearsChanged();
    void batchesTextChanged();

protected:
    // Starts the fetch.
    void start() override;

private:
    QCoro::Task<void> _fetchData();

    QVariantList m_enrollmentYears;
    QString m_batchesText;
};

} // namespace tallyra
