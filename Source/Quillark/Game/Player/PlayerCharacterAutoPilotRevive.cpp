// The auto-pilot and a downed partner, in co-op: it helps the partner up as a player does,
// walking up to it and holding the interaction on its revive interactor until the hold is done.
// The interaction manager, the interactor and the downing component then carry the revive out
// the game's own way (on a co-op client through the client's server calls, which the host checks
// as it checks a player's). While its own character is down, the auto-pilot lies still.

#include "Game/Player/PlayerCharacter.h"

#include "CorvainGameplayStatics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"

namespace PlayerAutoPilotRevive
{
	// The press is let go this long after the hold's full time: the interaction manager ends a
	// hold by itself once its time is held, so a release that came first would cancel it.
	constexpr float HoldSlackSeconds = 0.5f;
	constexpr float LeastHoldSeconds = 1.1f;

	// On the way down or lying there: a partner who bled out or is already being helped up needs
	// nobody.
	bool NeedsHelp(EDownedState State)
	{
		return IsDownedState(State) && State != EDownedState::BledOut;
	}
}

EPlayerAIReviveStep APlayerCharacter::DecideAIRevive(const APlayerCharacter* Partner) const
{
	if (!IsValid(Partner) || Partner == this || DownedState != EDownedState::Alive || !HealthComponent->IsAlive()
		|| !PlayerAutoPilotRevive::NeedsHelp(Partner->GetDownedState()))
	{
		return EPlayerAIReviveStep::None;
	}
	// The interactor is what a player holds; without one on this machine there is no revive to give.
	const APlayerCharacterReviveInteractor* Interactor = Partner->ReviveInteractor;
	const UInteractableComponent* Interactable = IsValid(Interactor) ? Interactor->GetInteractable() : nullptr;
	if (Interactable == nullptr)
	{
		return EPlayerAIReviveStep::None;
	}
	const UInteractionManagerComponent* Interaction = GetInteractionManager(false);
	const bool bFocused = Interaction != nullptr && Interaction->GetFocusedInteractable() == Interactable;
	const bool bInReach = FVector::DistSquared(GetActorLocation(), Partner->GetActorLocation())
		<= FMath::Square(APlayerCharacterReviveInteractor::GetReviveReach(*Partner));
	return Partner->GetDownedState() == EDownedState::Downed && bInReach && bFocused ? EPlayerAIReviveStep::Interact : EPlayerAIReviveStep::GoToPartner;
}

EPlayerAIReviveStep APlayerCharacter::ReviveAIPartner()
{
	APlayerCharacter* Partner = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, this);
	const EPlayerAIReviveStep Step = DecideAIRevive(Partner);
	if (Step == EPlayerAIReviveStep::None)
	{
		return Step;
	}
	// The walk it left picks its way afresh once the partner is up.
	if (AIState != EPlayerAIState::Idle)
	{
		AIState = EPlayerAIState::Idle;
		StopAIMove();
	}
	if (Step == EPlayerAIReviveStep::GoToPartner)
	{
		AITargetLocation = Partner->GetActorLocation();
		return Step;
	}
	// At the partner: standing still is no sign of being stuck.
	if (bAIHasPath)
	{
		StopAIMove();
	}
	AIIdleTimer = 0.f;
	const UInteractionManagerComponent* Interaction = GetInteractionManager(false);
	if (AIInteractTimer <= 0.f && Interaction != nullptr && !Interaction->IsInteractionInProgress())
	{
		OnInteractPressed();
		const float Rate = APlayerCharacterReviveInteractor::GetReviveProgressRate(*Partner);
		AIInteractTimer = FMath::Max(Rate > 0.f ? 1.f / Rate : 0.f, PlayerAutoPilotRevive::LeastHoldSeconds) + PlayerAutoPilotRevive::HoldSlackSeconds;
	}
	return Step;
}

bool APlayerCharacter::WaitWhileAIDowned()
{
	if (DownedState == EDownedState::Alive)
	{
		return false;
	}
	if (bAIHasPath || AIMoveRequestId.IsValid())
	{
		StopAIMove();
	}
	if (bWantsToFire)
	{
		SetWantsToFire(false);
	}
	return true;
}
