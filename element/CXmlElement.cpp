#include "element/CXmlElement.h"

#include <string_view>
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

void CXmlElement::ParseAttributes(const WCHAR* text)
{
    const std::u16string_view source = text != nullptr ? text : u"";
    std::size_t position = 0;
    while (position < source.size()) {
        const std::size_t equals = source.find(u'=', position);
        if (equals == notFound) {
            return;
        }
        const std::u16string_view name = source.substr(position, equals - position);
        const std::size_t open = source.find(u'"', equals + 1);
        if (open == notFound) {
            StoreAttribute(m_Attributes, name, {});
            return;
        }
        const std::size_t close = source.find(u'"', open + 1);
        if (close == notFound) {
            StoreAttribute(m_Attributes, name, source.substr(open + 1));
            return;
        }
        StoreAttribute(m_Attributes, name, source.substr(open + 1, close - open - 1));
        position = close + 1;
    }
}

CString CXmlElement::GetAttribute(const WCHAR* name) const
{
    CString value;
    m_Attributes.Lookup(name, value);
    return value;
}
