#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "Engine/DataAsset.h"
#include "BlackboardData.generated.h"

class UBlackboardKeyType;

// One key of a blackboard asset: its name and its type.
USTRUCT()
struct AIMODULE_API FBlackboardEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Blackboard")
	FName EntryName;

	UPROPERTY(EditAnywhere, Category = "Blackboard", Meta = (ToolTip = "Optional description to explain what this blackboard entry does."))
	FString EntryDescription;

	UPROPERTY(EditAnywhere, Instanced, Category = "Blackboard")
	UBlackboardKeyType* KeyType = nullptr;
};

/**
 * The keys of a blackboard: its parent's first, then its own, each id its index in that order.
 * At most 255 keys in all (ids 0 to 254; 255 names no key); an asset with more, a key without a type, or a
 * name used twice is not valid, and a component refuses to take it.
 */
UCLASS(BlueprintType)
class AIMODULE_API UBlackboardData : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Parent")
	UBlackboardData* Parent = nullptr;

	UPROPERTY(EditAnywhere, Category = "Blackboard")
	TArray<FBlackboardEntry> Keys;

	// Case-insensitive, as names are; InvalidKey for a name no key has.
	FBlackboard::FKey GetKeyID(const FName& KeyName) const;
	FName GetKeyName(FBlackboard::FKey KeyID) const;
	TSubclassOf<UBlackboardKeyType> GetKeyType(FBlackboard::FKey KeyID) const;
	const FBlackboardEntry* GetKey(FBlackboard::FKey KeyID) const;
	int32 GetNumKeys() const;
	// The id of this asset's own first key (after its parents' keys).
	FBlackboard::FKey GetFirstKeyID() const;

	// At most 255 keys in all, every key typed and named once, no loop of parents.
	bool IsValid() const;

private:
	// The assets from the root parent down to this one; empty when the parents loop.
	TArray<const UBlackboardData*, TInlineAllocator<4>> GetChain() const;
};
