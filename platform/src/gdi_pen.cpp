// CPen: a pen wrapper.
#include <afxgdi.h>

CPen::~CPen() = default;

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    return FromHandleAs<CPen>(hPen);
}
