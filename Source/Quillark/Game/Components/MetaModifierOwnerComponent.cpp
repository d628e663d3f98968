#include "Game/Components/MetaModifierOwnerComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Pickups/ItemDefinitions.h"

UMetaModifierOwnerComponent::UMetaModifierOwnerComponent()
{
	SetIsReplicatedByDefault(true);
}

TArray<UMetaModifierBaseComponent*> UMetaModifierOwnerComponent::GetMetaModifiers() const
{
	TArray<UMetaModifierBaseComponent*> Modifiers;
	if (const AActor* Owner = GetOwner())
	{
		Owner->GetComponents(Modifiers);
	}
	return Modifiers;
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::FindMetaModifier(FName CodeName) const
{
	if (CodeName.IsNone())
	{
		return nullptr;
	}
	for (UMetaModifierBaseComponent* Modifier : GetMetaModifiers())
	{
		if (Modifier->CodeName == CodeName)
		{
			return Modifier;
		}
	}
	return nullptr;
}

void UMetaModifierOwnerComponent::SpawnMetaModifier(FName CodeName)
{
	Server_SpawnMetaModifier(CodeName);
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::GetOrSpawnMetaModifier(FName CodeName)
{
	if (UMetaModifierBaseComponent* Existing = FindMetaModifier(CodeName))
	{
		return Existing;
	}
	SpawnMetaModifier(CodeName);
	return FindMetaModifier(CodeName);
}

void UMetaModifierOwnerComponent::Server_SpawnMetaModifier_Implementation(FName CodeName)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || CodeName.IsNone() || FindMetaModifier(CodeName) != nullptr)
	{
		return;
	}
	UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Owner);
	Modifier->CodeName = CodeName;
	const TSharedPtr<const FMetaModifierDefinition> Definition = FindMetaModifierDefinition(CodeName);
	Modifier->Type = Definition.IsValid() ? Definition->Type : EMetaModifierType::None;
	Modifier->RegisterComponent();
	Modifier->Attach();
}
