/*
 * Both constructors raise the travel cost to 1000000 while the flags stay 1, still walkable.
 */
#include "NavAreas/NavArea_Obstacle.h"

UNavArea_Obstacle::UNavArea_Obstacle()
{
	SetUpArea();
}

UNavArea_Obstacle::UNavArea_Obstacle(const FObjectInitializer& ObjectInitializer)
	: UNavArea(ObjectInitializer)
{
	SetUpArea();
}

void UNavArea_Obstacle::SetUpArea()
{
	DefaultCost = 1000000.f;
	DrawColor = FColor(127, 51, 0);
}
