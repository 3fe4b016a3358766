#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyra {

// A text shared between a field and its owner: the owner presets it and reads it back, the field keeps
// it current. Lives as long as its owner, so it survives the field being recreated.
class TextEditingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        Q_EMIT textChanged();
    }
    // Empties the text.
    Q_INVOKABLE void clear() { setText({}); }

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

} // namespace tallyra
