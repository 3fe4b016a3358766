#include "user_info_1_state.h"

#include "core/logging.h"
#include "core/run_detached.h"
#include "main/navigator.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"

#include <QDebug>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

void UserInfo1State::start()
{
    runDetached(_fetchData());
}

QCoro::Task<void> UserInfo1State::_fetchData()
{
    // On failure the year placeholder simply stays; the student can only go back.
    const Fetched tree = co_await fetch(rpc::fetch_ycd(), Shape::Object, u"Error fetching enrolment lists: "_s);
    if (!tree)
        co_return;
    m_choices.setTree(tree.value());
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
        qCDebug(logging::screens).noquote() << u"No hall ticket prefix for "_s + m_choices.year() + u" / "_s
                                                   + m_choices.college() + u" / "_s + m_choices.department();
        return;
    }
    _saveChoices(m_choices.year(), m_choices.college(), m_choices.department());
    navigator().push(destination::userInfo2(*prefix));
}

void UserInfo1State::_saveChoices(QString year, QString college, QString department)
{
    // Nothing reads these back before a later sign-out clears them, so the page moves on at once.
    runDetached([](PluginRegistry &plugins, QString year, QString college, QString department) -> QCoro::Task<void> {
        PreferencesStore store = co_await PreferencesStore::open(plugins);
        co_await store.setString(prefs::year, year);
        co_await store.setString(prefs::college, college);
        co_await store.setString(prefs::department, department);
    }(plugins(), std::move(year), std::move(college), std::move(department)));
}

} // namespace tallyra
