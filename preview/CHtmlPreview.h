// The preview renderer: one off-screen HTML document, loaded from text and painted into any
// device context over the pixels already there.
#pragma once

#include "base/Types.h"
#include "com/ComPtr.h"

class CDC;
class CBackgroundBehavior;
struct IHTMLDocument2;
struct IHTMLElement;
struct IViewObject;

class CHtmlPreview {
public:
    CHtmlPreview();
    ~CHtmlPreview();
    CHtmlPreview(const CHtmlPreview&) = delete;
    CHtmlPreview& operator=(const CHtmlPreview&) = delete;

    // Replaces the current document by one made from a complete HTML page.
    BOOL LoadHtml(LPCWSTR text);
    // Paints the current document into the normalised rectangle of the target.
    void Draw(CDC* target, const RECT* rect);

private:
    BOOL LoadDocument(LPCWSTR text);
    // Removes and deletes the behaviour, then releases the document and its view object.
    void DropDocument();
    void SetUpBody(IHTMLElement* body);
    void AttachBackground(IHTMLElement* body);
    void CaptureBackground(CDC* target, const RECT* rect, int width, int height);

    ComPtr<IHTMLDocument2> m_Document;
    ComPtr<IViewObject> m_ViewObject;
    LONG m_BehaviorCookie = 0;
    CBackgroundBehavior* m_Background = nullptr;
    BOOL m_FirstDraw = TRUE;
};
