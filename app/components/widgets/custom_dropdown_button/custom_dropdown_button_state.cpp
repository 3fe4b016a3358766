#include "custom_dropdown_button_state.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace tallyra {

namespace {

bool contains(const QString &text, const QString &part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

QVariantMap toMap(const CustomDropdownButtonState::Entry &entry)
{
    return {{u"value"_s, entry.value}, {u"label"_s, entry.label}};
}

} // namespace

QList<CustomDropdownButtonState::Entry> CustomDropdownButtonState::menuFor(const QList<Entry> &entries,
                                                                           const QString &typed)
{
    if (typed.isEmpty())
        return entries;
    QList<Entry> matches;
    for (const Entry &entry : entries)
        if (contains(entry.label, typed))
            matches.append(entry);
    return matches.isEmpty() ? entries : matches;
}

int CustomDropdownButtonState::highlightFor(const QList<Entry> &entries, const QString &typed)
{
    if (typed.isEmpty())
        return -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (contains(entries[i].label, typed))
            return int(i);
    return -1;
}

QList<CustomDropdownButtonState::Entry> CustomDropdownButtonState::survivorsFor(const QList<Entry> &entries,
                                                                                bool searchable, const QString &typed)
{
    if (!searchable || typed.isEmpty())
        return entries;
    QList<Entry> matches;
    for (const Entry &entry : entries)
        if (contains(entry.value, typed))
            matches.append(entry);
    return matches.isEmpty() ? entries : matches;
}

void CustomDropdownButtonState::setEntries(const QVariant &entries)
{
    m_rawEntries = entries;
    m_entries.clear();
    // Something that is not a list of choices: the view shows its placeholder instead of a broken menu.
    m_valid = entries.canConvert<QVariantList>() && entries.typeId() != QMetaType::QString;
    const QVariantList items = m_valid ? entries.toList() : QVariantList();
    for (const QVariant &item : items) {
        if (item.typeId() == QMetaType::QString) {
            m_entries.append({item.toString(), item.toString()});
            continue;
        }
        const QVariantMap map = item.toMap();
        const QVariant value = map.value(u"value"_s);
        if (map.isEmpty() || value.typeId() != QMetaType::QString) {
            m_valid = false;
            m_entries.clear();
            break;
        }
        const QVariant label = map.value(u"label"_s, value);
        m_entries.append({value.toString(), label.toString()});
    }
    Q_EMIT entriesChanged();
    Q_EMIT menuChanged();
    rebuild();
}

void CustomDropdownButtonState::setSearchable(bool searchable)
{
    if (searchable == m_searchable)
        return;
    m_searchable = searchable;
    if (!searchable)
        m_typedText.clear();
    Q_EMIT entriesChanged();
    Q_EMIT menuChanged();
    rebuild();
}

void CustomDropdownButtonState::setController(TextEditingController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &TextEditingController::textChanged, this,
                &CustomDropdownButtonState::controllerTextChanged);
    // The owner's preset text is the initial selection.
    if (m_controller && !m_controller->text().isEmpty() && !m_selection) {
        m_selection = m_controller->text();
        Q_EMIT selectionChanged();
    }
    Q_EMIT controllerChanged();
    rebuild();
}

QVariantList CustomDropdownButtonState::menuEntries() const
{
    QVariantList list;
    const QString typed = m_searchable ? m_typedText : QString();
    for (const Entry &entry : menuFor(m_entries, typed))
        list.append(toMap(entry));
    return list;
}

int CustomDropdownButtonState::highlightedIndex() const
{
    if (!m_searchable)
        return -1;
    return highlightFor(menuFor(m_entries, m_typedText), m_typedText);
}

QString CustomDropdownButtonState::selectionLabel() const
{
    if (!m_selection)
        return {};
    for (const Entry &entry : m_entries)
        if (entry.value == *m_selection)
            return entry.label;
    return *m_selection;
}

void CustomDropdownButtonState::type(const QString &text)
{
    if (!m_searchable || text == m_typedText)
        return;
    m_typedText = text;
    writeControllerText(text);
    Q_EMIT menuChanged();
}

void CustomDropdownButtonState::choose(const QString &value)
{
    const bool typedChanged = !m_typedText.isEmpty();
    m_typedText.clear();
    if (value.isEmpty())
        m_selection.reset();
    else
        m_selection = value;
    writeControllerText(value.isEmpty() ? QString() : selectionLabel());
    Q_EMIT selectionChanged();
    if (typedChanged)
        Q_EMIT menuChanged();
    Q_EMIT chosen(value);
}

void CustomDropdownButtonState::componentComplete()
{
    m_complete = true;
    rebuild();
}

void CustomDropdownButtonState::rebuild()
{
    // Properties arrive in any order while the view is created: judge the selection once all are there.
    if (!m_complete || !m_selection)
        return;
    const QString typed = m_searchable ? m_typedText : QString();
    for (const Entry &entry : survivorsFor(m_entries, m_searchable, typed))
        if (entry.value == *m_selection)
            return;
    m_selection.reset();
    writeControllerText({});
    Q_EMIT selectionChanged();
}

void CustomDropdownButtonState::writeControllerText(const QString &text)
{
    if (!m_controller)
        return;
    m_writingController = true;
    m_controller->setText(text);
    m_writingController = false;
}

void CustomDropdownButtonState::controllerTextChanged()
{
    // Only the owner emptying the text clears the field; the field's own writes are its choices and typing.
    if (m_writingController || !m_controller || !m_controller->text().isEmpty())
        return;
    if (!m_selection && m_typedText.isEmpty())
        return;
    const bool typed = !m_typedText.isEmpty();
    m_selection.reset();
    m_typedText.clear();
    Q_EMIT selectionChanged();
    if (typed)
        Q_EMIT menuChanged();
}

} // namespace tallyra
