/*
 * Common activation rules for the game's abilities. CanActivateAbility runs the engine's checks,
 * then the ability's level, then whether the player can act, and last the subclass hook
 * CanActivateCorvainAbility. PassesActivationGuard and PassesInputConflictTest are helpers that
 * subclasses call themselves, from their activation and from their hook.
 */
#include "Game/Abilities/GameplayAbility_Corvain.h"

#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "ZRNInputAction.h"
#include "ZRNInputBlueprintLibrary.h"

#include "AbilitySystemComponent.h"
#include "CorvainGameplayTags.h"
#include "Game/Player/PlayerCharacter.h"

UGameplayAbility_Corvain::UGameplayAbility_Corvain()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateYes;
}

int32 UGameplayAbility_Corvain::GetInputId() const
{
	return InputBind == ECorvainGameplayAbilityInputBind::NoAbilityInput ? INDEX_NONE : int32(InputBind);
}

void UGameplayAbility_Corvain::AddCodeCheckFailureTag(FGameplayTagContainer* OptionalRelevantTags)
{
	if (OptionalRelevantTags == nullptr)
	{
		return;
	}
	// The false argument makes an unregistered tag come back invalid instead of raising an error,
	// so it can be skipped below.
	const FGameplayTag CodeCheck = FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Global_ActivateFail_CodeCheck, false);
	if (CodeCheck.IsValid())
	{
		OptionalRelevantTags->AddTag(CodeCheck);
	}
}

int32 UGameplayAbility_Corvain::GetSpecLevel(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	UAbilitySystemComponent* Component = ActorInfo != nullptr ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	const FGameplayAbilitySpec* Spec = Component != nullptr ? Component->FindAbilitySpecFromHandle(Handle) : nullptr;
	// Level 0 stands for a missing component or spec, which CanActivateAbility then refuses.
	return Spec != nullptr ? Spec->Level : 0;
}

bool UGameplayAbility_Corvain::CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayAbilityActivationInfo ActivationInfo, FGameplayTagContainer* OptionalRelevantTags)
{
	return Super::CommitAbility(Handle, ActorInfo, ActivationInfo, OptionalRelevantTags);
}

bool UGameplayAbility_Corvain::CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayTagContainer* SourceTags, const FGameplayTagContainer* TargetTags, FGameplayTagContainer* OptionalRelevantTags) const
{
	// An engine refusal returns before the code-check tag is added, so here that tag marks only
	// the game's own refusals.
	if (!Super::CanActivateAbility(Handle, ActorInfo, SourceTags, TargetTags, OptionalRelevantTags))
	{
		return false;
	}
	// An ability given at level 0, the default in FCorvainGameplayAbilityBindInfo, is refused;
	// level 1 goes on to the next check.
	bool bAllowed = GetSpecLevel(Handle, ActorInfo) >= 1;
	if (bAllowed && !bAlwaysActive)
	{
		const APlayerCharacter* Player = ActorInfo != nullptr ? Cast<APlayerCharacter>(ActorInfo->AvatarActor.Get()) : nullptr;
		// Avatars that are not player characters skip this test, and bAlwaysActive skips it for
		// players as well.
		bAllowed = Player == nullptr || Player->IsAbleToAct();
	}
	// The hook runs only once the earlier checks have passed, so subclasses can rely on a level of
	// at least 1.
	bAllowed = bAllowed && CanActivateCorvainAbility(Handle, ActorInfo);
	if (!bAllowed)
	{
		AddCodeCheckFailureTag(OptionalRelevantTags);
	}
	return bAllowed;
}

bool UGameplayAbility_Corvain::PassesActivationGuard(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo& ActivationInfo) const
{
	// A local-only ability runs without the server, so it needs neither authority nor a prediction
	// key.
	return GetNetExecutionPolicy() == EGameplayAbilityNetExecutionPolicy::LocalOnly || HasAuthorityOrPredictionKey(ActorInfo, &ActivationInfo);
}

bool UGameplayAbility_Corvain::PassesInputConflictTest(const FGameplayAbilityActorInfo* ActorInfo, const FString& ActionName)
{
	FZRNInputAction Secondary;
	FZRNInputAction Action;
	// A conflict needs both actions to be found on the same key. Consume on E with
	// SecondaryInteract on F passes at once; both on E leaves the decision to the interaction
	// manager.
	if (!UZRNInputBlueprintLibrary::FindZRNInputActionByName(TEXT("SecondaryInteract"), Secondary, true)
		|| !UZRNInputBlueprintLibrary::FindZRNInputActionByName(ActionName, Action, true) || !(Secondary.Key == Action.Key))
	{
		return true;
	}
	const ABasePlayerCharacter* Player = ActorInfo != nullptr ? Cast<ABasePlayerCharacter>(ActorInfo->AvatarActor.Get()) : nullptr;
	const UInteractionManagerComponent* Interaction = Player != nullptr ? Player->GetInteractionManager(false) : nullptr;
	// Sharing a key blocks the ability only while the secondary interaction is intercepting input;
	// an avatar without an interaction manager passes.
	return Interaction == nullptr || !Interaction->IsSecondaryInteractInterceptingInput();
}
