// Internal to platform/gdi: the class library's maps from handles to wrapper objects.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace gdi {

// Permanent entries are objects a handle was attached to; temporary ones are made by FromHandle
// and live until DeleteTemporaries. A temporary whose handle is deleted is set aside at once
// (so a later object at the same address gets a wrapper of its own) and freed with the rest.
template <class Wrapper>
class WrapperMap {
public:
    // makeWrapper(handle) gives a new wrapper; release(wrapper) empties it before it is freed.
    using Maker = Wrapper* (*)(void* handle);
    using Emptier = void (*)(Wrapper* wrapper);

    WrapperMap(Maker makeWrapper, Emptier release) : m_make(makeWrapper), m_release(release) {}

    Wrapper* FromHandle(void* handle)
    {
        std::lock_guard guard(m_lock);
        if (auto found = m_permanent.find(handle); found != m_permanent.end()) {
            return found->second;
        }
        auto& temporary = m_temporary[handle];
        if (!temporary) {
            temporary.reset(m_make(handle));
        }
        return temporary.get();
    }
    void Attach(void* handle, Wrapper* wrapper)
    {
        std::lock_guard guard(m_lock);
        m_permanent[handle] = wrapper;
    }
    void Detach(void* handle, const Wrapper* wrapper)
    {
        std::lock_guard guard(m_lock);
        if (auto found = m_permanent.find(handle); found != m_permanent.end() && found->second == wrapper) {
            m_permanent.erase(found);
        }
    }
    void Forget(void* handle)
    {
        std::lock_guard guard(m_lock);
        if (auto found = m_temporary.find(handle); found != m_temporary.end()) {
            m_setAside.push_back(std::move(found->second));
            m_temporary.erase(found);
        }
    }
    void DeleteTemporaries()
    {
        std::vector<std::unique_ptr<Wrapper>> freed;
        {
            std::lock_guard guard(m_lock);
            for (auto& [handle, wrapper] : m_temporary) {
                freed.push_back(std::move(wrapper));
            }
            m_temporary.clear();
            for (auto& wrapper : m_setAside) {
                freed.push_back(std::move(wrapper));
            }
            m_setAside.clear();
        }
        for (auto& wrapper : freed) {
            m_release(wrapper.get());
        }
    }

private:
    Maker m_make;
    Emptier m_release;
    std::mutex m_lock;
    std::unordered_map<void*, Wrapper*> m_permanent;
    std::unordered_map<void*, std::unique_ptr<Wrapper>> m_temporary;
    std::vector<std::unique_ptr<Wrapper>> m_setAside;
};

}  // namespace gdi

class CGdiObject;
class CDC;

namespace gdi {

WrapperMap<CGdiObject>& GdiObjectMap();
WrapperMap<CDC>& DeviceContextMap();

}  // namespace gdi
