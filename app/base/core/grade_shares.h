#pragma once

#include <QString>

#include <array>
#include <utility>

namespace tallyra {

// The grades of a subject's "gpa_distribution", in the order its charts show them: the label and the
// member that holds the grade's share ("unk" is "Unknown_percentage").
inline const std::array<std::pair<QString, const char *>, 9> &gradeShareKeys()
{
    static const std::array<std::pair<QString, const char *>, 9> keys{{
        {QStringLiteral("S"), "S_percentage"},
        {QStringLiteral("A"), "A_percentage"},
        {QStringLiteral("B"), "B_percentage"},
        {QStringLiteral("C"), "C_percentage"},
        {QStringLiteral("D"), "D_percentage"},
        {QStringLiteral("E"), "E_percentage"},
        {QStringLiteral("F"), "F_percentage"},
        {QStringLiteral("Ab"), "Ab_percentage"},
        {QStringLiteral("unk"), "Unknown_percentage"},
    }};
    return keys;
}

} // namespace tallyra
