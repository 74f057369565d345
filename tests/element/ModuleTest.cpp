// The built module as the host meets it: loaded from its file, reached by exported names.
#include "ElementTestSupport.h"

#include "base/CDynLinkLibrary.h"
#include "base/WinModule.h"
#include "base/WinResource.h"
#include "gdi/AfxGdi.h"
#include "gdi/WinGdi.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TextFunction = UINT (*)(WCHAR*, UINT);
using BitmapFunction = HBITMAP (*)();
using CreateFunction = CCorvaneExtension* (*)();
using DeleteFunction = void (*)(CCorvaneExtension*);

// Loads the module before each test and frees it afterwards, so the tests reach its functions by
// exported name rather than by linking to them. A failed assertion in SetUp keeps the test body
// from running.
class LoadedModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_module = LoadLibraryW(CString::FromUtf8(VENDREL_MODULE_PATH));
        ASSERT_NE(m_module, nullptr) << VENDREL_MODULE_PATH;
        ASSERT_FALSE(AfxModuleAttachFailed(m_module));
    }
    void TearDown() override
    {
        // Null when loading failed, or when a test has already freed the module itself.
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }
    // The caller names the function type, and nothing checks it against the export, so it must
    // match the real signature. The cast passes through void* to turn the generic address into
    // that type.
    template <class Function>
    Function Resolve(const char* name)
    {
        FARPROC address = GetProcAddress(m_module, name);
        EXPECT_NE(address, nullptr) << name;
        return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
    }

    HMODULE m_module = nullptr;
};

struct TextCase {
    UINT maximum;
    std::u16string buffer;  // after the call, all 40 characters
    UINT result;
};

// The maximum counts the terminating null, and the result is the smaller of maximum and text
// length. For "Vendrel", 40 and 8 copy the whole text and return 7; 7 copies "Vendre" and returns
// 7; 1 writes just the null and returns 1; 0 writes nothing and returns 0. The text may have at
// most 39 characters, or it would not fit the buffer with its null.
void ExpectTextCopies(TextFunction function, const std::u16string& text)
{
    const auto length = static_cast<UINT>(text.size());
    const std::u16string untouched(40, u'#');
    const TextCase cases[] = {
        {40, text + std::u16string(1, u'\0') + untouched.substr(length + 1), length},
        {length + 1, text + std::u16string(1, u'\0') + untouched.substr(length + 1), length},
        {length, text.substr(0, length - 1) + std::u16string(1, u'\0') + untouched.substr(length), length},
        {1, std::u16string(1, u'\0') + untouched.substr(1), 1},
        {0, untouched, 0},
    };
    for (const TextCase& c : cases) {
        std::u16string buffer = untouched;
        EXPECT_EQ(function(buffer.data(), c.maximum), c.result) << c.maximum;
        // Compares all 40 characters, so a write beyond the terminator shows up as a lost '#'.
        EXPECT_EQ(buffer, c.buffer) << c.maximum;
    }
}

// Demangled names of the symbols the module defines for others.
std::set<std::string> ExportedNames()
{
    // Lists the defined dynamic symbols with C++ names demangled. The quotes keep a path with
    // spaces in one piece.
    const std::string command = std::string("nm -D --defined-only -C '") + VENDREL_MODULE_PATH + "'";
    // The deleter closes the pipe on every way out, and is not called when popen returned null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return names;
    }
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe.get()) != nullptr) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        // A line reads address, type letter, name, so the name starts after the second space.
        // Later spaces belong to the name, as in "vtable for CCorvaneExtension", and must not
        // split it.
        const std::size_t nameStart = text.find(' ', text.find(' ') + 1);
        if (nameStart != std::string::npos) {
            names.insert(text.substr(nameStart + 1));
        }
    }
    return names;
}

// Members are matched by their prefix, while the type information and the virtual table, whose
// names begin differently, must match exactly.
bool IsElementClassSymbol(const std::string& name)
{
    return name.rfind("CCorvaneExtension::", 0) == 0 || name == "typeinfo for CCorvaneExtension" ||
           name == "typeinfo name for CCorvaneExtension" || name == "vtable for CCorvaneExtension";
}

}  // namespace

TEST_F(LoadedModule, DescriptionAndToolbarTextCopyLikeTheSystemStringCopy)
{
    ExpectTextCopies(Resolve<TextFunction>("GetDescription"), u"Create a responsive vendrel.");
    ExpectTextCopies(Resolve<TextFunction>("GetToolbarText"), u"Vendrel");
}

TEST_F(LoadedModule, EachToolbarBitmapIsANewHandleOfSixteenBySixteen)
{
    auto getBitmap = Resolve<BitmapFunction>("GetToolbarBitmap");
    // The counts are compared with this starting value because other bitmaps may already be alive.
    const int before = AfxLiveGdiObjectCount(OBJ_BITMAP);
    HBITMAP first = getBitmap();
    HBITMAP second = getBitmap();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(AfxLiveGdiObjectCount(OBJ_BITMAP), before + 2);
    // The second bitmap is examined after the first is gone, which shows that the two handles do
    // not share one object.
    EXPECT_TRUE(DeleteObject(first));
    BITMAP info = {};
    ASSERT_NE(GetObjectW(second, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_EQ(AfxLiveGdiObjectCount(OBJ_BITMAP), before);
}

TEST_F(LoadedModule, ToolbarBitmapShowsTheRulerBadgesAndPanels)
{
    HBITMAP bitmap = Resolve<BitmapFunction>("GetToolbarBitmap")();
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // The colours match defaults of a new element. A COLORREF keeps red in its low byte, so the
    // ruler's RGB(0xAF, 0xDC, 0xF8) is the 0x00F8DCAF found in the stored record.
    const struct {
        int x, y;
        COLORREF color;
    } pixels[] = {
        {0, 0, RGB(0xFF, 0xFF, 0xFF)},  {7, 0, RGB(0xAF, 0xDC, 0xF8)},   {8, 15, RGB(0xAF, 0xDC, 0xF8)},
        {5, 2, RGB(0x46, 0xA4, 0xDA)},  {7, 2, RGB(0xFF, 0xFF, 0xFF)},   {12, 3, RGB(0x70, 0xC0, 0xEC)},
        {2, 11, RGB(0x70, 0xC0, 0xEC)}, {15, 15, RGB(0xFF, 0xFF, 0xFF)},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(GetPixel(dc, p.x, p.y), p.color) << p.x << "," << p.y;
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(LoadedModule, HoldsTheToolbarPictureAsABottomUpTwentyFourBitBitmap)
{
    HRSRC resource = FindResourceW(m_module, MAKEINTRESOURCEW(31293), RT_BITMAP);
    ASSERT_NE(resource, nullptr);
    // A 40-byte header and 16 rows of 48 bytes, 808 in all. Rows are padded to a multiple of four
    // bytes, which 48 already is, and 24-bit pixels need no colour table.
    ASSERT_EQ(SizeofResource(m_module, resource), 40u + 16u * 16u * 3u);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(m_module, resource)));
    ASSERT_NE(bytes, nullptr);
    // Header size 40, width 16, height 16, one plane, 24 bits per pixel. The positive height is
    // what makes the rows run from bottom to top.
    const Bytes header(bytes, bytes + 16);
    EXPECT_EQ(header, Bytes({40, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 1, 0, 24, 0}));
    // The last row of the file is the picture's top row: white, then the ruler at x = 7 (BGR).
    const std::uint8_t* top = bytes + 40 + 15 * 48;
    EXPECT_EQ(Bytes(top, top + 3), Bytes({0xFF, 0xFF, 0xFF}));
    // Pixel 7 starts at byte 7 * 3 = 21 of the row.
    EXPECT_EQ(Bytes(top + 21, top + 24), Bytes({0xF8, 0xDC, 0xAF}));
}

TEST_F(LoadedModule, LoadingRegistersTheModuleAndUnloadingEndsIt)
{
    // Fetches the list anew on each call, so the same check works before and after unloading. It
    // merely compares handles, which is why it can be given one that has been freed.
    const auto registered = [](HMODULE module) {
        const std::vector<HMODULE> modules = AfxExtensionModuleHandles();
        return std::find(modules.begin(), modules.end(), module) != modules.end();
    };
    EXPECT_TRUE(registered(m_module));
    FreeLibrary(m_module);
    EXPECT_FALSE(registered(m_module));
    // Keeps TearDown from freeing the module a second time.
    m_module = nullptr;
}

TEST_F(LoadedModule, RegistersItsSerializableClassesInOrder)
{
    // The callback is passed as a plain function pointer and cannot capture, so the module and the
    // list of names travel through the void pointer.
    struct Context {
        HMODULE module;
        std::vector<std::string> names;
    } context{m_module, {}};
    AfxDoForAllClasses(
        [](const CRuntimeClass* pClass, void* pContext) {
            auto& found = *static_cast<Context*>(pContext);
            // Other modules register classes too, so the owner is checked. Schema 0xFFFF marks a
            // class that has runtime information but cannot be serialized.
            if (AfxModuleOfClass(pClass) == found.module && pClass->m_wSchema != 0xFFFF) {
                found.names.emplace_back(pClass->m_lpszClassName);
            }
        },
        &context);
    // Comparing vectors checks the order of registration as well as the names.
    EXPECT_EQ(context.names,
              (std::vector<std::string>{"CProduct", "CExtGridCellUpDownRange", "CExtGridCellFontComboBox",
                                        "CExtGridCellMultilineText", "CFontStyle"}));
}

TEST_F(LoadedModule, CreatedElementIsCompleteAndDeletable)
{
    auto create = Resolve<CreateFunction>("CreateExtensionObject");
    auto destroy = Resolve<DeleteFunction>("DeleteExtensionObject");
    // Deleting null must be accepted and do nothing that disturbs the calls below.
    destroy(nullptr);
    CCorvaneExtension* element = create();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetVersion(), 9);
    // The same size that a default element has when it is built directly in the record test.
    EXPECT_EQ(StoredBytes(*element).size(), 2002u);
    EXPECT_EQ(CrLfLines(element->GetCSS()).size(), 222u);
    EXPECT_NE(element->GetHtml(u"").Find(u"Heading 3"), -1);
    const RECT rect = {0, 0, 10, 10};
    HDC dc = CreateCompatibleDC(nullptr);
    // No pixels are checked here; the call has to get through with a device context and a small
    // rectangle.
    element->Draw(dc, &rect);
    DeleteDC(dc);
    // The element goes back to the module that created it, so creation and deletion stay on the
    // same side.
    destroy(element);
}

// Works on the module's file through nm, so it does not use the fixture and loads nothing. The
// counts prove that the required names are there, and the loop at the end rejects any name beyond
// them.
TEST(ModuleExports, OnlyTheFiveFunctionsAndTheElementClassAreExported)
{
    const std::set<std::string> names = ExportedNames();
    for (const char* function :
         {"GetToolbarBitmap", "GetToolbarText", "CreateExtensionObject", "DeleteExtensionObject", "GetDescription"}) {
        // The names carry no parameter list, unlike the members below, so the five functions must
        // be exported with C linkage.
        EXPECT_EQ(names.count(function), 1u) << function;
    }
    EXPECT_EQ(names.count("CCorvaneExtension::CCorvaneExtension()"), 1u);
    // WCHAR shows up as char16_t in the demangled name, so a change of the character type would
    // fail here.
    EXPECT_EQ(names.count("CCorvaneExtension::GetPublishSubFolder(char16_t const*)"), 1u);
    EXPECT_EQ(names.count("vtable for CCorvaneExtension"), 1u);
    for (const std::string& name : names) {
        const bool function = name == "GetToolbarBitmap" || name == "GetToolbarText" ||
                              name == "CreateExtensionObject" || name == "DeleteExtensionObject" ||
                              name == "GetDescription";
        EXPECT_TRUE(function || IsElementClassSymbol(name)) << "exported: " << name;
    }
}
