/*
 * Base for volumes that only carry shapes: both constructors switch off the brush's collision and
 * overlap events and leave the actor's tick disabled at start.
 */
#include "Game/LevelGen/LevelGenVolumeBase.h"

#include "Components/BrushComponent.h"

ALevelGenVolumeBase::ALevelGenVolumeBase()
{
	DisableBrushCollision();
	PrimaryActorTick.bCanEverTick = true;
	// The tick function is still registered, so SetActorTickEnabled can turn it on later.
	PrimaryActorTick.bStartWithTickEnabled = false;
}

ALevelGenVolumeBase::ALevelGenVolumeBase(const FObjectInitializer& ObjectInitializer)
	: AVolume(ObjectInitializer)
{
	DisableBrushCollision();
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
}

void ALevelGenVolumeBase::DisableBrushCollision()
{
	if (UBrushComponent* Brush = GetBrushComponent())
	{
		Brush->SetCollisionProfileName(TEXT("NoCollision"));
		Brush->SetGenerateOverlapEvents(false);
	}
}
