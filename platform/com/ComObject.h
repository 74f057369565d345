// Reference counting for the platform's own COM objects: one count for all the interfaces the
// object implements, deletion at zero, and a share in the live-object count.
#pragma once

#include "com/ComRuntime.h"

template <class Derived, class... Interfaces>
class ComObject : public Interfaces... {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

protected:
    ComObject() { com::CountLiveObject(1); }
    virtual ~ComObject() { com::CountLiveObject(-1); }

    // Answers iid with the first of the listed interfaces that matches (IUnknown: the first).
    template <class First, class... Rest>
    HRESULT AnswerQuery(REFIID iid, void** object, const IID& firstIid, auto... restIids)
    {
        return Answer<First, Rest...>(iid, object, IsEqualIID(iid, IID_IUnknown), firstIid, restIids...);
    }

private:
    template <class First, class... Rest>
    HRESULT Answer(REFIID iid, void** object, bool unknown, const IID& firstIid, auto... restIids)
    {
        if (!object)
            return E_POINTER;
        if (unknown || IsEqualIID(iid, firstIid)) {
            *object = static_cast<First*>(static_cast<Derived*>(this));
            AddRef();
            return S_OK;
        }
        if constexpr (sizeof...(Rest) > 0) {
            return Answer<Rest...>(iid, object, false, restIids...);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
    }

    ULONG m_refs = 1;
};
