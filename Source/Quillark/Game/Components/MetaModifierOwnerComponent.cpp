#include "Game/Components/MetaModifierOwnerComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierBaseComponent.h"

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
