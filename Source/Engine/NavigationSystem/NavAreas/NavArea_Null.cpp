/*
 * Both constructors go through SetUpArea, whose zero flags make IsNullArea true.
 */
#include "NavAreas/NavArea_Null.h"

UNavArea_Null::UNavArea_Null()
{
	SetUpArea();
}

UNavArea_Null::UNavArea_Null(const FObjectInitializer& ObjectInitializer)
	: UNavArea(ObjectInitializer)
{
	SetUpArea();
}

void UNavArea_Null::SetUpArea()
{
	DefaultCost = BIG_NUMBER;
	AreaFlags = 0;
}
