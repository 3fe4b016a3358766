#pragma once

#include "main/screen_controller.h"

#include <QVariantList>
#include <QVariantMap>

namespace tallyra {

// A student's four CGPA ranks, as the search screen hands them over.
class RanksState : public tallyra::ScreenController {
    Q_OBJECT
    QML_ELEMENT

    // `clg_dep`, `clg`, `dep`, `year`, their totals (`…_tot`), `dep_name` and `clg_name`.
    Q_PROPERTY(QVariantMap input READ input WRITE setInput NOTIFY inputChanged)
    // Four ScopeRanks.
    Q_PROPERTY(QVariantList ranks READ ranks NOTIFY inputChanged)

public:
    using ScreenController::ScreenController;

    QVariantMap input() const { return m_input; }
    void setInput(const QVariantMap &input);
    QVariantList ranks() const;

Q_SIGNALS:
    void inputChanged();

private:
    QVariantMap m_input;
};

} // namespace tallyra
