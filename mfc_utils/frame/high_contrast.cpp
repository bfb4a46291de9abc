#include <mfc_utils/frame/high_contrast.h>

namespace mfc_utils {

bool high_contrast_on()
{
    HIGHCONTRASTW scheme{};
    scheme.cbSize = sizeof(scheme);
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(scheme), &scheme, 0) &&
           (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF scheme_colour(COLORREF normal, int systemIndex)
{
    return high_contrast_on() ? ::GetSysColor(systemIndex) : normal;
}

} // namespace mfc_utils
