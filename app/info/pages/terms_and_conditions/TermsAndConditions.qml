import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Info

// The terms and conditions, ending with the support address, which a tap opens in the mail program.
SecondaryPage {
    id: page
    objectName: "termsPage"
    title: "Terms and Conditions"
    controller: pageState

    PolicyPageState {
        id: pageState
        subject: "Terms and Conditions Inquiry"
        noticeMs: 2000
    }

    Column {
        x: 16
        width: page.width - 32
        topPadding: 16
        bottomPadding: 16

        PolicyText {
            id: terms
            objectName: "termsText"
            bodyLineHeight: 1.5
            text: terms.paragraph("Welcome to Tallyra! By using this application, you agree to the following Terms and Conditions. Please read them carefully before using the application.")
                  + terms.heading("Acceptance of Terms")
                  + terms.paragraph("By downloading, installing and using Tallyra, you agree to be bound by these Terms and Conditions. If you do not agree with any part of them, you must not use the application.")
                  + terms.heading("» User Accounts")
                  + terms.paragraph("1. Users log in with Google Sign-In and provide their Hall Ticket Number.")
                  + terms.paragraph("2. Users are responsible for keeping their account and login credentials confidential.")
                  + terms.paragraph("3. Users must report any unauthorised access to their account immediately.")
                  + terms.heading("» Use of the Application")
                  + terms.paragraph("1. The application serves engineering students, parents, teachers, principals, college stakeholders and anyone concerned with the engineering results of the university.")
                  + terms.paragraph("2. Users must use the application only for its intended purpose and must not misuse it in any way.")
                  + terms.paragraph("3. The application does not collect or store sensitive personal data.")
                  + terms.paragraph("4. We strictly do not buy, sell, or trade user data. The data is only used to present results in an efficient manner, enabling meaningful insights for all users.")
                  + terms.heading("» Disclaimer on Data Accuracy")
                  + terms.paragraph("• We are not responsible for inaccuracies when the source (the university's official website) is wrong.")
                  + terms.paragraph("• Minor errors in computations or statistics may occur.")
                  + terms.paragraph("• We recommend verifying critical information directly from official sources.")
                  + terms.heading("» Intellectual Property")
                  + terms.paragraph("All content of the application, including logos, graphics and text, belongs to the Service Provider and is protected by law. Unauthorised use or reproduction is prohibited.")
                  + terms.heading("» Limitation of Liability")
                  + terms.paragraph("• The Application is provided 'as is', without guarantees or warranties of any kind.")
                  + terms.paragraph("• The developers are not responsible for any damages arising from the use of, or the inability to use, the Application, including data errors, misinterpretation or misuse.")
                  + terms.heading("» Screenshot Sharing Policy")
                  + terms.paragraph("The Application lets users take and share screenshots of exam statistics for collaboration and discussion. Users who do so agree to the following:")
                  + terms.stressed("1. Personal Responsibility:")
                  + terms.paragraph("• Users may share screenshots only of their own results, provided they are comfortable with sharing such information.")
                  + terms.stressed("2. Prohibited Activities:")
                  + terms.paragraph("• Sharing another person's data without their explicit consent is strictly prohibited.")
                  + terms.paragraph("• Misuse of screenshots for harassment, defamation or any other unethical purpose will not be tolerated.")
                  + terms.stressed("3. Liability:")
                  + terms.paragraph("• The Application and its developers are not liable for any consequences of users sharing screenshots.")
                  + terms.stressed("4. Ethical Use:")
                  + terms.paragraph("• Users should respect the privacy and confidentiality of others.")
                  + terms.paragraph("• Misuse, including sharing sensitive data without consent, may lead to account suspension or legal action.")
                  + terms.heading("» Modification of Terms")
                  + terms.paragraph("The Service Provider may change these terms at any time. Continued use of the Application after a change means acceptance of the new terms.")
                  + terms.heading("» Contact Us")
                  + terms.run("If you have any questions or concerns about these Terms and Conditions, please contact us at ")
        }

        Text {
            objectName: "supportAddress"
            color: AppTheme.skyBlue
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.textTheme.headlineSmall.size
            font.underline: true
            text: pageState.address

            TapHandler {
                onTapped: pageState.writeToSupport()
            }
        }
    }
}
