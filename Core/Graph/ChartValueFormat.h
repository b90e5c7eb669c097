// The Y format of a chart window: a printf format for one float, checked before use
// so that no format can read an argument that is not there.
#pragma once

#include <string>

// True when format is exactly one conversion of a float ('%', flags of "-+ #0",
// digits of a width, '.' and digits of a precision, one of e E f F g G) with any
// other text, in which "%%" is the only other '%'. Null is false.
bool IsChartValueFormat(const char *format);

// format applied to value when IsChartValueFormat(format), else "" (also for an
// empty format). The text is cut at 255 characters.
std::string FormatChartValue(const char *format, double value);
