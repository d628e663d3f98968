/*
 * Hands an ability or an ability level to the collector and, in multiplayer, to the other player,
 * then optionally records it in their inventories. CanBeCollected refuses a collector without an
 * ability system, and OnCollected applies AbilityInfo to each ability component it finds.
 */
#include "Game/Components/GameplayAbilityCollectible.h"

#include "AbilitySystemInterface.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// Gives null for a null player as well as for an ability system of another class, so callers
	// need only one check.
	UCorvainAbilitySystemComponent* CorvainAbilitiesOf(const APlayerCharacter* Player)
	{
		return Player != nullptr ? Cast<UCorvainAbilitySystemComponent>(Player->GetAbilitySystemComponent()) : nullptr;
	}
}

AGameplayAbilityCollectible::AGameplayAbilityCollectible()
	: AGameplayAbilityCollectible(FObjectInitializer::Get())
{
}

AGameplayAbilityCollectible::AGameplayAbilityCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	DisplayName = FText::FromString(TEXT("Ability Collectible"));
	AbilityInfo.AbilityLevel = 1;
	Tags.Add(TEXT("Progression"));
}

bool AGameplayAbilityCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	const IAbilitySystemInterface* Abilities = Cast<IAbilitySystemInterface>(Collector);
	return Super::CanBeCollected_Implementation(Collector) && Abilities != nullptr && Abilities->GetAbilitySystemComponent() != nullptr;
}

void AGameplayAbilityCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	UCorvainAbilitySystemComponent* Own = CorvainAbilitiesOf(Collector);
	const TSubclassOf<UGameplayAbility_Corvain> AbilityClass = AbilityInfo.GameplayAbilityClass;
	// Nothing is granted or saved, for either player, when the collector's component or the
	// ability class is missing.
	if (Own == nullptr || AbilityClass.Get() == nullptr)
	{
		return;
	}
	// The ability is the team's: in co-op the other player gets it as well.
	APlayerCharacter* Other = UCorvainMultiplayerStatics::IsMultiplayer(this) ? UCorvainGameplayStatics::GetOtherPlayerCharacter(this, Collector) : nullptr;
	UCorvainAbilitySystemComponent* OtherAbilities = CorvainAbilitiesOf(Other);
	for (UCorvainAbilitySystemComponent* Abilities : {Own, OtherAbilities})
	{
		// In single player Other is null, which makes the second entry null.
		if (Abilities == nullptr)
		{
			continue;
		}
		if (AbilityCollectibleType == EAbilityCollectibleTypes::GiveAbility)
		{
			UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, AbilityInfo);
		}
		else
		{
			// Only the class and level of AbilityInfo count here, while granting passes the whole
			// struct.
			Abilities->SetAbilityLevel(AbilityClass.Get(), AbilityInfo.AbilityLevel, false);
		}
	}
	if (!bSaveAbilityIntoSaveGame)
	{
		return;
	}
	// The save holds class and level alone, so it does not tell a granted ability from a changed
	// level.
	Collector->Inventory->SaveAbility(AbilityClass.Get(), AbilityInfo.AbilityLevel);
	if (Other != nullptr)
	{
		Other->Inventory->SaveAbility(AbilityClass.Get(), AbilityInfo.AbilityLevel);
	}
}
