#include "element/CXmlDocument.h"

namespace {

constexpr int initialTokenRoom = 4096;

// Name and attributes of a tag text: the name runs up to the first blank.
void NameElement(CXmlElement& element, const CString& tagText)
{
    const int blank = tagText.Find(u' ');
    if (blank < 0) {
        element.m_Name = tagText;
        return;
    }
    element.m_Name = tagText.Left(blank);
    element.m_AttributeText = tagText.Mid(blank + 1);
    element.m_AttributeText.Trim();
    element.ParseAttributes(element.m_AttributeText);
}

}  // namespace

CXmlDocument::CXmlDocument() = default;

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Clear()
{
    m_Root.DeleteChildren();
    m_Root.m_Name.Empty();
    m_Root.m_AttributeText.Empty();
    m_Root.m_Text.Empty();
    m_Root.m_SpareText.Empty();
    m_Root.m_Attributes.RemoveAll();
    m_Root.m_Parent = nullptr;
    m_Root.m_ChildPos = nullptr;
    m_Current = &m_Root;
}

BOOL CXmlDocument::Parse(const WCHAR* text)
{
    Clear();
    m_Source = text;
    const std::u16string_view source = m_Source.View();
    const int length = m_Source.GetLength();
    CString token;
    int tokenRoom = initialTokenRoom;
    token.Preallocate(tokenRoom);
    bool inTag = false;
    int textStart = 0;
    int textEnd = 0;
    for (int i = 0; i < length; ++i) {
        const WCHAR c = source[static_cast<std::size_t>(i)];
        if (c == u'<') {
            token += c;
            if (textEnd - textStart > 0) {
                m_Current->m_Text = m_Source.Mid(textStart, textEnd - textStart);
            }
            textStart = textEnd = i;
            inTag = true;
        } else if (c == u'>') {
            token += c;
            CString tagText;
            const int kind = ClassifyTag(token, tagText);
            token.Empty();
            TakeTag(kind, tagText);
            inTag = false;
            textStart = textEnd = i + 1;
        } else if (inTag) {
            token += c;
            if (token.GetLength() >= tokenRoom) {
                tokenRoom *= 2;
                token.Preallocate(tokenRoom);
            }
        } else {
            textEnd = i + 1;
        }
    }
    return TRUE;
}

void CXmlDocument::TakeTag(int kind, const CString& tagText)
{
    if (kind == startTag || kind == selfClosingTag) {
        if (m_Root.m_Name.IsEmpty()) {
            NameElement(m_Root, tagText);
        } else {
            auto* element = new CXmlElement;
            element->m_Parent = m_Current;
            m_Current->m_Children.AddTail(element);
            NameElement(*element, tagText);
            m_Current = element;
        }
    }
    if ((kind == endTag || kind == selfClosingTag) && m_Current->m_Parent != nullptr) {
        m_Current = m_Current->m_Parent;
    }
}

int CXmlDocument::ClassifyTag(const CString& token, CString& tagText)
{
    tagText.Empty();
    if (token.IsEmpty()) {
        return skipTag;
    }
    int kind = startTag;
    WCHAR previous = u'0';
    for (const WCHAR c : token.View()) {
        if (previous == u'<' && (c == u'!' || c == u'?')) {
            return skipTag;
        }
        if (previous == u'<' && c == u'/') {
            kind = endTag;
        } else if (previous == u'/' && c == u'>') {
            kind = selfClosingTag;
            if (!tagText.IsEmpty()) {
                tagText.Delete(tagText.GetLength() - 1);
            }
        } else if (c != u'<' && c != u'>') {
            tagText += c;
        }
        previous = c;
    }
    return kind;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* element)
{
    element->m_ChildPos = element->m_Children.GetHeadPosition();
    return GetNextChild(element);
}

CXmlElement* CXmlDocument::GetNextChild(CXmlElement* element)
{
    if (element->m_ChildPos == nullptr) {
        return nullptr;
    }
    return static_cast<CXmlElement*>(element->m_Children.GetNext(element->m_ChildPos));
}
