import Tallyra.Charts

// The result breakdown of a subject: "Strength" counts those who appeared ("total_appeared").
ResultBreakdownPie {
    strengthKey: "total_appeared"
}
