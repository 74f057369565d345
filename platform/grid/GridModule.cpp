// The toolkit registers itself with the class library as an extension module while it is
// loaded, so that archives find its cell classes by name.
#include "base/CDynLinkLibrary.h"
#include "base/WinModule.h"

namespace {

class GridModuleRegistration {
public:
    GridModuleRegistration()
    {
        AfxInitExtensionModule(m_state, AfxModuleOfAddress(this));
        new CDynLinkLibrary(m_state);  // deleted by AfxTermExtensionModule
    }
    ~GridModuleRegistration() { AfxTermExtensionModule(m_state); }
    GridModuleRegistration(const GridModuleRegistration&) = delete;
    GridModuleRegistration& operator=(const GridModuleRegistration&) = delete;

private:
    AFX_EXTENSION_MODULE m_state{};
};

const GridModuleRegistration registration;

}  // namespace
