// Publishing one element as a complete page with the resource files it asks for.
#pragma once

#include <string>

class CCorvaneExtension;

// Writes folder/index.html with the element's style sheet and markup (every "$ID$" replaced by id)
// and copies the resources the element names that the host has; a missing resource is reported on
// standard error and the page is still written. Nothing is moved into place before every file is
// written, and a failed publish removes the files and folders it made. Returns the exit status.
// True when id can stand in the page as an HTML id and a CSS identifier without escaping: ASCII
// letters, digits, '-' and '_', not starting with a digit nor with '-' and a digit.
bool IsPlainIdentifier(const std::string& id);

int PublishPage(CCorvaneExtension& element, const std::string& folder, const std::string& id);
