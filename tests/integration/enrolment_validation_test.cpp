// Enrolment against the local stack: the real enrolment tree, the real check of a fixture student's
// number, and a report of an unknown number that lands in the database.
#include "../ui/enrolment_driver.h"
#include "backend/backend_client.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace tallyra;
using namespace tallyra::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// A fixture student of the demo data (server/README.md) and the class he belongs to.
const QString knownNumber = u"160121733001"_s;
const QString knownName = u"ANUMULA SAI PRIYA"_s;
const QString classPrefix = u"160121733"_s;
// A roll number the demo classes do not have, in that same class.
const QString unknownNumber = u"160121733777"_s;

struct EnrolmentPath {
    QString year, college, department;
};

class EnrolmentAgainstStack : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        env = stackEnvironment();
        BackendConfig config;
        config.url = env.value(u"TALLYRA_URL"_s);
        config.anonKey = env.value(u"TALLYRA_ANON_KEY"_s);
        BackendClient::setDefaultConfig(config);
    }

    void SetUp() override
    {
        ASSERT_FALSE(env.value(u"TALLYRA_URL"_s).isEmpty()) << "no local stack: $TALLYRA_STACK_DIR/stack.env";
        app = std::make_unique<AppDriver>();
    }

    // The year, college and department whose prefix is `prefix` in the stack's own tree.
    static std::optional<EnrolmentPath> pathTo(const QString &prefix)
    {
        const JsonValue tree = await(supabase().rpc(rpc::fetch_ycd()));
        for (const QString &year : tree.keys())
            for (const QString &college : tree[year].keys())
                for (const QString &department : tree[year][college].keys())
                    if (tree[year][college][department].toString() == prefix)
                        return EnrolmentPath{year, college, department};
        return std::nullopt;
    }

    // One value from the stack's database (psql as the stack's superuser).
    static QString sql(const QString &query)
    {
        QProcess psql;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PGHOST"_s, env.value(u"TALLYRA_PG_HOST"_s));
        environment.insert(u"PGPORT"_s, env.value(u"TALLYRA_PG_PORT"_s));
        environment.insert(u"PGDATABASE"_s, env.value(u"TALLYRA_PG_DB"_s));
        environment.insert(u"PGUSER"_s, env.value(u"TALLYRA_PG_USER"_s));
        psql.setProcessEnvironment(environment);
        psql.start(u"psql"_s, {u"-XAtq"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, u"-c"_s, query});
        EXPECT_TRUE(psql.waitForFinished(30000));
        EXPECT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
        return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
    }

    // From the role page through year, college and department to the digits, typing `lastThree`.
    void enrol(const QString &lastThree)
    {
        const std::optional<EnrolmentPath> path = pathTo(classPrefix);
        ASSERT_TRUE(path) << "the stack's tree has no class " << classPrefix.toStdString();
        ASSERT_TRUE(app->start(u"/userRole"_s));
        app->click(app->find(u"studentChoiceButton"_s));
        ASSERT_TRUE(app->waitForPage(u"UserInfo1"_s));
        QQuickItem *year = app->find(u"yearDropdown"_s);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(year); })) << "the years never came";
        app->choose(year, path->year);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"collegeDropdown"_s)); }));
        app->choose(app->find(u"collegeDropdown"_s), path->college);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"departmentDropdown"_s)); }));
        app->choose(app->find(u"departmentDropdown"_s), path->department);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"nextButton"_s)); }));
        app->click(app->find(u"nextButton"_s));
        ASSERT_TRUE(app->waitForPage(u"UserInfo2"_s));
        app->click(app->find(u"lastThreeDigitInput"_s));
        app->type(lastThree);
        ASSERT_TRUE(waitFor([&] { return AppDriver::shown(app->find(u"nextButton"_s)); }));
        app->click(app->find(u"nextButton"_s));
    }

    static QMap<QString, QString> env;
    std::unique_ptr<AppDriver> app;
};

QMap<QString, QString> EnrolmentAgainstStack::env;

} // namespace

TEST_F(EnrolmentAgainstStack, AFixtureStudentsNumberLeadsToTheLoginScreenWithHisName)
{
    enrol(knownNumber.right(3));
    QQuickItem *login = app->waitForPage(u"LoginScreen"_s);
    ASSERT_TRUE(login);
    EXPECT_EQ(Navigator::instance().pages(), (QStringList{u"UserRole"_s, u"UserInfo1"_s, u"LoginScreen"_s}));
    if (login->property("routeName").isValid())
        GTEST_SKIP() << "LoginScreen has no view yet: its inputs cannot be read";
    EXPECT_EQ(login->property("hallTicketNumber").toString(), knownNumber);
    EXPECT_EQ(login->property("name").toString(), knownName);
    EXPECT_TRUE(login->property("showHallTicket").toBool());
    EXPECT_TRUE(login->property("isStudent").toBool());
}

TEST_F(EnrolmentAgainstStack, AnUnknownNumberCanBeReportedAndCorrected)
{
    const QString countQuery = u"select coalesce(sum(report_count), 0) from tallyra.missing_htno where htno = '"_s
                               + unknownNumber + u"'"_s;
    const int before = sql(countQuery).toInt();

    enrol(unknownNumber.right(3));
    QQuickItem *invalid = app->waitForPage(u"InvalidHtnoPage"_s);
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->property("hallTicketNumber").toString(), unknownNumber);

    QObject *dialog = app->popup(u"reportDialog"_s);
    app->click(app->find(u"reportButton"_s));
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    app->click(app->findInOverlay(u"reportYes"_s));
    EXPECT_EQ(NoticeQueue::instance().current().value(u"title"_s).toString(), u"Issue Notifyed!"_s);
    EXPECT_TRUE(waitFor([&] { return sql(countQuery).toInt() == before + 1; }, std::chrono::seconds(10)))
        << "the report never reached the database";

    // The notice lies over the bottom buttons until it goes; a tap lets it go at once.
    auto *root = qobject_cast<QQuickItem *>(app->window->rootObject());
    app->click(app->find(u"noticePanel"_s, root));
    ASSERT_TRUE(waitFor([] { return !NoticeQueue::instance().showing(); }));
    app->click(app->find(u"updateButton"_s));
    ASSERT_TRUE(app->waitForPage(u"UserInfo2"_s));
    EXPECT_EQ(Navigator::instance().pages(), (QStringList{u"UserRole"_s, u"UserInfo1"_s, u"UserInfo2"_s}));
}
