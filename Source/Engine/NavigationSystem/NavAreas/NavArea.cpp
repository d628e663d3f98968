/*
 * Both constructors leave the header's defaults: cost 1, flags 1.
 */
#include "NavAreas/NavArea.h"

UNavArea::UNavArea() = default;

UNavArea::UNavArea(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}
