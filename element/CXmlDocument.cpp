#include "element/CXmlDocument.h"

#include "base/CMemoryException.h"
#include "element/CharacterScan.h"

#include <new>
#include <string_view>

namespace {

constexpr auto noTag = std::u16string_view::npos;

// Index of the first '<' or '>' at or after from; npos when there is none.
std::size_t FindBracket(std::u16string_view text, std::size_t from)
{
    return FindEither(text, from, u'<', u'>');
}

void AppendRange(CString& text, std::u16string_view source, std::size_t from, std::size_t to)
{
    text.Append(source.data() + from, static_cast<int>(to - from));
}

// ClassifyTag for a tag "<...>" whose only '<' is its first character: the tag text is then a
// piece of the tag itself.
int ClassifySimpleTag(std::u16string_view tag, std::u16string_view& tagText)
{
    std::u16string_view inner = tag.substr(1, tag.size() - 2);
    if (!inner.empty() && (inner.front() == u'!' || inner.front() == u'?')) {
        return CXmlDocument::skipTag;
    }
    int kind = CXmlDocument::startTag;
    if (!inner.empty() && inner.front() == u'/') {
        kind = CXmlDocument::endTag;
        inner.remove_prefix(1);
    }
    if (tag[tag.size() - 2] == u'/') {
        kind = CXmlDocument::selfClosingTag;
        if (!inner.empty()) {
            inner.remove_suffix(1);
        }
    }
    tagText = inner;
    return kind;
}

}  // namespace

CXmlDocument::CXmlDocument() : m_Root(m_Pool) {}

CXmlDocument::~CXmlDocument()
{
    Clear();
}

void CXmlDocument::ReleaseChildren(CXmlElement& root)
{
    // Every element below the root lives in the pool, which is released next: each is visited
    // once, in document order with a stack of the siblings still to come, and only what it holds
    // outside the pool is freed, so that tearing down a large tree touches no page twice.
    std::vector<CXmlElement*> siblings;
    for (CXmlElement* element = root.m_Children.m_head; element != nullptr;) {
        element->ReleaseOutsidePool();
        CXmlElement* next = element->m_NextSibling;
        if (element->m_Children.m_head != nullptr) {
            if (next != nullptr) {
                siblings.push_back(next);
            }
            next = element->m_Children.m_head;
        }
        if (next == nullptr && !siblings.empty()) {
            next = siblings.back();
            siblings.pop_back();
        }
        element = next;
    }
    root.m_Children.m_head = nullptr;
    root.m_ChildPos = nullptr;
}

void CXmlDocument::Clear()
{
    ReleaseChildren(m_Root);
    m_Root.m_Name.Empty();
    m_Root.m_AttributeText = {};
    m_Root.m_Text = {};
    m_Root.m_SpareText = {};
    m_Root.m_Attributes.RemoveAll();
    m_Root.m_Parent = nullptr;
    m_Root.m_ChildPos = nullptr;
    m_Pool.Release();
    m_Current = &m_Root;
}

BOOL CXmlDocument::Parse(const WCHAR* text)
{
    return AfxMemoryBoundary([&] { return ParseText(text); });
}

BOOL CXmlDocument::ParseText(const WCHAR* text)
{
    Clear();
    m_LastChildren.assign(1, nullptr);
    m_Source = text;
    const std::u16string_view source = m_Source.View();
    std::size_t tagStart = noTag;  // the '<' that opened the tag being read
    bool oneOpening = true;        // no further '<' since tagStart
    std::size_t textStart = 0;     // where the text run after the last '>' begins
    // Only the brackets matter: a tag runs from its first '<' to the next '>', and a text run
    // from a '>' to the next '<'.
    for (std::size_t i = FindBracket(source, 0); i < source.size(); i = FindBracket(source, i + 1)) {
        if (source[i] == u'<') {
            if (tagStart == noTag) {
                if (i > textStart) {
                    m_Current->m_Text = source.substr(textStart, i - textStart);
                }
                tagStart = i;
            } else {
                oneOpening = false;
            }
            continue;
        }
        std::u16string_view tagText;
        const int kind = ClassifyTagAt(source, tagStart, i, oneOpening, tagText);
        TakeTag(kind, tagText);
        tagStart = noTag;
        oneOpening = true;
        textStart = i + 1;
    }
    return TRUE;
}

int CXmlDocument::ClassifyTagAt(std::u16string_view source, std::size_t start, std::size_t end, bool oneOpening,
                                std::u16string_view& tagText)
{
    if (start != noTag && oneOpening) {
        return ClassifySimpleTag(source.substr(start, end + 1 - start), tagText);
    }
    // A '>' outside a tag, or a tag with another '<' inside: the token as the tag reader
    // collects it, classified as such, and its tag text kept in the pool.
    CString token;
    if (start != noTag) {
        AppendRange(token, source, start, end);
    }
    token += u'>';
    CString text;
    const int kind = ClassifyTag(token, text);
    tagText = m_Pool.Copy(text.View());
    return kind;
}

void CXmlDocument::TakeTag(int kind, std::u16string_view tagText)
{
    if (kind == startTag || kind == selfClosingTag) {
        if (m_Root.m_Name.IsEmpty()) {
            m_Root.TakeTagText(tagText, m_ScratchAttributes);
        } else {
            auto* element = new (m_Pool.Allocate<CXmlElement>(1)) CXmlElement(m_Pool);
            element->m_Parent = m_Current;
            m_Current->m_Children.Append(element, m_LastChildren.back());
            element->TakeTagText(tagText, m_ScratchAttributes);
            m_Current = element;
            m_LastChildren.push_back(nullptr);
        }
    }
    if ((kind == endTag || kind == selfClosingTag) && m_Current->m_Parent != nullptr) {
        m_Current = m_Current->m_Parent;
        m_LastChildren.pop_back();
    }
}

int CXmlDocument::ClassifyTag(const CString& token, CString& tagText)
{
    tagText.Empty();
    const std::u16string_view tag = token.View();
    if (tag.empty()) {
        return skipTag;
    }
    // Only a bracket and its neighbours decide anything; the runs between brackets are copied whole.
    int kind = startTag;
    std::size_t runStart = 0;
    for (std::size_t i = FindBracket(tag, 0); i < tag.size(); i = FindBracket(tag, i + 1)) {
        AppendRange(tagText, tag, runStart, i);
        runStart = i + 1;
        if (tag[i] == u'<') {
            const WCHAR next = i + 1 < tag.size() ? tag[i + 1] : u'0';
            if (next == u'!' || next == u'?') {
                return skipTag;
            }
            if (next == u'/') {
                kind = endTag;
                runStart = i + 2;
            }
        } else if (i > 0 && tag[i - 1] == u'/') {
            kind = selfClosingTag;
            if (!tagText.IsEmpty()) {
                tagText.Delete(tagText.GetLength() - 1);
            }
        }
    }
    AppendRange(tagText, tag, runStart, tag.size());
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
