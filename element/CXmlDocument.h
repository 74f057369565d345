// The site-structure reader: a forgiving parser of the host's XML text into a tree.
#pragma once

#include "element/CXmlElement.h"
#include "element/XmlNodePool.h"

#include <string_view>
#include <vector>

class CXmlDocument {
public:
    // Kinds of tag that ClassifyTag tells apart.
    enum TagKind { skipTag = -1, startTag = 0, endTag = 1, selfClosingTag = 2 };

    CXmlDocument();
    virtual ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Replaces the tree by the one read from the text (null counts as empty); always TRUE.
    // Out of memory it raises CMemoryException, leaving the tree read so far.
    BOOL Parse(const WCHAR* text);
    // Empties the tree and makes the root the current element.
    void Clear();
    // Kind of a token "<...>" and its text without brackets and slashes.
    int ClassifyTag(const CString& token, CString& tagText);
    // Starts the child iteration of an element; null when it has no children.
    CXmlElement* GetFirstChild(CXmlElement* element);
    // The next child of the iteration, or null after the last.
    CXmlElement* GetNextChild(CXmlElement* element);

    int m_SpareValue = -1;
    CString m_Source;  // the text last parsed; the tree's texts are views of it

private:
    XmlNodePool m_Pool;  // the tree's memory; declared before the root, which it outlives

public:
    CXmlElement m_Root;
    CXmlElement* m_Current = nullptr;  // receives new children and text runs while parsing

private:
    // Kind and tag text of the tag source[start, end], '>' included.
    int ClassifyTagAt(std::u16string_view source, std::size_t start, std::size_t end, bool oneOpening,
                      std::u16string_view& tagText);
    BOOL ParseText(const WCHAR* text);
    void TakeTag(int kind, std::u16string_view tagText);
    // What DeleteChildren does for the root, for a tree whose pool is released right after.
    static void ReleaseChildren(CXmlElement& root);

    std::vector<XmlAttribute> m_ScratchAttributes;
    // While parsing: the last child of the current element and of each of its ancestors,
    // innermost last; null for an element without children yet.
    std::vector<CXmlElement*> m_LastChildren;
};
