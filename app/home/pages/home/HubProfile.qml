import QtQml

// Who is signed in, as the hub's drawer, profile card and sign-out dialog show it (the hub fills it in).
QtObject {
    property string name
    property string hallTicketNumber
    property string email
    property string gender
    property bool isStudent
    property string yearLine
    property string batchLine
}
