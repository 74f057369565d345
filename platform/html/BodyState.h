// What the interfaces have set on a document's body, kept until the page is rendered.
#pragma once

#include "com/OleAuto.h"

#include <string>
#include <utility>
#include <vector>

namespace html {

using NameValueList = std::vector<std::pair<std::string, std::string>>;

struct BodyState {
    NameValueList attributes;  // setAttribute, names lower-cased, in order of first setting
    NameValueList style;       // inline style properties
    std::string scroll;
    std::string bgColor;
    VARIANT zoom = {};     // as put_zoom gave it (VT_EMPTY when never set)
    unsigned version = 0;  // changes with every setting

    ~BodyState();
    // Sets or replaces a name in a list and counts the change.
    void Set(NameValueList& list, const std::string& name, const std::string& value);
    // A value of the list, or null.
    static const std::string* Find(const NameValueList& list, const std::string& name);

    // The attributes the page's body gets, and the declarations added to its inline style.
    NameValueList PageAttributes() const;
    std::string PageStyle() const;
};

// Text of a string or number variant, as an attribute or property value.
std::string VariantText(const VARIANT& value);
// UTF-8 of a system string (null is empty) and a new system string of UTF-8 text.
std::string Utf8Of(const OLECHAR* text);
BSTR NewBstr(const std::string& utf8);

}  // namespace html
