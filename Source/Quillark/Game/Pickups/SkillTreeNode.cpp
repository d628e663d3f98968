#include "Game/Pickups/SkillTreeNode.h"

#include "Game/Pickups/MetaModifierDefinition.h"
#include "UObject/Enum.h"

FSkillTreeNode BuildSkillTreeNode(const FMetaModifierDefinition& Definition)
{
	FSkillTreeNode Node;
	Node.Id = Definition.CodeName;
	// A node without a category, or with one the game does not know, would carry a value no
	// menu can place; it takes the first category instead.
	const int64 Category = StaticEnum<ESkillNodeCategory>()->GetValueByNameString(FindSpawnArgString(Definition.SpawnArgs, TEXT("Category"), FString()));
	Node.Category = Category >= 0 && Category <= static_cast<int64>(ESkillNodeCategory::Defense) ? static_cast<ESkillNodeCategory>(Category) : ESkillNodeCategory::Activation;
	Node.VisibleName = Definition.GetSpawnArgText(FMetaModifierDefinition::NameArg);
	Node.VisibleDescription = Definition.GetSpawnArgText(FMetaModifierDefinition::Description2Arg);
	Node.Icon = TSoftObjectPtr<UObject>(FSoftObjectPath(FindSpawnArgString(Definition.SpawnArgs, FMetaModifierDefinition::Icon1Arg, FString())));
	return Node;
}
