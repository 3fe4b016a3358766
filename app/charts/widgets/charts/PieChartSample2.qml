import Tallyra.Charts

// The result breakdown of the student ranking: "Strength" counts every student ("total_students").
ResultBreakdownPie {
    strengthKey: "total_students"
}
