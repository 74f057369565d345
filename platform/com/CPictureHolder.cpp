/*
 * Shares a picture between holders by reference counting, one reference per non-null holder.
 */
#include "com/CPictureHolder.h"

CPictureHolder::CPictureHolder(const CPictureHolder& other) : m_pPict(other.m_pPict)
{
    if (m_pPict != nullptr)
        m_pPict->AddRef();
}

CPictureHolder& CPictureHolder::operator=(const CPictureHolder& other)
{
    // Adding before releasing keeps the picture alive when a holder is assigned to itself.
    if (other.m_pPict != nullptr)
        other.m_pPict->AddRef();
    if (m_pPict != nullptr)
        m_pPict->Release();
    m_pPict = other.m_pPict;
    return *this;
}

CPictureHolder::~CPictureHolder()
{
    if (m_pPict != nullptr)
        m_pPict->Release();
}
