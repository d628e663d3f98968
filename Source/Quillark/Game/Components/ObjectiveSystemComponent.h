/*
 * Declares the objective system component together with its events and the records that carry it
 * through a save. The live list holds top-level objectives only, and deeper ones hang below their
 * parents; the save format flattens both into one array linked by index. Names are tracked apart
 * from objectives, so a name can stay blocked after its objective is gone. Client-side state is a
 * second list of what has been announced, which is compared with the replicated list.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/ObjectiveComponent.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "ObjectiveSystemComponent.generated.h"

class UObjectiveSystemComponent;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

// On removal the objective's link to its system has usually been cleared already, so listeners
// should use the first argument. The objective itself can be null or on its way to destruction.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FObjectiveSystemObjectiveSignature, UObjectiveSystemComponent*, ObjectiveSystemComp, UObjectiveComponent*, ObjectiveComp);
// The parent is passed separately because a removed child no longer points to it.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FObjectiveSystemChildSignature, UObjectiveSystemComponent*, ObjectiveSystemComp, UObjectiveComponent*, ParentObjectiveComp, UObjectiveComponent*, ChildObjectiveComp);

// One objective of a saved objective system; trees are flattened in pre-order.
USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedObjectiveComponent
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) TSubclassOf<UObjectiveComponent> ObjectiveClass;
	UPROPERTY(SaveGame) FName ObjectiveName;
	// The parent's record in the same list; -1 for a top-level objective.
	UPROPERTY(SaveGame) int32 ParentIndex = -1;
	// The numeric value of EObjectiveState. Loading ignores a number above Complete, and the
	// objective then keeps the state it was spawned with.
	UPROPERTY(SaveGame) uint8 SelfState = 0;
	UPROPERTY(SaveGame) bool bBlocked = false;
	// Free for the objective's own SerializeObjectiveData.
	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Objective") int32 CurrentCounter = 0;
	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Objective") int32 MaxCounter = 0;
};

// The order of Objectives matters: a record must come after its parent's, because loading attaches
// a child only to an objective it has already created.
USTRUCT(BlueprintType)
struct QUILLARK_API FObjectiveSystemComponentSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) TArray<FSerializedObjectiveComponent> Objectives;
	// Stored separately since it also holds names of objectives that were removed before the save
	// and have no record.
	UPROPERTY(SaveGame) TSet<FName> BlockedObjectiveNames;
};

// A player's objectives. In co-op they belong to the host by default: a host-only system hands
// every list operation to the host player's system, whose list replicates to the partner.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UObjectiveSystemComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UObjectiveSystemComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// The objective may end up in another component's list, so read its ObjectiveSystemComponent
	// to learn which system took it.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void AddObjective(UObjectiveComponent* Objective);
	// Null means that no authoritative system was found, the name was refused or no objective
	// could be created.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* AddObjectiveActor(TSubclassOf<AActor> ActorClass, FName InObjectiveName);
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* AddObjectiveComponent(TSubclassOf<UObjectiveComponent> ObjectiveClass, FName InObjectiveName);
	// The two spawn functions only create an objective; it does not start or appear in a list
	// until it is added.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* SpawnObjectiveActor(TSubclassOf<AActor> ActorClass, FName InObjectiveName);
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* SpawnObjectiveComponent(TSubclassOf<UObjectiveComponent> ObjectiveClass, FName InObjectiveName);
	UFUNCTION(BlueprintCallable, Category = "Objective")
	void RemoveObjective(UObjectiveComponent* Objective);
	// bRecursive also searches each top-level objective's direct children, never deeper.
	UFUNCTION(BlueprintCallable, Category = "Objective")
	UObjectiveComponent* FindObjective(FName InObjectiveName, bool bRecursive) const;
	UFUNCTION(BlueprintPure, Category = "Objective")
	void GetObjectives(TArray<UObjectiveComponent*>& OutObjectives) const;
	UFUNCTION(BlueprintPure, Category = "Objective")
	int32 GetTotalObjectiveCount() const;

	UFUNCTION(BlueprintPure, Category = "Objective", meta = (WorldContext = "WorldContextObject"))
	static UObjectiveSystemComponent* GetPlayerObjectiveSystem(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintCallable, Category = "Objective", meta = (WorldContext = "WorldContextObject"))
	static void GetAllPlayersObjectiveSystemComponents(const UObject* WorldContextObject, TArray<UObjectiveSystemComponent*>& OutObjectiveSystems);
	UFUNCTION(BlueprintCallable, Category = "Objective", meta = (WorldContext = "WorldContextObject"))
	static void AddObjectiveComponentForAllPlayers(const UObject* WorldContextObject, TSubclassOf<UObjectiveComponent> ObjectiveClass, FName ObjectiveName);
	UFUNCTION(BlueprintCallable, Category = "Objective", meta = (WorldContext = "WorldContextObject"))
	static void SetObjectiveStateForAllPlayers(const UObject* WorldContextObject, FName ObjectiveName, EObjectiveState ObjectiveState);

	// True only on the character of the host player, whatever bHostOnly says.
	bool IsPrimaryObjectiveSystem() const;
	UObjectiveSystemComponent* GetPrimaryObjectiveSystem() const;
	void RemoveAllObjectives();
	// Whether a name may join the system (top-level or child); None is an ordinary name.
	bool AdmitsObjectiveName(FName InObjectiveName) const;
	// Call it after AdmitsObjectiveName has accepted the name. It has no effect when
	// bAddUniqueNamesOnlyOnce is off.
	void RecordObjectiveName(FName InObjectiveName);

	// Writes this component's own list without redirection, replacing whatever Data held.
	void SaveDataToSaveGame(FObjectiveSystemComponentSaveData& Data) const;
	void LoadDataFromSaveGame(const FObjectiveSystemComponentSaveData& Data);

	// The actor that SpawnObjectiveComponent creates to carry an objective; it is a plain AActor
	// unless set otherwise.
	UPROPERTY(EditAnywhere, Category = "Objective", meta = (DisableEditOnInstance))
	TSubclassOf<AActor> DefaultObjectiveActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Objective", meta = (DisableEditOnInstance))
	bool bHostOnly = true;
	// Matters only for names that are not blocked, so with bAddUniqueNamesOnlyOnce on, a used name
	// is still refused.
	UPROPERTY(EditAnywhere, Category = "Objective", meta = (DisableEditOnInstance))
	bool bAllowDuplicates = false;
	// Makes a name usable once until the recorded names are reset, even if its objective has been
	// removed in the meantime.
	UPROPERTY(EditAnywhere, Category = "Objective", meta = (DisableEditOnInstance))
	bool bAddUniqueNamesOnlyOnce = true;

	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemObjectiveSignature OnObjectiveAdded;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemObjectiveSignature OnObjectiveRemoved;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemObjectiveSignature OnObjectiveModified;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemChildSignature OnChildObjectiveAdded;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemChildSignature OnChildObjectiveRemoved;

	// The authority changes this list and clients receive it. Code that edits it directly bypasses
	// the name check, the system link and the events.
	UPROPERTY(ReplicatedUsing = OnRep_ObjectiveComponents, Transient, Instanced)
	TArray<UObjectiveComponent*> ObjectiveComponents;
	// Objectives whose arrival this client has announced. It keeps an objective from being
	// announced twice and lets a removal be noticed even if the old list lacks it.
	UPROPERTY(Transient, Instanced)
	TArray<UObjectiveComponent*> ClientLocalObjectiveComponents;

	TSet<FName> BlockedObjectiveNames;

private:
	// Must stay a UFUNCTION, since dynamic delegates bind their handlers by reflected name.
	UFUNCTION()
	void BiomeStateChanged(EBiome Biome, EBiomeState BiomeState);
	UFUNCTION()
	void OnRep_ObjectiveComponents(const TArray<UObjectiveComponent*>& OldObjectives);

	// The system an operation acts on: this one or the host player's; null when it may not act.
	UObjectiveSystemComponent* Redirect(bool bNeedsAuthority) const;
	AActor* SpawnObjectiveHost(UClass* ActorClass);
	void SaveObjective(UObjectiveComponent* Objective, int32 ParentIndex, FObjectiveSystemComponentSaveData& Data) const;
	// Index must equal the length of Loaded on entry, because each call appends exactly one
	// element, null included.
	void LoadObjective(const FSerializedObjectiveComponent& Record, int32 Index, TArray<UObjectiveComponent*>& Loaded);
	// Empties the given list and raises a removal event for each entry, with no authority check or
	// redirection.
	void DropAll(TArray<UObjectiveComponent*>& Objectives);
	void AnnounceAdded(UObjectiveComponent* Objective);

	// Reused by the tick so that it allocates nothing.
	TArray<UObjectiveComponent*> TickSnapshot;
};
