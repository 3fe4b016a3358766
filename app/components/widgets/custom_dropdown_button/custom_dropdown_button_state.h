#pragma once

#include "text_editing_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tallyra {

// The rules of the dropdown field (CustomDropdownButton): the entries, what the open menu lists for
// the typed text, which entry is highlighted, the current selection and when a stale one is cleared.
// The view only lays out and forwards the user's typing and choices.
class CustomDropdownButtonState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The choices: a list, each a text (value and label alike) or a map with "value" and "label" texts.
    Q_PROPERTY(QVariant entries READ entries WRITE setEntries NOTIFY entriesChanged)
    // Searchable fields filter the menu by what the user types.
    Q_PROPERTY(bool searchable READ searchable WRITE setSearchable NOTIFY entriesChanged)
    // The owner's text controller (optional): preset text is the initial selection; choices write it; the
    // owner emptying it clears the field (choice and typed text).
    Q_PROPERTY(tallyra::TextEditingController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // False when the entries cannot be shown (not a list of texts or value/label maps).
    Q_PROPERTY(bool valid READ valid NOTIFY entriesChanged)
    // What the user typed since the last choice (searchable fields only).
    Q_PROPERTY(QString typedText READ typedText NOTIFY menuChanged)
    // The entries the open menu lists, as {value, label} maps.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY menuChanged)
    // Index into menuEntries of the highlighted entry, or -1.
    Q_PROPERTY(int highlightedIndex READ highlightedIndex NOTIFY menuChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString selection READ selection NOTIFY selectionChanged)
    // The label of the selection, as the field shows it (empty when nothing is chosen).
    Q_PROPERTY(QString selectionLabel READ selectionLabel NOTIFY selectionChanged)

public:
    struct Entry {
        QString value;
        QString label;
        bool operator==(const Entry &) const = default;
    };

    using QObject::QObject;

    // Entries matching a typed text for the menu: labels containing it, regardless of case; every entry
    // when the text is empty or nothing matches.
    static QList<Entry> menuFor(const QList<Entry> &entries, const QString &typed);
    // Index of the first entry whose label contains the typed text regardless of case; -1 for an
    // empty text or no match.
    static int highlightFor(const QList<Entry> &entries, const QString &typed);
    // The entries a selection must be among to survive a rebuild: for a searchable field with typed text,
    // those whose value contains it regardless of case, or all entries if none does; otherwise all.
    static QList<Entry> survivorsFor(const QList<Entry> &entries, bool searchable, const QString &typed);

    QVariant entries() const { return m_rawEntries; }
    void setEntries(const QVariant &entries);
    bool searchable() const { return m_searchable; }
    void setSearchable(bool searchable);
    TextEditingController *controller() const { return m_controller; }
    void setController(TextEditingController *controller);
    bool valid() const { return m_valid; }
    QString typedText() const { return m_typedText; }
    QVariantList menuEntries() const;
    int highlightedIndex() const;
    bool hasSelection() const { return m_selection.has_value(); }
    QString selection() const { return m_selection.value_or(QString()); }
    QString selectionLabel() const;

    // The user typed in a searchable field: filter and highlight follow the text.
    Q_INVOKABLE void type(const QString &text);
    // The user chose an entry by its value: selection and controller text are set, typing is reset.
    // Emits chosen(value). An empty value clears the choice.
    Q_INVOKABLE void choose(const QString &value);
    void classBegin() override {}
    void componentComplete() override;

    // The field was rebuilt (its editing ended): a selection no longer among the survivors is cleared.
    Q_INVOKABLE void rebuild();

Q_SIGNALS:
    void entriesChanged();
    void controllerChanged();
    void menuChanged();
    void selectionChanged();
    // A choice was made (the selection callback); the value is empty when the choice was cleared.
    void chosen(const QString &value);

private:
    void writeControllerText(const QString &text);
    void controllerTextChanged();

    QVariant m_rawEntries;
    bool m_complete = false;
    QList<Entry> m_entries;
    bool m_valid = true;
    bool m_searchable = false;
    QPointer<TextEditingController> m_controller;
    bool m_writingController = false;
    QString m_typedText;
    std::optional<QString> m_selection;
};

} // namespace tallyra
