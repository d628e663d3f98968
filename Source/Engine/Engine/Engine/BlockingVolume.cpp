/*
 * Both constructors go through SetUpCollision, so a volume gets the BlockAll profile whichever one
 * makes it.
 */
#include "Engine/BlockingVolume.h"

#include "Components/BrushComponent.h"

ABlockingVolume::ABlockingVolume()
{
	SetUpCollision();
}

ABlockingVolume::ABlockingVolume(const FObjectInitializer& ObjectInitializer)
	: AVolume(ObjectInitializer)
{
	SetUpCollision();
}

void ABlockingVolume::SetUpCollision()
{
	GetBrushComponent()->SetCollisionProfileName(TEXT("BlockAll"), false);
}
