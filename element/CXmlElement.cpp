/*
 * Holds the nodes of an XML tree, links siblings into child lists and cuts tag text into a name
 * and attributes. A document's elements share its pool, while a standalone element makes one when
 * it first needs storage. TakeTagText sets the name and passes the rest to ReadAttributes, which
 * collects views in a scratch vector and stores them in one Add. Those views point into the text
 * they were read from, so that text must outlive them.
 */
#include "element/CXmlElement.h"

#include "base/CInvalidArgException.h"
#include "element/CharacterScan.h"

#include <cstdint>
#include <memory>

namespace {

constexpr auto notFound = std::u16string_view::npos;

// Positions are the children themselves.
POSITION PositionOf(CXmlElement* element)
{
    return reinterpret_cast<POSITION>(element);
}

CXmlElement* ElementAt(POSITION position)
{
    // The null check also serves GetHead and GetTail, which pass the head of an empty list through
    // here.
    if (position == nullptr) {
        AfxThrowInvalidArgException();
    }
    return reinterpret_cast<CXmlElement*>(position);
}

}  // namespace

INT_PTR XmlChildList::GetCount() const
{
    INT_PTR count = 0;
    for (const CXmlElement* element = m_head; element != nullptr; element = element->m_NextSibling) {
        ++count;
    }
    return count;
}

CXmlElement* XmlChildList::GetHead() const
{
    return ElementAt(PositionOf(m_head));
}

CXmlElement* XmlChildList::GetTail() const
{
    CXmlElement* last = ElementAt(PositionOf(m_head));
    while (last->m_NextSibling != nullptr) {
        last = last->m_NextSibling;
    }
    return last;
}

POSITION XmlChildList::GetHeadPosition() const
{
    return PositionOf(m_head);
}

CXmlElement* XmlChildList::GetNext(POSITION& position) const
{
    CXmlElement* element = ElementAt(position);
    // The cursor moves on before the child is returned, so the caller's position no longer refers
    // to that child.
    position = PositionOf(element->m_NextSibling);
    return element;
}

CXmlElement* XmlChildList::GetAt(POSITION position) const
{
    return ElementAt(position);
}

POSITION XmlChildList::FindIndex(INT_PTR index) const
{
    // A negative index gives null at once, and one past the end runs off the list: with two
    // children, index 2 steps twice and ends at null.
    CXmlElement* element = index >= 0 ? m_head : nullptr;
    for (INT_PTR i = 0; i < index && element != nullptr; ++i) {
        element = element->m_NextSibling;
    }
    return PositionOf(element);
}

// The caller's last pointer saves walking the list for each new child. The element's own sibling
// link is not touched, so it must already be null.
void XmlChildList::Append(CXmlElement* element, CXmlElement*& last)
{
    (last != nullptr ? last->m_NextSibling : m_head) = element;
    last = element;
}

CXmlElement* XmlChildList::RemoveHead()
{
    // The list must not be empty; DeleteChildren tests that before each call.
    CXmlElement* element = m_head;
    m_head = element->m_NextSibling;
    // Cuts the detached child off from its former siblings.
    element->m_NextSibling = nullptr;
    return element;
}

CXmlElement::CXmlElement() = default;

CXmlElement::CXmlElement(XmlNodePool& pool) : m_Pool(&pool) {}

CXmlElement::~CXmlElement()
{
    DeleteChildren();
    // A pool shared with a document is left alone; only one made by Pool() for this element is
    // deleted here.
    if (m_Pool != nullptr && m_Pool->OwnedByElement()) {
        delete m_Pool;
    }
}

void CXmlElement::DeleteChildren()
{
    // Walks the subtree with an explicit stack, so that a deeply nested text cannot exhaust the
    // call stack; every element is childless by the time it is destroyed. The memory stays in
    // the document's pool until the document is cleared.
    std::vector<CXmlElement*> pending;
    while (!m_Children.IsEmpty()) {
        pending.push_back(m_Children.RemoveHead());
    }
    while (!pending.empty()) {
        CXmlElement* element = pending.back();
        pending.pop_back();
        while (!element->m_Children.IsEmpty()) {
            pending.push_back(element->m_Children.RemoveHead());
        }
        // Only the destructor runs, with no delete, because the pool holds the memory. Its own
        // DeleteChildren call finds an empty list, so the calls do not nest any deeper.
        element->~CXmlElement();
    }
    // The cursor could otherwise still point at a destroyed child.
    m_ChildPos = nullptr;
}

XmlNodePool& CXmlElement::Pool()
{
    // Elements built with a document's pool never take this branch.
    if (m_Pool == nullptr) {
        m_Pool = new XmlNodePool(XmlNodePool::ownedByElement);
    }
    return *m_Pool;
}

void CXmlElement::TakeTagText(std::u16string_view tag, std::vector<XmlAttribute>& scratch)
{
    // Only a space ends the name. For the tag text page id="3" the blank is at 4, which gives the
    // name page and the attribute text id="3".
    const std::size_t blank = FindCharacter(tag, 0, u' ');
    SetName(tag.substr(0, blank));
    if (blank == notFound) {
        return;
    }
    m_AttributeText = TrimmedView(tag.substr(blank + 1));
    ReadAttributes(m_AttributeText, scratch);
}

void CXmlElement::ReleaseOutsidePool()
{
    // A short name is stored inside the string object itself, so a text address within m_Name
    // means there is no separate buffer to free. The addresses are compared as integers because
    // ordering pointers to unrelated objects is unspecified.
    const auto text = reinterpret_cast<std::uintptr_t>(m_Name.GetString());
    const auto inside = reinterpret_cast<std::uintptr_t>(&m_Name);
    if (text < inside || text >= inside + sizeof m_Name) {
        // Assigning an empty string would keep the buffer; only the destructor frees it.
        std::destroy_at(&m_Name);
        std::construct_at(&m_Name);
    }
}

void CXmlElement::SetName(std::u16string_view name)
{
    if (m_Name.IsEmpty()) {
        m_Name.Append(name.data(), static_cast<int>(name.size()));  // a new element: no temporary
    } else {
        m_Name = CString(name);
    }
}

void CXmlElement::ParseAttributes(const WCHAR* text)
{
    std::vector<XmlAttribute> scratch;
    // The text is copied into the pool first because the attributes are kept as views and the
    // caller's buffer may not last.
    ReadAttributes(Pool().Copy(text != nullptr ? text : u""), scratch);
}

// For a="1" b="2" the first pass finds the equals sign at 1 and quotes at 2 and 4, stores 1 under
// a and resumes at 5; trimming then drops the blank before b. Without an opening quote the value
// is empty, and without a closing one it runs to the end of the text.
void CXmlElement::ReadAttributes(std::u16string_view text, std::vector<XmlAttribute>& scratch)
{
    scratch.clear();
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t equals = FindCharacter(text, position, u'=');
        if (equals == notFound) {
            break;
        }
        const std::u16string_view name = TrimmedView(text.substr(position, equals - position));
        const std::size_t open = FindCharacter(text, equals + 1, u'"');
        if (open == notFound) {
            scratch.push_back({name, {}});
            break;
        }
        const std::size_t close = FindCharacter(text, open + 1, u'"');
        if (close == notFound) {
            scratch.push_back({name, text.substr(open + 1)});
            break;
        }
        scratch.push_back({name, text.substr(open + 1, close - open - 1)});
        position = close + 1;
    }
    m_Attributes.Add(scratch, Pool());
}

CString CXmlElement::GetAttribute(const WCHAR* name) const
{
    CString value;
    m_Attributes.Lookup(name, value);
    return value;
}
