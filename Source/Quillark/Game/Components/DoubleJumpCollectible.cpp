/*
 * A pickup that grants double jump by carrying a modifier component with that ability switched on
 * and connecting it to the player who collects it.
 */
#include "Game/Components/DoubleJumpCollectible.h"

#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/Map/MinimapObject.h"

ADoubleJumpCollectible::ADoubleJumpCollectible()
	: ADoubleJumpCollectible(FObjectInitializer::Get())
{
}

ADoubleJumpCollectible::ADoubleJumpCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	DisplayName = FText::FromString(TEXT("Double Jump"));
	DoubleJumpModifier = CreateDefaultSubobject<UMetaModifierComponent>(TEXT("DoubleJumpModifier"));
	DoubleJumpModifier->bEnableDoubleJump = true;
}

bool ADoubleJumpCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	// IsValid must stand before HasDoubleJump, which is called on Collector. A player who can
	// already double jump cannot take the pickup.
	return Super::CanBeCollected_Implementation(Collector) && IsValid(Collector) && !Collector->HasDoubleJump() && IsUserPolicySatisfied(Collector);
}

void ADoubleJumpCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	// The modifier is handed over as the hook shot's is, so the pickup gives what it shows.
	if (IsUserPolicySatisfied(Collector))
	{
		ConnectMetaModifiersToCollector(Collector);
	}
}
