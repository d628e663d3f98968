#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapLocatorInstance.h"
#include "Game/LevelGen/Radud/RadudGenerationRules.h"
#include "Game/LevelGen/Radud/RadudLevelGenState.h"
#include "UObject/SoftObjectPtr.h"
#include <atomic>
#include "RadudLevelGenActor.generated.h"

class ULevelGenMap;
class ULevelGenRoomInfo;
class URadudDebugInfo;
class URadudLocatorSelectRule;
class URadudMapDoorSelectRule;
class URadudRoomDoorSelectRule;
class URadudRoomSelectRule;
struct FRadudLocatorSelectRuleContext;
struct FRadudMapDoorSelectRuleContext;
struct FRadudRoomDoorSelectRuleContext;
struct FRadudRoomSelectRuleContext;

/**
 * The level generator of biomes built from hand-made rooms joined door to door. The recipe is
 * content: a subclass implements the three phase events and calls the natives below, each of
 * which narrows a candidate set with rules and draws one candidate from the base's stream, so
 * one seed and one content always give one map.
 *
 * Natives work on MapInGeneration and do nothing (false, 0, empty) outside GenerateMap. While
 * the top of FailureModeStack is set, the selecting natives also change nothing. All of it runs
 * on the generator thread; nothing is locked.
 */
UCLASS(Config = Game)
class QUILLARK_API ARadudLevelGenActor : public ALevelGenBaseActor
{
	GENERATED_BODY()

	friend class URadudRule;

public:
	// Makes the recorder and puts the debug window in the debug menu.
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual ULevelGenMap* GenerateMap() override;
	virtual bool CanGenerate() const override { return true; }
	virtual void ForceLoadedMap(ULevelGenMap* Map, int32 Seed) override;
	virtual void ResetDebugInfo() override;

	// 0 while generating, 4 once a map was taken from the layout cache.
	int32 GetGenerationStage() const { return GenerationStage.load(); }

	// Phase 1: the room graph.
	UFUNCTION(BlueprintImplementableEvent, Category = "Radud")
	void GenerateLevelLayout();

	// Phase 2: further work on the finished graph.
	UFUNCTION(BlueprintImplementableEvent, Category = "Radud")
	void GenerateLevelLayoutPhase2();

	// Phase 3: locators, after every door became one.
	UFUNCTION(BlueprintImplementableEvent, Category = "Radud")
	void GenerateLevelLayoutPhaseLocators();

	UFUNCTION(BlueprintCallable, Category = "Radud")
	bool AddRoomExplicit(const TArray<URadudRoomSelectRule*>& RoomSelectionRules, const FTransform& Transform, const TArray<FName>& GenerationTags, int32& OutRoomId, FLinearColor DebugColor);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	bool TryAddRoomConnected(const TArray<URadudMapDoorSelectRule*>& MapDoorSelectionRules, const TArray<URadudRoomSelectRule*>& RoomSelectionRules,
		const TArray<URadudRoomDoorSelectRule*>& RoomDoorSelectionRules, const TArray<FName>& GenerationTags, FColor DebugColor, int32& OutRoomId);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	TArray<FString> FindRooms(const TArray<URadudRoomSelectRule*>& RoomSelectionRules);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void CloseDoors(const TArray<URadudMapDoorSelectRule*>& MapDoorSelectionRules, int32& AmountClosed);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void FindMapLocators(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, int32& OutNumberFound, TArray<FTransform>& OutSelectedTransforms);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void AssignMapLocatorActors(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, TSoftClassPtr<AActor> ActorClass, ESpawnActorCollisionHandlingMethod CollisionHandlingMethod,
		ELevelGenLocatorSpawnBehavior SpawnBehavior, FName DebugName, int32& OutNumberChanged, TArray<FTransform>& OutSelectedTransforms);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void AssignMapLocatorManyActors(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, const TArray<TSoftClassPtr<AActor>>& ActorClasses,
		ESpawnActorCollisionHandlingMethod CollisionHandlingMethod, ELevelGenLocatorSpawnBehavior SpawnBehavior, FName DebugName, int32& OutNumberChanged,
		TArray<FTransform>& OutSelectedTransforms);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void RemoveMapLocators(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, FName DebugName, int32& OutNumberChanged, TArray<FTransform>& OutSelectedTransforms);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud")
	bool RadudRandomBool();

	// Min + a draw over Max - Min + 1 values; Min without a draw when that span is empty or too
	// wide for 32 bits.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud")
	int32 RadudRandomIntegerInRange(int32 Min, int32 Max);

	// A new level that starts in the failure mode of the one around it.
	UFUNCTION(BlueprintCallable, Category = "Radud")
	void PushFailureModeStack();

	// The popped flag; the phase's own entry is never popped (it answers its flag and stays).
	UFUNCTION(BlueprintCallable, Category = "Radud")
	bool PopFailureModeStack();

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void SetFailureMode();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud")
	bool IsInFailureMode();

	// Handles count from 1 in every generation.
	UFUNCTION(BlueprintCallable, Category = "Radud")
	int32 StoreGenerationState();

	// The map and the global rules as stored; the stream goes on, so a retry draws anew.
	UFUNCTION(BlueprintCallable, Category = "Radud")
	void RestoreGenerationState(int32 Handle);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void ForgetGenerationState(int32 Handle);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void ReturnRadudRuleToPool(URadudRule* RadudRule);

	UFUNCTION(BlueprintCallable, Category = "Radud")
	void ReturnRadudRulesToPool(TArray<URadudMapDoorSelectRule*> MapDoorSelectRules, TArray<URadudRoomSelectRule*> RoomSelectRules, TArray<URadudRoomDoorSelectRule*> RoomDoorSelectRules);

	UFUNCTION(BlueprintCallable, Category = "Radud|Debug")
	void DebugRetryPointStart(FName DebugName, FColor DebugColor, int32 TryCount);

	UFUNCTION(BlueprintCallable, Category = "Radud|Debug")
	void DebugRetryPointNext();

	UFUNCTION(BlueprintCallable, Category = "Radud|Debug")
	void DebugRetryPointEnd(bool bSucceeded);

	UFUNCTION()
	void DebugSetCurrentPlayerRoom(int32 RoomIndex);

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudMapDoorSelectRule*> GlobalPreMapDoorSelectRules;

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudMapDoorSelectRule*> GlobalPostMapDoorSelectRules;

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudRoomSelectRule*> GlobalPreRoomSelectRules;

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudRoomSelectRule*> GlobalPostRoomSelectRules;

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudRoomDoorSelectRule*> GlobalPreRoomDoorSelectRules;

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudRoomDoorSelectRule*> GlobalPostRoomDoorSelectRules;

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudLocatorSelectRule*> GlobalPreLocatorSelectRules;

	UPROPERTY(BlueprintReadWrite, Category = "Radud")
	TArray<URadudLocatorSelectRule*> GlobalPostLocatorSelectRules;

	UPROPERTY(Transient)
	TMap<UClass*, FRadudRulePool> RulesPool;

	UPROPERTY(EditAnywhere, Category = "Radud")
	bool b2DCollisionsForRooms = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Radud")
	bool bCentreMapAfterGeneration = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Radud")
	FTransform MapTransform = FTransform::Identity;

	UPROPERTY(Transient)
	int32 GenStateAllocationId = 0;

	UPROPERTY(Transient)
	TMap<int32, FRadudLevelGenState> GenStates;

	UPROPERTY(Transient)
	TArray<bool> FailureModeStack;

	UPROPERTY(Transient)
	URadudDebugInfo* DebugInfo = nullptr;

	UPROPERTY(Transient)
	bool bDeepDebugCapture = false;

	UPROPERTY(Transient)
	int32 DebugPlayerRoomIndex = -1;

	UPROPERTY(Transient)
	ULevelGenMap* MapInGeneration = nullptr;

private:
	// Draws the recorder's windows and starts a regeneration the window asked for.
	UFUNCTION()
	void DoDebugImgui();

	void RunPhase(int32 Phase, void (ARadudLevelGenActor::*Event)());

	// Each family over its global pre rules, the given rules and its global post rules; the
	// result ordered (indices ascending, rooms by name) so no hash order shows through.
	TArray<int32> ExecMapDoorSelectionRules(const TArray<URadudMapDoorSelectRule*>& Rules);
	TArray<ULevelGenRoomInfo*> ExecRoomSelectionRules(const TArray<URadudRoomSelectRule*>& Rules, int32 SelectedMapDoor);
	TArray<int32> ExecRoomDoorSelectionRules(const TArray<URadudRoomDoorSelectRule*>& Rules, int32 SelectedMapDoor, ULevelGenRoomInfo* SelectedRoom);
	// Shuffled with the stream; the locators' transforms go to OutTransforms in that order.
	TArray<int32> ExecLocatorSelectionRules(const TArray<URadudLocatorSelectRule*>& Rules, TArray<FTransform>& OutTransforms);

	int32 ExecMapDoorSelectionRulesSingle(const TArray<URadudMapDoorSelectRule*>& Rules);
	ULevelGenRoomInfo* ExecRoomSelectionRulesSingle(const TArray<URadudRoomSelectRule*>& Rules, int32 SelectedMapDoor);
	int32 ExecRoomDoorSelectionRulesSingle(const TArray<URadudRoomDoorSelectRule*>& Rules, int32 SelectedMapDoor, ULevelGenRoomInfo* SelectedRoom);
	int32 ExecLocatorSelectionRulesSingle(const TArray<URadudLocatorSelectRule*>& Rules);

	// The map-door, room and room-door global rules of the actor, or of a snapshot.
	void ForAllGlobalRadudRules(TFunctionRef<void(URadudRule*)> Visit, const FRadudLevelGenState* State = nullptr) const;
	// The selecting natives' gate: a map in generation and no failure mode.
	bool CanSelect() const;
	void TagAddedRoom(int32 RoomIndex, const TArray<FName>& GenerationTags, FColor DebugColor, int32& OutRoomId);
	void AssignLocators(const TArray<int32>& Locators, TFunctionRef<TSoftClassPtr<AActor>()> NextClass, ESpawnActorCollisionHandlingMethod CollisionHandlingMethod,
		ELevelGenLocatorSpawnBehavior SpawnBehavior);

	// Written with atomic exchanges: the loading screen reads it from the game thread.
	std::atomic<int32> GenerationStage = 0;
};
