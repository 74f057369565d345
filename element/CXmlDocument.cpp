#include "element/CXmlDocument.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr int initialTokenRoom = 4096;
constexpr auto noTag = std::u16string_view::npos;

bool IsBracket(WCHAR c)
{
    return c == u'<' || c == u'>';
}

// Four characters in one 64-bit word: '<' (3C) and '>' (3E) differ only in bit 1, so OR-ing
// that bit in and comparing with '>' finds both; the zero-lane test is the usual borrow trick.
bool MayHoldBracket(const WCHAR* four)
{
    constexpr std::uint64_t lanes = 0x0001000100010001u;
    std::uint64_t word = 0;
    std::memcpy(&word, four, sizeof word);
    const std::uint64_t folded = (word | (lanes * 2)) ^ (lanes * u'>');
    return ((folded - lanes) & ~folded & (lanes * 0x8000)) != 0;
}

// Index of the first '<' or '>' at or after from; the text's length when there is none.
std::size_t FindBracket(std::u16string_view text, std::size_t from)
{
    std::size_t i = from;
    while (i + 4 <= text.size() && !MayHoldBracket(text.data() + i)) {
        i += 4;
    }
    for (; i < text.size(); ++i) {
        if (IsBracket(text[i])) {
            return i;
        }
    }
    return text.size();
}

// Appends characters of a tag to the token; whenever its length reaches the reserved room,
// the room doubles.
void AppendToToken(CString& token, int& room, std::u16string_view characters)
{
    token.Append(characters.data(), static_cast<int>(characters.size()));
    while (token.GetLength() >= room) {
        room *= 2;
        token.Preallocate(room);
    }
}

void AppendRange(CString& text, std::u16string_view source, std::size_t from, std::size_t to)
{
    text.Append(source.data() + from, static_cast<int>(to - from));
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
    CString token;
    int tokenRoom = initialTokenRoom;
    token.Preallocate(tokenRoom);
    CString tagText;
    std::size_t tagStart = noTag;  // the '<' that opened the tag being read
    std::size_t textStart = 0;     // where the text run after the last '>' begins
    // Only the brackets matter: a tag runs from its first '<' to the next '>', and a text run
    // from a '>' to the next '<'.
    for (std::size_t i = FindBracket(source, 0); i < source.size(); i = FindBracket(source, i + 1)) {
        if (source[i] == u'<') {
            if (tagStart == noTag) {
                if (i > textStart) {
                    m_Current->m_Text = CString(source.substr(textStart, i - textStart));
                }
                tagStart = i;
            }
            continue;
        }
        if (tagStart != noTag) {
            AppendToToken(token, tokenRoom, source.substr(tagStart, i - tagStart));
        }
        token += u'>';
        const int kind = ClassifyTag(token, tagText);
        token.Empty();
        TakeTag(kind, tagText);
        tagStart = noTag;
        textStart = i + 1;
    }
    return TRUE;
}

void CXmlDocument::TakeTag(int kind, const CString& tagText)
{
    if (kind == startTag || kind == selfClosingTag) {
        if (m_Root.m_Name.IsEmpty()) {
            m_Root.TakeTagText(tagText.View());
        } else {
            auto* element = new CXmlElement;
            element->m_Parent = m_Current;
            m_Current->m_Children.AddTail(element);
            element->TakeTagText(tagText.View());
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
