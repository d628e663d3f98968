/*
 * Changes nothing in its base, so ordinary cost and flags stand.
 */
#include "NavAreas/NavArea_Default.h"

UNavArea_Default::UNavArea_Default() = default;

UNavArea_Default::UNavArea_Default(const FObjectInitializer& ObjectInitializer)
	: UNavArea(ObjectInitializer)
{
}
