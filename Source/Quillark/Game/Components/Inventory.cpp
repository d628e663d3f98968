#include "Game/Components/Inventory.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierOwnerComponent.h"

void UInventory::ApplyCurse()
{
	const ACorvainCharacter* Owner = Cast<ACorvainCharacter>(GetOwner());
	UMetaModifierOwnerComponent* MetaModifiers = Owner ? Owner->GetMetaModifierOwner() : nullptr;
	if (MetaModifiers != nullptr)
	{
		MetaModifiers->SpawnRandomMetaModifier(EMetaModifierType::Curse);
	}
}
