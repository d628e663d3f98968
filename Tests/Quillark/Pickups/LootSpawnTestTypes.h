#pragma once

#include "CoreMinimal.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "UObject/Object.h"
#include "LootSpawnTestTypes.generated.h"

class ULootComponent;

// Writes down the spawns a loot source announces.
UCLASS()
class ULootSpawnRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Heard(ULootComponent* LootComp, const FLootSpawnNotification& Notification)
	{
		Sources.Add(LootComp);
		Notifications.Add(Notification);
	}

	TArray<ULootComponent*> Sources;
	TArray<FLootSpawnNotification> Notifications;
};
