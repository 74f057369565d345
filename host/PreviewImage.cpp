/*
 * Parses the preview's size and colour options and renders an element into an off-screen bitmap
 * that ends up as a PNG file. WritePreviewPng lays the layers down in order: the solid colour,
 * then the optional background picture, then the element over both. PictureContext owns each
 * bitmap together with the device context it is drawn through. The parsers answer bad text with an
 * empty optional, while an unreadable background or a failed encoding is thrown as HostError.
 */
#include "host/PreviewImage.h"

#include "element/CCorvaneExtension.h"
#include "host/FileIo.h"
#include "host/HostError.h"

#include "gdi/AfxGdi.h"
#include "gdi/CDC.h"
#include "html/HtmlEngine.h"

#include <iostream>
#include <regex>

namespace {

constexpr int maximumSide = 8192;

// A memory device context with a bitmap of its own selected, released on every path.
class PictureContext {
public:
    explicit PictureContext(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(bitmap)
    {
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~PictureContext()
    {
        // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
        // selected into a device context.
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    PictureContext(const PictureContext&) = delete;
    PictureContext& operator=(const PictureContext&) = delete;

    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

void DrawBackgroundPicture(HDC target, const std::string& path)
{
    HBITMAP picture = AfxDecodeBitmapPng(ReadWholeFile(path, RecordFileLimit()));
    if (picture == nullptr) {
        throw HostError(HostError::input, path + ": not a readable PNG picture");
    }
    BITMAP size{};
    GetObjectW(picture, sizeof size, &size);
    // Ownership of the decoded bitmap passes to the context here. The copy is unscaled: a small
    // picture leaves the colour showing around it, a large one is cut at the target's edges.
    PictureContext source(picture);
    BitBlt(target, 0, 0, size.bmWidth, size.bmHeight, source.Dc(), 0, 0, SRCCOPY);
}

}  // namespace

std::optional<std::pair<int, int>> ParsePreviewSize(const std::string& text)
{
    // Five digits at most keep std::stoi from overflowing; 99999x1 passes the pattern and is then
    // turned down by maximumSide.
    static const std::regex form("([1-9][0-9]{0,4})x([1-9][0-9]{0,4})");
    std::smatch match;
    if (!std::regex_match(text, match, form)) {
        return std::nullopt;
    }
    int width = std::stoi(match[1]);
    int height = std::stoi(match[2]);
    if (width > maximumSide || height > maximumSide) {
        return std::nullopt;
    }
    return std::make_pair(width, height);
}

std::optional<COLORREF> ParseHtmlColor(const std::string& text)
{
    static const std::regex form("#[0-9A-Fa-f]{6}");
    if (!std::regex_match(text, form)) {
        return std::nullopt;
    }
    unsigned long value = std::stoul(text.substr(1), nullptr, 16);
    // COLORREF keeps red in its lowest byte, so the parsed number cannot be used as it stands.
    // #1A2B3C is split into 0x1A, 0x2B and 0x3C, which RGB packs as 0x003C2B1A.
    return RGB(static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value));
}

void WritePreviewPng(CCorvaneExtension& element, const PreviewSettings& settings, const std::string& path)
{
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, settings.width, settings.height);
    DeleteDC(screen);
    PictureContext picture(bitmap);

    RECT all{0, 0, settings.width, settings.height};
    CDC::FromHandle(picture.Dc())->FillSolidRect(&all, settings.backgroundColor);
    if (!settings.backgroundPicture.empty()) {
        DrawBackgroundPicture(picture.Dc(), settings.backgroundPicture);
    }
    element.Draw(picture.Dc(), &all);
    if (const CString failure = AfxHtmlLastFailure(); !failure.IsEmpty()) {
        // The picture is still written, with the background alone.
        std::cerr << "vendrel-host: nothing drawn: " << failure.ToUtf8() << '\n';
    }

    // Encoding goes to memory first, so a failure throws before anything is written to path.
    std::vector<BYTE> png;
    if (!AfxEncodeBitmapPng(picture.Bitmap(), png)) {
        throw HostError(HostError::output, path + ": cannot encode the picture as PNG");
    }
    WriteFileAtomically(path, png.data(), png.size());
}
