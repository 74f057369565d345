/*
 * Reads and writes protocol messages without letting malformed input raise exceptions. The typed
 * readers go through JsonAt and fall back to an empty or zero result.
 */
#include "html/ProtocolJson.h"

namespace html {

// The result refers into value or to the static null, so value must outlive it.
const Json& JsonAt(const Json& value, const std::string& pointer)
{
    static const Json none;
    try {
        const Json::json_pointer path(pointer);
        return value.contains(path) ? value.at(path) : none;
    } catch (const Json::exception&) {
        return none;  // a pointer that does not fit the value's shape
    }
}

std::string JsonText(const Json& value, const std::string& pointer)
{
    const Json& found = JsonAt(value, pointer);
    return found.is_string() ? found.get<std::string>() : std::string();
}

double JsonNumber(const Json& value, const std::string& pointer)
{
    const Json& found = JsonAt(value, pointer);
    return found.is_number() ? found.get<double>() : 0.0;
}

int JsonInt(const Json& value, const std::string& pointer)
{
    const Json& found = JsonAt(value, pointer);
    // A number written as 3.0 is a float and gives 0 here, though JsonNumber returns 3.
    return found.is_number_integer() ? found.get<int>() : 0;
}

std::string JsonBytes(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ParseJson(std::string_view text)
{
    // The final false turns exceptions off.
    return Json::parse(text, nullptr, false);
}

}  // namespace html
