// The login form on its own: its field rules, and how it moves between its cards, what it asks of its
// handlers and which note it shows — with handlers that answer whatever a case needs.
#include "pages/login_screen/login_form_handlers.h"
#include "pages/login_screen/login_form_rules.h"
#include "pages/login_screen/login_form_state.h"
#include "test_support.h"

#include <QObject>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace tallyra;
using tallyra::test::waitFor;
using Card = LoginFormState::Card;

namespace {

struct Call {
    QString step;
    QStringList args;
};

// Answers each step with the error (or nothing) a test set for it, after a turn of the event loop so
// that the form is seen busy in between; records every call.
class FakeHandlers : public QObject, public LoginFormHandlers {
public:
    QCoro::Task<std::optional<QString>> login(QString email, QString password) override
    {
        return answer(QStringLiteral("login"), {email, password});
    }
    QCoro::Task<std::optional<QString>> signup(QString email, QString password) override
    {
        return answer(QStringLiteral("signup"), {email, password});
    }
    QCoro::Task<bool> signupConfirmationRequired(QString email, QString password) override
    {
        calls.push_back({QStringLiteral("signupConfirmationRequired"), {email, password}});
        co_return confirmationRequired;
    }
    QCoro::Task<std::optional<QString>> confirmSignup(QString code, QString email) override
    {
        return answer(QStringLiteral("confirmSignup"), {code, email});
    }
    QCoro::Task<std::optional<QString>> resendCode(QString email) override
    {
        return answer(QStringLiteral("resendCode"), {email});
    }
    QCoro::Task<std::optional<QString>> recoverPassword(QString email) override
    {
        return answer(QStringLiteral("recoverPassword"), {email});
    }
    QCoro::Task<std::optional<QString>> confirmRecover(QString code, QString email, QString password) override
    {
        return answer(QStringLiteral("confirmRecover"), {code, email, password});
    }
    void submitAnimationCompleted() override { calls.push_back({QStringLiteral("submitAnimationCompleted"), {}}); }

    QStringList steps() const
    {
        QStringList names;
        for (const auto &call : calls)
            names.append(call.step);
        return names;
    }

    QHash<QString, QString> errors; // step → error text it answers
    bool confirmationRequired = true;
    std::vector<Call> calls;

private:
    QCoro::Task<std::optional<QString>> answer(QString step, QStringList args)
    {
        calls.push_back({step, args});
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (errors.contains(step))
            co_return errors.value(step);
        co_return std::nullopt;
    }
};

class LoginForm : public ::testing::Test {
protected:
    void SetUp() override { form.setHandlers(&handlers); }

    // Submits and waits until the form is idle again.
    void submit()
    {
        form.submit();
        ASSERT_TRUE(waitFor([&] { return !form.busy(); }));
    }

    QString error(const char *field) const { return form.errors().value(QString::fromLatin1(field)).toString(); }

    FakeHandlers handlers;
    LoginFormState form;
};

} // namespace

TEST(LoginFormRules, EmailPatternPasswordLengthConfirmationAndCodes)
{
    using namespace login_form;
    const struct {
        const char *email;
        bool valid;
    } emails[] = {
        {"asha@example.com", true},
        {"a@b.c", true},
        {"first.last@mail.college.ac.in", true},
        {"", false},
        {"asha", false},
        {"asha@example", false},
        {"asha @example.com", false},
        {"@example.com", false},
        {"asha@@example.com", false},
        {"asha@example.", false},
        {"asha@.com", false},
        {" asha@example.com", false},
    };
    for (const auto &c : emails)
        EXPECT_EQ(validateEmail(QString::fromLatin1(c.email)).has_value(), !c.valid) << c.email;
    EXPECT_EQ(validateEmail(QString()), QStringLiteral("Invalid email!"));

    EXPECT_EQ(validatePassword(QString()), QStringLiteral("Password is too short!"));
    EXPECT_EQ(validatePassword(QStringLiteral("ab")), QStringLiteral("Password is too short!"));
    EXPECT_FALSE(validatePassword(QStringLiteral("abc")));
    EXPECT_EQ(validatePasswordConfirmation(QStringLiteral("abc"), QStringLiteral("abd")),
              QStringLiteral("Password do not match!"));
    EXPECT_FALSE(validatePasswordConfirmation(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_EQ(validateConfirmationCode(QString()), QStringLiteral("Confirmation code is empty"));
    EXPECT_FALSE(validateConfirmationCode(QStringLiteral("123456")));
    EXPECT_EQ(validateRecoveryCode(QString()), QStringLiteral("Recovery code is empty"));
}

TEST_F(LoginForm, InvalidFieldsStopTheSubmitAndTheirErrorsFollowTheTyping)
{
    form.setEmail(QStringLiteral("asha@example"));
    form.setPassword(QStringLiteral("ab"));
    submit();
    EXPECT_TRUE(handlers.calls.empty());
    EXPECT_EQ(error("email"), QStringLiteral("Invalid email!"));
    EXPECT_EQ(error("password"), QStringLiteral("Password is too short!"));

    form.setEmail(QStringLiteral("asha@example.com"));
    EXPECT_EQ(error("email"), QString());
    EXPECT_EQ(error("password"), QStringLiteral("Password is too short!"));
    form.setPassword(QStringLiteral("abc"));
    EXPECT_TRUE(form.errors().isEmpty());

    // Sign-up also wants the password twice.
    form.switchAuthMode();
    ASSERT_EQ(form.card(), Card::SignUp);
    EXPECT_TRUE(form.errors().isEmpty()) << "a new card starts without errors";
    form.setConfirmPassword(QStringLiteral("abd"));
    submit();
    EXPECT_EQ(error("confirmPassword"), QStringLiteral("Password do not match!"));
    EXPECT_TRUE(handlers.calls.empty());
}

TEST_F(LoginForm, SignInPrefilledAnswersWithTheHandlersErrorOrClosesAndReportsOnceTheAnimationEnded)
{
    form.prefill(QStringLiteral("asha@example.com"), QStringLiteral("secret"));
    handlers.errors.insert(QStringLiteral("login"), QStringLiteral("Invalid email or password."));
    form.submit();
    EXPECT_TRUE(form.busy());
    form.submit(); // a second press while waiting does nothing
    ASSERT_TRUE(waitFor([&] { return !form.busy(); }));
    ASSERT_EQ(handlers.calls.size(), 1u);
    EXPECT_EQ(handlers.calls[0].args, (QStringList{QStringLiteral("asha@example.com"), QStringLiteral("secret")}));
    EXPECT_EQ(form.errorNote(), QStringLiteral("Invalid email or password."));
    EXPECT_EQ(form.card(), Card::SignIn);
    EXPECT_FALSE(form.closing());

    handlers.errors.clear();
    submit();
    EXPECT_EQ(form.errorNote(), QString());
    EXPECT_TRUE(form.closing());
    EXPECT_EQ(handlers.steps(), (QStringList{QStringLiteral("login"), QStringLiteral("login")}));
    form.closingAnimationFinished();
    form.closingAnimationFinished();
    EXPECT_EQ(handlers.steps().count(QStringLiteral("submitAnimationCompleted")), 1);
}

TEST_F(LoginForm, SignUpOpensTheConfirmationCardWhoseCodeIsCheckedConfirmedAndResent)
{
    form.switchAuthMode();
    form.setEmail(QStringLiteral("new@example.com"));
    form.setPassword(QStringLiteral("abcdef"));
    form.setConfirmPassword(QStringLiteral("abcdef"));
    handlers.errors.insert(QStringLiteral("signup"),
                           QStringLiteral("This email is already registered. Please log in instead."));
    submit();
    EXPECT_EQ(form.card(), Card::SignUp);
    EXPECT_EQ(form.errorNote(), QStringLiteral("This email is already registered. Please log in instead."));

    handlers.errors.clear();
    submit();
    EXPECT_EQ(form.card(), Card::ConfirmSignUp);
    EXPECT_EQ(handlers.steps().mid(1),
              (QStringList{QStringLiteral("signup"), QStringLiteral("signupConfirmationRequired")}));
    EXPECT_EQ(handlers.calls[2].args, (QStringList{QStringLiteral("new@example.com"), QStringLiteral("abcdef")}));

    submit();
    EXPECT_EQ(error("confirmationCode"), QStringLiteral("Confirmation code is empty"));

    handlers.errors.insert(QStringLiteral("resendCode"),
                           QStringLiteral("An error occurred while resending the verification email"));
    form.resendCode();
    ASSERT_TRUE(waitFor([&] { return !form.busy(); }));
    EXPECT_EQ(form.errorNote(), QStringLiteral("An error occurred while resending the verification email"));
    handlers.errors.clear();
    form.resendCode();
    ASSERT_TRUE(waitFor([&] { return !form.busy(); }));
    EXPECT_EQ(form.successNote(), QStringLiteral("A new email has been sent."));
    EXPECT_EQ(handlers.calls.back().args, QStringList{QStringLiteral("new@example.com")});

    form.setConfirmationCode(QStringLiteral("123456"));
    handlers.errors.insert(QStringLiteral("confirmSignup"),
                           QStringLiteral("Invalid or expired token. Please request a new code."));
    submit();
    EXPECT_EQ(form.errorNote(), QStringLiteral("Invalid or expired token. Please request a new code."));
    EXPECT_EQ(form.card(), Card::ConfirmSignUp);
    handlers.errors.clear();
    submit();
    EXPECT_EQ(form.successNote(), QStringLiteral("Account confirmed."));
    EXPECT_EQ(handlers.calls.back().args, (QStringList{QStringLiteral("123456"), QStringLiteral("new@example.com")}));
    EXPECT_FALSE(form.closing()) << "only a sign-in plays the closing animation";

    form.back();
    EXPECT_EQ(form.card(), Card::SignIn);
}

TEST_F(LoginForm, RecoveryGoesThroughItsConfirmationCardBackToSignIn)
{
    form.setEmail(QStringLiteral("asha@example.com"));
    form.openRecovery();
    ASSERT_EQ(form.card(), Card::Recover);
    handlers.errors.insert(QStringLiteral("recoverPassword"), QStringLiteral("An error occurred"));
    submit();
    EXPECT_EQ(form.card(), Card::Recover);
    EXPECT_EQ(form.errorNote(), QStringLiteral("An error occurred"));
    handlers.errors.clear();
    submit();
    ASSERT_EQ(form.card(), Card::ConfirmRecover);
    EXPECT_EQ(form.successNote(), QStringLiteral("An email has been sent"));

    submit();
    EXPECT_EQ(error("recoveryCode"), QStringLiteral("Recovery code is empty"));
    EXPECT_EQ(error("newPassword"), QStringLiteral("Password is too short!"));
    form.setRecoveryCode(QStringLiteral("654321"));
    form.setNewPassword(QStringLiteral("newpass"));
    form.setNewPasswordConfirmation(QStringLiteral("newpas"));
    EXPECT_EQ(error("newPasswordConfirmation"), QStringLiteral("Password do not match!"));
    form.setNewPasswordConfirmation(QStringLiteral("newpass"));
    submit();
    EXPECT_EQ(handlers.calls.back().step, QStringLiteral("confirmRecover"));
    EXPECT_EQ(handlers.calls.back().args,
              (QStringList{QStringLiteral("654321"), QStringLiteral("asha@example.com"), QStringLiteral("newpass")}));
    EXPECT_EQ(form.card(), Card::SignIn);
    EXPECT_EQ(form.successNote(), QStringLiteral("Password recovered."));

    // BACK leads from the recovery confirmation to the recovery card, and from there to sign-in; the
    // confirmation card starts empty each time.
    form.openRecovery();
    submit();
    ASSERT_EQ(form.card(), Card::ConfirmRecover);
    EXPECT_EQ(form.recoveryCode(), QString());
    form.back();
    EXPECT_EQ(form.card(), Card::Recover);
    form.back();
    EXPECT_EQ(form.card(), Card::SignIn);
}
