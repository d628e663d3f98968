/*
 * Both constructors apply the same collision set-up to the brush, so a volume behaves alike
 * however it is built. Query-only collision keeps it out of the physics simulation.
 */
#include "Engine/TriggerVolume.h"

#include "Components/BrushComponent.h"

ATriggerVolume::ATriggerVolume()
{
	SetUpCollision();
}

ATriggerVolume::ATriggerVolume(const FObjectInitializer& ObjectInitializer)
	: AVolume(ObjectInitializer)
{
	SetUpCollision();
}

void ATriggerVolume::SetUpCollision()
{
	UBrushComponent* Brush = GetBrushComponent();
	Brush->SetCollisionObjectType(ECC_WorldDynamic);
	Brush->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Brush->SetCollisionResponseToAllChannels(ECR_Overlap);
	Brush->SetGenerateOverlapEvents(true);
}
