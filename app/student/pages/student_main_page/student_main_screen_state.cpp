#include "student_main_screen_state.h"

#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "core/display_text.h"
#include "core/logging.h"
#include "core/run_detached.h"
#include "main/app_services.h"
#include "state/preference_keys.h"
#include "state/preferences_store.h"
#include "state/usage_logging.h"

#include <QDebug>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

const QString errorPrefix = u"Error fetching student data: "_s;

} // namespace

StudentMainScreenState::StudentMainScreenState(QObject *parent) : ScreenController(parent)
{
    // The bolt shows from the first frame until the record is in.
    beginLoading();
    m_patience.setSingleShot(true);
    m_patience.setInterval(std::chrono::seconds(15));
    connect(&m_patience, &QTimer::timeout, this, [this] { _setUnavailable(true); });
    m_retry.setSingleShot(true);
    m_retry.setInterval(std::chrono::seconds(10));
    connect(&m_retry, &QTimer::timeout, this, &StudentMainScreenState::retry);
}

QString StudentMainScreenState::gender() const
{
    return displayText(m_record.record.value("gender"));
}

void StudentMainScreenState::setPatienceMs(int ms)
{
    if (ms == m_patience.interval())
        return;
    // A running wait starts again with the new bound.
    m_patience.setInterval(ms);
    Q_EMIT timingChanged();
}

void StudentMainScreenState::setRetryIntervalMs(int ms)
{
    if (ms == m_retry.interval())
        return;
    m_retry.setInterval(ms);
    Q_EMIT timingChanged();
}

void StudentMainScreenState::start()
{
    try {
        if (const std::optional<User> user = backend().auth().currentUser()) {
            m_userId = user->id;
            m_email = user->email;
            m_avatarAddress = user->avatarUrl().value_or(QString());
        }
    } catch (const std::exception &error) {
        qCDebug(logging::screens).noquote() << errorPrefix + QString::fromUtf8(error.what());
    }
    _load();
}

void StudentMainScreenState::retry()
{
    if (m_ready)
        return;
    m_retry.stop();
    _load();
}

void StudentMainScreenState::_load()
{
    if (!loading())
        beginLoading();
    m_patience.start();
    runDetached(_fetchStudentData(++m_attempt));
}

QCoro::Task<void> StudentMainScreenState::_fetchStudentData(int attempt)
{
    QPointer<StudentMainScreenState> self(this);
    PreferencesStore store = co_await PreferencesStore::open(plugins());
    if (!self)
        co_return;
    co_await store.setString(prefs::uid, m_userId);
    if (!self)
        co_return;

    const Fetched prepared = co_await fetch(rpc::check_x_real(m_userId), Shape::Any, errorPrefix);
    if (prepared.isScreenGone())
        co_return;
    if (!prepared) {
        _fail(attempt, {}, true);
        co_return;
    }
    if (!prepared.value().isBool()) {
        _fail(attempt, unexpectedResponseFormat(prepared.value()), true);
        co_return;
    }
    if (!prepared.value().toBool()) {
        const bool updated = co_await _updateSource(attempt);
        if (!self || !updated)
            co_return;
    }

    std::optional<RpcCall> recordCall;
    try {
        recordCall = rpc::get_student_data(m_hallTicketNumber);
    } catch (const std::exception &error) {
        // The number itself is unusable: asking again cannot mend that.
        _fail(attempt, QString::fromUtf8(error.what()), false);
        co_return;
    }
    const Fetched record = co_await fetch(std::move(*recordCall), Shape::Object, errorPrefix);
    if (record.isScreenGone())
        co_return;
    if (!record) {
        _fail(attempt, {}, true);
        co_return;
    }
    if (m_ready)
        co_return;
    m_record = StudentRecord::derive(record.value());
    m_ready = true;
    m_patience.stop();
    m_retry.stop();
    endLoading();
    Q_EMIT recordChanged();
    _setUnavailable(false);
}

QCoro::Task<bool> StudentMainScreenState::_updateSource(int attempt)
{
    QPointer<StudentMainScreenState> self(this);
    const std::shared_ptr<AppBackend> backend = services()->sharedBackend();
    QString error;
    try {
        co_await backend->invokeFunction(functions::update_source(m_userId));
    } catch (const std::exception &failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!self)
        co_return false;
    if (!error.isEmpty()) {
        _fail(attempt, error, true);
        co_return false;
    }
    co_return true;
}

void StudentMainScreenState::_fail(int attempt, const QString &error, bool retryLater)
{
    // fetch() has logged and recorded its own failures; the others are logged here.
    if (!error.isEmpty()) {
        qCDebug(logging::screens).noquote() << errorPrefix + error;
        setFailure(error);
    }
    // A later attempt is under way, or an earlier one brought the record: this failure changes nothing.
    if (attempt != m_attempt || m_ready)
        return;
    m_patience.stop();
    endLoading();
    _setUnavailable(true);
    if (retryLater)
        m_retry.start();
}

void StudentMainScreenState::_setUnavailable(bool unavailable)
{
    if (unavailable == m_unavailable)
        return;
    m_unavailable = unavailable;
    Q_EMIT unavailableChanged();
}

void StudentMainScreenState::selectTab(int index)
{
    _onPageChanged(index);
}

void StudentMainScreenState::_onPageChanged(int index)
{
    if (index != m_selectedTab) {
        m_selectedTab = index;
        Q_EMIT selectedTabChanged();
    }
    usage::logAnalyticsEvent(plugins(), usage::event::screenTapped, usage::event::screenNameParameter, tabName(index));
}

QString StudentMainScreenState::tabName(int index)
{
    switch (index) {
    case 0:
        return u"ProfileScreen"_s;
    case 1:
        return u"ResultsScreen"_s;
    default:
        return u"HomeScreen"_s;
    }
}

} // namespace tallyra
