#include "features_table_data.h"

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

const std::array<FeaturesTableData::Row, 5> &FeaturesTableData::rows()
{
    static const QString yes = u"assets/icons/verified.svg"_s;
    static const QString no = u"assets/icons/no.svg"_s;
    static const std::array<Row, 5> table{{
        {u"Search Results"_s, yes, yes},
        {u"Advance Analytics"_s, yes, yes},
        {u"GPA Calculators"_s, yes, no},
        {u"Semesterwise Results"_s, yes, no},
        {u"Personalised Dashboard"_s, yes, no},
    }};
    return table;
}

int FeaturesTableData::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows().size());
}

QVariant FeaturesTableData::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = rows()[size_t(index.row())];
    switch (role) {
    case FeatureRole:
    case Qt::DisplayRole:
        return row.feature;
    case StudentRole:
        return row.student;
    case NonStudentRole:
        return row.nonStudent;
    default:
        return {};
    }
}

QHash<int, QByteArray> FeaturesTableData::roleNames() const
{
    return {{FeatureRole, "feature"}, {StudentRole, "student"}, {NonStudentRole, "nonStudent"}};
}

} // namespace tallyra
