// One node of the site-structure tree: name, attributes, children and text.
#pragma once

#include "base/CMapStringToString.h"
#include "base/CObList.h"
#include "base/CObject.h"
#include "base/CString.h"

#include <string_view>

class CXmlElement : public CObject {
public:
    CXmlElement();
    ~CXmlElement() override;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // Adds the double-quoted name="value" pairs of the text to m_Attributes.
    void ParseAttributes(const WCHAR* text);
    // The value stored under exactly that name, or an empty string.
    CString GetAttribute(const WCHAR* name) const;
    // Deletes every child with its subtree.
    void DeleteChildren();

    CString m_Name;           // as written, case kept
    CString m_AttributeText;  // the tag after the name, trimmed
    CObList m_Children;       // owned CXmlElement pointers in document order
    CMapStringToString m_Attributes;
    CXmlElement* m_Parent = nullptr;
    POSITION m_ChildPos = nullptr;  // cursor of GetFirstChild / GetNextChild
    CString m_SpareText;
    CString m_Text;  // the last text run that ended while this element was current

private:
    friend class CXmlDocument;

    // Name and attributes from a tag text: the name runs up to the first blank.
    void TakeTagText(std::u16string_view tag);
    void ReadAttributes(std::u16string_view text);
};
