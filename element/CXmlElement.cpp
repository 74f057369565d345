#include "element/CXmlElement.h"

#include <vector>

namespace {

constexpr int listBlockSize = 10;

void StoreAttribute(CMapStringToString& attributes, CString name, const CString& value)
{
    name.Trim();
    attributes.SetAt(name, value);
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
    const CString source(text);
    const int length = source.GetLength();
    int position = 0;
    while (position < length) {
        const int equals = source.Find(u'=', position);
        if (equals < 0) {
            return;
        }
        const CString name = source.Mid(position, equals - position);
        const int open = source.Find(u'"', equals + 1);
        if (open < 0) {
            StoreAttribute(m_Attributes, name, CString());
            return;
        }
        const int close = source.Find(u'"', open + 1);
        if (close < 0) {
            StoreAttribute(m_Attributes, name, source.Mid(open + 1));
            return;
        }
        StoreAttribute(m_Attributes, name, source.Mid(open + 1, close - open - 1));
        position = close + 1;
    }
}

CString CXmlElement::GetAttribute(const WCHAR* name) const
{
    CString value;
    m_Attributes.Lookup(name, value);
    return value;
}
