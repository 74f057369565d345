// The class library's string: UTF-16 text with value semantics.
#pragma once

#include "base/LargeBlock.h"
#include "base/Types.h"

#include <string>
#include <string_view>

class CString {
public:
    // UTF-16 code units; texts of megabytes live in large blocks (base/LargeBlock.h).
    using Storage = std::basic_string<WCHAR, std::char_traits<WCHAR>, LargeBlockAllocator<WCHAR>>;

    CString() = default;
    CString(const WCHAR* text);  // NOLINT: implicit as in the class library; null is empty
    CString(const WCHAR* text, int length);
    CString(WCHAR ch, int repeat = 1);
    CString(std::u16string_view text);  // NOLINT
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const WCHAR* text);
    CString& operator=(WCHAR ch);

    // UTF-8 at the edges of the system (files, command line, terminals).
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const WCHAR* GetString() const { return m_text.c_str(); }
    operator const WCHAR*() const { return m_text.c_str(); }  // NOLINT
    std::u16string_view View() const { return m_text; }

    WCHAR GetAt(int index) const;  // invalid-argument exception outside the text
    WCHAR operator[](int index) const { return GetAt(index); }
    void SetAt(int index, WCHAR ch);

    // Exact comparison by code unit; <0, 0 or >0.
    int Compare(const WCHAR* other) const;
    // Comparison ignoring the case of letters.
    int CompareNoCase(const WCHAR* other) const;

    CString& MakeLower();
    CString& MakeUpper();

    // Replaces every occurrence, left to right without overlap; returns the count.
    int Replace(const WCHAR* oldText, const WCHAR* newText);
    int Replace(WCHAR oldCh, WCHAR newCh);
    int Remove(WCHAR ch);
    int Insert(int index, const WCHAR* text);
    int Delete(int index, int count = 1);

    // Index of the first match at or after start, or -1.
    int Find(WCHAR ch, int start = 0) const;
    int Find(const WCHAR* sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(const WCHAR* charSet) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Trimming: white space, one character, or any character of a set.
    CString& Trim();
    CString& Trim(WCHAR ch);
    CString& Trim(const WCHAR* charSet);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR ch);
    CString& TrimLeft(const WCHAR* charSet);
    CString& TrimRight();
    CString& TrimRight(WCHAR ch);
    CString& TrimRight(const WCHAR* charSet);

    // printf-style formatting. %s and %c take UTF-16 (const WCHAR*, WCHAR);
    // %d %i %u %x %X %o %f %e %g %c %% with flags, width, precision and h/l/ll.
    void Format(const WCHAR* format, ...);
    void AppendFormat(const WCHAR* format, ...);

    // Direct access to the characters, as the class library offers it.
    WCHAR* GetBuffer(int minLength);
    WCHAR* GetBufferSetLength(int length);
    // Sets the length from the terminating zero (-1) or to the given length.
    void ReleaseBuffer(int newLength = -1);
    void Preallocate(int length);

    void Append(const WCHAR* text, int length);
    // Inline: text built from many small parts, into room reserved for it, appends each of them.
    void Append(std::u16string_view text) { m_text.append(text); }
    CString& operator+=(const CString& other);
    CString& operator+=(const WCHAR* text);
    CString& operator+=(WCHAR ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const WCHAR* b);
    friend CString operator+(const WCHAR* a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const WCHAR* b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    Storage m_text;
};

// Length of a zero-terminated UTF-16 text; 0 for null.
std::size_t WideLength(const WCHAR* text);

// The platform's one case folding, that of CompareNoCase: the small letter of ASCII, Latin-1,
// Latin Extended-A, basic Greek and Cyrillic capitals; other characters stay as they are.
std::u16string AfxFoldCase(std::u16string_view text);

// The text without the white space at both ends that Trim removes.
std::u16string_view TrimmedView(std::u16string_view text);

// Field index of text separated by sep; FALSE when the text has fewer fields.
BOOL AFXAPI AfxExtractSubString(CString& field, const WCHAR* text, int index, WCHAR sep);
