/*
 * Translates the ability's activation and input into jump requests on the player avatar, and the
 * avatar's landing into the ability's end. Landing is bound once per avatar, the ended delegate
 * once per activation. Whichever way the ability ends, HandleAbilityEnded cancels the jump on the
 * character.
 */
#include "Game/Abilities/GameplayAbility_Jump.h"

#include "Game/Player/PlayerCharacter.h"

UGameplayAbility_Jump::UGameplayAbility_Jump()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
}

void UGameplayAbility_Jump::OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec)
{
	Super::OnAvatarSet(ActorInfo, Spec);
	if (APlayerCharacter* Player = GetPlayerAvatar(ActorInfo))
	{
		// AddUnique because the same avatar can be set more than once; a second binding of the
		// same handler is not allowed on a dynamic delegate.
		Player->LandedDelegate.AddUniqueDynamic(this, &UGameplayAbility_Jump::HandleLanded);
	}
}

APlayerCharacter* UGameplayAbility_Jump::GetPlayerAvatar(const FGameplayAbilityActorInfo* ActorInfo)
{
	APlayerCharacter* Player = ActorInfo != nullptr ? Cast<APlayerCharacter>(ActorInfo->AvatarActor.Get()) : nullptr;
	return IsValid(Player) ? Player : nullptr;
}

void UGameplayAbility_Jump::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayAbilityActivationInfo ActivationInfo)
{
	Super::ActivateAbility(Handle, ActorInfo, ActivationInfo);
	// Bound before the commit, so that the end after a failed commit reaches HandleAbilityEnded as
	// well. The engine clears this delegate after broadcasting it, hence a new binding for each
	// activation.
	OnGameplayAbilityEnded.AddUObject(this, &UGameplayAbility_Jump::HandleAbilityEnded);
	if (!CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		EndAbility(Handle, ActorInfo, ActivationInfo, false, true);
		return;
	}
	if (APlayerCharacter* Player = GetPlayerAvatar(ActorInfo))
	{
		Player->RequestJump();
	}
}

void UGameplayAbility_Jump::InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (APlayerCharacter* Player = GetPlayerAvatar(ActorInfo))
	{
		// A repeated press jumps without another commit, so cost and cooldown are charged once per
		// activation.
		Player->RequestJump();
	}
}

void UGameplayAbility_Jump::InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (APlayerCharacter* Player = GetPlayerAvatar(ActorInfo))
	{
		Player->RequestJumpStop();
	}
}

void UGameplayAbility_Jump::CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateCancelAbility)
{
	// The engine's cancel would put itself off under the lock and return, and the CancelJump below
	// would then run while the ability was still active. Putting off the whole call keeps the two
	// together.
	if (ScopeLockCount > 0)
	{
		// Through the virtual cancel again, so the most derived one runs; nothing once the ability is gone.
		TWeakObjectPtr<UGameplayAbility_Jump> Self(this);
		WaitingToExecute.Add([Self, Handle, ActorInfo, ActivationInfo, bReplicateCancelAbility]() {
			if (UGameplayAbility_Jump* Ability = Self.Get())
			{
				Ability->CancelAbility(Handle, ActorInfo, ActivationInfo, bReplicateCancelAbility);
			}
		});
		return;
	}
	Super::CancelAbility(Handle, ActorInfo, ActivationInfo, bReplicateCancelAbility);
	if (APlayerCharacter* Player = GetPlayerAvatar(ActorInfo))
	{
		// The ended handler may already have made this call during the cancel above, so CancelJump
		// has to tolerate two calls in a row.
		Player->CancelJump();
	}
}

void UGameplayAbility_Jump::HandleLanded(const FHitResult& Hit)
{
	// The landing binding outlasts the activation, so landings after a plain fall arrive here too
	// and are ignored.
	if (IsActive())
	{
		EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false);
	}
}

void UGameplayAbility_Jump::HandleAbilityEnded(UGameplayAbility* Ability)
{
	if (APlayerCharacter* Player = GetPlayerAvatar(GetCurrentActorInfo()))
	{
		Player->CancelJump();
	}
}
