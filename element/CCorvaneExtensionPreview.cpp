// The preview page: the published style sheet and markup with the placeholder filled in, over a
// transparent page, with the host's icon font rules. The page is measured first and then written
// in one pass into a string of exactly that size.
#include "element/CCorvaneExtension.h"
#include "element/Utilities.h"

#include "element/IconFontStyleSheet.h"
#include "element/TextLines.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::u16string_view previewId = u"extension";

constexpr std::u16string_view pageHead = u"<!doctype html>\r\n"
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

// Index of the first '$' at or after from, or npos. memchr looks for its byte far faster than a
// loop over characters; a hit that is a byte of another character is passed over.
std::size_t FindDollar(std::u16string_view text, std::size_t from)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size() * sizeof(WCHAR);
    for (std::size_t at = from * sizeof(WCHAR); at < size;) {
        const void* hit = std::memchr(bytes + at, '$', size - at);
        if (hit == nullptr) {
            return std::u16string_view::npos;
        }
        const auto offset = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
        if (text[offset / sizeof(WCHAR)] == u'$') {
            return offset / sizeof(WCHAR);
        }
        at = offset + 1;
    }
    return std::u16string_view::npos;
}

// Index of the first placeholder at or after from, or npos.
std::size_t FindPlaceholder(std::u16string_view text, std::size_t from)
{
    for (std::size_t i = FindDollar(text, from); i != std::u16string_view::npos; i = FindDollar(text, i + 1)) {
        if (text.substr(i, placeholder.size()) == placeholder) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// The text with every placeholder replaced by the preview's identifier, left to right without
// overlap, into a TextMeasure or a TextWriter.
template <class Sink>
void AddWithPreviewId(Sink& sink, std::u16string_view text)
{
    std::size_t from = 0;
    for (std::size_t hit = FindPlaceholder(text, 0); hit != std::u16string_view::npos;
         hit = FindPlaceholder(text, from)) {
        sink.Add(text.substr(from, hit - from));
        sink.Add(previewId);
        from = hit + placeholder.size();
    }
    sink.Add(text.substr(from));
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
    return MeasuredText([&](auto& sink) {
        AddParts(sink, pageHead);
        AddWithPreviewId(sink, css.View());
        AddParts(sink, m_FontAwesomeCss, headEnd);
        AddWithPreviewId(sink, html.View());
        AddParts(sink, pageEnd);
    });
}
