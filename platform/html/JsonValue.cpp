/*
 * Turns JSON text into a tree of JsonValue nodes and writes such a tree back as compact text.
 * JsonValue::Parse runs a JsonParser, whose methods share one read position and call each other
 * through ParseValue for nested content. Failure travels up as false, and Parse then resets the
 * result to null. Serialize walks the tree recursively through WriteTo. Lookups that miss return a
 * shared null value, so chained reads need no checks between the steps.
 */
#include "html/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace html {

namespace {

const JsonValue& NullValue()
{
    // Being static, the value outlives each lookup that returns a reference to it.
    static const JsonValue value;
    return value;
}

// Encodes one code point as one to four bytes: the lead byte carries the length marker and the top
// bits, each following byte six more bits. U+20AC takes the three-byte branch and gives E2 82 AC.
// ParseEscape replaces surrogates beforehand, so none are encoded here.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void WriteString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be escaped as
        // control characters; the unsigned copy lets UTF-8 sequences pass through unchanged.
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

}  // namespace

// Recursive descent over the text; every method returns false on malformed input.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    bool ParseDocument(JsonValue& value)
    {
        if (!ParseValue(value, 0))
            return false;
        // Only white space may follow the value, so "true1" fails here: the literal is consumed
        // and the 1 is left over.
        SkipSpace();
        return m_pos == m_text.size();
    }

private:
    // Bounds the recursion so that deeply nested input fails instead of exhausting the stack. The
    // outermost value has depth 0 and a value at depth 200 is still accepted.
    static constexpr int kMaxDepth = 200;

    void SkipSpace()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r' || m_text[m_pos] == '\t'))
            ++m_pos;
    }

    // Advances only on a full match, so callers can try one token and then another. Near the end
    // of the text substr yields a shorter view, which simply fails to match.
    bool Consume(std::string_view word)
    {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }

    // Chooses the parser from the first character after white space. The literals assign their
    // value before the spelling is checked, so the value means something only when true is
    // returned.
    bool ParseValue(JsonValue& value, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        SkipSpace();
        if (m_pos >= m_text.size())
            return false;
        switch (m_text[m_pos]) {
        case '{': return ParseObject(value, depth);
        case '[': return ParseArray(value, depth);
        case '"': value.m_kind = JsonValue::Kind::String; return ParseString(value.m_string);
        case 't': value = JsonValue(true); return Consume("true");
        case 'f': value = JsonValue(false); return Consume("false");
        case 'n': value = JsonValue(); return Consume("null");
        default: return ParseNumber(value);
        }
    }

    bool ParseNumber(JsonValue& value)
    {
        const std::size_t start = m_pos;
        // Gathers the characters a number may contain and leaves the checking to from_chars, which
        // has to use up the whole run. "1-2" is gathered as one run, but conversion stops after
        // the 1, so it is rejected.
        while (m_pos < m_text.size() && std::string_view("+-0123456789.eE").find(m_text[m_pos]) != std::string_view::npos)
            ++m_pos;
        double number = 0.0;
        const auto [end, error] = std::from_chars(m_text.data() + start, m_text.data() + m_pos, number);
        // An empty run, which is how an unexpected character such as a stray bracket arrives here,
        // and a number out of double's range, such as 1e999, also fail.
        if (error != std::errc() || end != m_text.data() + m_pos || start == m_pos)
            return false;
        value = JsonValue(number);
        return true;
    }

    bool ParseHex4(char32_t& code)
    {
        if (m_pos + 4 > m_text.size())
            return false;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(m_text.data() + m_pos, m_text.data() + m_pos + 4, value, 16);
        // Checking the end pointer demands exactly four hex digits; "12G4" would otherwise pass as
        // 0x12.
        if (error != std::errc() || end != m_text.data() + m_pos + 4)
            return false;
        m_pos += 4;
        code = value;
        return true;
    }

    bool ParseEscape(std::string& out)
    {
        // Reads without a bounds check, because ParseString has made sure that a character follows
        // the backslash.
        const char ch = m_text[m_pos++];
        switch (ch) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        char32_t code = 0;
        if (!ParseHex4(code))
            return false;
        if (code >= 0xD800 && code < 0xDC00 && Consume("\\u")) {
            char32_t low = 0;
            if (!ParseHex4(low))
                return false;
            if (low >= 0xDC00 && low < 0xE000)
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else
                code = 0xFFFD;
        } else if (code >= 0xD800 && code < 0xE000) {
            // A surrogate without a partner has no valid UTF-8 form, so the replacement character
            // takes its place.
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
        return true;
    }

    // Expects the position on the opening quote, which both callers have checked. Text that ends
    // before the closing quote returns false.
    bool ParseString(std::string& out)
    {
        ++m_pos;  // opening quote
        while (m_pos < m_text.size()) {
            const char ch = m_text[m_pos++];
            if (ch == '"')
                return true;
            if (ch == '\\') {
                if (m_pos >= m_text.size() || !ParseEscape(out))
                    return false;
            } else {
                out += ch;
            }
        }
        return false;
    }

    bool ParseArray(JsonValue& value, int depth)
    {
        value = JsonValue::MakeArray();
        ++m_pos;
        SkipSpace();
        // The empty array is handled ahead of the loop, because inside it a value must follow each
        // comma. That is also why "[1,]" fails.
        if (Consume("]"))
            return true;
        for (;;) {
            JsonValue element;
            if (!ParseValue(element, depth + 1))
                return false;
            value.m_elements.push_back(std::move(element));
            SkipSpace();
            if (Consume("]"))
                return true;
            if (!Consume(","))
                return false;
        }
    }

    bool ParseObject(JsonValue& value, int depth)
    {
        value = JsonValue::MakeObject();
        ++m_pos;
        SkipSpace();
        if (Consume("}"))
            return true;
        for (;;) {
            SkipSpace();
            std::string key;
            // Keys must be quoted strings, and a closing brace straight after a comma is rejected
            // here.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !ParseString(key))
                return false;
            SkipSpace();
            if (!Consume(":"))
                return false;
            JsonValue member;
            if (!ParseValue(member, depth + 1))
                return false;
            // Members keep their order in the text. A repeated key is stored again, and lookup by
            // key then finds the first one.
            value.m_members.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (Consume("}"))
                return true;
            if (!Consume(","))
                return false;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

JsonValue::JsonValue(bool value) : m_kind(Kind::Bool), m_bool(value) {}
JsonValue::JsonValue(int value) : m_kind(Kind::Number), m_number(value) {}
JsonValue::JsonValue(double value) : m_kind(Kind::Number), m_number(value) {}
// Without this overload a string literal would convert to bool rather than to std::string. The
// pointer must not be null.
JsonValue::JsonValue(const char* value) : m_kind(Kind::String), m_string(value) {}
JsonValue::JsonValue(std::string value) : m_kind(Kind::String), m_string(std::move(value)) {}

// Gives an empty array that is written as [], whereas a default-constructed value is written as
// null.
JsonValue JsonValue::MakeArray()
{
    JsonValue value;
    value.m_kind = Kind::Array;
    return value;
}

JsonValue JsonValue::MakeObject()
{
    JsonValue value;
    value.m_kind = Kind::Object;
    return value;
}

bool JsonValue::Parse(std::string_view text, JsonValue& result)
{
    JsonParser parser(text);
    if (parser.ParseDocument(result))
        return true;
    // Discards whatever was built before the error, so callers never see a partial tree.
    result = JsonValue();
    return false;
}

std::string JsonValue::Serialize() const
{
    std::string out;
    WriteTo(out);
    return out;
}

void JsonValue::WriteTo(std::string& out) const
{
    switch (m_kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool: out += m_bool ? "true" : "false"; break;
    case Kind::Number: {
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(m_number)) {
            out += "null";
            break;
        }
        char buffer[32];
        // Writes the shortest text that reads back as the same double, independent of the locale:
        // 3.0 becomes 3 and 0.1 stays 0.1. The longest such text has 24 characters, so the buffer
        // suffices.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, m_number);
        out.append(buffer, error == std::errc() ? end : buffer);
        break;
    }
    case Kind::String: WriteString(out, m_string); break;
    case Kind::Array: {
        out += '[';
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            if (i)
                out += ',';
            m_elements[i].WriteTo(out);
        }
        out += ']';
        break;
    }
    case Kind::Object: {
        out += '{';
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (i)
                out += ',';
            WriteString(out, m_members[i].first);
            out += ':';
            m_members[i].second.WriteTo(out);
        }
        out += '}';
        break;
    }
    }
}

const std::string& JsonValue::AsString() const
{
    // A reference is returned, so the fallback for other kinds has to be an object that outlives
    // the call.
    static const std::string empty;
    return m_kind == Kind::String ? m_string : empty;
}

// Searches linearly and returns the first match. The reference points into this value and stays
// good only until its members change.
const JsonValue& JsonValue::operator[](std::string_view key) const
{
    for (const auto& [name, value] : m_members)
        if (name == key)
            return value;
    return NullValue();
}

const JsonValue& JsonValue::operator[](std::size_t index) const
{
    return index < m_elements.size() ? m_elements[index] : NullValue();
}

// Tells a member that is present but null from a missing one, which operator[] reports alike.
bool JsonValue::Has(std::string_view key) const
{
    for (const auto& member : m_members)
        if (member.first == key)
            return true;
    return false;
}

std::size_t JsonValue::Size() const
{
    // Kinds other than array and object have no members and so normally report 0.
    return m_kind == Kind::Array ? m_elements.size() : m_members.size();
}

JsonValue& JsonValue::Set(std::string key, JsonValue value)
{
    // A null value becomes an object on its first Set, so building can start from a
    // default-constructed value. Replacing a member keeps its place in the output.
    m_kind = Kind::Object;
    for (auto& member : m_members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    m_members.emplace_back(std::move(key), std::move(value));
    return *this;
}

JsonValue& JsonValue::Append(JsonValue value)
{
    // As with Set, a null value turns into an array on the first call.
    m_kind = Kind::Array;
    m_elements.push_back(std::move(value));
    return *this;
}

}  // namespace html
