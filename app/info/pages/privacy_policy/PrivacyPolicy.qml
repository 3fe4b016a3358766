import QtQuick
import QtQuick.Controls
import Tallyra
import Tallyra.Components
import Tallyra.Info

// The privacy policy, ending with the support address: selectable, and a tap opens the mail program.
SecondaryPage {
    id: page
    objectName: "privacyPolicyPage"
    title: "Privacy Policy"
    controller: pageState

    PolicyPageState {
        id: pageState
        subject: "Privacy Policy Inquiry"
        noticeMs: 1000
        namesDevelopers: true
    }

    Column {
        x: 16
        width: page.width - 32
        topPadding: 16
        bottomPadding: 16

        PolicyText {
            id: policy
            objectName: "privacyPolicyText"
            text: policy.paragraph("This privacy policy applies to the Tallyra app (hereby referred to as \"Application\") for mobile devices that was created by " + pageState.developerNames + " (hereby referred to as \"Service Provider\") as a Free service. This service is intended for use \"AS IS\".")
                  + policy.heading("» Information Collection and Use")
                  + policy.paragraph("The Application collects only the minimum information it needs to work, specifically:")
                  + policy.boldRun("• Your Hall Ticket Number: ") + policy.paragraph("Required to authenticate users and to provide personalised results and analytics.")
                  + policy.boldRun("• Your Email Address: ") + policy.paragraph("Collected through Google Sign-In to identify users and provide personalised access.")
                  + policy.stressed("We do not tamper with or modify any data retrieved from official sources.")
                  + policy.paragraph("The Application only presents the published results in an intuitive and enhanced form, so that students, parents, teachers, principals and all engineering colleges affiliated with Karvell University get quicker insights. The statistics and content shown are not willingly altered in any way.")
                  + policy.heading("» Third-Party Services")
                  + policy.paragraph("• Google Sign-In is used to authenticate users.")
                  + policy.paragraph("• Firebase Analytics is used to monitor usage and improve the Application.")
                  + policy.paragraph("These services may have their own privacy policies governing the use of your information")
                  + policy.heading("» Data Retention Policy")
                  + policy.paragraph("The Service Provider keeps your Hall Ticket Number and Email Address only for as long as they are needed for the Application to work.")
                  + policy.heading("» Opt-Out Rights")
                  + policy.paragraph("You can stop all data collection by uninstalling the Application.")
                  + policy.heading("» Contact Us")
                  + policy.run("If you have any questions regarding this Privacy Policy, please contact the Service Provider at: ")
        }

        TextEdit {
            id: address
            objectName: "supportAddress"
            readOnly: true
            selectByMouse: true
            persistentSelection: true
            color: AppTheme.skyBlue
            selectionColor: AppTheme.placeholderGreen
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.textTheme.displaySmall.size
            font.underline: true
            text: pageState.address

            // A tap (not a drag that selects) opens the mail program.
            TapHandler {
                onTapped: pageState.writeToSupport()
            }
        }
    }
}
