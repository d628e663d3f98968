// A hazard's gameplay effects on the actors it touches.
#include "Game/Damage/HazardBase.h"

#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "CorvainGameplayStatics.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Player/BasePlayerCharacter.h"

namespace
{
	// A live player character with an ability system: what the hazard's effects act on.
	ABasePlayerCharacter* LivePlayer(AActor* Actor)
	{
		// The cast gives null for other actors and IsValid also rejects a character already being
		// destroyed, so callers need to test the result only against null.
		ABasePlayerCharacter* Player = Cast<ABasePlayerCharacter>(Actor);
		return IsValid(Player) ? Player : nullptr;
	}

	// An unset effect class is null and fails here, which makes the player's visual effect
	// optional.
	bool IsEffectClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(AEffectContainer::StaticClass()) && !Class->IsPendingKill();
	}
}

bool AHazardBase::ApplyGameplayEffectsToActor(AActor* Actor)
{
	ABasePlayerCharacter* Player = LivePlayer(Actor);
	if (!HasAuthority() || bHazardDisabled || Player == nullptr || !Player->GetClass()->ImplementsInterface(UAbilitySystemInterface::StaticClass()))
	{
		return false;
	}
	// The always-effects go on once, while the others go on at each call: a player applied to
	// twice has one entry in AlwaysEffectsApplied and two in AddedEffects.
	if (GameplayEffectsToApplyAlways.Num() > 0 && !AlwaysEffectsApplied.Contains(Player))
	{
		const FCorvainGameplayEffectHandle Always = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Player, GameplayEffectsToApplyAlways, EGameplayEffectStackType::DefaultStack);
		// A push that came back without an actor is not recorded, so the next call tries again
		// instead of taking the player as served.
		if (Always.AbilityActor.IsValid())
		{
			AlwaysEffectsApplied.Add(Player, Always);
		}
	}
	if (IsActorProtectedFromThisHazard(Player))
	{
		// True here means that the actor was accepted as a target, not that GameplayEffectsToApply
		// were pushed.
		return true;
	}
	AddedEffects.Add(UCorvainGameplayStatics::PushPlayerGameplayState(Player, CameraPresetToApply, GameplayEffectsToApply));
	OnEffectsAdded.Broadcast(Player, GameplayEffectsToApply);
	// The push and the broadcast have run other code since the first check, so the player is
	// tested again before something is attached to it.
	if (IsEffectClass(VisualEffectsToApplyToAffectedPlayers.Get()) && IsValid(Player))
	{
		AEffectContainer* Effect = UEffectContainerBlueprintLibrary::SpawnEffectContainer(VisualEffectsToApplyToAffectedPlayers.Get(), Player, false);
		if (Effect != nullptr)
		{
			Effect->AttachToActor(Player, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
			VisualEffectsApplied.Add(Player, Effect);
		}
	}
	return true;
}

void AHazardBase::RemoveGameplayEffectsFromActor(AActor* Actor)
{
	ABasePlayerCharacter* Player = LivePlayer(Actor);
	if (HasAuthority() && !bHazardDisabled && Player != nullptr)
	{
		TakeOffPlayer(Player);
	}
}

// Checks neither authority nor the disabled flag, so callers must. That lets the teardown use it
// on a disabled hazard, where RemoveGameplayEffectsFromActor does nothing.
void AHazardBase::TakeOffPlayer(ABasePlayerCharacter* Player)
{
	if (FCorvainGameplayEffectHandle* Always = AlwaysEffectsApplied.Find(Player))
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(*Always);
		AlwaysEffectsApplied.Remove(Player);
	}
	bool bHadEntry = false;
	for (FCorvainPlayerGameplayStateHandle& Entry : AddedEffects)
	{
		if (Entry.PlayerCharacter.Get() == Player)
		{
			// The whole state: leaving the hazard also takes its camera preset off.
			UCorvainGameplayStatics::PopPlayerGameplayState(Entry);
			bHadEntry = true;
		}
	}
	// A protected player has only always-effects and no entry, so for them neither the broadcast
	// nor the visual effect's end runs.
	if (bHadEntry)
	{
		OnEffectsRemovedFromPlayer.Broadcast(Player);
		EndPlayerVisualEffect(Player);
	}
	// Popped entries forgot their player.
	AddedEffects.RemoveAll([](const FCorvainPlayerGameplayStateHandle& Entry) { return !Entry.PlayerCharacter.IsValid(); });
}

void AHazardBase::EndPlayerVisualEffect(ABasePlayerCharacter* Player)
{
	UObject** Effect = VisualEffectsApplied.Find(Player);
	if (!IsEffectClass(VisualEffectsToApplyToAffectedPlayers.Get()) || Effect == nullptr)
	{
		return;
	}
	if (AEffectContainerBase* Container = Cast<AEffectContainerBase>(*Effect); IsValid(Container))
	{
		Container->DestroyEffect();
		VisualEffectsApplied.Remove(Player);
	}
}

void AHazardBase::PopAllGameplayEffectsAddedByThisHazard()
{
	if (!HasAuthority())
	{
		return;
	}
	TArray<TWeakObjectPtr<AActor>> Keys;
	AlwaysEffectsApplied.GetKeys(Keys);
	for (int32 I = Keys.Num() - 1; I >= 0; --I)
	{
		// A key whose actor is gone is skipped; its handle is dropped by the Empty below without a
		// pop.
		if (Keys[I].IsValid())
		{
			UCorvainAbilityBlueprintLibrary::PopGameplayEffects(AlwaysEffectsApplied[Keys[I]]);
		}
	}
	// Emptied before TakeOffPlayer runs, which would otherwise find these handles and pop them a
	// second time.
	AlwaysEffectsApplied.Empty();
	// Whatever the disabled flag, which refuses only new effects: a disabled hazard's teardown
	// would otherwise leave its effects on the players for the rest of the run.
	const TArray<FCorvainPlayerGameplayStateHandle> Entries = AddedEffects;
	// Walks a copy because TakeOffPlayer removes elements from AddedEffects. For a player with two
	// entries the first pass pops both, and the second finds none left and broadcasts nothing.
	for (const FCorvainPlayerGameplayStateHandle& Entry : Entries)
	{
		if (ABasePlayerCharacter* Player = LivePlayer(Entry.PlayerCharacter.Get()))
		{
			TakeOffPlayer(Player);
		}
	}
	AddedEffects.Empty();
}

bool AHazardBase::DoesPlayerHaveGameplayEffectsAddedByThisHazard(AActor* PlayerCharacter) const
{
	ABasePlayerCharacter* Player = LivePlayer(PlayerCharacter);
	if (Player == nullptr)
	{
		return false;
	}
	return AlwaysEffectsApplied.Contains(Player)
		|| AddedEffects.ContainsByPredicate([Player](const FCorvainPlayerGameplayStateHandle& Entry) { return Entry.PlayerCharacter.Get() == Player; });
}

// Null, an actor without an ability system component and an empty PlayerProtectedIfHasTags all
// give false, so a hazard with no tags set protects nobody.
bool AHazardBase::IsActorProtectedFromThisHazard(const AActor* Actor) const
{
	const IAbilitySystemInterface* Abilities = Cast<IAbilitySystemInterface>(Actor);
	const UAbilitySystemComponent* Component = Abilities != nullptr ? Abilities->GetAbilitySystemComponent() : nullptr;
	return Component != nullptr && !PlayerProtectedIfHasTags.IsEmpty() && Component->HasAnyMatchingGameplayTags(PlayerProtectedIfHasTags);
}
