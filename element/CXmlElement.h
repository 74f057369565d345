// One node of the site-structure tree: name, attributes, children and text. Elements of a
// document live in the document's pool; attribute text, attribute names and values and text
// runs are views of the document's own copy of the parsed text, valid until the next Parse.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"
#include "element/XmlAttributeMap.h"
#include "element/XmlNodePool.h"

#include <string_view>
#include <vector>

class CXmlElement;

// The children of an element in document order, linked through the children themselves; the
// list owns them. Positions are the children themselves, as GetFirstChild / GetNextChild use them.
class XmlChildList {
public:
    BOOL IsEmpty() const { return m_head == nullptr; }
    // Counted by walking the list.
    INT_PTR GetCount() const;
    // First and last child; an empty list raises the invalid-argument exception.
    CXmlElement* GetHead() const;
    CXmlElement* GetTail() const;
    // Null when the list is empty.
    POSITION GetHeadPosition() const;
    // The child at the position, which moves on to the next one (null after the last). A null
    // position raises the invalid-argument exception.
    CXmlElement* GetNext(POSITION& position) const;
    CXmlElement* GetAt(POSITION position) const;
    // Position of the index-th child, null outside the list.
    POSITION FindIndex(INT_PTR index) const;

private:
    friend class CXmlElement;
    friend class CXmlDocument;

    // Links the element after the list's last child, which the caller keeps track of (null
    // while the list is empty), and makes it the last child.
    void Append(CXmlElement* element, CXmlElement*& last);
    CXmlElement* RemoveHead();

    CXmlElement* m_head = nullptr;
};

class CXmlElement : public CObject {
public:
    CXmlElement();
    ~CXmlElement() override;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    // Adds the double-quoted name="value" pairs of the text to m_Attributes; the text is copied.
    void ParseAttributes(const WCHAR* text);
    // The value stored under exactly that name, or an empty string.
    CString GetAttribute(const WCHAR* name) const;
    // Destroys every child with its subtree.
    void DeleteChildren();

    CString m_Name;                       // as written, case kept
    std::u16string_view m_AttributeText;  // the tag after the name, trimmed
    XmlChildList m_Children;
    XmlAttributeMap m_Attributes;
    CXmlElement* m_Parent = nullptr;
    POSITION m_ChildPos = nullptr;  // cursor of GetFirstChild / GetNextChild
    std::u16string_view m_SpareText;
    std::u16string_view m_Text;  // the last text run that ended while this element was current

private:
    friend class CXmlDocument;
    friend class XmlChildList;

    // An element of a document, whose pool holds it and everything it refers to.
    explicit CXmlElement(XmlNodePool& pool);

    void SetName(std::u16string_view name);
    // Name and attributes from a tag text: the name runs up to the first blank.
    void TakeTagText(std::u16string_view tag, std::vector<XmlAttribute>& scratch);
    void ReadAttributes(std::u16string_view text, std::vector<XmlAttribute>& scratch);
    // The document's pool, or for an element of no document one of its own.
    XmlNodePool& Pool();
    // For an element of a pool that is about to be released, instead of its destructor: frees
    // the one thing it may hold outside the pool, a name too long to be kept inside the string.
    void ReleaseOutsidePool();

    CXmlElement* m_NextSibling = nullptr;
    XmlNodePool* m_Pool = nullptr;  // owned when the element made it for itself
};
