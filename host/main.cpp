// vendrel-host: a stand-in for the web-site designer that loads the element module and drives
// elements through its exported functions and element class.
#include "host/Arguments.h"
#include "host/HostApplication.h"
#include "host/HostCommands.h"
#include "host/HostError.h"
#include "host/ModuleLibrary.h"

#include "base/CException.h"
#include "com/ComRuntime.h"

#include <iostream>
#include <map>
#include <string>

namespace {

constexpr const char* usageText =
    "usage:\n"
    "  vendrel-host dump css|html|record|resources|fonts|info [--project FILE] [--site FILE]\n"
    "  vendrel-host new --out FILE\n"
    "  vendrel-host resave --project IN --out OUT\n"
    "  vendrel-host publish --out DIR [--project FILE] [--id NAME]\n"
    "  vendrel-host preview --out FILE.png [--project FILE] [--size WxH] [--dpi N]\n"
    "                       [--background FILE.png | --background-color #RRGGBB]\n"
    "  vendrel-host edit --project FILE [--site FILE] [--out FILE] [--script FILE] [--snapshots DIR]\n";

using Command = int (*)(const ModuleLibrary&, const Arguments&);

// Ties COM start-up and shutdown to a scope, so CoUninitialize also runs when a command throws.
// Copying is disabled because a copy would uninitialize a second time.
class ComApartment {
public:
    ComApartment() { CoInitialize(nullptr); }
    ~ComApartment() { CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

// Resolves the command before anything is started, so a mistyped command is reported without COM
// or the element module being touched. The command's return value becomes the exit status of the
// process.
int Run(int argc, char** argv)
{
    static const std::map<std::string, Command> commands = {{"dump", RunDump},       {"new", RunNew},
                                                            {"resave", RunResave},   {"publish", RunPublish},
                                                            {"preview", RunPreview}, {"edit", RunEdit}};
    Arguments arguments(argc, argv);
    auto command = commands.find(arguments.Command());
    if (command == commands.end()) {
        throw HostError(HostError::usage,
                        arguments.Command().empty() ? "no command given" : "unknown command " + arguments.Command());
    }
    // The host's user-interface thread has COM ready and its application object made before any
    // element is made.
    ComApartment apartment;
    // Locals are destroyed in reverse order: the library goes first, then the application, and COM
    // last. Keep the declarations in this order.
    HostApplication application;
    ModuleLibrary library;
    return command->second(library, arguments);
}

}  // namespace

int main(int argc, char** argv)
{
    // Exceptions are turned into a message on stderr and an exit status here. HostError carries
    // its own status; the other two kinds both return HostError::input.
    try {
        return Run(argc, argv);
    } catch (const HostError& error) {
        std::cerr << "vendrel-host: " << error.what() << '\n';
        // The usage text is added only for command-line mistakes, so other errors stay one
        // message.
        if (error.GetStatus() == HostError::usage) {
            std::cerr << usageText;
        }
        return error.GetStatus();
    } catch (CException* exception) {
        std::cerr << "vendrel-host: " << exception->ReportText().ToUtf8() << '\n';
        // This exception is thrown by pointer and has to be released by the catcher, after its
        // text has been printed.
        exception->Delete();
        return HostError::input;
    } catch (const std::exception& error) {
        std::cerr << "vendrel-host: " << error.what() << '\n';
        return HostError::input;
    }
}
