// The inline style of the body: border style and zoom, written into the body's style attribute.
#pragma once

#include "com/ComObject.h"
#include "html/HtmlInterfaces.h"

#include <memory>
#include <string>

namespace html {

struct BodyState;

class HtmlStyle final : public ComObject<HtmlStyle, IHTMLStyle, IHTMLStyle3> {
public:
    explicit HtmlStyle(std::shared_ptr<BodyState> state);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE put_borderStyle(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_borderStyle(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_zoom(VARIANT value) override;
    HRESULT STDMETHODCALLTYPE get_zoom(VARIANT* value) override;

private:
    std::shared_ptr<BodyState> m_state;
};

}  // namespace html
