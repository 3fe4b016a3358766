#include "json_value.h"

#include "core/display_text.h"
#include "core/json_block_allocator.h"

#include <simdjson.h>

#include <QCoreApplication>
#include <QThread>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>

namespace tallyra {

namespace detail {

// One value: 16 bytes. Containers point at their children, which lie next to each other in the node
// table (so an element or member is found by position in constant time); object members carry the id
// of their interned key. Strings point into the reply's own bytes unless they had escapes.
struct JsonNode {
    struct Span {
        std::uint32_t first; // containers: index of the first child; strings: offset (or escaped-string index)
        std::uint32_t count; // containers: number of children; strings: length in bytes
    };
    JsonValue::Type type = JsonValue::Type::Null;
    std::uint8_t escaped = 0; // strings: 1 when the text lives in the document's escaped strings
    std::uint16_t reserved = 0;
    std::uint32_t key = 0; // object members: key id
    union {
        std::int64_t integer;
        double number;
        Span span;
    };
    JsonNode() : integer(0) {}
};
static_assert(sizeof(JsonNode) == 16);

// Node blocks of big replies are huge blocks (2 MB): see json_block_allocator.h.
constexpr unsigned hugeBlockShift = 17; // 2^17 nodes × 16 bytes
static_assert((std::size_t(1) << hugeBlockShift) * sizeof(JsonNode) == hugeBlockBytes);

using NodeBlock = std::unique_ptr<JsonNode[], BlockDeleter>;

NodeBlock allocateBlock(unsigned shift)
{
    const std::size_t bytes = (std::size_t(1) << shift) * sizeof(JsonNode);
    return NodeBlock(static_cast<JsonNode *>(allocateBlockBytes(bytes)), BlockDeleter{bytes >= hugeBlockBytes});
}

class JsonDocument {
public:
    explicit JsonDocument(QByteArray bytes) : source(std::move(bytes))
    {
        // Blocks grow with the reply: a few hundred bytes for a small one, 2 MB for big ones.
        const auto estimate = std::size_t(source.size()) / 8;
        blockShift = 6;
        while (blockShift < hugeBlockShift && (std::size_t(1) << blockShift) < estimate)
            ++blockShift;
    }

    const JsonNode *node(std::uint32_t index) const
    {
        return &blocks[index >> blockShift][index & ((1u << blockShift) - 1)];
    }

    std::string_view text(const JsonNode &node) const
    {
        if (node.escaped)
            return escapedStrings[node.span.first];
        return {source.constData() + node.span.first, node.span.count};
    }

    // Appends a run of children; returns the index of the first.
    std::uint32_t append(const JsonNode *nodes, std::size_t count)
    {
        if (std::size_t(nodeCount) + count > std::numeric_limits<std::uint32_t>::max())
            throw JsonParseError("The JSON text has too many values");
        const std::uint32_t first = nodeCount;
        const std::uint32_t blockSize = 1u << blockShift;
        while (count > 0) {
            const std::uint32_t offset = nodeCount & (blockSize - 1);
            if (offset == 0 && (nodeCount >> blockShift) >= blocks.size())
                blocks.push_back(allocateBlock(blockShift));
            const std::size_t n = std::min<std::size_t>(count, blockSize - offset);
            std::memcpy(static_cast<void *>(&blocks[nodeCount >> blockShift][offset]), nodes, n * sizeof(JsonNode));
            nodes += n;
            count -= n;
            nodeCount += std::uint32_t(n);
        }
        return first;
    }

    JsonValue rootValue(std::shared_ptr<const JsonDocument> self) const { return JsonValue(std::move(self), &root); }

    QByteArray source; // the reply bytes, padded for the parser
    std::deque<std::string> escapedStrings;
    std::vector<NodeBlock> blocks;
    std::uint32_t nodeCount = 0;
    unsigned blockShift = 6;
    JsonNode root;
    std::vector<std::string_view> keys; // by id; views into source or escapedStrings (both stable)
    std::unordered_map<std::string_view, std::uint32_t> keyIds;
};

namespace {

namespace od = simdjson::ondemand;

[[noreturn]] void fail(simdjson::error_code error)
{
    throw JsonParseError(std::string("Invalid JSON: ") + simdjson::error_message(error));
}

// Nesting deeper than this is refused: the walk below recurses, and worker threads have small stacks on
// some systems. The backend's answers nest a few levels at most.
constexpr unsigned maxDepth = 128;

// Builds a document from the parser's walk over the text. Children are collected on a stack and moved
// into the node table when their container closes, so each container's children end up side by side.
class Builder {
public:
    Builder(JsonDocument &document, std::vector<JsonNode> &scratch)
        : m_doc(document), m_begin(document.source.constData()), m_end(m_begin + document.source.size()),
          m_scratch(scratch)
    {
        m_scratch.clear();
    }

    void parseRoot(od::document &root)
    {
        od::json_type type;
        if (auto error = root.type().get(type))
            fail(error);
        switch (type) {
        case od::json_type::object: {
            od::object object;
            if (auto error = root.get_object().get(object))
                fail(error);
            m_doc.root = parseObject(object, 1);
            break;
        }
        case od::json_type::array: {
            od::array array;
            if (auto error = root.get_array().get(array))
                fail(error);
            m_doc.root = parseArray(array, 1);
            break;
        }
        default:
            m_doc.root = parseScalar(root, type);
            break;
        }
        // Scalars check this themselves; after a container the walk must have reached the end.
        if (type == od::json_type::object || type == od::json_type::array) {
            const char *rest = nullptr;
            if (root.current_location().get(rest) != simdjson::OUT_OF_BOUNDS)
                fail(simdjson::TRAILING_CONTENT);
        }
    }

private:
    JsonNode parseValue(od::value &value, unsigned depth)
    {
        if (depth >= maxDepth)
            fail(simdjson::DEPTH_ERROR);
        od::json_type type;
        if (auto error = value.type().get(type))
            fail(error);
        if (type == od::json_type::object) {
            od::object object;
            if (auto error = value.get_object().get(object))
                fail(error);
            return parseObject(object, depth + 1);
        }
        if (type == od::json_type::array) {
            od::array array;
            if (auto error = value.get_array().get(array))
                fail(error);
            return parseArray(array, depth + 1);
        }
        return parseScalar(value, type);
    }

    JsonNode parseObject(od::object &object, unsigned depth)
    {
        const std::size_t mark = m_scratch.size();
        std::uint32_t index = 0;
        for (auto result : object) {
            od::field field;
            if (auto error = std::move(result).get(field))
                fail(error);
            const std::uint32_t key = keyId(field, depth, index++);
            JsonNode child = parseValue(field.value(), depth);
            child.key = key;
            m_scratch.push_back(child);
        }
        return close(JsonValue::Type::Object, mark);
    }

    JsonNode parseArray(od::array &array, unsigned depth)
    {
        const std::size_t mark = m_scratch.size();
        for (auto result : array) {
            od::value element;
            if (auto error = std::move(result).get(element))
                fail(error);
            m_scratch.push_back(parseValue(element, depth));
        }
        return close(JsonValue::Type::Array, mark);
    }

    JsonNode close(JsonValue::Type type, std::size_t mark)
    {
        JsonNode node;
        node.type = type;
        const std::size_t count = m_scratch.size() - mark;
        node.span.count = std::uint32_t(count);
        node.span.first = count ? m_doc.append(m_scratch.data() + mark, count) : 0;
        m_scratch.resize(mark);
        return node;
    }

    template <typename V>
    JsonNode parseScalar(V &value, od::json_type type)
    {
        JsonNode node;
        switch (type) {
        case od::json_type::string:
            parseString(value, node);
            break;
        case od::json_type::number:
            parseNumber(value, node);
            break;
        case od::json_type::boolean: {
            bool flag = false;
            if (auto error = value.get_bool().get(flag))
                fail(error);
            node.type = JsonValue::Type::Bool;
            node.integer = flag ? 1 : 0;
            break;
        }
        case od::json_type::null: {
            bool isNull = false;
            if (auto error = value.is_null().get(isNull))
                fail(error);
            if (!isNull)
                fail(simdjson::N_ATOM_ERROR);
            node.type = JsonValue::Type::Null;
            break;
        }
        default:
            fail(simdjson::INCORRECT_TYPE);
        }
        return node;
    }

    template <typename V>
    void parseNumber(V &value, JsonNode &node)
    {
        od::number number;
        if (auto error = value.get_number().get(number)) {
            // Beyond 64 bits: read as a double.
            double approximate = 0;
            if (value.get_double().get(approximate))
                fail(error);
            node.type = JsonValue::Type::Double;
            node.number = approximate;
            return;
        }
        if (number.is_int64()) {
            node.type = JsonValue::Type::Integer;
            node.integer = number.get_int64();
        } else {
            node.type = JsonValue::Type::Double;
            node.number = number.is_uint64() ? double(number.get_uint64()) : number.get_double();
        }
    }

    static std::string_view rawToken(od::value &value) { return value.raw_json_token(); }

    // The first quote or backslash from `p` on: the end of a string without escapes, or the sign that it
    // has some. Keys and values here are short, so a plain loop beats a library call.
    const char *scanString(const char *p) const
    {
        while (p < m_end && *p != '"' && *p != '\\')
            ++p;
        if (p >= m_end)
            fail(simdjson::UNCLOSED_STRING);
        return p;
    }
    static std::string_view rawToken(od::document &document)
    {
        std::string_view token;
        if (auto error = document.raw_json_token().get(token))
            fail(error);
        return token;
    }

    // Strings without escapes are not copied: the node points at their bytes in the reply.
    template <typename V>
    void parseString(V &value, JsonNode &node)
    {
        const std::string_view token = rawToken(value);
        if (token.empty() || token.front() != '"')
            fail(simdjson::STRING_ERROR);
        node.type = JsonValue::Type::String;
        // The text was checked as a whole before this walk, so its closing quote is there to be found.
        const char *start = token.data() + 1;
        const char *end = scanString(start);
        if (*end == '"') {
            checkOffset(start, std::size_t(end - start));
            node.span.first = std::uint32_t(start - m_begin);
            node.span.count = std::uint32_t(end - start);
            return;
        }
        std::string_view unescaped;
        if (auto error = value.get_string().get(unescaped))
            fail(error);
        m_doc.escapedStrings.emplace_back(unescaped);
        node.escaped = 1;
        node.span.first = std::uint32_t(m_doc.escapedStrings.size() - 1);
        node.span.count = std::uint32_t(unescaped.size());
    }

    void checkOffset(const char *data, std::size_t size) const
    {
        if (data < m_begin || data + size > m_end
            || std::size_t(data - m_begin) > std::numeric_limits<std::uint32_t>::max())
            throw JsonParseError("The JSON text is too large");
    }

    // Object keys are interned. Most objects of a reply repeat the keys of their neighbours in the same
    // order (rows of a table), so the key seen at the same depth and position last time is tried first.
    std::uint32_t keyId(od::field &field, unsigned depth, std::uint32_t index)
    {
        const char *start = field.key().raw();
        const char *end = scanString(start);
        std::string_view key(start, std::size_t(end - start));
        if (*end == '\\') {
            std::string_view unescaped;
            if (auto error = field.unescaped_key().get(unescaped))
                fail(error);
            const auto found = m_doc.keyIds.find(unescaped);
            if (found != m_doc.keyIds.end())
                return found->second;
            key = m_doc.escapedStrings.emplace_back(unescaped);
            return intern(key);
        }
        if (depth >= m_shapes.size())
            m_shapes.resize(depth + 1);
        auto &shape = m_shapes[depth];
        if (index < shape.size()) {
            const std::uint32_t guess = shape[index];
            if (m_doc.keys[guess] == key)
                return guess;
        } else {
            shape.resize(index + 1);
        }
        const auto found = m_doc.keyIds.find(key);
        const std::uint32_t id = found != m_doc.keyIds.end() ? found->second : intern(key);
        shape[index] = id;
        return id;
    }

    std::uint32_t intern(std::string_view key)
    {
        const auto id = std::uint32_t(m_doc.keys.size());
        m_doc.keys.push_back(key);
        m_doc.keyIds.emplace(key, id);
        return id;
    }

    JsonDocument &m_doc;
    const char *m_begin;
    const char *m_end;
    std::vector<JsonNode> &m_scratch;
    std::vector<std::vector<std::uint32_t>> m_shapes;
};

bool isBlank(const QByteArray &text)
{
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return false;
    }
    return true;
}

// The parser's buffers and the builder's stack, kept per thread between replies: a worker thread that
// decodes big replies keeps them warm until the pool retires it; the UI thread keeps them only while
// they are small, so one big reply decoded there does not hold its buffers for the rest of the run.
struct DecoderState {
    od::parser parser;
    std::vector<JsonNode> scratch;
};
constexpr qsizetype uiThreadKeepLimit = 1 << 20;

bool onUiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void appendEscaped(QByteArray &out, std::string_view text)
{
    out.append('"');
    for (char c : text) {
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
                out.append(buffer);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

} // namespace
} // namespace detail

using detail::JsonDocument;
using detail::JsonNode;

JsonValue JsonValue::parse(QByteArray text)
{
    if (detail::isBlank(text))
        return {};
    if (text.size() > qsizetype(std::numeric_limits<std::uint32_t>::max()))
        throw JsonParseError("The JSON text is too large");
    // The parser reads a little past the end of the text: make room without a copy when the buffer has it.
    if (text.capacity() - text.size() < qsizetype(simdjson::SIMDJSON_PADDING))
        text.reserve(text.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    auto document = std::make_shared<JsonDocument>(std::move(text));
    const QByteArray &source = document->source;
    const simdjson::padded_string_view input(source.constData(), std::size_t(source.size()),
                                             std::size_t(source.capacity()));
    thread_local std::unique_ptr<detail::DecoderState> cached;
    std::unique_ptr<detail::DecoderState> state = std::move(cached);
    if (!state)
        state = std::make_unique<detail::DecoderState>();
    try {
        detail::od::document root;
        if (auto error = state->parser.iterate(input).get(root))
            detail::fail(error);
        detail::Builder(*document, state->scratch).parseRoot(root);
    } catch (const simdjson::simdjson_error &error) {
        throw JsonParseError(std::string("Invalid JSON: ") + error.what());
    }
    if (source.size() <= detail::uiThreadKeepLimit || !detail::onUiThread())
        cached = std::move(state);
    return document->rootValue(document);
}

JsonValue JsonValue::parse(std::string_view text)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(text.size() + simdjson::SIMDJSON_PADDING));
    bytes.append(text.data(), qsizetype(text.size()));
    return parse(std::move(bytes));
}

JsonValue JsonValue::fromNlohmann(const nlohmann::ordered_json &json)
{
    return parse(std::string_view(json.dump()));
}

JsonValue::Type JsonValue::type() const
{
    return m_node ? m_node->type : Type::Null;
}

bool JsonValue::toBool(bool fallback) const
{
    return type() == Type::Bool ? m_node->integer != 0 : fallback;
}

qint64 JsonValue::toInteger(qint64 fallback) const
{
    if (type() == Type::Integer)
        return m_node->integer;
    if (type() == Type::Double && std::isfinite(m_node->number) && std::trunc(m_node->number) == m_node->number
        && std::abs(m_node->number) < 9.2e18)
        return qint64(m_node->number);
    return fallback;
}

double JsonValue::toDouble(double fallback) const
{
    if (type() == Type::Integer)
        return double(m_node->integer);
    if (type() == Type::Double)
        return m_node->number;
    return fallback;
}

std::string_view JsonValue::stringView() const
{
    return type() == Type::String ? m_document->text(*m_node) : std::string_view();
}

QString JsonValue::toString() const
{
    const std::string_view text = stringView();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

qsizetype JsonValue::size() const
{
    return isArray() || isObject() ? qsizetype(m_node->span.count) : 0;
}

const JsonNode *JsonValue::child(qsizetype index) const
{
    if (index < 0 || index >= size())
        return nullptr;
    return m_document->node(m_node->span.first + std::uint32_t(index));
}

JsonValue JsonValue::at(qsizetype index) const
{
    const JsonNode *node = child(index);
    return node ? JsonValue(m_document, node) : JsonValue();
}

std::string_view JsonValue::keyViewAt(qsizetype index) const
{
    const JsonNode *node = isObject() ? child(index) : nullptr;
    return node ? m_document->keys[node->key] : std::string_view();
}

QString JsonValue::keyAt(qsizetype index) const
{
    const std::string_view key = keyViewAt(index);
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

QStringList JsonValue::keys() const
{
    QStringList keys;
    if (!isObject())
        return keys;
    keys.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        keys.append(keyAt(i));
    return keys;
}

const JsonNode *JsonValue::member(std::string_view key) const
{
    if (!isObject())
        return nullptr;
    const auto found = m_document->keyIds.find(key);
    if (found == m_document->keyIds.end())
        return nullptr;
    for (qsizetype i = 0; i < size(); ++i) {
        const JsonNode *node = child(i);
        if (node->key == found->second)
            return node;
    }
    return nullptr;
}

JsonValue JsonValue::value(std::string_view key) const
{
    const JsonNode *node = member(key);
    return node ? JsonValue(m_document, node) : JsonValue();
}

JsonValue JsonValue::value(const QString &key) const
{
    const QByteArray utf8 = key.toUtf8();
    return value(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

bool JsonValue::contains(std::string_view key) const
{
    return member(key) != nullptr;
}

bool JsonValue::contains(const QString &key) const
{
    const QByteArray utf8 = key.toUtf8();
    return contains(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

namespace {

void write(const JsonValue &value, QByteArray &out)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        out.append("null");
        break;
    case JsonValue::Type::Bool:
        out.append(value.toBool() ? "true" : "false");
        break;
    case JsonValue::Type::Integer:
        out.append(QByteArray::number(value.toInteger()));
        break;
    case JsonValue::Type::Double:
        if (std::isfinite(value.toDouble()))
            out.append(shortestDecimalText(value.toDouble()).toLatin1());
        else
            out.append("null");
        break;
    case JsonValue::Type::String:
        detail::appendEscaped(out, value.stringView());
        break;
    case JsonValue::Type::Array:
        out.append('[');
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (i)
                out.append(',');
            write(value.at(i), out);
        }
        out.append(']');
        break;
    case JsonValue::Type::Object:
        out.append('{');
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (i)
                out.append(',');
            detail::appendEscaped(out, value.keyViewAt(i));
            out.append(':');
            write(value.at(i), out);
        }
        out.append('}');
        break;
    }
}

} // namespace

QByteArray JsonValue::toJson() const
{
    QByteArray out;
    write(*this, out);
    return out;
}

nlohmann::ordered_json JsonValue::toNlohmann() const
{
    const QByteArray json = toJson();
    return nlohmann::ordered_json::parse(json.constBegin(), json.constEnd());
}

QVariant JsonValue::toVariant() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Bool:
        return toBool();
    case Type::Integer:
        return toInteger();
    case Type::Double:
        return toDouble();
    case Type::String:
        return toString();
    case Type::Array: {
        QVariantList list;
        list.reserve(size());
        for (const JsonValue element : *this)
            list.append(element.toVariant());
        return list;
    }
    case Type::Object: {
        QVariantMap map;
        for (qsizetype i = 0; i < size(); ++i)
            map.insert(keyAt(i), at(i).toVariant());
        return map;
    }
    }
    return {};
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    if (a.isNumber() && b.isNumber()) {
        if (a.isInteger() && b.isInteger())
            return a.toInteger() == b.toInteger();
        return a.toDouble() == b.toDouble();
    }
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case JsonValue::Type::Null:
        return true;
    case JsonValue::Type::Bool:
        return a.toBool() == b.toBool();
    case JsonValue::Type::String:
        return a.stringView() == b.stringView();
    case JsonValue::Type::Array:
    case JsonValue::Type::Object:
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a.keyViewAt(i) != b.keyViewAt(i) || a.at(i) != b.at(i))
                return false;
        }
        return true;
    default:
        return false;
    }
}

} // namespace tallyra
