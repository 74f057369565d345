/*
 * Takes a snapshot of a window and compares it pixel by pixel with a stored PNG. The shorter
 * overload supplies the default folder and the longer one does the work. Every outcome other than
 * an exact match is reported as a test failure, including the run that creates a missing golden;
 * the next run then compares against that file.
 */
#include "GoldenPicture.h"

#include "gdi/AfxGdi.h"
#include "win/testing/WindowSnapshot.h"

#include "base/CString.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::filesystem::path GoldenFolder()
{
    // The folder is derived from the path of this source file at compile time, so it does not
    // depend on the working directory.
    return std::filesystem::path(__FILE__).parent_path() / "golden";
}

// Pixels that differ between two pictures of the same size; -1 when the sizes differ.
int PixelDifferences(HBITMAP a, HBITMAP b)
{
    BITMAP sa{};
    BITMAP sb{};
    GetObjectW(a, sizeof(sa), &sa);
    GetObjectW(b, sizeof(sb), &sb);
    if (sa.bmWidth != sb.bmWidth || sa.bmHeight != sb.bmHeight) {
        return -1;
    }
    HDC da = CreateCompatibleDC(nullptr);
    HDC db = CreateCompatibleDC(nullptr);
    HGDIOBJ oldA = SelectObject(da, a);
    HGDIOBJ oldB = SelectObject(db, b);
    int count = 0;
    for (int y = 0; y < sa.bmHeight; ++y) {
        for (int x = 0; x < sa.bmWidth; ++x) {
            count += GetPixel(da, x, y) == GetPixel(db, x, y) ? 0 : 1;
        }
    }
    // A bitmap cannot be deleted while it is selected into a device context, and the caller
    // deletes both after this returns.
    SelectObject(da, oldA);
    SelectObject(db, oldB);
    DeleteDC(da);
    DeleteDC(db);
    return count;
}

}  // namespace

void ExpectWindowMatchesGolden(HWND hwnd, const std::string& name)
{
    ExpectWindowMatchesGolden(hwnd, name, GoldenFolder());
}

void ExpectWindowMatchesGolden(HWND hwnd, const std::string& name, const std::filesystem::path& goldenFolder)
{
    HBITMAP picture = AfxSnapshotWindow(hwnd);
    ASSERT_NE(picture, nullptr);
    std::filesystem::path golden = goldenFolder / (name + ".png");
    HBITMAP expected = AfxLoadBitmapPng(CString::FromUtf8(golden.string()));
    if (expected == nullptr) {
        const bool written = AfxSaveBitmapPng(picture, CString::FromUtf8(golden.string())) != FALSE;
        ADD_FAILURE() << "no golden picture yet; " << (written ? "wrote " : "could not write ") << golden;
    } else {
        int differences = PixelDifferences(picture, expected);
        // A size mismatch gives -1, which also counts as a difference here.
        if (differences != 0) {
            std::filesystem::path failed = goldenFolder / (name + "-FAILED.png");
            AfxSaveBitmapPng(picture, CString::FromUtf8(failed.string()));
            ADD_FAILURE() << name << ": " << differences << " pixels differ (-1: the size); see " << failed;
        }
        DeleteObject(expected);
    }
    DeleteObject(picture);
}
