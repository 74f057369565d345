/*
 * Carries out the host's commands on a single element each. A command first names the options it
 * allows and reads those it needs, then gets its element, in most cases from PrepareElement, and
 * finally writes to standard output, a record file, a published page or a preview picture. Bad
 * usage is thrown as HostError(usage), so the functions return only when the work is done.
 * Elements come from the ModuleLibrary passed in, which has to outlive them.
 */
#include "host/HostCommands.h"

#include "element/CCorvaneExtension.h"
#include "host/Arguments.h"
#include "host/ElementRecord.h"
#include "host/FileIo.h"
#include "host/HostError.h"
#include "host/ModuleLibrary.h"
#include "host/PreviewImage.h"
#include "host/Publisher.h"

#include "gdi/AfxGdi.h"

#include "base/CStringArray.h"

#include <iostream>
#include <tuple>

// Without --project the element keeps the state it was created with. The site structure is set
// after loading, so it is applied to the loaded record and not the other way round.
ModuleLibrary::Element PrepareElement(const ModuleLibrary& library, const Arguments& arguments)
{
    ModuleLibrary::Element element = library.CreateElement();
    if (arguments.Has("project")) {
        LoadRecordFile(*element, arguments.Get("project"));
    }
    if (arguments.Has("site")) {
        std::vector<unsigned char> xml = ReadWholeFile(arguments.Get("site"), SiteFileLimit());
        // The length is passed along because the file's bytes have no terminating zero.
        CString text = CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()));
        element->SetSiteStructure(text);
    }
    return element;
}

namespace {

void WriteLines(const CStringArray& lines)
{
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        std::cout << lines[i].ToUtf8() << '\n';
    }
}

void WriteSummary(const ModuleLibrary& library, CCorvaneExtension& element)
{
    std::cout << "module: " << library.Path().ToUtf8() << '\n'
              << "toolbar text: " << library.ToolbarText().ToUtf8() << '\n'
              << "description: " << library.Description().ToUtf8() << '\n'
              << "version: " << element.GetVersion() << '\n'
              << "panels: " << element.m_Panels.GetSize() << '\n';
    for (INT_PTR i = 0; i < element.m_Panels.GetSize(); ++i) {
        // Panels are indexed from 0 but listed from 1.
        std::cout << "  " << (i + 1) << ". " << element.m_Panels[i].m_Title.ToUtf8() << '\n';
    }
}

void WriteRecord(CCorvaneExtension& element)
{
    std::vector<unsigned char> bytes = StoreRecord(element);
    // Written by length and not as text, since a record is binary and may contain zero bytes.
    std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int RunDump(const ModuleLibrary& library, const Arguments& arguments)
{
    arguments.AllowOnly({"project", "site"});
    if (arguments.Words().size() != 1) {
        throw HostError(HostError::usage, "dump needs one of css, html, record, resources, fonts, info");
    }
    const std::string& what = arguments.Words()[0];
    // The element is prepared before the word is compared, so a project file that cannot be loaded
    // is reported ahead of an unknown word.
    ModuleLibrary::Element element = PrepareElement(library, arguments);
    if (what == "css") {
        std::cout << element->GetCSS().ToUtf8();
    } else if (what == "html") {
        std::cout << element->GetHtml(u"").ToUtf8();
    } else if (what == "record") {
        WriteRecord(*element);
    } else if (what == "resources" || what == "fonts") {
        CStringArray list;
        if (what == "resources") {
            element->IncludeResource(list);
        } else {
            element->IncludeFonts(list);
        }
        WriteLines(list);
    } else if (what == "info") {
        WriteSummary(library, *element);
    } else {
        throw HostError(HostError::usage, "dump cannot show '" + what + "'");
    }
    // Pushes the output out before the command reports success with 0.
    std::cout.flush();
    return 0;
}

// Stores an element straight after its creation, so the file holds the record of an untouched
// element. Nothing is loaded, which is why library.CreateElement is called directly.
int RunNew(const ModuleLibrary& library, const Arguments& arguments)
{
    arguments.AllowOnly({"out"});
    std::string out = arguments.Require("out");
    ModuleLibrary::Element element = library.CreateElement();
    std::vector<unsigned char> bytes = StoreRecord(*element);
    WriteFileAtomically(out, bytes.data(), bytes.size());
    return 0;
}

// Loads a record and stores it again. The input is read completely and closed before the output
// replaces its target, so --out may name the same file as --project.
int RunResave(const ModuleLibrary& library, const Arguments& arguments)
{
    arguments.AllowOnly({"project", "out"});
    std::string out = arguments.Require("out");
    // The value is not used here: PrepareElement would quietly go on with a new element if
    // --project were absent, and a resave needs a record to start from.
    arguments.Require("project");
    ModuleLibrary::Element element = PrepareElement(library, arguments);
    std::vector<unsigned char> bytes = StoreRecord(*element);
    WriteFileAtomically(out, bytes.data(), bytes.size());
    return 0;
}

int RunPublish(const ModuleLibrary& library, const Arguments& arguments)
{
    arguments.AllowOnly({"out", "project", "id"});
    std::string out = arguments.Require("out");
    std::string id = arguments.Get("id", "vendrel1");
    // Checked before the element is made, so a bad id ends the command before the project is read
    // or a page is written.
    if (!IsPlainIdentifier(id)) {
        throw HostError(
            HostError::usage,
            "--id must be ASCII letters, digits, '-' and '_', not starting with a digit or '-' and a digit");
    }
    ModuleLibrary::Element element = PrepareElement(library, arguments);
    // The exit status is the one PublishPage returns.
    return PublishPage(*element, out, id);
}

namespace {

// Options that are not given leave the initial values of PreviewSettings in place, for instance
// its width and height without --size.
PreviewSettings ReadPreviewSettings(const Arguments& arguments)
{
    PreviewSettings settings;
    if (arguments.Has("size")) {
        auto size = ParsePreviewSize(arguments.Get("size"));
        if (!size) {
            throw HostError(HostError::usage, "--size must be WIDTHxHEIGHT, each from 1 to 8192");
        }
        std::tie(settings.width, settings.height) = *size;
    }
    // Refused rather than ranked, so that neither option is silently ignored.
    if (arguments.Has("background") && arguments.Has("background-color")) {
        throw HostError(HostError::usage, "give --background or --background-color, not both");
    }
    if (arguments.Has("background-color")) {
        auto color = ParseHtmlColor(arguments.Get("background-color"));
        if (!color) {
            throw HostError(HostError::usage, "--background-color must be #RRGGBB");
        }
        settings.backgroundColor = *color;
    }
    settings.backgroundPicture = arguments.Get("background");
    return settings;
}

int ReadDpi(const Arguments& arguments)
{
    std::string text = arguments.Get("dpi", "96");
    std::size_t used = 0;
    int dpi = 0;
    try {
        // stoi stops at the first character that is no digit: 96dpi gives 96 with 2 characters
        // used out of 5, which the length test below refuses.
        dpi = std::stoi(text, &used);
    } catch (const std::exception&) {
        // A text without a number, or with one too large for int, ends up here. dpi is still 0, so
        // the range test fails even for an empty text, whose length equals used.
        used = 0;
    }
    if (used != text.size() || dpi < 48 || dpi > 480) {
        throw HostError(HostError::usage, "--dpi must be a number from 48 to 480");
    }
    return dpi;
}

}  // namespace

int RunPreview(const ModuleLibrary& library, const Arguments& arguments)
{
    arguments.AllowOnly({"out", "project", "size", "dpi", "background", "background-color"});
    std::string out = arguments.Require("out");
    PreviewSettings settings = ReadPreviewSettings(arguments);
    // Set before the element exists, so that creating, loading and drawing it all run at the same
    // resolution.
    AfxSetScreenDpi(ReadDpi(arguments));
    ModuleLibrary::Element element = PrepareElement(library, arguments);
    WritePreviewPng(*element, settings, out);
    return 0;
}
