// The HTML document object: text written through the document interface, laid out and painted
// by a page of the headless browser, sized through the OLE object and drawn through the view object.
#pragma once

#include "base/Utf8Codec.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/OleInterfaces.h"
#include "html/BrowserPage.h"
#include "html/HtmlInterfaces.h"

#include <memory>
#include <string>

namespace html {

class HtmlBodyElement;

class HtmlDocument final : public ComObject<HtmlDocument, IHTMLDocument2, IViewObject, IOleObject> {
public:
    HtmlDocument();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE write(SAFEARRAY* strings) override;
    HRESULT STDMETHODCALLTYPE close() override;
    HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) override;

    HRESULT STDMETHODCALLTYPE Draw(DWORD drawAspect, LONG index, void* aspect, DVTARGETDEVICE* targetDevice,
                                   HDC targetInfo, HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                                   BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR), ULONG_PTR continueData) override;

    HRESULT STDMETHODCALLTYPE SetExtent(DWORD drawAspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD drawAspect, SIZEL* size) override;

private:
    ~HtmlDocument() override;
    friend class ComObject<HtmlDocument, IHTMLDocument2, IViewObject, IOleObject>;

    SIZE LayoutSize(HDC target, const RECT& bounds) const;
    bool PictureIsCurrent(SIZE size) const;
    bool TakePicture(SIZE size);
    // The text for a rendering, copied once for each version of it; KeepUtf8Text hands it back
    // after a rendering, so that the next picture of the same text reuses it.
    std::string TakeUtf8Text();
    void KeepUtf8Text(std::string text);
    void CallPainters(HDC target, const RECT& body, bool aboveContent) const;

    Utf8Builder m_text;   // converted to UTF-8 as it is written: the browser takes nothing else
    bool m_open = false;  // written to and not yet closed
    unsigned m_textVersion = 0;
    std::string m_utf8Text;
    bool m_utf8Held = false;  // m_utf8Text holds the text of version m_utf8TextVersion
    unsigned m_utf8TextVersion = 0;
    ComPtr<HtmlBodyElement> m_body;
    SIZEL m_extent = {0, 0};  // HIMETRIC; 0 until set
    std::unique_ptr<BrowserPage> m_page;
    PagePicture m_picture;
    unsigned m_pictureTextVersion = 0;
    unsigned m_pictureBodyVersion = 0;
    SIZE m_pictureSize = {0, 0};
};

}  // namespace html
