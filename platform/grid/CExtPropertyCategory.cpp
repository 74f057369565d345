/*
 * Defines the run-time class data; the class adds no behaviour here.
 */
#include "grid/CExtPropertyCategory.h"

IMPLEMENT_DYNAMIC(CExtPropertyCategory, CExtPropertyItem)
