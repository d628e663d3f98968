#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Game/Loot/LootResult.h"
#include "ZRNSceneComponent.h"
#include "LootComponent.generated.h"

class APlayerCharacter;
class ULootComponent;
struct FCorvainDamageEvent;
struct FLootSpawnDefinition;
struct FLootSpawnNotification;

// One kind of loot its owner may drop.
USTRUCT(BlueprintType)
struct QUILLARK_API FLootSpawnEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleDropGroup LootGroup = ECollectibleDropGroup::Enemy;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleDropGroup AltLootGroup = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float LootProbability = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	int32 LootCount = 1;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FLootSpawnSignature, ULootComponent*, LootComp, const FLootSpawnNotification&, Notification);

/*
 * A loot source: enemies, ghosts and chests. It holds the designer's drop entries, knows where
 * its loot appears and sends the requests to a player's loot spawner, which decides and spawns
 * on the server. OnSpawnLoot fires once for each pickup spawned from this source, on every peer
 * where the pickup exists. An enemy spawns its death loot itself (SpawnLootWithTargets) and
 * switches the automatic drop off.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULootComponent : public UZRNSceneComponent
{
	GENERATED_BODY()

public:
	ULootComponent();

	virtual void OnRegister() override;
	virtual void BeginPlay() override;

	// What the owner drops; an elite's asset appends its own entries.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TArray<FLootSpawnEntry> Loot;
	// Drop Loot when the owner's health component reports its death.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Loot")
	bool bSpawnLootOnDeath = true;
	// Move the drop point towards the instigating player over ground, and back inside the level.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Loot")
	bool bAdjustSpawnLocationEnabled = true;
	UPROPERTY(BlueprintAssignable, Category = "Loot")
	FLootSpawnSignature OnSpawnLoot;
	// This source's identity on this peer, drawn anew at each begin play: how a pickup's spawn
	// finds a source that does not replicate.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Loot")
	FGuid LootSourceGuid;

	UFUNCTION(BlueprintCallable, Category = "Loot")
	void SpawnLoot(AActor* InInstigator);
	UFUNCTION(BlueprintCallable, Category = "Loot")
	void SpawnSpecificSingleLoot(AActor* InInstigator, const FLootSpawnEntry& InLoot);
	// The given result, without a loot decision; always once and for everybody.
	UFUNCTION(BlueprintCallable, Category = "Loot")
	void SpawnManualPolicyLoot(APlayerCharacter* InPlayerCharacter, FLootResult LootResult, ECollectibleSpawnPolicy SpawnPolicy, AActor* InInstigator, bool bFlyOut,
		bool bRandomSpawnOffset, FVector SpawnOffset);
	// One item of the group decided for each player the policy names.
	UFUNCTION(BlueprintCallable, Category = "Loot")
	void SpawnSpecificPolicyLoot(APlayerCharacter* InPlayerCharacter, ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy SpawnPolicy, AActor* InInstigator,
		bool bFlyOut, bool bRandomSpawnOffset, FVector SpawnOffset);
	// Every entry of the group: count = round(count x Multiplier), halves up.
	UFUNCTION(BlueprintCallable, Category = "Loot")
	void MultiplyLootGroupCount(ECollectibleDropGroup LootGroup, float Multiplier);
	// In co-op, Size along the component's forward for the host's copy and behind it for the
	// client's; zero in a single-player game.
	UFUNCTION(BlueprintPure, Category = "Loot")
	FVector DetermineSpawnOffset(APlayerCharacter* PlayerCharacter, float Size) const;

	// The enemy's death loot: Loot, with the actors the enemy damaged.
	void SpawnLootWithTargets(AActor* Instigator, const TArray<AActor*>& DamagedTargets);
	// Where loot for the instigator appears: towards it over ground, inside the level bounds.
	FVector GetLootSpawnLocation(AActor* Actor) const;
	// Outside the world's bounds: moved onto the nearest of the nearest bounds splines.
	FVector ClampToBounds(const FVector& Location) const;
	// Announces a spawn of this source on this peer.
	void BroadcastSpawn(const FLootSpawnNotification& Notification);

private:
	UFUNCTION()
	void HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	void SpawnLootEntries(AActor* Instigator, const TArray<AActor*>& DamagedTargets, TConstArrayView<FLootSpawnEntry> Entries);
	// The request's source fields, instigator and place.
	FLootSpawnDefinition MakeDefinition(AActor* Instigator, const FVector& Offset) const;
	// The instigator when it is still alive, else this component: whose spawner takes the request.
	UObject* SpawnerContext(AActor* Instigator);
};

// Rounds to the nearest integer, halves up: every count of the loot road is rounded so.
QUILLARK_API int32 RoundLootCount(float Value);
