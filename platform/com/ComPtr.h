// Owns one reference to a COM interface: AddRef on copy, Release when it goes, on every path
// out of a scope, an exception's included.
#pragma once

#include "com/ComTypes.h"

#include <cstddef>
#include <utility>

template <class Interface>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    ComPtr(const ComPtr& other) noexcept : m_pointer(other.m_pointer)
    {
        if (m_pointer != nullptr) {
            m_pointer->AddRef();
        }
    }
    ComPtr(ComPtr&& other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }
    ~ComPtr() { Reset(); }

    // Takes over a reference that the caller holds (a new object's first one).
    static ComPtr Adopt(Interface* pointer) noexcept
    {
        ComPtr owner;
        owner.m_pointer = pointer;
        return owner;
    }

    Interface* Get() const noexcept { return m_pointer; }
    Interface* operator->() const noexcept { return m_pointer; }
    explicit operator bool() const noexcept { return m_pointer != nullptr; }

    // Where a call that returns a new reference writes it; what was held is released first.
    Interface** Receive() noexcept
    {
        Reset();
        return &m_pointer;
    }
    void** ReceiveVoid() noexcept { return reinterpret_cast<void**>(Receive()); }

    // Releases the reference, if any.
    void Reset() noexcept
    {
        if (Interface* held = std::exchange(m_pointer, nullptr)) {
            held->Release();
        }
    }
    // Gives the reference to the caller.
    Interface* Detach() noexcept { return std::exchange(m_pointer, nullptr); }

    // The object's interface iid, or null when it has none (or this holds nothing).
    template <class Other>
    ComPtr<Other> Query(REFIID iid) const
    {
        ComPtr<Other> other;
        if (m_pointer != nullptr && FAILED(m_pointer->QueryInterface(iid, other.ReceiveVoid()))) {
            other.Detach();  // a failed query leaves nothing to release
        }
        return other;
    }

private:
    Interface* m_pointer = nullptr;
};
