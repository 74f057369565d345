#include "element/CXmlElement.h"

#include "base/CInvalidArgException.h"

namespace {

constexpr auto notFound = std::u16string_view::npos;

// Positions are the children themselves.
POSITION PositionOf(CXmlElement* element)
{
    return reinterpret_cast<POSITION>(element);
}

CXmlElement* ElementAt(POSITION position)
{
    if (position == nullptr) {
        AfxThrowInvalidArgException();
    }
    return reinterpret_cast<CXmlElement*>(position);
}

}  // namespace

CXmlElement* XmlChildList::GetHead() const
{
    return ElementAt(PositionOf(m_head));
}

CXmlElement* XmlChildList::GetTail() const
{
    return ElementAt(PositionOf(m_tail));
}

POSITION XmlChildList::GetHeadPosition() const
{
    return PositionOf(m_head);
}

CXmlElement* XmlChildList::GetNext(POSITION& position) const
{
    CXmlElement* element = ElementAt(position);
    position = PositionOf(element->m_NextSibling);
    return element;
}

CXmlElement* XmlChildList::GetAt(POSITION position) const
{
    return ElementAt(position);
}

POSITION XmlChildList::FindIndex(INT_PTR index) const
{
    if (index < 0 || index >= m_count) {
        return nullptr;
    }
    CXmlElement* element = m_head;
    for (INT_PTR i = 0; i < index; ++i) {
        element = element->m_NextSibling;
    }
    return PositionOf(element);
}

void XmlChildList::AddTail(CXmlElement* element)
{
    (m_tail != nullptr ? m_tail->m_NextSibling : m_head) = element;
    m_tail = element;
    ++m_count;
}

CXmlElement* XmlChildList::RemoveHead()
{
    CXmlElement* element = m_head;
    m_head = element->m_NextSibling;
    if (m_head == nullptr) {
        m_tail = nullptr;
    }
    element->m_NextSibling = nullptr;
    --m_count;
    return element;
}

CXmlElement::CXmlElement() = default;

CXmlElement::CXmlElement(XmlNodePool& pool) : m_Pool(&pool) {}

CXmlElement::~CXmlElement()
{
    DeleteChildren();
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
        element->~CXmlElement();
    }
    m_ChildPos = nullptr;
}

XmlNodePool& CXmlElement::Pool()
{
    if (m_Pool == nullptr) {
        m_OwnPool = std::make_unique<XmlNodePool>();
        m_Pool = m_OwnPool.get();
    }
    return *m_Pool;
}

void CXmlElement::TakeTagText(std::u16string_view tag, std::vector<XmlAttribute>& scratch)
{
    const std::size_t blank = tag.find(u' ');
    if (blank == notFound) {
        m_Name = CString(tag);
        return;
    }
    m_Name = CString(tag.substr(0, blank));
    m_AttributeText = TrimmedView(tag.substr(blank + 1));
    ReadAttributes(m_AttributeText, scratch);
}

void CXmlElement::ParseAttributes(const WCHAR* text)
{
    std::vector<XmlAttribute> scratch;
    ReadAttributes(Pool().Copy(text != nullptr ? text : u""), scratch);
}

void CXmlElement::ReadAttributes(std::u16string_view text, std::vector<XmlAttribute>& scratch)
{
    scratch.clear();
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t equals = text.find(u'=', position);
        if (equals == notFound) {
            break;
        }
        const std::u16string_view name = TrimmedView(text.substr(position, equals - position));
        const std::size_t open = text.find(u'"', equals + 1);
        if (open == notFound) {
            scratch.push_back({name, {}});
            break;
        }
        const std::size_t close = text.find(u'"', open + 1);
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
