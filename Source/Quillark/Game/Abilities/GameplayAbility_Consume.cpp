/*
 * Commits to the consumable in the avatar's selected pocket and stays active until that consumable
 * broadcasts OnConsumeFinished. The selection is looked up for the activation check and again on
 * activation; HandleConsumeFinished then unbinds and ends the ability.
 */
#include "Game/Abilities/GameplayAbility_Consume.h"

#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "GameFramework/Actor.h"

UGameplayAbility_Consume::UGameplayAbility_Consume()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
	// The ability outlives ActivateAbility and binds a delegate to itself, so it needs an instance
	// of its own.
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	// LocalOnly also lets PassesActivationGuard succeed without authority or a prediction key.
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
}

UConsumableComponent* UGameplayAbility_Consume::FindSelectedConsumable(const FGameplayAbilityActorInfo* ActorInfo)
{
	AActor* Avatar = ActorInfo != nullptr ? ActorInfo->AvatarActor.Get() : nullptr;
	UPocketsComponent* Pockets = Avatar != nullptr ? Avatar->FindComponentByClass<UPocketsComponent>() : nullptr;
	if (Pockets == nullptr || Pockets->IsBeingDestroyed())
	{
		return nullptr;
	}
	AActor* Item = Pockets->GetSelectedPocketItem();
	return IsValid(Item) ? Item->FindComponentByClass<UConsumableComponent>() : nullptr;
}

bool UGameplayAbility_Consume::CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	UConsumableComponent* Consumable = FindSelectedConsumable(ActorInfo);
	return Consumable != nullptr && Consumable->CanBeConsumed() && PassesInputConflictTest(ActorInfo, TEXT("Consume"));
}

void UGameplayAbility_Consume::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (!PassesActivationGuard(ActorInfo, ActivationInfo))
	{
		return;
	}
	// The activation check stores nothing, so the selection is read afresh and may have become
	// empty.
	UConsumableComponent* Consumable = FindSelectedConsumable(ActorInfo);
	if (Consumable == nullptr || !CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		return;
	}
	// Bound only after the commit, so a failed commit leaves no binding behind; the unique add
	// keeps one finish from calling the handler twice.
	Consumable->OnConsumeFinished.AddUniqueDynamic(this, &UGameplayAbility_Consume::HandleConsumeFinished);
	Consumable->SendConsumableUsedAnalytics();
}

void UGameplayAbility_Consume::HandleConsumeFinished(UConsumableComponent* Consumable)
{
	if (IsValid(Consumable) && !Consumable->IsBeingDestroyed())
	{
		// The instance is reused between activations, so a leftover binding could let a later
		// finish of this item end another use.
		Consumable->OnConsumeFinished.RemoveAll(this);
	}
	// Whatever became of the consumable, the use is over (an end that runs once per activation).
	EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false);
}
