// The engine's side of one attached behaviour: the element it belongs to and its paint site.
#pragma once

#include "com/ComObject.h"
#include "html/BehaviorInterfaces.h"

namespace html {

class BehaviorSite final : public ComObject<BehaviorSite, IElementBehaviorSite, IHTMLPaintSite> {
public:
    explicit BehaviorSite(IHTMLElement* element);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE GetElement(IHTMLElement** element) override;
    HRESULT STDMETHODCALLTYPE RegisterNotification(LONG event) override;
    HRESULT STDMETHODCALLTYPE InvalidatePainterInfo() override;
    HRESULT STDMETHODCALLTYPE InvalidateRect(RECT* rect) override;

    // The element is gone or the behaviour removed: the site no longer gives it out.
    void Disconnect() { m_element = nullptr; }
    int InvalidationCount() const { return m_invalidations; }

private:
    IHTMLElement* m_element;  // not counted: the element owns the site
    int m_invalidations = 0;
};

}  // namespace html
