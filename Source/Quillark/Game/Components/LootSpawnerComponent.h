#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleType.h"
#include "Game/Loot/LootResult.h"
#include "Game/Loot/LootSpawnDefinition.h"
#include "Logging/LogRateLimiter.h"
#include "ZRNActorComponent.h"
#include "LootSpawnerComponent.generated.h"

class APlayerCharacter;
class ULootSpawnerComponent;
class UMetaModifierComponent;

// One spawn of a spawner, published to every peer through its replicated ring.
USTRUCT(BlueprintType)
struct QUILLARK_API FLootSpawnNotification
{
	GENERATED_BODY()

	// 0: an empty slot; else the spawner's running number, from 1.
	UPROPERTY()
	uint32 Id = 0;
	UPROPERTY()
	TWeakObjectPtr<AActor> Source;
	UPROPERTY()
	TSubclassOf<UObject> SourceClass;
	UPROPERTY()
	bool bSourceReplicated = false;
	UPROPERTY()
	FGuid SourceGuid;
	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	ECollectibleDropGroup LootGroup = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	TSubclassOf<AActor> SpawnedActorClass;
	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	TWeakObjectPtr<AActor> SpawnedActor;
	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	TWeakObjectPtr<AActor> Instigator;
};

// A decided item waiting for the spawner's tick, with whose copy it is.
USTRUCT()
struct QUILLARK_API FPendingLootSpawn
{
	GENERATED_BODY()

	UPROPERTY()
	FLootSpawnDefinition Definition;
	UPROPERTY()
	FLootResult Result;
	UPROPERTY()
	ECollectibleUserPolicy UserPolicy = ECollectibleUserPolicy::Everybody;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FLootSpawnerSignature, ULootSpawnerComponent*, SpawnerComp, ECollectibleDropGroup, LootGroup, AActor*, SpawnedActor);

/*
 * A player character's loot spawner, where every loot request of the player goes. On the
 * server it decides per player copy (meta-modifier overrides, the alternative groups with their
 * pity counters, drop-rate bonuses, count multipliers), asks the loot manager for the items and
 * queues them; its tick spawns at most MaxSpawnsPerTick of them (a pickup that is not pooled
 * ends the batch). A pickup class that does not replicate is spawned by each peer for its own
 * player. Every server-side spawn is written into the replicated ring Notifications, so the
 * loot source announces it on every peer where the pickup exists.
 *
 * A client's requests are checked before they are taken (AcceptsRequest): groups and policies
 * that exist, odds and counts a loot source gives (at most MaxClientLootCount copies of a given
 * result), only classes the loot tables produce, a finite place near the client's pawn, a bounded
 * queue and at most MaxClientCallsPerSecond requests a second.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULootSpawnerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	ULootSpawnerComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SpawnLoot(const FLootSpawnDefinition& LootDefinition);
	void Server_SpawnLoot_Implementation(const FLootSpawnDefinition& LootDefinition);
	bool Server_SpawnLoot_Validate(const FLootSpawnDefinition& LootDefinition) { return true; }

	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SpawnManualLoot(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);
	void Server_SpawnManualLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);
	bool Server_SpawnManualLoot_Validate(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult) { return true; }

	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SpawnSpecificLoot(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);
	void Server_SpawnSpecificLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);
	bool Server_SpawnSpecificLoot_Validate(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult) { return true; }

	// The client's own copy of a pickup that does not replicate.
	UFUNCTION(Client, Reliable)
	void ClientSpawnLootActual(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);
	void ClientSpawnLootActual_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);

	UFUNCTION()
	void OnRep_Notifications();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float AltLootGroupProbability = 0.05f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	int32 AltLootGroupThreshold = 8;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	int32 AltLootGroupGuarantee = 20;
	UPROPERTY(BlueprintAssignable, Category = "Loot")
	FLootSpawnerSignature OnSpawnLoot;
	UPROPERTY(ReplicatedUsing = OnRep_Notifications)
	TArray<FLootSpawnNotification> Notifications;

	static constexpr int32 NotificationCount = 16;
	static constexpr int32 MaxSpawnsPerTick = 4;
	// The queue never grows past this: a client's excess is refused.
	static constexpr int32 MaxPendingSpawns = 256;
	// How far from the client's pawn a client's request may place its loot.
	static constexpr float MaxClientSpawnDistance = 3000.f;
	// The most copies a client's manual or specific request may ask for, in its definition or
	// its result.
	static constexpr int32 MaxClientLootCount = 10;
	// A client's requests taken in one second; the rest of that second's are refused.
	static constexpr int32 MaxClientCallsPerSecond = 10;

	TArray<FPendingLootSpawn> PendingSpawns;
	// Tries since the last switch, per alternative group.
	TArray<int32> AltLootGroupCounters;
	int32 LastNotificationId = 0;
	int32 NextNotificationSlot = 0;
	TArray<int32> HandledNotificationIds;

	// The player the loot is for: a valid player instigator, else the spawner's owner when it is a
	// player character; null otherwise.
	APlayerCharacter* ResolveLootPlayer(const FLootSpawnDefinition& Definition) const;
	// One decided result: coins by the player's kill-coin multiplier, then the count by the
	// connected modifiers' sub-count factors, then queued.
	void SpawnLootResult(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy);
	// Appends Count copies to the queue (none below 1) and wakes the tick.
	void QueueLootSpawns(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy, int32 Count);
	// Modifier's LootSubCountMultiplier when its source class, type or group and radius all match
	// the drop, else 1.
	static float LootSubCountFactor(const UMetaModifierComponent& Modifier, const FLootSpawnDefinition& Definition, ECollectibleType ResultType,
		const FVector& PlayerLocation, const FVector& DropLocation);

private:
	// Why a client's request is refused, or null when it is taken (the host's own always are).
	const TCHAR* FindClientRefusal(const FLootSpawnDefinition& LootDefinition, const FLootResult* LootResult, const TCHAR* Call);
	const TCHAR* FindClientResultRefusal(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult) const;
	bool AcceptsRequest(const FLootSpawnDefinition& LootDefinition, const FLootResult* LootResult, const TCHAR* Call);
	// The main-override step of Server_SpawnLoot: true when a modifier switched the drop.
	bool ApplyLootOverride(const TArray<UMetaModifierComponent*>& Modifiers, ECollectibleDropGroup& Group, int32& Count, float& Probability) const;
	// The alternative-group step of Server_SpawnLoot: may switch the group, count and odds.
	void ApplyAltLootGroup(APlayerCharacter& Player, const FLootSpawnDefinition& Definition, ECollectibleDropGroup& Group, int32& Count, float& Probability);
	float GetSubCountFactor(const APlayerCharacter& Player, const FLootSpawnDefinition& Definition, ECollectibleType ResultType) const;
	// One pending entry, as the tick takes it.
	void SpawnPending(const FPendingLootSpawn& Pending);
	AActor* SpawnLootActual(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy);
	void WriteNotification(const FLootSpawnDefinition& Definition, AActor* Spawned);
	void DispatchNotifications();
	bool WasNotificationHandled(uint32 Id) const;

	double ClientCallWindowStart = -1.0;
	int32 ClientCallsInWindow = 0;
	FLogRateLimiter RefusedRequestWarning;
};

// Calls Callback with the loot spawner of Object when it is a live player character, else of
// the world's first player character; nothing without one.
QUILLARK_API void WithLootSpawnerComponent(UObject* Object, TFunctionRef<void(ULootSpawnerComponent&)> Callback);
// Calls Callback once for each player copy Policy asks for: (spawn policy, user policy).
QUILLARK_API void ExpandCollectibleSpawnPolicy(const UObject* WorldContext, ECollectibleSpawnPolicy Policy, const APlayerCharacter* Interacter,
	TFunctionRef<void(ECollectibleSpawnPolicy, ECollectibleUserPolicy)> Callback);
