// The site-structure reader: a forgiving parser of the host's XML text into a tree.
#pragma once

#include "element/CXmlElement.h"

class CXmlDocument {
public:
    // Kinds of tag that ClassifyTag tells apart.
    enum TagKind { skipTag = -1, startTag = 0, endTag = 1, selfClosingTag = 2 };

    CXmlDocument();
    virtual ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Replaces the tree by the one read from the text (null counts as empty); always TRUE.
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
    CString m_Source;  // the text last parsed
    CXmlElement m_Root;
    CXmlElement* m_Current = nullptr;  // receives new children and text runs while parsing

private:
    void TakeTag(int kind, const CString& tagText);
};
