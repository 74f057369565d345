// A small JSON value for the browser's protocol messages: parsing, building and writing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace html {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(bool value);               // NOLINT: values convert as in JSON
    JsonValue(int value);                // NOLINT
    JsonValue(double value);             // NOLINT
    JsonValue(const char* value);        // NOLINT
    JsonValue(std::string value);        // NOLINT
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    // Parses a whole text; false (and a null value) when it is not valid JSON.
    static bool Parse(std::string_view text, JsonValue& result);
    std::string Serialize() const;

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_kind == Kind::Null; }
    bool AsBool() const { return m_kind == Kind::Bool && m_bool; }
    double AsNumber() const { return m_kind == Kind::Number ? m_number : 0.0; }
    int AsInt() const { return static_cast<int>(AsNumber()); }
    // The text of a string value; empty for other kinds.
    const std::string& AsString() const;

    // Members and elements; a shared null value when missing.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](std::size_t index) const;
    bool Has(std::string_view key) const;
    std::size_t Size() const;

    // Building: adds or replaces a member, appends an element; each returns *this.
    JsonValue& Set(std::string key, JsonValue value);
    JsonValue& Append(JsonValue value);

private:
    friend class JsonParser;
    void WriteTo(std::string& out) const;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_string;
    std::vector<JsonValue> m_elements;
    std::vector<std::pair<std::string, JsonValue>> m_members;
};

}  // namespace html
