#pragma once

#include "widgets/ranking_view/unit_ranking_state.h"

namespace tallyra {

// The departments of a year by pass percentage, optionally within one college.
class DepartmentRankingState : public tallyra::UnitRankingState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DepartmentRankingState(QObject *parent = nullptr)
        : UnitRankingState(filters::Family::DepartmentRanking, "department", parent)
    {
    }
};

} // namespace tallyra
