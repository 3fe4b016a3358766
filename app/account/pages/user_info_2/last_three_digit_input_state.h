#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// The rules of the three-box digit input (LastThreeDigitInput): only 0–9 are kept, at most three, and the
// owner hears of the digits only when the three boxes are full — again after every edit that fills them.
class LastThreeDigitInputState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The digits typed so far (0 to 3 of them).
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int length READ length CONSTANT)

public:
    // How a box is drawn: alert-red border while empty, amber while it waits for the next digit, accent
    // green on card surface once it holds one.
    enum BoxLook { Empty, Focused, Filled };
    Q_ENUM(BoxLook)

    static constexpr int boxCount = 3;

    using QObject::QObject;

    // What the input keeps of an edited text: its ASCII digits, the first three of them.
    static QString sanitize(const QString &edited);
    // The look of box `index` for the digits typed so far, while the input has the keyboard focus or not:
    // the box the next digit goes into is the focused one.
    static BoxLook boxLook(int index, int typedCount, bool inputFocused);

    QString text() const { return m_text; }
    int length() const { return boxCount; }

    // The user edited the text (typing, deleting, pasting): keeps what sanitize() allows and returns it for
    // the field to show. Emits completed(digits) when the edit leaves three digits that were not there.
    Q_INVOKABLE QString edit(const QString &edited);
    Q_INVOKABLE int look(int index, int typedCount, bool inputFocused) const
    {
        return boxLook(index, typedCount, inputFocused);
    }

Q_SIGNALS:
    void textChanged();
    // All three boxes are full: the three digits as text.
    void completed(const QString &digits);

private:
    QString m_text;
};

} // namespace tallyra
