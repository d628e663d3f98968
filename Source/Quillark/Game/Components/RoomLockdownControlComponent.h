#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "RoomLockdownControlComponent.generated.h"

// Whether and when its actor locks its room down; a portal hands its settings to the enemy it
// releases.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomLockdownControlComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// A new component on Owner with these settings, registered; null when it could not be made.
	static URoomLockdownControlComponent* AddWithSettings(AActor* Owner, bool bInAutoLockdown, bool bInLockdownWhenPlayerSeen, int32 InEnabledInBiomes)
	{
		URoomLockdownControlComponent* Made = NewObject<URoomLockdownControlComponent>(Owner);
		if (IsValid(Made))
		{
			Made->bAutoLockdown = bInAutoLockdown;
			Made->bLockdownWhenPlayerSeen = bInLockdownWhenPlayerSeen;
			Made->EnabledInBiomes = InEnabledInBiomes;
			Made->RegisterComponent();
		}
		return Made;
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lockdown")
	bool bAutoLockdown = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lockdown")
	bool bLockdownWhenPlayerSeen = true;

	// Bit mask of the biomes in which the component acts.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lockdown")
	int32 EnabledInBiomes = 0x7FFFFFFF;
};
