#pragma once

#include "widgets/ranking_view/unit_ranking_state.h"

namespace tallyra {

// The colleges of a year by pass percentage, optionally within one department.
class CollegeRankingState : public tallyra::UnitRankingState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CollegeRankingState(QObject *parent = nullptr)
        : UnitRankingState(filters::Family::CollegeRanking, "college", parent)
    {
    }
};

} // namespace tallyra
