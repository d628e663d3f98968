/*
 * Tests the collector against the user policy both when asked and at collection, and connects the
 * meta-modifiers only to one that passes.
 */
#include "Game/Components/DEPRECATED_HookShotCollectible.h"

#include "Game/Player/PlayerCharacter.h"
#include "UI/Map/MinimapObject.h"

ADEPRECATED_HookShotCollectible::ADEPRECATED_HookShotCollectible()
	: ADEPRECATED_HookShotCollectible(FObjectInitializer::Get())
{
}

ADEPRECATED_HookShotCollectible::ADEPRECATED_HookShotCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	DisplayName = FText::FromString(TEXT("Hook Shot"));
}

bool ADEPRECATED_HookShotCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	// The base class must agree first; a null or dying collector is then refused before the policy
	// is asked about it.
	return Super::CanBeCollected_Implementation(Collector) && IsValid(Collector) && IsUserPolicySatisfied(Collector);
}

void ADEPRECATED_HookShotCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	if (IsUserPolicySatisfied(Collector))
	{
		ConnectMetaModifiersToCollector(Collector);
	}
}
