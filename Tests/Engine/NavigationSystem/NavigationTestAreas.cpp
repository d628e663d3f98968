/*
 * Both constructors leave the area without flags; only InitializeArea sets bits 1 and 2.
 */
#include "NavigationTestAreas.h"

UNavigationTestArea_Jump::UNavigationTestArea_Jump()
{
	AreaFlags = 0;
}

UNavigationTestArea_Jump::UNavigationTestArea_Jump(const FObjectInitializer& ObjectInitializer)
	: UNavArea(ObjectInitializer)
{
	AreaFlags = 0;
}

void UNavigationTestArea_Jump::InitializeArea()
{
	AreaFlags = 1 | 2;
}
