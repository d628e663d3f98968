/*
 * Takes over an elite's modifier slots and draws a modifier for each; settings must be applied
 * before the draw, since new slots replace the drawn ones.
 */
#include "Game/Enemies/EliteEnemyComponent.h"

#include "Game/Enemies/EliteModifier.h"
#include "Game/Enemies/EnemyBase.h"

void UEliteEnemyComponent::ApplyEliteSettings(const FEnemyEliteSettings& Settings)
{
	// Settings may refer to this component's own array, which then needs no copy.
	if (&Settings.ModifierSlots != &ModifierSlots)
	{
		ModifierSlots = Settings.ModifierSlots;
	}
}

void UEliteEnemyComponent::ApplyModifiers()
{
	for (FEliteModifierSlot& Slot : ModifierSlots)
	{
		Slot.ChosenModifier = Slot.Modifiers != nullptr ? Slot.Modifiers->GetRandomModifier() : nullptr;
	}
}

void UEliteEnemyComponent::BeginPlay()
{
	Super::BeginPlay();
	OwnerEnemy = Cast<AEnemyBase>(GetOwner());
}
