#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "UObject/SoftObjectPtr.h"
#include "SkillTreeNode.generated.h"

UENUM(BlueprintType)
enum class ESkillNodeCategory : uint8
{
	Activation = 0,
	Offense = 1,
	Defense = 2,
};

// How a player holds a node of the skill tree.
UENUM(BlueprintType)
enum class ESkillNodeMode : uint8
{
	None = 0,
	Equipped = 1,
	SuperCharged = 2,
};

// One node of a player's skill-tree layout.
USTRUCT(BlueprintType)
struct QUILLARK_API FSkillNodeInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = "SkillTree")
	FName CodeName;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = "SkillTree")
	ESkillNodeMode Mode = ESkillNodeMode::None;
	// -1 when unset.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = "SkillTree")
	int32 Slot = -1;
};

// The skill-tree layout a player carries between levels.
USTRUCT(BlueprintType)
struct QUILLARK_API FInventorySkillData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = "SkillTree")
	TArray<FSkillNodeInfo> Nodes;
};

// One node of the skill tree, built from the item definition of the same code name.
USTRUCT(BlueprintType)
struct QUILLARK_API FSkillTreeNode
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FName Id;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	ESkillNodeCategory Category = ESkillNodeCategory::Activation;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FText VisibleName;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FText VisibleDescription;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	TSoftObjectPtr<UObject> Icon;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	int32 EquipCost = 0;
	// The node's super-charged variant.
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FName SuperId;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	EInventoryKeyType SuperCostKeyType = EInventoryKeyType::Fragment;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	int32 SuperCost = 0;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FText SuperVisibleName;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FText SuperVisibleDescription;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FName CurseId;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FText CurseVisibleName;
	UPROPERTY(BlueprintReadOnly, Category = "SkillTree")
	FText CurseVisibleDescription;
};

struct FMetaModifierDefinition;

// The node of a skill-tree definition: its id, its "Category" (Activation when it names none of
// the categories), its "Name", "Description2" and "Icon1"; the rest keeps its defaults.
QUILLARK_API FSkillTreeNode BuildSkillTreeNode(const FMetaModifierDefinition& Definition);
