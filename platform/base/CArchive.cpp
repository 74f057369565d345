/*
 * Reads or writes a binary stream over a CFile through one buffer, in a single direction fixed by
 * the mode. When loading, the unread bytes lie between m_nBufCur and m_nBufMax; when storing,
 * m_nBufCur is the number of bytes waiting to be written. Integers, counts, strings and objects
 * are built in layers on Take and WriteBuffered, and are little-endian in the file. Objects and
 * classes share one numbering, which reader and writer must advance in the same order, because
 * later references are stored as those numbers. Close or Flush is needed before the file is used
 * directly, since its position otherwise differs from the archive's.
 */
#include "base/CArchive.h"

#include "base/CFile.h"
#include "base/CInvalidArgException.h"
#include "base/CObject.h"
#include "base/WinText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace {
constexpr std::size_t kMinBufferSize = 16;  // room for the widest item
constexpr BYTE kLength8Escape = 0xFF;
constexpr WORD kUnicodeMark = 0xFFFE;
constexpr WORD kWordEscape = 0xFFFF;
constexpr DWORD kDwordEscape = 0xFFFFFFFF;
// Half the int range, so that the byte size of the UTF-16 text still fits: 1073741823 characters
// take 2147483646 bytes.
constexpr ULONGLONG kMaxStringLength = std::numeric_limits<int>::max() / 2;

// Zero-terminated text in the ANSI code page to UTF-16; false when the code page cannot
// convert it (an unknown code-page setting), so that no text is read as empty.
bool AnsiToWide(const char* text, CString& wide)
{
    if (*text == 0) {
        wide.Empty();
        return true;
    }
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (needed == 0)
        return false;
    WCHAR* chars = wide.GetBufferSetLength(needed);
    MultiByteToWideChar(CP_ACP, 0, text, -1, chars, needed);
    // The length passed as -1 makes the conversion count the terminating zero too: "abc" needs 4,
    // and 3 are kept.
    wide.ReleaseBuffer(needed - 1);
    return true;
}
}  // namespace

// A negative or tiny nBufSize is raised to kMinBufferSize, because Take can only deliver an item
// that fits whole in the buffer.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile),
      m_nMode(nMode),
      m_buffer(std::max(kMinBufferSize, static_cast<std::size_t>(std::max(nBufSize, 0))))
{
    if (pFile == nullptr)
        AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    if (m_pFile == nullptr || (m_nMode & bNoFlushOnDelete) != 0)
        return;
    // A destructor must not let an exception out, so a failed final write goes unreported here. A
    // caller that has to know calls Close itself.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::RequireLoading() const
{
    // The cause names what the archive is, not what was tried: reading from a storing archive
    // reports writeOnly. A null file means that Close or Abort has already run.
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (m_pFile == nullptr)
        Throw(CArchiveException::genericException);
}

void CArchive::RequireStoring() const
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (m_pFile == nullptr)
        Throw(CArchiveException::genericException);
}

// ---- raw bytes ----

void CArchive::FillBuffer()
{
    // Moves the unread tail to the front and then reads behind it, so an item split across two
    // fills becomes contiguous. With a 16-byte buffer and 3 bytes unread, those 3 move to offset 0
    // and up to 13 more are requested.
    const std::size_t unread = m_nBufMax - m_nBufCur;
    std::memmove(m_buffer.data(), m_buffer.data() + m_nBufCur, unread);
    m_nBufCur = 0;
    m_nBufMax = unread;
    // A read may return less than asked without being at the end, so filling goes on until the
    // buffer is full or a read returns 0.
    while (m_nBufMax < m_buffer.size()) {
        const UINT got = m_pFile->Read(m_buffer.data() + m_nBufMax, static_cast<UINT>(m_buffer.size() - m_nBufMax));
        if (got == 0)
            break;
        m_nBufMax += got;
    }
}

// Returns a pointer into the buffer and marks the bytes as consumed. The pointer holds only until
// the next fill, so the caller must use the bytes before reading again. nCount must not exceed the
// buffer size.
const BYTE* CArchive::Take(std::size_t nCount)
{
    RequireLoading();
    if (m_nBufMax - m_nBufCur < nCount)
        FillBuffer();
    if (m_nBufMax - m_nBufCur < nCount)
        Throw(CArchiveException::endOfFile);
    const BYTE* bytes = m_buffer.data() + m_nBufCur;
    m_nBufCur += nCount;
    return bytes;
}

// Returns fewer than nMax bytes when the file ends early instead of throwing; EnsureRead is the
// variant that insists on the full count.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    RequireLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    const std::size_t fromBuffer = std::min<std::size_t>(nMax, m_nBufMax - m_nBufCur);
    std::memcpy(out, m_buffer.data() + m_nBufCur, fromBuffer);
    m_nBufCur += fromBuffer;
    UINT done = static_cast<UINT>(fromBuffer);
    // Large requests go straight to the file; small ones through the buffer.
    while (done < nMax) {
        const UINT left = nMax - done;
        // The buffer has been emptied by this point, so reading directly from the file cannot
        // overtake buffered bytes.
        if (left >= m_buffer.size()) {
            const UINT got = m_pFile->Read(out + done, left);
            if (got == 0)
                break;
            done += got;
            continue;
        }
        FillBuffer();
        const std::size_t chunk = std::min<std::size_t>(left, m_nBufMax);
        if (chunk == 0)
            break;
        std::memcpy(out + done, m_buffer.data(), chunk);
        // FillBuffer started the data at offset 0, so the number of bytes copied is also the new
        // read position.
        m_nBufCur = chunk;
        done += static_cast<UINT>(chunk);
    }
    return done;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

void CArchive::WriteBuffered(const BYTE* bytes, std::size_t nCount)
{
    // Flushing first keeps the order of the bytes. With a 16-byte buffer holding 10, a write of 8
    // does not fit in the remaining 6, so the 10 go out and the 8 start a fresh buffer.
    if (m_buffer.size() - m_nBufCur < nCount)
        Flush();
    // Data at least as large as the buffer bypasses it, in pieces of at most 1 GiB so that each
    // size fits a UINT. What remains is smaller than the buffer and is copied below.
    for (constexpr std::size_t kChunk = 0x40000000; nCount >= m_buffer.size();) {
        const std::size_t chunk = std::min(nCount, kChunk);
        m_pFile->Write(bytes, static_cast<UINT>(chunk));
        bytes += chunk;
        nCount -= chunk;
    }
    std::memcpy(m_buffer.data() + m_nBufCur, bytes, nCount);
    m_nBufCur += nCount;
}

void CArchive::Write(const void* lpBuf, UINT nCount)
{
    RequireStoring();
    WriteBuffered(static_cast<const BYTE*>(lpBuf), nCount);
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    // When loading, the file has been read ahead of the archive. Seeking back by the unread bytes
    // puts its position where the archive's reader stands.
    if (IsLoading()) {
        const std::size_t unread = m_nBufMax - m_nBufCur;
        m_nBufCur = m_nBufMax = 0;
        if (unread != 0)
            m_pFile->Seek(-static_cast<LONGLONG>(unread), CFile::current);
        return;
    }
    const std::size_t pending = m_nBufCur;
    // Reset before writing: if the write throws, a later Close, also the one in the destructor,
    // does not send the same bytes again.
    m_nBufCur = 0;
    if (pending != 0)
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(pending));
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    // Drops the buffered bytes without touching the file, and clearing m_pFile makes the later
    // destructor do nothing.
    m_nBufCur = m_nBufMax = 0;
    m_pFile = nullptr;
}

ULONGLONG CArchive::GetBytesRemaining() const
{
    if (!IsLoading() || m_pFile == nullptr)
        return 0;
    // Bytes already buffered lie behind the file position and are added back. With 20 unread, a
    // length of 100 and a position of 64, the result is 56.
    const ULONGLONG buffered = m_nBufMax - m_nBufCur;
    try {
        const ULONGLONG length = m_pFile->GetLength();
        const ULONGLONG position = m_pFile->GetPosition();
        return buffered + (length > position ? length - position : 0);
    } catch (CFileException* e) {
        e->Delete();
        // A file that cannot tell its length gives the largest value, so CheckCount then refuses
        // nothing on account of size.
        return std::numeric_limits<ULONGLONG>::max();
    }
}

// Rejects a count read from the data that the rest of the file could not hold, before the caller
// allocates memory for it. The comparison divides instead of multiplying, because count times size
// could overflow. Counts whose total stays within kSmallItemBytes pass even when less data is
// left; the read itself then finds the end. An element size of 0 allows no estimate and skips the
// check.
void CArchive::CheckCount(ULONGLONG count, ULONGLONG minElementSize) const
{
    if (minElementSize == 0)
        return;
    // The buffer alone often answers without asking the file.
    const ULONGLONG buffered = m_nBufMax - m_nBufCur;
    if (count <= buffered / minElementSize)
        return;
    if (count > std::max(GetBytesRemaining(), kSmallItemBytes) / minElementSize)
        Throw(CArchiveException::badFormat);
}

// ---- integers ----

template <class T>
void CArchive::PutLittleEndian(T value)
{
    // Bytes are produced by shifting, lowest first, so the file is the same on any processor: the
    // WORD 0x1234 is stored as 34 12. The unsigned type keeps the right shift from copying a sign
    // bit.
    RequireStoring();
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    BYTE bytes[sizeof(T)];
    for (BYTE& b : bytes) {
        b = static_cast<BYTE>(bits & 0xFF);
        bits = static_cast<U>(bits >> 8);
    }
    WriteBuffered(bytes, sizeof(T));
}

template <class T>
T CArchive::GetLittleEndian()
{
    using U = std::make_unsigned_t<T>;
    const BYTE* bytes = Take(sizeof(T));
    U bits = 0;
    // Runs from the highest byte down: for 34 12 the value is first 0x12 and then 0x1234.
    for (std::size_t i = sizeof(T); i-- > 0;)
        bits = static_cast<U>((bits << 8) | bytes[i]);
    return static_cast<T>(bits);
}

CArchive& CArchive::operator<<(BYTE by)
{
    PutLittleEndian(by);
    return *this;
}
CArchive& CArchive::operator<<(WORD w)
{
    PutLittleEndian(w);
    return *this;
}
CArchive& CArchive::operator<<(short n)
{
    PutLittleEndian(n);
    return *this;
}
CArchive& CArchive::operator<<(int n)
{
    PutLittleEndian(n);
    return *this;
}
CArchive& CArchive::operator<<(UINT n)
{
    PutLittleEndian(n);
    return *this;
}
CArchive& CArchive::operator<<(LONGLONG n)
{
    PutLittleEndian(n);
    return *this;
}
CArchive& CArchive::operator<<(ULONGLONG n)
{
    PutLittleEndian(n);
    return *this;
}
CArchive& CArchive::operator<<(float f)
{
    // The bit pattern is stored as an integer, so the value comes back exactly, including NaN and
    // negative zero.
    PutLittleEndian(std::bit_cast<DWORD>(f));
    return *this;
}
CArchive& CArchive::operator<<(double d)
{
    PutLittleEndian(std::bit_cast<ULONGLONG>(d));
    return *this;
}
CArchive& CArchive::operator<<(bool b)
{
    PutLittleEndian(static_cast<BYTE>(b ? 1 : 0));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    by = GetLittleEndian<BYTE>();
    return *this;
}
CArchive& CArchive::operator>>(WORD& w)
{
    w = GetLittleEndian<WORD>();
    return *this;
}
CArchive& CArchive::operator>>(short& n)
{
    n = GetLittleEndian<short>();
    return *this;
}
CArchive& CArchive::operator>>(int& n)
{
    n = GetLittleEndian<int>();
    return *this;
}
CArchive& CArchive::operator>>(UINT& n)
{
    n = GetLittleEndian<UINT>();
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& n)
{
    n = GetLittleEndian<LONGLONG>();
    return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& n)
{
    n = GetLittleEndian<ULONGLONG>();
    return *this;
}
CArchive& CArchive::operator>>(float& f)
{
    f = std::bit_cast<float>(GetLittleEndian<DWORD>());
    return *this;
}
CArchive& CArchive::operator>>(double& d)
{
    d = std::bit_cast<double>(GetLittleEndian<ULONGLONG>());
    return *this;
}
CArchive& CArchive::operator>>(bool& b)
{
    // Any nonzero byte reads as true, although only 0 and 1 are written.
    b = GetLittleEndian<BYTE>() != 0;
    return *this;
}

// ---- counts ----

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // Uses the shortest of three forms, each larger one announced by an all-ones value of the
    // smaller. The escape values themselves therefore need the next form: 65534 is stored as FE
    // FF, while 65535 becomes FF FF followed by FF FF 00 00.
    if (dwCount < kWordEscape) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << kWordEscape;
    if (dwCount < kDwordEscape) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << kDwordEscape << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    // Mirrors WriteCount. The result is not measured against the remaining data here, so a caller
    // about to allocate by it should pass it to CheckCount.
    const WORD wCount = GetLittleEndian<WORD>();
    if (wCount != kWordEscape)
        return wCount;
    const DWORD dwCount = GetLittleEndian<DWORD>();
    if (dwCount != kDwordEscape)
        return dwCount;
    return GetLittleEndian<ULONGLONG>();
}

// ---- strings ----

CArchive& CArchive::operator<<(const WCHAR* str)
{
    return *this << CString(str);
}

CArchive& CArchive::operator<<(const CString& str)
{
    // Text is stored as UTF-16 with a prefix of FF FE FF and then the length in characters, not
    // bytes: "Hi" becomes FF FE FF 02 48 00 69 00.
    const auto length = static_cast<ULONGLONG>(str.GetLength());
    *this << kLength8Escape << kUnicodeMark;
    // A length of 255 equals the one-byte escape and moves to the word form; 300 is stored as FF
    // 2C 01. From 0xFFFE on the DWORD form is used, so the value of the Unicode mark is not
    // written as a length.
    if (length < kLength8Escape) {
        *this << static_cast<BYTE>(length);
    } else if (length < kUnicodeMark) {
        *this << kLength8Escape << static_cast<WORD>(length);
    } else {
        *this << kLength8Escape << kWordEscape << static_cast<DWORD>(length);
    }
    // On a little-endian machine the characters in memory already have the file's layout and are
    // written as one block.
    if constexpr (std::endian::native == std::endian::little) {
        WriteBuffered(reinterpret_cast<const BYTE*>(str.GetString()), str.View().size() * sizeof(WCHAR));
    } else {
        for (WCHAR ch : str.View())
            PutLittleEndian(static_cast<WORD>(ch));
    }
    return *this;
}

ULONGLONG CArchive::ReadStringLength(bool& unicode)
{
    // Also accepts text without the Unicode mark, which is then read as ANSI with one byte per
    // character. The mark is looked for once; after it the length starts again with its one-byte
    // form.
    unicode = false;
    BYTE bLength = GetLittleEndian<BYTE>();
    if (bLength < kLength8Escape)
        return bLength;
    WORD wLength = GetLittleEndian<WORD>();
    if (wLength == kUnicodeMark) {
        unicode = true;
        bLength = GetLittleEndian<BYTE>();
        if (bLength < kLength8Escape)
            return bLength;
        wLength = GetLittleEndian<WORD>();
    }
    if (wLength < kWordEscape)
        return wLength;
    const DWORD dwLength = GetLittleEndian<DWORD>();
    if (dwLength < kDwordEscape)
        return dwLength;
    return GetLittleEndian<ULONGLONG>();
}

void CArchive::ReadUnicodeChars(CString& str, ULONGLONG length)
{
    // Both limits are tested before memory is requested, and the second one makes the conversion
    // to int below lossless.
    CheckCount(length, sizeof(WCHAR));
    if (length > kMaxStringLength)
        Throw(CArchiveException::badFormat);
    const int count = static_cast<int>(length);
    if (ReadBufferedChars(str, count))
        return;
    // Reads into a local string, so str keeps its old value when the data ends early.
    CString text;
    WCHAR* chars = text.GetBufferSetLength(count);
    EnsureRead(chars, static_cast<UINT>(count * sizeof(WCHAR)));
    if constexpr (std::endian::native == std::endian::big) {
        for (int i = 0; i < count; ++i)
            chars[i] = static_cast<WCHAR>((chars[i] >> 8) | (chars[i] << 8));
    }
    text.ReleaseBuffer(count);
    str = std::move(text);
}

// The quick path for short text: builds the string straight from the buffer. On false nothing has
// been consumed, even if the buffer was refilled, so the caller can read the same characters the
// slow way.
bool CArchive::ReadBufferedChars(CString& str, int count)
{
    if constexpr (std::endian::native != std::endian::little)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(WCHAR);
    if (bytes > m_buffer.size())
        return false;
    if (m_nBufMax - m_nBufCur < bytes)
        FillBuffer();
    const BYTE* chars = m_buffer.data() + m_nBufCur;
    // Characters may start at an odd address after items of odd size, and WCHAR data must not be
    // accessed through a misaligned pointer.
    if (m_nBufMax - m_nBufCur < bytes || reinterpret_cast<std::uintptr_t>(chars) % alignof(WCHAR) != 0)
        return false;
    str = CString(reinterpret_cast<const WCHAR*>(chars), count);
    m_nBufCur += bytes;
    return true;
}

void CArchive::ReadAnsiChars(CString& str, ULONGLONG length)
{
    CheckCount(length, 1);
    if (length > kMaxStringLength)
        Throw(CArchiveException::badFormat);
    // The extra byte ends the text for AnsiToWide, which stops at the first zero; a zero inside
    // the stored text therefore cuts it short.
    std::vector<char> bytes(static_cast<std::size_t>(length) + 1, '\0');
    EnsureRead(bytes.data(), static_cast<UINT>(length));
    if (!AnsiToWide(bytes.data(), str))
        Throw(CArchiveException::genericException);
}

CArchive& CArchive::operator>>(CString& str)
{
    bool unicode = false;
    const ULONGLONG length = ReadStringLength(unicode);
    if (unicode)
        ReadUnicodeChars(str, length);
    else
        ReadAnsiChars(str, length);
    return *this;
}

// ---- text lines ----

void CArchive::WriteString(LPCWSTR lpsz)
{
    // Writes the bare characters with no length and no terminator, so the caller supplies the line
    // ends that ReadString looks for. A null pointer writes nothing.
    RequireStoring();
    for (const WCHAR* p = lpsz; p != nullptr && *p != 0; ++p)
        PutLittleEndian(static_cast<WORD>(*p));
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    WCHAR ch = 0;
    // Tells an empty line from the end of the data: a lone newline returns TRUE with an empty
    // string, the end returns FALSE.
    bool readAny = false;
    while (Read(&ch, sizeof(ch)) == sizeof(ch)) {
        readAny = true;
        if constexpr (std::endian::native == std::endian::big)
            ch = static_cast<WCHAR>((ch >> 8) | (ch << 8));
        if (ch == u'\n')
            break;
        rString += ch;
    }
    // Removes one carriage return, so "a\r\n" and "a\n" both give "a". This also applies to a last
    // line without a newline.
    if (!rString.IsEmpty() && rString[rString.GetLength() - 1] == u'\r')
        rString.Delete(rString.GetLength() - 1);
    return readAny ? TRUE : FALSE;
}

// ---- objects ----

namespace {
// An object reference starts with a WORD: 0 for null, 0xFFFF for a class met for the first time,
// the high bit for a known class, and otherwise the number of a known object. 0x7FFF announces
// that the number follows as a DWORD.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
constexpr WORD kMaxClassNameLength = 64;
}  // namespace

DWORD CArchive::NextMapIndex()
{
    // Classes and objects draw from the same sequence. The limit keeps the numbers clear of the
    // class bit in the DWORD form.
    if (m_nMapCount > kMaxMapCount)
        Throw(CArchiveException::badIndex);
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    // Schema 0xFFFF marks a class that is not serializable.
    if (pClassRef->m_wSchema == 0xFFFF)
        Throw(CArchiveException::badClass);
    const auto known = m_storeMap.find(pClassRef);
    if (known != m_storeMap.end()) {
        // Number 5 is stored as 0x8005. The largest short form is 0xFFFE, so it cannot be confused
        // with kNewClassTag; number 0x7FFF is written as 0x7FFF followed by 0x80007FFF.
        if (known->second < kBigObjectTag)
            *this << static_cast<WORD>(kClassTag | known->second);
        else
            *this << kBigObjectTag << (kBigClassTag | known->second);
        return;
    }
    const std::string_view name(pClassRef->m_lpszClassName);
    *this << kNewClassTag << static_cast<WORD>(pClassRef->m_wSchema) << static_cast<WORD>(name.size());
    Write(name.data(), static_cast<UINT>(name.size()));
    m_storeMap[pClassRef] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (pOb == nullptr) {
        *this << kNullTag;
        return;
    }
    // Objects are recognized by address, so one that is shared is stored once and referred to
    // afterwards. Stored objects must stay alive while the archive is in use, or a new object at
    // the same address would be taken for the old one.
    const auto known = m_storeMap.find(pOb);
    if (known != m_storeMap.end()) {
        if (known->second < kBigObjectTag)
            *this << static_cast<WORD>(known->second);
        else
            *this << kBigObjectTag << known->second;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Numbered after its class but before its contents, so a member pointing back to it writes a
    // reference instead of recursing without end. ReadObject follows the same order.
    m_storeMap[pOb] = NextMapIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadNewClass(UINT* pSchema)
{
    WORD schema = 0;
    WORD length = 0;
    *this >> schema >> length;
    char name[kMaxClassNameLength + 1] = {};
    // At most 63 characters are accepted, so the zero-filled array always ends the name for the
    // lookup.
    if (length >= kMaxClassNameLength)
        Throw(CArchiveException::badClass);
    EnsureRead(name, length);
    // Only serializable classes may be created from archive data.
    CRuntimeClass* pClassRef = CRuntimeClass::FromName(name);
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
        Throw(CArchiveException::badClass);
    const UINT ownSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
    // A stored schema that differs from the class's own is accepted only for a class marked
    // VERSIONABLE_SCHEMA; the stored number is then passed on through pSchema.
    if (ownSchema != schema && (pClassRef->m_wSchema & VERSIONABLE_SCHEMA) == 0)
        Throw(CArchiveException::badSchema);
    *pSchema = schema;
    return pClassRef;
}

// Reads the tag in front of an object. Returns null with the number in pObTag when the tag refers
// to an object already read, and otherwise the class of a new object that follows.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag = 0;
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & 0x7FFFu);
    // Short tags have been widened to the DWORD layout, so one test covers both: 0x8005 became
    // 0x80000005, and 0x0003 stayed 3.
    if ((obTag & kBigClassTag) == 0) {
        *pObTag = obTag;
        return nullptr;
    }
    CRuntimeClass* pClassRef = nullptr;
    if (wTag == kNewClassTag) {
        pClassRef = ReadNewClass(pSchema);
        // The new class takes its slot and its number together, as WriteClass does; leaving out
        // either would shift the references that follow.
        m_loadArray.push_back(LoadedItem{pClassRef, nullptr});
        NextMapIndex();
    } else {
        const DWORD index = obTag & ~kBigClassTag;
        // The number comes from the data, so it must lie within the array and name a slot that
        // holds a class, not an object.
        if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].pClass == nullptr)
            Throw(CArchiveException::badIndex);
        pClassRef = m_loadArray[index].pClass;
        *pSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
    }
    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT schema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &schema, &obTag);
    if (pClassRef == nullptr) {
        // A reference must name a slot already filled, and one that holds no class.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].pClass != nullptr)
            Throw(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return pOb;
    }
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        Throw(CArchiveException::badClass);
    const std::size_t slot = m_loadArray.size();
    // Registered before its contents are read, so that references back to it from inside resolve
    // to this pointer.
    m_loadArray.push_back(LoadedItem{nullptr, pOb});
    NextMapIndex();
    // Objects read inside Serialize set their own schema, so the outer value is saved and put back
    // afterwards.
    const UINT savedSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Nobody else holds the half-read object yet.
        m_loadArray[slot].pObject = nullptr;
        m_nObjectSchema = savedSchema;
        delete pOb;
        throw;
    }
    m_nObjectSchema = savedSchema;
    return pOb;
}

UINT CArchive::GetObjectSchema()
{
    const UINT schema = m_nObjectSchema;
    // The schema can be fetched once per object; a second call returns 0xFFFFFFFF until another
    // object is read.
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    // No class is requested, so an object of any serializable class is accepted, and the caller
    // has to check the type before casting.
    pOb = ar.ReadObject(nullptr);
    return ar;
}
