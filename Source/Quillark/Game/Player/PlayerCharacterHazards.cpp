// The player held by an immobilizing hazard: what may catch it, the immobilized state it is in
// while held, and its escape.
#include "Game/Player/PlayerCharacter.h"

#include "AbilitySystemComponent.h"
#include "CorvainGameplayTags.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/ImmobilizingHazard.h"
#include "GameplayTagContainer.h"

namespace
{
bool IsLiveHazard(const UObject* Hazard)
{
	const AActor* Actor = Cast<AActor>(Hazard);
	return IsValid(Hazard) && (Actor == nullptr || !Actor->IsActorBeingDestroyed()) && Hazard->GetClass()->ImplementsInterface(UImmobilizingHazard::StaticClass());
}
}

bool APlayerCharacter::CanBeCaughtByImmobilizingHazard(UObject* Hazard) const
{
	if (!Super::CanBeCaughtByImmobilizingHazard(Hazard))
	{
		return false;
	}
	// A dead player is caught by nothing.
	if (HealthComponent != nullptr && !HealthComponent->IsAlive())
	{
		return false;
	}
	// Mid-dash only a strong catch holds.
	return !IsDashing() || (IsLiveHazard(Hazard) && IImmobilizingHazard::Execute_HasStrongCatch(Hazard));
}

bool APlayerCharacter::HandleEnteredImmobilizingHazard(UObject* Hazard)
{
	if (!Super::HandleEnteredImmobilizingHazard(Hazard))
	{
		return false;
	}
	if (UAbilitySystemComponent* Abilities = GetAbilitySystemComponent())
	{
		Abilities->AddLooseGameplayTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immobilized));
	}
	OnImmobilizedStateChanged.Broadcast(Hazard, true);
	return true;
}

void APlayerCharacter::HandleLeftImmobilizingHazard(UObject* Hazard)
{
	UObject* Current = GetAffectingHazard();
	if (Hazard != nullptr && Hazard != Current)
	{
		return;
	}
	UAbilitySystemComponent* Abilities = GetAbilitySystemComponent();
	if (Current != nullptr && Abilities != nullptr)
	{
		Abilities->RemoveLooseGameplayTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immobilized));
	}
	if (Current != nullptr)
	{
		OnImmobilizedStateChanged.Broadcast(Current, false);
	}
	Super::HandleLeftImmobilizingHazard(Hazard);
}

void APlayerCharacter::EscapeImmobilizingHazard()
{
	UObject* Hazard = GetAffectingHazard();
	if (IsLiveHazard(Hazard))
	{
		IImmobilizingHazard::Execute_HandleCaughtCharacterEscaped(Hazard);
	}
	HandleLeftImmobilizingHazard(nullptr);
}
