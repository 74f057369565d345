// The preview page: the published style sheet and markup with the placeholder filled in, over a
// transparent page, with the host's icon font rules. The page is measured first and then written
// in one pass into a string of exactly that size.
#include "element/CCorvaneExtension.h"
#include "element/Utilities.h"

#include "element/IconFontStyleSheet.h"
#include "element/TextLines.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr const WCHAR* previewId = u"extension";

constexpr const WCHAR* pageHead = u"<!doctype html>\r\n"
                                  u"<html>\r\n"
                                  u"<head>\r\n"
                                  u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                                  u"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=10\">\r\n"
                                  u"<title></title>\r\n"
                                  u"<style type=\"text/css\">\r\n"
                                  u"html\r\n"
                                  u"{\r\n"
                                  u"   height: 100%;\r\n"
                                  u"   margin: 0;\r\n"
                                  u"   padding: 0;\r\n"
                                  u"}\r\n"
                                  u"body\r\n"
                                  u"{\r\n"
                                  u"   background-color: transparent;\r\n"
                                  u"   height: 100%;\r\n"
                                  u"   margin: 0;\r\n"
                                  u"   padding: 0;\r\n"
                                  u"}\r\n";

constexpr std::u16string_view placeholder = u"$ID$";
constexpr std::u16string_view headEnd = u"</style>\r\n</head>\r\n<body>\r\n";
constexpr std::u16string_view pageEnd = u"</body>\r\n</html>\r\n";

// True when one of the four characters is '$': the usual zero-lane test on the word XOR '$'.
bool MayHoldDollar(const WCHAR* four)
{
    constexpr std::uint64_t lanes = 0x0001000100010001u;
    std::uint64_t word = 0;
    std::memcpy(&word, four, sizeof word);
    const std::uint64_t x = word ^ (lanes * u'$');
    return ((x - lanes) & ~x & (lanes * 0x8000)) != 0;
}

// Index of the first placeholder at or after from, or npos; the text is searched for '$' four
// characters at a time.
std::size_t FindPlaceholder(std::u16string_view text, std::size_t from)
{
    for (std::size_t i = from;; ++i) {
        while (i + 4 <= text.size() && !MayHoldDollar(text.data() + i)) {
            i += 4;
        }
        i = text.find(u'$', i);
        if (i == std::u16string_view::npos || text.substr(i, placeholder.size()) == placeholder) {
            return i;
        }
    }
}

// Length of the text once every placeholder is replaced by the preview's identifier.
std::size_t LengthWithPreviewId(std::u16string_view text)
{
    std::size_t count = 0;
    for (std::size_t hit = FindPlaceholder(text, 0); hit != std::u16string_view::npos;
         hit = FindPlaceholder(text, hit + placeholder.size())) {
        ++count;
    }
    return text.size() + count * (std::u16string_view(previewId).size() - placeholder.size());
}

// Appends the text with every placeholder replaced, left to right without overlap, in one pass.
void AppendWithPreviewId(CString& page, std::u16string_view text)
{
    constexpr std::u16string_view id = previewId;
    std::size_t from = 0;
    for (std::size_t hit = FindPlaceholder(text, 0); hit != std::u16string_view::npos;
         hit = FindPlaceholder(text, from)) {
        page.Append(text.data() + from, static_cast<int>(hit - from));
        page.Append(id.data(), static_cast<int>(id.size()));
        from = hit + placeholder.size();
    }
    page.Append(text.data() + from, static_cast<int>(text.size() - from));
}

}  // namespace

CString CCorvaneExtension::GetInlineFrameHTML()
{
    if (m_FontAwesomeCss.IsEmpty()) {
        CString folder;
        GetHostFolder(folder);
        m_FontAwesomeCss = ReadIconFontStyleSheet(folder + u"fontawesome\\font-awesome.min.css");
    }
    const CString css = GetCSS();
    const CString html = GetHtml(u"");
    const std::size_t length = std::u16string_view(pageHead).size() + LengthWithPreviewId(css.View()) +
                               static_cast<std::size_t>(m_FontAwesomeCss.GetLength()) + headEnd.size() +
                               LengthWithPreviewId(html.View()) + pageEnd.size();
    CString page;
    page.Preallocate(CheckedTextLength(length));
    page += pageHead;
    AppendWithPreviewId(page, css.View());
    page += m_FontAwesomeCss;
    page.Append(headEnd.data(), static_cast<int>(headEnd.size()));
    AppendWithPreviewId(page, html.View());
    page.Append(pageEnd.data(), static_cast<int>(pageEnd.size()));
    return page;
}
