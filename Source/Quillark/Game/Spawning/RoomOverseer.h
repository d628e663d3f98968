#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Actor.h"
#include "Game/Spawning/MaterializerInterface.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Templates/SubclassOf.h"
#include "RoomOverseer.generated.h"

class AEffectContainerBase;
class ARoomOverseer;
class AEnemyBase;
class ALevelGenBaseActor;
class ASpawnerSphereActor;
class ULevelGenMapIngame;
class AVolume;
class URadudRoomActivationComponent;
enum class EBiomeState : uint8;
struct FActorSpawnParameters;

// One recorded step of a spawn pass, drawn in order by the overseer's debug window: a line, an
// indent or unindent mark, or a snapshot of the generator's areas, categories and entries.
struct FRoomSpawnDebugEvent
{
	enum class EKind : uint8
	{
		Line,
		Indent,
		Unindent,
		GeneratorState,
	};

	EKind Kind = EKind::Line;
	FString Text;
	// A snapshot's lists, each sorted without regard to case, and its tree node's id.
	TArray<FString> Areas;
	TArray<FString> Categories;
	TArray<FString> Spawns;
	uint64 Id = 0;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FRoomOverseerActorSpawnedSignature, ARoomOverseer*, Overseer, FName, Category, AActor*, SpawnedActor);

// One entry of a room's spawn pass: how many actors of a class its category spawns.
USTRUCT(BlueprintType)
struct QUILLARK_API FCategorySpawnInfo
{
	GENERATED_BODY()

	// Matches the spawner areas' category.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawning")
	FName Category;

	// An enemy, or an actor that releases the enemy later.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawning")
	TSubclassOf<AActor> Actor;

	// Never negative once stored; MaxAmount never below it, and entries of maximum 0 are not kept.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawning")
	int32 MinAmount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawning")
	int32 MaxAmount = 0;

	// The entry's weight among its category's entries.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawning")
	float Weight = 0.f;

	// Handed unchanged to the spawned actor.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawning")
	FCategoryMaterializerSpawnInfo MaterializerSpawnInfo;
};

/**
 * The overseer every room level carries: it activates its room and spawns its enemies. Its
 * statics answer which room an actor is in for the whole game: a moving actor belongs to the
 * room whose volume holds it and falls back to the room it came from unless a room tracker owns
 * its membership; a fixed actor belongs to the room that owns its level. Outside generated maps
 * every actor is in room 0. Nothing is cached: each call asks the current map afresh.
 */
UCLASS()
class QUILLARK_API ARoomOverseer : public AActor
{
	GENERATED_BODY()

public:
	ARoomOverseer();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	// A game world that runs no generated map: a single hand-made room. False without a game state.
	static bool IsSingleRoomPIE(const UObject* Object);
	// A game world that runs a generated map.
	static bool IsGeneratedMapRunning(const UObject* Object);

	// The actor's room: its own room for an overseer, else by its mobility as described above;
	// -1 for a null or dying actor or without a map. PreferredRoomIndex wins where rooms overlap.
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static int32 GetActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex);
	// The room that owns the actor's level.
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static int32 GetActorOriginRoomIndex(const AActor* Actor);
	// The room a placed actor's identity is salted with: the room of its level in Map, else the
	// actor's own room; OutLevelRoom receives the level's (-1: none).
	static int32 GetPlacedActorSaltRoomIndex(const AActor* Actor, const ULevelGenMapIngame* Map, int32& OutLevelRoom);
	// Every room whose volume holds the actor, in the map's order.
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static TArray<int32> GetActorRoomIndexes(const AActor* Actor);
	// The room's neighbours and the rooms sharing one of its room-group tags; never the room itself.
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static TArray<int32> GetOtherRoomIndexesFromRoomCluster(const UObject* WorldContextObject, int32 RoomInCluster);
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	static bool IsActorInsideRoomVolumeByRoomIndex(int32 RoomIndex, const AActor* ActorToTest);
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	bool IsActorInsideRoomVolume(const AActor* ActorToTest) const;
	// Whether a player was last recorded in the room; no volume test, whatever the name says.
	UFUNCTION(BlueprintPure, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool IsAnyPlayerInsideRoomVolume(const UObject* WorldContextObject, int32 RoomIndex);
	// The room of the overseer's own level; 0 in single-room play.
	UFUNCTION(BlueprintPure, Category = "Rooms")
	int32 GetRoomIndex() const;

	// Announces the overseer to the master overseer as its room's owner, at once or as soon as
	// the master overseer is ready.
	void MapCompleteInitializations();
	// Whether the overseer acts in the active biome: ActiveBiomes is empty or holds it.
	bool IsCorrectBiome() const;

	// Life cycle (RoomOverseerLifecycle.cpp): the overseer works while its biome runs.
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	void InitializeOverseer();
	void UninitializeOverseer();
	bool IsOverseerInitialized() const { return bOverseerInitialized; }
	UFUNCTION(BlueprintCallable, Category = "Room")
	void ActivateSpawn(bool bIncreaseSpawnerActivationCount, ERoomActivationEventType ActivationEventType);
	// Holds the room's completion back while above 0; a release without a hold is refused.
	UFUNCTION(BlueprintCallable, Category = "Room")
	void SetCompletionDisabled(bool bDisabled);
	// The room was player-activated and none of its enemies is alive or waiting to be added.
	bool IsRoomClear() const;
	UFUNCTION(BlueprintPure, Category = "Room")
	int32 GetNumberOfActivatedRooms(bool bCountOnlyCombatRooms) const;
	UFUNCTION(BlueprintPure, Category = "Room")
	int32 GetNumberOfActivatedRoomsByActivationEventType(ERoomActivationEventType ActivationEventType) const;
	UFUNCTION(BlueprintPure, Category = "Room")
	ALevelGenBaseActor* GetLevelGen() const;

	// Content's side of the room: it registers its categories and spawns in HandleSpawning, and
	// hears of the cleared room in AllEnemiesKilled. The native ones do nothing.
	UFUNCTION(BlueprintNativeEvent, Category = "Room")
	void HandleSpawning(ERoomActivationEventType ActivationEventType);
	virtual void HandleSpawning_Implementation(ERoomActivationEventType ActivationEventType) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Room")
	void AllEnemiesKilled();
	virtual void AllEnemiesKilled_Implementation() {}
	UFUNCTION(BlueprintImplementableEvent, Category = "Room")
	void HandleEnemyCountChanged(AEnemyBase* Enemy);
	// Each enemy a spawn pass actually spawned.
	UFUNCTION(BlueprintNativeEvent, Category = "Spawning")
	void ActorSpawned(AActor* Actor);
	virtual void ActorSpawned_Implementation(AActor* Actor) {}
	// The share of the room's spawned enemies and materializers still alive or waiting, in percent.
	UFUNCTION(BlueprintPure, Category = "Room")
	float GetEnemiesRemainingPercent() const;
	UFUNCTION(BlueprintPure, Category = "Spawning")
	int32 GetNumberOfEnemiesWaitingToSpawn() const;

	// Spawn debugging in single-room play (RoomOverseerDebug.cpp): only operations at depth 1 or
	// less record, so an operation nested in another records nothing of its own.
	bool CanAddImguiDebug() const { return bIsSingleRoomPIE && DebugRecordDepth <= 1; }
	static uint64 GetUniqueImguiId();
	const TArray<FRoomSpawnDebugEvent>& GetGenerationEvents() const { return GenerationEvents; }
	// Draws the overseer's debug window content inside an open ImGui frame.
	UFUNCTION()
	void DoDebugImgui();

	// Categories of the spawn pass (RoomOverseerCategories.cpp).
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void AddCategorySpawn(FName Category, TSubclassOf<AActor> SpawnActor, FCategoryMaterializerSpawnInfo MaterializerSpawnInfo, int32 MinAmount,
		int32 MaxAmount, float SelectionWeight);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveAllCategorySpawns();
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveCategorySpawns(FName Category);
	// new = add + nearest(old x multiplier), minimum at least 0 and maximum at least the minimum;
	// then every entry of maximum 0 goes.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void ModifyCategorySpawnsMinMax(FName Category, int32 MinAddAmount, float MinMultiplier, int32 MaxAddAmount, float MaxMultiplier);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void ModifyAllCategorySpawnsMinMax(int32 MinAddAmount, float MinMultiplier, int32 MaxAddAmount, float MaxMultiplier);
	// Stores max(weight, 0); a category never set weighs 1.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void SetCategoryWeight(FName Category, float SelectionWeight);
	float GetCategoryWeight(FName Category) const;
	// The spawner areas' categories, sorted by name, and the sum of their weights.
	UFUNCTION(BlueprintPure, Category = "Spawning")
	TArray<FName> GetAllCategories(float& OutTotalCategoryWeight) const;
	// The categories that can spawn now: a live area, a weight above 0 and an entry with a class
	// and a positive weight.
	UFUNCTION(BlueprintPure, Category = "Spawning")
	TArray<FName> GetValidCategories(float& OutTotalCategoryWeight) const;
	UFUNCTION(BlueprintPure, Category = "Spawning")
	int32 GetSpawnCount() const { return SpawnCount; }
	UFUNCTION(BlueprintCallable, Category = "Spawning", meta = (WorldContext = "Context"))
	static bool AreRoomEnemySpawnsBlocked(const UObject* Context, int32 RoomIndex);
	// Spawns a room actor on the authority, or null. An enemy with a filled record takes its
	// elite flag, identifier and lockdown settings from it, otherwise it rolls elite from the
	// players' chance; a materializer takes the record's trigger settings before it is finished.
	// The actor is counted as spawned by its room (the context overseer's when it stands in none).
	// Collision: adjusted where possible and always spawned, except for an overseer context that
	// may not spawn into collision.
	UFUNCTION(BlueprintCallable, Category = "Room", meta = (WorldContext = "WorldContextObject"))
	static AActor* SpawnRoomActor(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FVector SpawnLocation,
		FRotator SpawnRotation, FCategoryMaterializerSpawnInfo SpawnMaterializerInfo);

	// Placing enemies (RoomOverseerSpawning.cpp). A weighted draw of a valid category and of one of
	// its entries, then SpawnCategory of that entry.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void SpawnRandomCategory(FName& SelectedCategory, TArray<FTransform>& SpawnedPositions, bool bSetUsedCategoryWeightToZero,
		bool bTreatEveryAreaSeparately);
	// Spreads the entry's drawn count over its category's areas in random order (or draws a count
	// per area) and places each enemy on a free, traced spot of its area; appends the placements.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void SpawnCategory(FCategorySpawnInfo CategoryToSpawn, TArray<FTransform>& SpawnedPositions, bool bSetUsedCategoryWeightToZero,
		bool bTreatEveryAreaSeparately);
	// Spawner-area queries and removals for the current pass (RoomOverseerRemovals.cpp): the
	// areas leave ActiveSpawnerAreas only; the next pass collects them again. A category's areas
	// are the active ones of that category, in list order.
	UFUNCTION(BlueprintPure, Category = "Spawning")
	TArray<ASpawnerSphereActor*> GetSpawnerAreasByCategory(FName Category) const;
	// The same, shuffled.
	TArray<ASpawnerSphereActor*> GetSpawnerSpheresByCategory(FName Category) const;
	// The areas whose being within Radius of Position (the edge inside) equals bKeepInside.
	UFUNCTION(BlueprintPure, Category = "Spawning")
	static TArray<ASpawnerSphereActor*> FilterSpawnersOnDistance(const TArray<ASpawnerSphereActor*>& Spawners, FVector Position, float Radius,
		bool bKeepInside);
	// Every occurrence of each; a removed forced area notes "Removed by filter.".
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawners(const TArray<ASpawnerSphereActor*>& Spawners);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersAtLocation(FVector Location, float Radius);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersCloseToPlayer(float Radius);
	// Removes trunc(n x percent) random areas of all n.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersPercent(float RemovePercent);
	// Keeps trunc(n x (100 - percent)) random areas of the category's n.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersFromCategoryPercent(FName Category, float RemovePercent);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersFromAllCategoriesPercent(float RemovePercent);
	// In random order, each kept area at least the distance from every earlier kept one.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersFromCategoryByProximity(FName Category, float MinDistanceBetweenSpawners);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersFromCategoryKeepFurthestOne(FName Category, FVector Position);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersFromCategoryKeepFurthestOneFromPlayers(FName Category);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void RemoveSpawnersFromCategoryKeepFurthestOneMulti(FName Category, const TArray<FVector>& Positions);

	// The generator's draws: a random index below N (N >= 1), and the areas' shuffle.
	static int32 RandomIndexBelow(int32 N);
	static void ShuffleAreas(TArray<ASpawnerSphereActor*>& Areas);

	// Forgets the room's player activations, so the next one spawns again.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void ResetHasSpawnStatus();
	// From now on spawn passes find no spawner areas.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void PermanentlyEmptySpawnAreas();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	URadudRoomActivationComponent* RoomActivation = nullptr;

	// A first player activation counts as a combat-room activation; copied into the room's
	// record when the overseer announces itself.
	UPROPERTY(EditAnywhere, Category = "Room")
	bool bCombatRoom = true;

	// The overseer acts only in these biomes; empty means every biome.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Room")
	TArray<EBiome> ActiveBiomes;

	// Copied into the room's record when the overseer announces itself.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room")
	bool bRoomActivatesAdjacentOpenAreas = false;

	// Activation types that may start a spawn pass; empty means every type.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Room")
	TArray<ERoomActivationEventType> ActivationTypeWhitelist;

	// Only spawner areas inside this volume are used, when it is set.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room")
	AVolume* ManagedRoomRegion = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Spawning")
	TArray<ASpawnerSphereActor*> ActiveSpawnerAreas;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Room")
	bool bAutoActivateOnRoomActivation = true;

	UPROPERTY(EditDefaultsOnly, Category = "Room")
	bool bAutoDefaultSpawnAllowed = true;

	// Late placement tries (the tenth on) may spawn into collision.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawning")
	bool bSpawnEvenIfColliding = true;

	// Placement runs and records its positions, but nothing is spawned.
	UPROPERTY()
	bool bDummySpawns = false;

	// When set, a spawn pass uses only this area.
	UPROPERTY()
	ASpawnerSphereActor* ForceSpawner = nullptr;

	// Why the forced area was last dropped or failed.
	UPROPERTY()
	FString ForceSpawnerPruneReason;

	// The effect played where an enemy of the class is spawned.
	UPROPERTY(EditAnywhere, Category = "Spawning")
	TMap<TSubclassOf<AActor>, TSubclassOf<AEffectContainerBase>> SpawnEffects;

	UPROPERTY(EditAnywhere, Transient, Category = "Room")
	int32 DebugRoomsSpawned = 0;

	UPROPERTY(Transient)
	TArray<FCategorySpawnInfo> CategorySpawns;

	// Each actor a spawn pass placed, with the category it was drawn for (the host only).
	UPROPERTY(BlueprintAssignable, Category = "Spawning")
	FRoomOverseerActorSpawnedSignature OnCategoryActorSpawned;

	UPROPERTY()
	FTimerHandle TrackedActorsTimerHandle;

protected:
	// Subclasses switch their room's spawning off or on.
	void SetRoomEnemySpawningBlocked(bool bBlocked);

private:
	UFUNCTION()
	void OnBiomeStateChangedInitializations(EBiome Biome, EBiomeState State);
	UFUNCTION()
	void RoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void RoomCleared(int32 RoomIndex);
	UFUNCTION()
	void RoomCompletionTimer();
	UFUNCTION()
	void OnSpawnerSphereActorDestroyed(AActor* DestroyedActor);

	// The spawn pass: collects the room's spawner areas, lets content register its categories
	// (HandleSpawning) once per activation type, and notes the activation in the room's record.
	void Spawn(bool bIncreaseSpawnerActivationCount, ERoomActivationEventType ActivationEventType);
	void CollectSpawnerAreas();
	// Debug: destroys the world's enemies and proximity spawners and runs the room's first spawn
	// pass again.
	void Respawn();
	void PlaceEnemy(const FCategorySpawnInfo& Entry, const ASpawnerSphereActor& Area, const AActor* ActorDefault,
		TArray<FTransform>& SpawnedPositions);
	// Keeps the candidate with the highest score (the first of equals) and removes the rest.
	void RemoveAllButBest(TArray<ASpawnerSphereActor*> Candidates, TFunctionRef<float(const ASpawnerSphereActor&)> Score);
	TArray<FVector> GetPlayerPawnLocations() const;
	static AActor* SpawnRoomActor_Internal(const UObject* WorldContextObject, UClass* ActorClass, const FVector& Location,
		const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters, const FCategoryMaterializerSpawnInfo& MaterializerSpawnInfo);
	void ScheduleRoomCompletion();
	void StandAloneAutoActivateRoom();
	TArray<ERoomActivationEventType>* GetRoomHandledActivationEvents() const;

	// Only the host places enemies: a client's overseer (a level actor the client made itself)
	// has authority over its copy, yet its room's enemies come from the host.
	bool CanSpawnHere() const { return HasAuthority() && GetNetMode() != NM_Client; }
	void RecordDebugEvent(FRoomSpawnDebugEvent::EKind Kind, const FString& Text = FString());
	// A recorded operation: one level deeper, its line; at its end a snapshot, one level up.
	void BeginRecordedOperation(const FString& Line);
	void EndRecordedOperation();
	void StartDebugRecording();
	void DebugImguiShowGeneratorState();
	void DrawGenerationEvents() const;
	// Debug: the first player's pawn to a random door of the map, facing into the room.
	void TeleportPlayerToRandomDoor();

	static int32 TryFindActorLocationRoomIndex_Internal(const AActor* Actor, int32 PreferredRoomIndex);
	static int32 TryFindActorOriginRoomIndex_Internal(const AActor* Actor);

	// Set at BeginPlay: the world runs no generated map.
	UPROPERTY(EditAnywhere, Category = "Room")
	bool bIsSingleRoomPIE = true;

	UPROPERTY(EditAnywhere, Category = "Room")
	bool bDebugAutoIncreaseRoomsSpawned = true;

	UPROPERTY(EditAnywhere, Category = "Room")
	bool bDebugTeleportPlayerToRandomDoor = false;

	FString DebugSummaryText;
	int32 DebugRecordDepth = 0;
	TArray<FRoomSpawnDebugEvent> GenerationEvents;

	TMap<FName, float> CategoryWeights;
	FTimerHandle CompletionTimerHandle;
	int32 SpawnCount = 0;
	int32 CompletionDisableCount = 0;
	float AutoActivateCountdown = 0.f;
	bool bOverseerInitialized = false;
	bool bCompletionPending = false;
	bool bSpawnAreasEmptiedPermanently = false;
};
