// Readable forms of the class library's values in test failure messages.
#pragma once

#include "base/CRect.h"
#include "base/CString.h"

#include <ostream>

inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << text.ToUtf8() << '"';
}

inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << '(' << rect.left << ',' << rect.top << ")-(" << rect.right << ',' << rect.bottom << ')';
}

inline void PrintTo(const CPoint& point, std::ostream* os)
{
    *os << '(' << point.x << ',' << point.y << ')';
}
