// Publishing one element as a complete page with the resource files it asks for.
#pragma once

#include <string>

class CCorvaneExtension;

// Writes folder/index.html with the element's style sheet and markup (every "$ID$" replaced by id)
// and copies the resources the element names that the host has; a missing resource is reported on
// standard error and the page is still written. Returns the exit status.
int PublishPage(CCorvaneExtension& element, const std::string& folder, const std::string& id);
