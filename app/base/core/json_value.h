#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace tallyra {

namespace detail {
struct JsonNode;
class JsonDocument;
} // namespace detail

// A JSON text that could not be decoded.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One decoded JSON value, as the backend sent it: object members keep the server's order (the order of
// years, colleges and departments is the order the screens list them in).
//
// Values are immutable and cheap to copy: every value of one reply shares that reply's document, which
// holds the reply's bytes (strings without escapes point into them) and a compact node table (16 bytes per
// value, object keys interned). A value stays valid as long as any copy of it lives.
class JsonValue {
public:
    enum class Type : std::uint8_t { Null, Bool, Integer, Double, String, Array, Object };

    JsonValue() = default; // null

    // Decodes a whole JSON text. Empty or blank text decodes to null (an empty reply means "no value").
    // Throws JsonParseError on anything else that is not exactly one JSON value.
    static JsonValue parse(QByteArray text);
    static JsonValue parse(std::string_view text);
    static JsonValue fromNlohmann(const nlohmann::ordered_json &json);

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Typed reads; a value of another type gives the fallback (no text-to-number guessing here).
    bool toBool(bool fallback = false) const;
    qint64 toInteger(qint64 fallback = 0) const; // integers, and doubles without a fraction
    double toDouble(double fallback = 0) const;  // integers and doubles
    QString toString() const;                    // the text of a string value; empty otherwise
    std::string_view stringView() const;         // the same as UTF-8, without a copy

    // Arrays and objects: the number of elements or members (0 for scalars).
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }

    // The element (array) or member value (object) at a position; null when out of range.
    JsonValue at(qsizetype index) const;
    JsonValue operator[](qsizetype index) const { return at(index); }
    JsonValue operator[](int index) const { return at(index); } // so that [0] is not taken for a key
    // The key of the member at a position (objects only).
    std::string_view keyViewAt(qsizetype index) const;
    QString keyAt(qsizetype index) const;
    QStringList keys() const;

    // A member by key; null when absent or when this is not an object.
    JsonValue value(std::string_view key) const;
    JsonValue value(const char *key) const { return value(std::string_view(key)); }
    JsonValue value(const QString &key) const;
    JsonValue operator[](std::string_view key) const { return value(key); }
    JsonValue operator[](const char *key) const { return value(std::string_view(key)); }
    JsonValue operator[](const QString &key) const { return value(key); }
    bool contains(std::string_view key) const;
    bool contains(const char *key) const { return contains(std::string_view(key)); }
    bool contains(const QString &key) const;

    // Compact JSON text with the members in their order.
    QByteArray toJson() const;
    nlohmann::ordered_json toNlohmann() const;
    // For QML: objects become QVariantMap, which sorts its keys — read keys() where the order matters.
    QVariant toVariant() const;

    // Deep equality; objects compare member by member in order.
    friend bool operator==(const JsonValue &a, const JsonValue &b);
    friend bool operator!=(const JsonValue &a, const JsonValue &b) { return !(a == b); }

    // Range-for over array elements or object member values, in order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonValue;

        JsonValue operator*() const { return m_parent->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_index;
            return old;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }
        // The member's key while iterating an object.
        std::string_view key() const { return m_parent->keyViewAt(m_index); }

    private:
        friend class JsonValue;
        const_iterator(const JsonValue *parent, qsizetype index) : m_parent(parent), m_index(index) {}
        const JsonValue *m_parent;
        qsizetype m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend class detail::JsonDocument;
    JsonValue(std::shared_ptr<const detail::JsonDocument> document, const detail::JsonNode *node)
        : m_document(std::move(document)), m_node(node)
    {
    }
    const detail::JsonNode *child(qsizetype index) const;
    // The member called `key` of an object; null when there is none (or this is no object).
    const detail::JsonNode *member(std::string_view key) const;

    std::shared_ptr<const detail::JsonDocument> m_document;
    const detail::JsonNode *m_node = nullptr;
};

} // namespace tallyra

Q_DECLARE_METATYPE(tallyra::JsonValue)
