#pragma once

#include "text/html_span_marker.h"

#include <QStringView>

namespace surimaru {

// Where a line of JavaScript (in <script>) or CSS (in <style>) leaves off.
enum class CodeState : int { Plain, DoubleString, SingleString, TemplateString, BlockComment };

enum class CodeLanguage { JavaScript, Css };

// Marks the strings (quotes included) and comments of `line` from `from` up
// to `end`, where the element's end tag stands or the line ends, beginning
// in `state`; returns the state the code goes on in. JavaScript has strings
// in three quotes and // and /* */ comments, CSS two quotes and /* */ only.
// Regular expressions are not told apart from division. A quoted string
// ends with its line unless a backslash continues it; template strings and
// block comments go on in the next line.
CodeState scanCode(QStringView line, int from, int end, CodeState state, CodeLanguage language,
                   HtmlSpanMarker &marker);

} // namespace surimaru
