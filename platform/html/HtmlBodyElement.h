// The document's body: attributes, style, body properties and the behaviours attached to it.
#pragma once

#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "html/BehaviorInterfaces.h"
#include "html/BodyState.h"

#include <memory>
#include <vector>

namespace html {

// A declaration is enough here; code that destroys an AttachedBehavior needs the full class.
class BehaviorSite;

// One attached behaviour, holding a reference to each of its interfaces.
struct AttachedBehavior {
    LONG cookie;
    ComPtr<IElementBehavior> behavior;
    ComPtr<IHTMLPainter> painter;  // null when the behaviour paints nothing
    ComPtr<BehaviorSite> site;
};

class HtmlBodyElement final : public ComObject<HtmlBodyElement, IHTMLElement, IHTMLElement2, IHTMLBodyElement> {
public:
    // Defined in the source file, like the destructor, because both may have to destroy list
    // entries and BehaviorSite is complete there.
    HtmlBodyElement();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE setAttribute(BSTR name, VARIANT value, LONG flags) override;
    HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, LONG flags, VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE get_style(IHTMLStyle** style) override;
    HRESULT STDMETHODCALLTYPE get_tagName(BSTR* name) override;

    HRESULT STDMETHODCALLTYPE addBehavior(BSTR url, VARIANT* factory, LONG* cookie) override;
    HRESULT STDMETHODCALLTYPE removeBehavior(LONG cookie, VARIANT_BOOL* result) override;

    HRESULT STDMETHODCALLTYPE put_scroll(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_scroll(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_bgColor(VARIANT value) override;
    HRESULT STDMETHODCALLTYPE get_bgColor(VARIANT* value) override;

    const BodyState& State() const { return *m_state; }
    // The live list, not a copy: attaching or removing a behaviour invalidates iterators into it.
    const std::vector<AttachedBehavior>& Behaviors() const { return m_behaviors; }

private:
    // Private, so that the body ends through its reference count; the base class is a friend to be
    // able to delete it.
    ~HtmlBodyElement() override;
    friend class ComObject<HtmlBodyElement, IHTMLElement, IHTMLElement2, IHTMLBodyElement>;

    static void Detach(AttachedBehavior& attached);

    // Shared with the style objects that get_style creates.
    std::shared_ptr<BodyState> m_state;
    // In order of attachment, which is also the order in which the document calls the painters of
    // one layer.
    std::vector<AttachedBehavior> m_behaviors;
    LONG m_nextCookie = 1;
};

}  // namespace html
