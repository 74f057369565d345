#include "controls/CImage.h"

#include "base/WinModule.h"
#include "base/WinSync.h"
#include "base/WinVersion.h"

namespace {

// State shared by all images of the module: made when the module loads, ended when it
// unloads. Nothing here starts the graphics library or loads it, so the start-up token and
// the library handle stay zero and the device-context cache stays empty.
class ImageModuleState {
public:
    ImageModuleState() { InitializeCriticalSection(&m_lock); }
    ~ImageModuleState()
    {
        EnterCriticalSection(&m_lock);
        EndGraphicsLibrary();
        LeaveCriticalSection(&m_lock);
        for (HDC dc : m_dcCache) {
            if (dc != nullptr)
                DeleteDC(dc);
        }
        DeleteCriticalSection(&m_lock);
    }
    ImageModuleState(const ImageModuleState&) = delete;
    ImageModuleState& operator=(const ImageModuleState&) = delete;

    void AddImage()
    {
        EnterCriticalSection(&m_lock);
        ++m_liveCount;
        LeaveCriticalSection(&m_lock);
    }

    void RemoveImage()
    {
        EnterCriticalSection(&m_lock);
        if (--m_liveCount == 0)
            m_startupToken = 0;
        LeaveCriticalSection(&m_lock);
    }

    LONG LiveCount()
    {
        EnterCriticalSection(&m_lock);
        const LONG count = m_liveCount;
        LeaveCriticalSection(&m_lock);
        return count;
    }

private:
    void EndGraphicsLibrary()
    {
        m_startupToken = 0;
        if (m_hLibrary != nullptr) {
            FreeLibrary(m_hLibrary);
            m_hLibrary = nullptr;
        }
    }

    CRITICAL_SECTION m_lock;
    LONG m_liveCount = 0;
    ULONGLONG m_startupToken = 0;
    HMODULE m_hLibrary = nullptr;
    HDC m_dcCache[4] = {};
};

ImageModuleState moduleState;

// Alpha blending came with NT 5 and with the 9x versions after 4.0.
BOOL SystemBlendsAlpha()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExW(&version))
        return FALSE;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return version.dwMajorVersion >= 5;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return version.dwMajorVersion > 4 || (version.dwMajorVersion == 4 && version.dwMinorVersion > 0);
    return FALSE;
}

}  // namespace

CImage::CImage()
{
    moduleState.AddImage();
    m_bAlphaBlendingAvailable = SystemBlendsAlpha();
}

CImage::~CImage()
{
    if (!IsNull())
        Destroy();
    moduleState.RemoveImage();
    if (m_hLibrary != nullptr)
        FreeLibrary(m_hLibrary);
}

void CImage::Destroy()
{
    HBITMAP bitmap = m_hBitmap;
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nPitch = 0;
    m_nBitsPerPixel = 0;
    m_bIsDibSection = false;
    m_bHasAlphaChannel = false;
    m_iTransparentColor = -1;
    if (bitmap != nullptr)
        DeleteObject(bitmap);
}

BOOL CImage::IsNull() const
{
    return m_hBitmap == nullptr;
}

LONG CImage::GetLiveCount()
{
    return moduleState.LiveCount();
}
