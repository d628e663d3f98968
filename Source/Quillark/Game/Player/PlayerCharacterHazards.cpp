// The player held by an immobilizing hazard: what may catch it, the immobilized state it is in
// while held, and its escape.
#include "Game/Player/PlayerCharacter.h"

#include "AbilitySystemComponent.h"
#include "CorvainGameplayTags.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/ImmobilizingHazard.h"
#include "GameplayTagContainer.h"

namespace
{
// Accepts any object that implements the interface, not just actors; the being-destroyed test
// applies to actors alone. The Execute_ calls assert that the object implements the interface, so
// this check has to come before them.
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
	// A dead player is caught by nothing, nor one in a dash or a teleport.
	if (!HealthComponent->IsAlive() || IsDashing() || bTeleporting)
	{
		return false;
	}
	// A scan or a hook shot breaks free of all but a strong catch.
	const bool bHookShotting = HookShotAbilityComponent->IsHookShotting();
	// A player neither scanning nor hook shooting is caught by whatever the base lets through. One
	// who is doing either is caught only by a live hazard that reports a strong catch; a null or
	// dying hazard then counts as weak.
	return !(CurrentPlayerStatus.bIsScanning || bHookShotting) || (IsLiveHazard(Hazard) && IImmobilizingHazard::Execute_HasStrongCatch(Hazard));
}

bool APlayerCharacter::HandleEnteredImmobilizingHazard(UObject* Hazard)
{
	if (!Super::HandleEnteredImmobilizingHazard(Hazard))
	{
		return false;
	}
	if (UAbilitySystemComponent* Abilities = GetAbilitySystemComponent())
	{
		// Loose tags are counted, so each add needs exactly one remove, which
		// HandleLeftImmobilizingHazard does.
		Abilities->AddLooseGameplayTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immobilized));
	}
	InteractionManager->LocalDoDiscover(false);
	ImmobilizedEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(this, ImmobilizedEnemyGameplayEffects, EGameplayEffectStackType::DefaultStack);
	OnImmobilizedStateChanged.Broadcast(Hazard, true);
	EnableStuckCheck = false;
	return true;
}

void APlayerCharacter::HandleLeftImmobilizingHazard(UObject* Hazard)
{
	UObject* Current = GetAffectingHazard();
	// Null means whatever hazard holds the player now. A notice from a hazard other than the
	// current one is ignored, so it cannot free the player from the one that does hold it.
	if (Hazard != nullptr && Hazard != Current)
	{
		return;
	}
	UAbilitySystemComponent* Abilities = GetAbilitySystemComponent();
	// The tag comes off only while a hazard is current, which pairs the removal with the add made
	// on entering.
	if (Current != nullptr && Abilities != nullptr)
	{
		Abilities->RemoveLooseGameplayTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immobilized));
	}
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ImmobilizedEffectsHandle);
	if (Current != nullptr)
	{
		OnImmobilizedStateChanged.Broadcast(Current, false);
	}
	EnableStuckCheck = true;
	Super::HandleLeftImmobilizingHazard(Hazard);
}

void APlayerCharacter::EscapeImmobilizingHazard()
{
	UObject* Hazard = GetAffectingHazard();
	if (IsLiveHazard(Hazard))
	{
		// The hazard is told first, while the character is still held by it; the null below then
		// releases the character whatever its current hazard is.
		IImmobilizingHazard::Execute_HandleCaughtCharacterEscaped(Hazard);
	}
	HandleLeftImmobilizingHazard(nullptr);
}
