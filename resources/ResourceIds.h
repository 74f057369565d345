// Identifiers of the module's resources.
#pragma once

#define IDB_TOOLBAR 31293
