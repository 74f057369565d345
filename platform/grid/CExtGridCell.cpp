/*
 * Gives grid cells their memory, their comparison by value and the do-nothing defaults that
 * derived cells override. A hidden header before each allocated cell records where its block came
 * from, so one delete serves both heap and allocator cells. Comparison serializes both cells into
 * memory and compares the bytes, so whatever a class stores in its record counts as its value.
 * Clone creates through the run-time class, then relies on the virtual AssignFrom to copy the
 * value.
 */
#include "grid/CExtGridCell.h"

#include "base/CArchive.h"
#include "base/CInvalidArgException.h"
#include "base/CMemFile.h"
#include "base/CMemoryException.h"

#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(CExtGridCell, CObject)

namespace {

// Sits in front of every cell and names the allocator that gave its memory (null: the heap).
// Its size keeps the cell at the strictest fundamental alignment.
struct alignas(std::max_align_t) CellBlockHeader {
    IMalloc* pAllocator;
};

void* CellFromBlock(void* pBlock, IMalloc* pAllocator)
{
    auto* pHeader = new (pBlock) CellBlockHeader{pAllocator};
    return pHeader + 1;
}

// Valid only for a cell made by this class's operator new; a cell on the stack or inside another
// object has no header in front.
CellBlockHeader* HeaderOf(const void* pCell)
{
    return const_cast<CellBlockHeader*>(static_cast<const CellBlockHeader*>(pCell) - 1);
}

void FreeBlock(CellBlockHeader* pHeader)
{
    // Read out first, because the header lies inside the block about to be freed. Release comes
    // after Free, since this may be the last reference.
    IMalloc* pAllocator = pHeader->pAllocator;
    if (pAllocator == nullptr) {
        ::operator delete(pHeader);
        return;
    }
    pAllocator->Free(pHeader);
    pAllocator->Release();
}

}  // namespace

void* CExtGridCell::operator new(std::size_t size)
{
    return CellFromBlock(::operator new(sizeof(CellBlockHeader) + size), nullptr);
}

void* CExtGridCell::operator new(std::size_t size, IMalloc* pAllocator)
{
    if (pAllocator == nullptr) {
        return operator new(size);
    }
    void* pBlock = pAllocator->Alloc(sizeof(CellBlockHeader) + size);
    if (pBlock == nullptr) {
        AfxThrowMemoryException();
    }
    // Taken only once Alloc has succeeded, so a failed allocation leaves no reference behind;
    // FreeBlock gives it back.
    pAllocator->AddRef();
    return CellFromBlock(pBlock, pAllocator);
}

void CExtGridCell::operator delete(void* pCell)
{
    if (pCell != nullptr) {
        FreeBlock(HeaderOf(pCell));
    }
}

// The language calls this form when a constructor throws after new (pAllocator); the header
// already names the allocator, so the argument is not needed.
void CExtGridCell::operator delete(void* pCell, IMalloc*)
{
    operator delete(pCell);
}

bool CExtGridCell::IsFromAllocator(const CExtGridCell* pCell, const IMalloc* pAllocator)
{
    return pCell != nullptr && pAllocator != nullptr && HeaderOf(pCell)->pAllocator == pAllocator;
}

namespace {

std::vector<BYTE> RecordOf(const CExtGridCell& cell)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CExtGridCell&>(cell).Serialize(ar);  // storing reads the cell only
        // Closing flushes the archive's buffer into the file; the length taken below would
        // otherwise miss bytes.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

}  // namespace

bool CExtGridCell::IsSameValue(const CExtGridCell& a, const CExtGridCell& b)
{
    // The class is compared first, as different classes can write identical bytes. The owner is
    // not in the base record.
    return a.GetRuntimeClass() == b.GetRuntimeClass() && RecordOf(a) == RecordOf(b);
}

void CExtGridCell::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}

void CExtGridCell::AssignFrom(const CExtGridCell&) {}

CExtGridCell* CExtGridCell::Clone(IMalloc*) const
{
    CObject* pObject = GetRuntimeClass()->CreateObject();
    if (pObject == nullptr) {
        AfxThrowInvalidArgException();
    }
    // Holds the copy so that an exception from AssignFrom frees it.
    std::unique_ptr<CExtGridCell> copy(static_cast<CExtGridCell*>(pObject));
    copy->SetOwner(GetOwner());
    copy->AssignFrom(*this);
    return copy.release();
}

bool CExtGridCell::StepUp()
{
    return false;
}

bool CExtGridCell::StepDown()
{
    return false;
}

bool CExtGridCell::OnButtonPressed(CWnd*)
{
    return false;
}

void CExtGridCell::OnDropDownListStyle(DWORD&) {}

CString CExtGridCell::GetText() const
{
    return {};
}

bool CExtGridCell::SetText(LPCWSTR)
{
    return false;
}

void CExtGridCell::GetVariant(VARIANT* pVariant) const
{
    // Leaves VT_EMPTY without clearing old contents, so the caller must pass a VARIANT that holds
    // nothing to free.
    VariantInit(pVariant);
}

bool CExtGridCell::SetVariant(const VARIANT&)
{
    return false;
}

GridCellEditor CExtGridCell::GetEditorKind() const
{
    return GridCellEditor::text;
}
