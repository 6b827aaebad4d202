#pragma once

namespace surimaru {

// Window geometry is given in twips: 15 twips make one (device-independent)
// pixel; Qt's high-DPI scaling does the rest.
constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

} // namespace surimaru
