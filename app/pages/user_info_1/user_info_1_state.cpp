#include "user_info_1_state.h"

#include "backend/backend_client.h"
#include "main/navigator.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include <QDebug>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void UserInfo1State::initState()
{
    if (m_fetchStarted)
        return;
    m_fetchStarted = true;
    _fetchData();
}

QCoro::Task<void> UserInfo1State::_fetchData()
{
    QPointer<UserInfo1State> self(this);
    JsonValue tree;
    try {
        tree = co_await supabase().rpc(rpc::fetch_ycd());
    } catch (const std::exception &error) {
        // The year placeholder simply stays; the student can only go back.
        qDebug().noquote() << u"Error fetching enrolment lists: "_s + QString::fromUtf8(error.what());
        co_return;
    }
    if (!self)
        co_return;
    if (!tree.isObject()) {
        qDebug().noquote() << u"Unexpected response format: "_s + QString::fromUtf8(tree.toJson());
        co_return;
    }
    m_choices.setTree(tree);
    Q_EMIT choicesChanged();
}

void UserInfo1State::chooseYear(const QString &year)
{
    if (year.isEmpty())
        return;
    m_choices.chooseYear(year);
    ++m_collegeGeneration;
    ++m_departmentGeneration;
    Q_EMIT choicesChanged();
}

void UserInfo1State::chooseCollege(const QString &college)
{
    if (college.isEmpty() || m_choices.year().isEmpty())
        return;
    m_choices.chooseCollege(college);
    ++m_departmentGeneration;
    Q_EMIT choicesChanged();
}

void UserInfo1State::chooseDepartment(const QString &department)
{
    if (department.isEmpty() || m_choices.college().isEmpty())
        return;
    m_choices.chooseDepartment(department);
    Q_EMIT choicesChanged();
}

void UserInfo1State::next()
{
    const std::optional<QString> prefix = m_choices.prefix();
    if (!prefix) {
        qDebug().noquote() << u"No hall ticket prefix for "_s + m_choices.year() + u" / "_s + m_choices.college()
                                  + u" / "_s + m_choices.department();
        return;
    }
    _saveChoices(m_choices.year(), m_choices.college(), m_choices.department());
    Navigator::instance().push(u"UserInfo2"_s, {{u"prefix"_s, *prefix}});
}

void UserInfo1State::_saveChoices(QString year, QString college, QString department)
{
    // Started and left running: nothing reads these back before a later sign-out clears them, so the
    // page moves on at once.
    [](QString year, QString college, QString department) -> QCoro::Task<void> {
        PreferencesStore store = co_await PreferencesStore::open();
        co_await store.setString(prefs::year, year);
        co_await store.setString(prefs::college, college);
        co_await store.setString(prefs::department, department);
    }(std::move(year), std::move(college), std::move(department));
}

} // namespace tallyra
