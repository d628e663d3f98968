#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "EffectContainer.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelObjects/Door.h"
#include "UI/Map/StaticMinimapIconSettings.h"
#include "DoorTestTypes.generated.h"

// The door's opening effect, with its sound.
UCLASS()
class ADoorTestOpenEffect : public AEffectContainer
{
	GENERATED_BODY()
};

// A door a room snapshot keeps, with icons for its states, a trigger 200 units around it, and
// a count of its restores.
UCLASS()
class ADoorTestDoor : public ADoor
{
	GENERATED_BODY()

public:
	ADoorTestDoor()
	{
		Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
		Trigger->InitBoxExtent(FVector(200.f));
		OpenEffect = ADoorTestOpenEffect::StaticClass();
		LockedIconSettings = CreateDefaultSubobject<UStaticMinimapIconSettings>(TEXT("Locked"));
		ClosedIconSettings = CreateDefaultSubobject<UStaticMinimapIconSettings>(TEXT("Closed"));
		OpenIconSettings = CreateDefaultSubobject<UStaticMinimapIconSettings>(TEXT("Open"));
	}

	virtual void HandleRespawned_Implementation() override { ++Respawns; }

	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;
	int32 Respawns = 0;
};
