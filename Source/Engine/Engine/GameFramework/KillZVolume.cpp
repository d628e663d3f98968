/*
 * Turns the begin-overlap event into a FellOutOfWorld call on the actor that entered, with the
 * damage type looked up at each overlap.
 */
#include "GameFramework/KillZVolume.h"

#include "Engine/World.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/WorldSettings.h"

AKillZVolume::AKillZVolume() = default;

AKillZVolume::AKillZVolume(const FObjectInitializer& ObjectInitializer)
	: AVolume(ObjectInitializer)
{
}

void AKillZVolume::NotifyActorBeginOverlap(AActor* OtherActor)
{
	Super::NotifyActorBeginOverlap(OtherActor);
	if (!IsValid(OtherActor) || OtherActor == this)
	{
		return;
	}
	const AWorldSettings* Settings = GetWorld() != nullptr ? GetWorld()->GetWorldSettings() : nullptr;
	// Without a world or its settings, the default UDamageType object fills the reference.
	OtherActor->FellOutOfWorld(Settings != nullptr ? Settings->GetKillZDamageType() : *GetDefault<UDamageType>());
}
