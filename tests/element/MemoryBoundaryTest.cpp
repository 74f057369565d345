/*
 * Runs four pieces of work under failing allocations and expects the memory exception from each of
 * them. Every piece is a callable without arguments, so the helper can run it more than once; the
 * parsed document, the style sheet and its folder therefore outlive the loop. The two text
 * functions are then called while allocation is set to fail and must still succeed.
 */
#include "AllocationFailure.h"
#include "ElementTestSupport.h"
#include "base/ScopedEnvironment.h"

#include "element/CXmlDocument.h"
#include "element/IconFontStyleSheet.h"
#include "element/ModuleMain.h"

#include <fstream>
#include <functional>

namespace {

struct Boundary {
    const char* name;
    std::function<void()> work;
};

// Where the host expects the class library's memory exception, each failing allocation gives it.
TEST(MemoryBoundaries, RunningOutOfMemoryRaisesTheMemoryException)
{
    basetest::TemporaryFolder folder;
    const std::string sheet = folder / "font-awesome.min.css";
    std::ofstream(sheet) << "@font-face{font-family:'FontAwesome'}.fa-star:before{content:\"\\f005\"}";
    const CString sheetPath = CString::FromUtf8(sheet);
    CXmlDocument document;
    const Boundary boundaries[] = {
        {"site structure",
         [&] {
             document.Parse(u"<site><folder name=\"A\"><page name=\"P\" url=\"p.html\"/></folder>"
                            u"<page name=\"Q\" url=\"q.html\">text</page></site>");
         }},
        {"icon style sheet", [&] { ReadIconFontStyleSheet(sheetPath); }},
        {"element object", [] { DeleteExtensionObject(CreateExtensionObject()); }},
        {"toolbar bitmap",
         [] {
             if (HBITMAP bitmap = GetToolbarBitmap()) {
                 DeleteObject(bitmap);
             }
         }},
    };
    for (const Boundary& boundary : boundaries) {
        SCOPED_TRACE(boundary.name);
        // A result of 0 fails the case, so work that stopped allocating would not pass unnoticed.
        EXPECT_GT(testalloc::ExpectMemoryExceptionAtEachAllocation(boundary.work), 0u);
    }
    // The texts need no memory at all.
    WCHAR text[64];
    // Declared after the work above so that it affects just the calls that follow.
    const testalloc::FailingAllocation failing(0);
    // The results are the text lengths: 7 for "Vendrel" and 28 for the description.
    EXPECT_EQ(GetToolbarText(text, 64), 7u);
    EXPECT_EQ(GetDescription(text, 64), 28u);
    EXPECT_FALSE(failing.Failed());
}

}  // namespace
