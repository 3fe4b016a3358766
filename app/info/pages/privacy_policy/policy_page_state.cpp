#include "policy_page_state.h"

#include "build_settings.h"
#include "config/theme/palette.h"
#include "core/json_value.h"
#include "core/run_detached.h"
#include "main/notice_queue.h"
#include "pages/developer/developer_profiles.h"
#include "state/link_opener.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

PolicyPageState::PolicyPageState(QObject *parent) : ScreenController(parent), m_profiles(developerProfiles(JsonValue()))
{
}

QString PolicyPageState::developerNames(const QVariantList &profiles)
{
    QStringList names;
    for (const QVariant &profile : profiles)
        names.append(profile.toMap().value(u"name"_s).toString());
    return names.join(u" and "_s);
}

void PolicyPageState::start()
{
    if (m_namesDevelopers)
        runDetached(_fetchDevelopers());
}

QCoro::Task<void> PolicyPageState::_fetchDevelopers()
{
    // Uncounted: the text is shown at once with the fallback names, and a failure keeps them.
    const Fetched answer =
        co_await fetch(rpc::get_developers_profile(), Shape::Object, u"Error executing RPC: "_s, Loading::Uncounted);
    if (!answer)
        co_return;
    const JsonValue developers = answer.value().value("developers");
    if (!developers.isObject())
        co_return;
    m_profiles = developerProfiles(developers);
    Q_EMIT developersChanged();
}

QString PolicyPageState::address()
{
    return QString::fromUtf8(settings::supportEmail);
}

QUrl PolicyPageState::mailLink(const QString &subject)
{
    // Spaces as %20, not "+": mail programs read the query as RFC 6068 says, without form encoding.
    const auto encode = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return QUrl(u"mailto:"_s + address() + u"?subject="_s + encode(subject) + u"&body="_s + encode(u"Hello,"_s),
                QUrl::StrictMode);
}

void PolicyPageState::writeToSupport()
{
    runDetached(_openMail(mailLink(m_subject), m_noticeMs));
}

QCoro::Task<void> PolicyPageState::_openMail(QUrl link, int noticeMs)
{
    QPointer<PolicyPageState> self(this);
    const bool opened = co_await link_opener::launch(plugins(), link.toString(QUrl::FullyEncoded));
    if (opened || !self)
        co_return;
    notices().showText(u"No email client found on this device."_s, QColor::fromRgb(palette::slate), noticeMs,
                       QColor::fromRgb(palette::alertRed), true);
}

} // namespace tallyra
