#pragma once

#include "CoreMinimal.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/SuckSourceComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Game/Components/DropToGroundComponent.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "UObject/Object.h"
#include "LootSpawnTestTypes.generated.h"

class ULootComponent;

// Loot and pickup-motion test types.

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

// A coin the players pull in: a pickup with a suck source that counts its collections.
UCLASS()
class APickupTestCoin : public ACollectibleBase
{
	GENERATED_BODY()

public:
	APickupTestCoin()
	{
		CollectibleType = ECollectibleType::Currency;
		SuckSource = CreateDefaultSubobject<USuckSourceComponent>(TEXT("SuckSource"));
	}

	UPROPERTY()
	USuckSourceComponent* SuckSource = nullptr;
	int32 Collections = 0;

protected:
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override { ++Collections; }
};

// Writes down the events of a suck source: "lost", "cancelled", "reached".
UCLASS()
class USuckEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(USuckSourceComponent* Source)
	{
		Source->OnSuckerLost.AddDynamic(this, &USuckEventRecorder::Lost);
		Source->OnSuckCancelled.AddDynamic(this, &USuckEventRecorder::Cancelled);
		Source->OnSuckerReached.AddDynamic(this, &USuckEventRecorder::Reached);
	}
	UFUNCTION()
	void Lost(USuckSourceComponent* Source) { Events.Add(TEXT("lost")); }
	UFUNCTION()
	void Cancelled(USuckSourceComponent* Source) { Events.Add(TEXT("cancelled")); }
	UFUNCTION()
	void Reached(USuckSourceComponent* Source) { Events.AddUnique(TEXT("reached")); }

	TArray<FString> Events;
};

// A block of the world: a box of Extent that blocks everything, centred on the actor.
UCLASS()
class APickupTestBlock : public AActor
{
	GENERATED_BODY()

public:
	APickupTestBlock()
	{
		Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
		Box->SetCollisionProfileName(TEXT("BlockAll"), false);
		RootComponent = Box;
	}

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A crate that settles on the ground: a capsule root of half height 40 with a drop to ground.
UCLASS()
class APickupTestCrate : public AActor
{
	GENERATED_BODY()

public:
	APickupTestCrate()
	{
		Capsule = CreateDefaultSubobject<UCapsuleComponent>(TEXT("Capsule"));
		Capsule->InitCapsuleSize(20.f, 40.f);
		Capsule->SetCollisionProfileName(TEXT("NoCollision"), false);
		RootComponent = Capsule;
		Drop = CreateDefaultSubobject<UDropToGroundComponent>(TEXT("DropToGround"));
	}

	UPROPERTY()
	UCapsuleComponent* Capsule = nullptr;
	UPROPERTY()
	UDropToGroundComponent* Drop = nullptr;
};

// A coin that does not replicate: each peer spawns its own player's copy.
UCLASS()
class APickupTestLocalCoin : public APickupTestCoin
{
	GENERATED_BODY()

public:
	APickupTestLocalCoin() { bReplicates = false; }
};

// A chest that replicates, with a loot source.
UCLASS()
class APickupTestChest : public AActor
{
	GENERATED_BODY()

public:
	APickupTestChest()
	{
		bReplicates = true;
		Loot = CreateDefaultSubobject<ULootComponent>(TEXT("Loot"));
		RootComponent = Loot;
	}

	UPROPERTY()
	ULootComponent* Loot = nullptr;
};
