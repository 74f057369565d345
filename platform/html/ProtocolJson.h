// The browser's protocol messages as JSON values (nlohmann-json), read without throwing.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace html {

using Json = nlohmann::json;

// The value at a JSON pointer such as "/result/data"; a null value when there is none.
const Json& JsonAt(const Json& value, const std::string& pointer);
// The text, number or integer at the pointer; empty or 0 when it is missing or of another kind.
std::string JsonText(const Json& value, const std::string& pointer);
double JsonNumber(const Json& value, const std::string& pointer);
int JsonInt(const Json& value, const std::string& pointer);

// The message's bytes; text that is not valid UTF-8 is written with replacement characters.
std::string JsonBytes(const Json& value);
// A whole message; a discarded value when the text is not valid JSON.
Json ParseJson(std::string_view text);

}  // namespace html
