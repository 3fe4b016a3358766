#pragma once

// Drives MyApp in a bare view, with the plug-ins the test registered, the way a user does: finds items
// by objectName, types into fields, clicks buttons (scrolling the form first when it must), and reads
// the notice on screen. Shared by the login screen's UI and integration tests.

#include "backend/app_backend.h"
#include "backend/auth_client.h"
#include "backend/backend_client.h"
#include "main/app_services.h"
#include "main/navigator.h"
#include "main/notice_queue.h"
#include "quick_support.h"
#include "test_plugins.h"
#include "test_support.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tallyra::test {

// The login screen's inputs as the role page or enrolment pass them.
struct LoginInputs {
    QString hallTicketNumber;
    QString name;
    bool showHallTicket = false;
    bool isStudent = false;

    Destination destination() const
    {
        return destination::loginScreen(hallTicketNumber, name, showHallTicket, isStudent);
    }
};

// Card numbers of LoginFormState::Card.
enum LoginCard { SignInCard = 0, SignUpCard = 1, RecoverCard = 2, ConfirmSignUpCard = 3, ConfirmRecoverCard = 4 };

class LoginScreenDriver {
public:
    // Fresh state for one test: the account plug-ins with `keychain`, and `backend` for the screens, whose
    // authentication is that of `client` (initialised once per process).
    void beginTest(QHash<QString, QString> &keychain, BackendClient &client, std::shared_ptr<AppBackend> backend)
    {
        registerAccountPlugins(plugins(), keychain);
        m_client = &client;
        m_backend = std::move(backend);
        static QSet<BackendClient *> initialised;
        if (!initialised.contains(&client)) {
            await(client.initialize());
            initialised.insert(&client);
        }
    }

    // Closes the app and signs out.
    void endTest()
    {
        stop();
        if (m_client && m_client->auth().currentSession())
            await(m_client->auth().signOut());
    }

    BackendClient &client() const { return *m_client; }
    // The services of the app's window.
    Navigator &navigator() const { return AppServices::of(*view->engine()).navigator(); }
    NoticeQueue &notices() const { return AppServices::of(*view->engine()).notices(); }

    // Starts MyApp in a 360 × 756 view and waits until the splash has handed over.
    void start()
    {
        stop();
        static const bool styled = [] {
            QQuickStyle::setStyle(QStringLiteral("Material"));
            return true;
        }();
        (void)styled;
        view = std::make_unique<QQuickView>();
        (new AppServices(m_backend, programPlugins(), view.get()))->attachTo(*view->engine());
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(360, 756);
        view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tallyra/Shell/window/MyApp.qml")));
        ASSERT_TRUE(view->rootObject()) << "MyApp did not load";
        view->show();
        ASSERT_TRUE(waitFor([this] {
            const QString page = navigator().currentPage();
            return !page.isEmpty() && page != QLatin1String("SplashScreen");
        })) << "the splash never left";
    }

    void stop() { view.reset(); }

    // The app with the login screen pushed on top of the page the splash chose.
    void openLoginScreen(const LoginInputs &inputs)
    {
        start();
        if (::testing::Test::HasFatalFailure())
            return;
        navigator().push(inputs.destination());
        waitForLoginForm();
    }

    // Waits for the form and for the welcome notice, which comes after the screen's first frame: a click
    // must not race it to the bottom of the window, where the notice would take the tap.
    void waitForLoginForm()
    {
        ASSERT_TRUE(waitFor([this] { return item(QStringLiteral("loginSubmitButton")) != nullptr; }))
            << "the login form never showed";
        ASSERT_TRUE(waitFor([this] { return notices().showing(); })) << "no welcome notice";
        settle();
    }

    // Lets running transitions (stack view, card changes) finish.
    static void settle(int ms = 400)
    {
        waitFor([] { return false; }, std::chrono::milliseconds(ms));
    }

    // The visible item of that name (the first one when none is visible), or null.
    QQuickItem *item(const QString &name) const
    {
        if (!view || !view->rootObject())
            return nullptr;
        const auto found = view->rootObject()->findChildren<QQuickItem *>(name);
        for (QQuickItem *candidate : found) {
            if (candidate->isVisible())
                return candidate;
        }
        return found.isEmpty() ? nullptr : found.first();
    }

    QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    QObject *formState() const
    {
        return view && view->rootObject() ? view->rootObject()->findChild<QObject *>(QStringLiteral("loginFormState"))
                                          : nullptr;
    }
    QString errorNote() const { return formState()->property("errorNote").toString(); }
    QString successNote() const { return formState()->property("successNote").toString(); }
    int card() const { return formState()->property("card").toInt(); }

    void waitIdle() const
    {
        ASSERT_TRUE(waitFor([this] { return formState() && !formState()->property("busy").toBool(); },
                            std::chrono::seconds(30)));
    }

    // Brings the item into the window (scrolling the flickable around it) and clicks its centre. A notice
    // on screen is let go first, as a user waits for it before tapping what it covers.
    void click(const QString &name)
    {
        if (notices().showing()) {
            notices().clear();
            settle(NoticeQueue::transitionMs + 50);
        }
        QQuickItem *target = item(name);
        ASSERT_TRUE(target) << name.toStdString();
        if (!target->isVisible() || !target->isEnabled()) {
            // A card on its way in: let it arrive.
            waitFor([target] { return target->isVisible() && target->isEnabled(); }, std::chrono::seconds(2));
            settle(350);
        }
        ASSERT_TRUE(target->isVisible() && target->isEnabled()) << name.toStdString() << " cannot be clicked";
        for (QQuickItem *up = target->parentItem(); up; up = up->parentItem()) {
            if (up->inherits("QQuickFlickable")) {
                auto *content = up->property("contentItem").value<QQuickItem *>();
                const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
                const qreal maxY = std::max<qreal>(0, up->property("contentHeight").toReal() - up->height());
                up->setProperty("contentY", std::clamp<qreal>(y - up->height() / 3, 0, maxY));
                break;
            }
        }
        const QPointF centre = waitUntilUnclipped(target);
        ASSERT_TRUE(QRectF(QPointF(0, 0), QSizeF(view->size())).contains(centre))
            << name.toStdString() << " is outside the window";
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Replaces the text of a form field ("loginEmailField", ...) by typing it.
    void type(const QString &field, const QString &value)
    {
        QQuickItem *input = item(field + QStringLiteral("Input"));
        ASSERT_TRUE(input) << field.toStdString();
        input->forceActiveFocus();
        QMetaObject::invokeMethod(input, "selectAll");
        if (value.isEmpty())
            QTest::keyClick(view.get(), Qt::Key_Backspace);
        // QTest types into windows one key at a time.
        for (const char c : value.toLatin1())
            QTest::keyClick(view.get(), c);
        ASSERT_EQ(input->property("text").toString(), value) << field.toStdString();
    }

    // Waits until this plain snack bar is on screen (letting earlier notices go) and returns its colour;
    // an invalid colour when it never came.
    QColor snackBar(const QString &wanted, std::chrono::milliseconds timeout = std::chrono::seconds(15)) const
    {
        QColor colour;
        waitFor(
            [&] {
                NoticeQueue &notices = this->notices();
                const QVariantMap current = notices.current();
                if (notices.showing() && current.value(QStringLiteral("plain")).toBool()
                    && current.value(QStringLiteral("text")).toString() == wanted) {
                    EXPECT_EQ(current.value(QStringLiteral("durationMs")).toInt(), 5000) << wanted.toStdString();
                    colour = current.value(QStringLiteral("color")).value<QColor>();
                    return true;
                }
                if (notices.showing())
                    notices.dismiss();
                return false;
            },
            timeout);
        return colour;
    }

    std::unique_ptr<QQuickView> view;

private:
    BackendClient *m_client = nullptr;
    std::shared_ptr<AppBackend> m_backend;
};

inline const QColor snackBarGreen{0xFF4CAF50};
inline const QColor snackBarRed{0xFFF44336};

} // namespace tallyra::test
