#pragma once

#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/LevelObjects/LootBox.h"
#include "LootBoxTestTypes.generated.h"

// A chest a room snapshot keeps, with a trigger the player beside it is in, writing down its
// events: "pre", "post" and "opened by <player>".
UCLASS()
class ALootBoxTestChest : public ALootBox
{
	GENERATED_BODY()

public:
	ALootBoxTestChest()
	{
		Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
		Trigger->InitSphereRadius(200.f);
		Trigger->SetCollisionProfileName(TEXT("DynamicPlayerTrigger"), false);
	}

	virtual void PostInitializeComponents() override
	{
		Super::PostInitializeComponents();
		OnLootBoxPreSpawn.AddUniqueDynamic(this, &ALootBoxTestChest::HeardPre);
		OnLootBoxPostSpawn.AddUniqueDynamic(this, &ALootBoxTestChest::HeardPost);
		OnOpenLootBox.AddUniqueDynamic(this, &ALootBoxTestChest::HeardOpen);
	}

	UFUNCTION()
	void HeardPre(ALootBox* Box) { Events.Add(TEXT("pre")); }
	UFUNCTION()
	void HeardPost(ALootBox* Box) { Events.Add(TEXT("post")); }
	UFUNCTION()
	void HeardOpen(ALootBox* Box, AActor* Interactor) { Events.Add(FString::Printf(TEXT("opened by %s"), *GetNameSafe(Interactor))); }

	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;
	TArray<FString> Events;
};
