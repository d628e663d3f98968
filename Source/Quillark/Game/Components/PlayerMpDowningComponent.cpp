#include "Game/Components/PlayerMpDowningComponent.h"

#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"

namespace
{
	bool IsDownedForRevive(EDownedState State)
	{
		return State == EDownedState::Collapsing || State == EDownedState::Downed;
	}
}

UPlayerMpDowningComponent::UPlayerMpDowningComponent() : UPlayerMpDowningComponent(FObjectInitializer::Get())
{
}

UPlayerMpDowningComponent::UPlayerMpDowningComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// Asked before the handler that ends the run.
	HandlerPriority = 150;
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

APlayerCharacter* UPlayerMpDowningComponent::GetOwnerCharacter() const
{
	APlayerCharacter* Owner = Cast<APlayerCharacter>(GetOwner());
	return IsValid(Owner) ? Owner : nullptr;
}

APlayerController* UPlayerMpDowningComponent::GetPlayerController() const
{
	const APlayerCharacter* Owner = GetOwnerCharacter();
	return Owner != nullptr ? Cast<APlayerController>(Owner->GetController()) : nullptr;
}

// Every machine takes the death it would down, so a client never ends the run of a character
// its host is downing; only the authority moves the state.
bool UPlayerMpDowningComponent::HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	APlayerCharacter* Owner = GetOwnerCharacter();
	if (Owner == nullptr || Owner->GetDownedState() != EDownedState::Alive || !Owner->ShouldDeathCauseDowning())
	{
		return false;
	}
	if (Owner->HasAuthority())
	{
		StateTime = 0.f;
		Owner->SetDownedState(Owner->GetMovementBase() != nullptr ? EDownedState::Collapsing : EDownedState::FadeBeforeTeleport);
	}
	return true;
}

void UPlayerMpDowningComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	APlayerCharacter* Owner = GetOwnerCharacter();
	if (Owner == nullptr || !Owner->HasAuthority())
	{
		return;
	}
	AdvanceDownedSequence(*Owner, DeltaTime);
	FinishReviveWhenDone(*Owner);
}

void UPlayerMpDowningComponent::AdvanceDownedSequence(APlayerCharacter& Owner, float DeltaTime)
{
	const EDownedState State = Owner.GetDownedState();
	if (State == EDownedState::Alive || State == EDownedState::Downed || State == EDownedState::BledOut || State == EDownedState::Reviving)
	{
		StateTime = 0.f;
		return;
	}
	StateTime += DeltaTime;
	const float Duration = State == EDownedState::Collapsing ? CollapseDuration : FadeStepDuration;
	if (StateTime < Duration)
	{
		return;
	}
	StateTime = 0.f;
	const EDownedState Next = State == EDownedState::FadeBeforeTeleport ? EDownedState::FadeTeleportHold
		: State == EDownedState::FadeTeleportHold                       ? EDownedState::FadeAfterTeleport
																		: EDownedState::Downed;
	Owner.SetDownedState(Next);
}

void UPlayerMpDowningComponent::NotifyCollapsed()
{
	APlayerCharacter* Owner = GetOwnerCharacter();
	if (Owner != nullptr && Owner->HasAuthority() && Owner->GetDownedState() == EDownedState::Collapsing)
	{
		StateTime = 0.f;
		Owner->SetDownedState(EDownedState::Downed);
	}
}

void UPlayerMpDowningComponent::HandleReviveInteract(APlayerCharacter* Reviver)
{
	APlayerCharacter* Owner = GetOwnerCharacter();
	if (Owner == nullptr || !IsValid(Reviver) || !CanBeRevivedBy(Reviver, 0.f))
	{
		return;
	}
	if (!Owner->HasAuthority())
	{
		Owner->bClientHasInitiatedRevive = true;
	}
	Reviver->SyncedSetRevivingCharacter(true, Owner, 0.f, ReviveRate);
}

bool UPlayerMpDowningComponent::CanBeRevivedBy(const APlayerCharacter* Reviver, float Progress) const
{
	const APlayerCharacter* Owner = GetOwnerCharacter();
	if (Owner == nullptr || !IsValid(Reviver) || Reviver == Owner || !IsDownedForRevive(Owner->GetDownedState()))
	{
		return false;
	}
	if (!FMath::IsFinite(Progress) || Progress < 0.f || Progress > 1.f)
	{
		return false;
	}
	return FVector::DistSquared(Reviver->GetActorLocation(), Owner->GetActorLocation()) <= FMath::Square(ReviveReach);
}

// The authority ends a revive whose reviver's progress is full: the character comes back with
// full health where it lies, and the reviver is free again.
void UPlayerMpDowningComponent::FinishReviveWhenDone(APlayerCharacter& Owner)
{
	APlayerCharacter* Reviver = Owner.BeingRevivedByCharacter;
	if (!Owner.bIsBeingRevived || !IsValid(Reviver) || Reviver->ReviveProgress < 1.f || !IsDownedForRevive(Owner.GetDownedState()))
	{
		return;
	}
	Owner.SetDownedState(EDownedState::Reviving);
	Owner.FinishRevive(Reviver, 0.f, false);
	Reviver->SyncedSetRevivingCharacter(false, &Owner, 0.f, 0.f);
	Owner.bClientHasInitiatedRevive = false;
	Owner.SetDownedState(EDownedState::Alive);
}
