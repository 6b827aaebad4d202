#pragma once

namespace surimaru {

// The CJK unified ideograph that a radical or stroke character stands for
// (U+2F2D KANGXI RADICAL MOUNTAIN gives U+5C71 山), or 0 for any other
// character. Fonts often draw both with one glyph.
char32_t equivalentIdeograph(char32_t radical);

} // namespace surimaru
