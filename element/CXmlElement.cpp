#include "element/CXmlElement.h"

#include <vector>

namespace {

constexpr int listBlockSize = 10;
constexpr auto notFound = std::u16string_view::npos;

void StoreAttribute(CMapStringToString& attributes, std::u16string_view name, std::u16string_view value)
{
    attributes[CString(TrimmedView(name))] = CString(value);
}

}  // namespace

CXmlElement::CXmlElement() : m_Children(listBlockSize), m_Attributes(listBlockSize) {}

CXmlElement::~CXmlElement()
{
    DeleteChildren();
}

void CXmlElement::DeleteChildren()
{
    // Walks the subtree with an explicit stack, so that a deeply nested text cannot exhaust the
    // call stack; every element is childless by the time it is deleted.
    std::vector<CXmlElement*> pending;
    while (!m_Children.IsEmpty()) {
        pending.push_back(static_cast<CXmlElement*>(m_Children.RemoveHead()));
    }
    while (!pending.empty()) {
        CXmlElement* element = pending.back();
        pending.pop_back();
        while (!element->m_Children.IsEmpty()) {
            pending.push_back(static_cast<CXmlElement*>(element->m_Children.RemoveHead()));
        }
        delete element;
    }
    m_ChildPos = nullptr;
}

void CXmlElement::TakeTagText(std::u16string_view tag)
{
    const std::size_t blank = tag.find(u' ');
    if (blank == notFound) {
        m_Name = CString(tag);
        return;
    }
    m_Name = CString(tag.substr(0, blank));
    m_AttributeText = CString(TrimmedView(tag.substr(blank + 1)));
    ReadAttributes(m_AttributeText.View());
}

void CXmlElement::ParseAttributes(const WCHAR* text)
{
    ReadAttributes(text != nullptr ? text : u"");
}

void CXmlElement::ReadAttributes(std::u16string_view text)
{
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t equals = text.find(u'=', position);
        if (equals == notFound) {
            return;
        }
        const std::u16string_view name = text.substr(position, equals - position);
        const std::size_t open = text.find(u'"', equals + 1);
        if (open == notFound) {
            StoreAttribute(m_Attributes, name, {});
            return;
        }
        const std::size_t close = text.find(u'"', open + 1);
        if (close == notFound) {
            StoreAttribute(m_Attributes, name, text.substr(open + 1));
            return;
        }
        StoreAttribute(m_Attributes, name, text.substr(open + 1, close - open - 1));
        position = close + 1;
    }
}

CString CXmlElement::GetAttribute(const WCHAR* name) const
{
    CString value;
    m_Attributes.Lookup(name, value);
    return value;
}
