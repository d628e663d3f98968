#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "ObjectiveSystemComponent.generated.h"

class UObjectiveComponent;
class UObjectiveSystemComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FObjectiveSystemObjectiveSignature, UObjectiveSystemComponent*, ObjectiveSystem, UObjectiveComponent*, Objective);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FObjectiveSystemChildObjectiveSignature, UObjectiveSystemComponent*, ObjectiveSystem, UObjectiveComponent*, ParentObjective, UObjectiveComponent*, ChildObjective);

// One objective of a saved objective system; trees are flattened in pre-order.
USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedObjectiveComponent
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) TSubclassOf<UActorComponent> ObjectiveClass;
	UPROPERTY(SaveGame) FName ObjectiveName;
	// The parent's record in the same list; -1 for a top-level objective.
	UPROPERTY(SaveGame) int32 ParentIndex = -1;
	UPROPERTY(SaveGame) uint8 SelfState = 0;
	UPROPERTY(SaveGame) bool bBlocked = false;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FObjectiveSystemComponentSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) TArray<FSerializedObjectiveComponent> Objectives;
	UPROPERTY(SaveGame) TSet<FName> BlockedObjectiveNames;
};

// A character's objectives. Until the objectives themselves exist, the component keeps the saved
// record as it was loaded, so a suspended run gives it back unchanged; its events are declared
// for the HUD, which binds them, and nothing raises them yet.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UObjectiveSystemComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void SaveDataToSaveGame(FObjectiveSystemComponentSaveData& Out) const { Out = Kept; }
	void LoadDataFromSaveGame(const FObjectiveSystemComponentSaveData& In) { Kept = In; }

	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemObjectiveSignature OnObjectiveAdded;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemObjectiveSignature OnObjectiveModified;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemObjectiveSignature OnObjectiveRemoved;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemChildObjectiveSignature OnChildObjectiveAdded;
	UPROPERTY(BlueprintAssignable, Category = "Objective")
	FObjectiveSystemChildObjectiveSignature OnChildObjectiveRemoved;

	// The objectives are the partner's too: a client's HUD follows the partner's system as well.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Objective")
	bool bShared = false;

private:
	UPROPERTY(Transient) FObjectiveSystemComponentSaveData Kept;
};
