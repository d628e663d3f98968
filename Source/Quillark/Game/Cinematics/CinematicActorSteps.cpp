// The cinematic actor's steps as its manager enters the states, the requests that move a
// cinematic on (skip, continue, end), and its queries.
#include "Game/Cinematics/CinematicActor.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Cinematics/CinematicFeatureComponent.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicPlayerStateComponent.h"
#include "Game/Cinematics/CinematicWrapperComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

void ACinematicActor::ForEachFeature(TFunctionRef<void(UCinematicFeatureComponent&)> Visit) const
{
	// A feature's handler may change the list.
	const TArray<UCinematicFeatureComponent*> Features = FeatureComponents;
	for (UCinematicFeatureComponent* Feature : Features)
	{
		// Tested at each turn, since an earlier feature's handler may have destroyed a later one.
		// A feature added during the walk is first visited in the next step.
		if (IsValid(Feature))
		{
			Visit(*Feature);
		}
	}
}

void ACinematicActor::SetActorsHidden(const TArray<AActor*>& Actors, bool bHidden) const
{
	for (AActor* Actor : Actors)
	{
		if (IsValid(Actor))
		{
			Actor->SetActorHiddenInGame(bHidden);
		}
	}
}

void ACinematicActor::HandleSetupCinematic()
{
	// The actors are switched before the handlers run, so features and Blueprint set up against
	// the scene as it will be seen. Null or destroyed entries in either list are passed over.
	SetActorsHidden(VisibleCinematicActors, false);
	SetActorsHidden(HiddenCinematicActors, true);
	ForEachFeature([](UCinematicFeatureComponent& Feature) { Feature.SetupCinematic(); });
	ReceiveSetupCinematic();
	OnCinematicSetup.Broadcast(this);
}

void ACinematicActor::HandleRunCinematic()
{
	ForEachFeature([](UCinematicFeatureComponent& Feature) { Feature.RunCinematic(); });
	ReceiveRunCinematic();
	OnCinematicRun.Broadcast(this);
	WrapperComponent->BroadcastCinematicRun();
}

void ACinematicActor::HandleCompleteCinematic()
{
	SetWorldTimeDilationDisabled(false);
	ForEachFeature([](UCinematicFeatureComponent& Feature) { Feature.CompleteCinematic(); });
	++CompleteCount;
	InitiatorActor = nullptr;
	// Cleared only after the features completed, so their handlers can still reach the player
	// through GetPlayerController. From here on the camera and view controls do nothing.
	CinematicManagerComponent = nullptr;
	// Drops the kept answer, so the next start is judged afresh.
	LastStartCheck = ECinematicStartCheck::NotChecked;
}

void ACinematicActor::HandleStopCinematic()
{
	// Lower priorities stop first and equal ones keep their order: 10, 0, 10 becomes 0, 10, 10.
	// The member list itself is reordered, so completion, which walks the same list, follows this
	// order too.
	FeatureComponents.StableSort([](const UCinematicFeatureComponent& A, const UCinematicFeatureComponent& B) { return A.StopPriority < B.StopPriority; });
	// A pass of its own: every feature prepares while the cinematic's actors are still in place,
	// before the first one gets StopCinematic.
	ForEachFeature([](UCinematicFeatureComponent& Feature) { Feature.PrepareStopCinematic(); });
	ReceivePrepareStopCinematic();
	// The reverse of the setup step. It sets fixed values and does not restore what was there
	// before: an actor in VisibleCinematicActors ends hidden even if it was visible before the
	// start.
	SetActorsHidden(VisibleCinematicActors, true);
	SetActorsHidden(HiddenCinematicActors, false);
	for (AActor* Actor : DestroyableCinematicActors)
	{
		if (IsValid(Actor))
		{
			Actor->Destroy();
		}
	}
	ForEachFeature([](UCinematicFeatureComponent& Feature) { Feature.StopCinematic(); });
	ReceiveStopCinematic();
}

void ACinematicActor::HandleSkipCinematic()
{
	bSkipped = true;
	// Copied and cleared before the handlers run, so the gate serves one skip, and a gate that a
	// handler sets stays for the next one.
	const FName Gate = SkipGate;
	SkipGate = NAME_None;
	ForEachFeature([Gate](UCinematicFeatureComponent& Feature) { Feature.SkipCinematic(Gate); });
	ReceiveSkipCinematic(Gate);
}

void ACinematicActor::HandleTickCinematic(float DeltaTime)
{
	ForEachFeature([DeltaTime](UCinematicFeatureComponent& Feature) { Feature.TickCinematic(DeltaTime); });
	ReceiveTickCinematic(DeltaTime);
	// The host went away: a cinematic a client started ends with the session.
	if (bTerminateIfDisconnectedAsClient && bWasClientWhenStarted && GetOwnManager() != nullptr && !UCorvainMultiplayerStatics::IsMultiplayerClient(this))
	{
		// The manager is looked up after the tick handlers, since one of them may already have
		// ended the cinematic. The end is immediate, with no stop fades.
		ImmediatelyCompleteCinematic();
	}
}

UCinematicManagerComponent* ACinematicActor::GetUsableManager() const
{
	// Says only that the manager can be called. It may be running another cinematic, which
	// GetOwnManager rules out.
	return IsValid(CinematicManagerComponent) ? CinematicManagerComponent : nullptr;
}

UCinematicManagerComponent* ACinematicActor::GetOwnManager() const
{
	UCinematicManagerComponent* Manager = GetUsableManager();
	return Manager != nullptr && Manager->CinematicActor == this ? Manager : nullptr;
}

bool ACinematicActor::SkipCinematic(APlayerController* InPlayerController)
{
	if (!IsValid(InPlayerController))
	{
		return false;
	}
	// The manager comes from the controller passed in and replaces the one stored before, so the
	// checks below and later requests work on that player's manager.
	CinematicManagerComponent = InPlayerController->FindComponentByClass<UCinematicManagerComponent>();
	UCinematicManagerComponent* Manager = GetOwnManager();
	if (Manager == nullptr || Manager->IsCinematicSkipping())
	{
		return false;
	}
	// Zero still counts as a fade: the default 0.5 and 0 both go to SkipFadeOut, while -1 goes
	// straight to SkipHold.
	Manager->SetPendingState(FadeSkipOutDuration < 0.f ? ECinematicManagerState::SkipHold : ECinematicManagerState::SkipFadeOut);
	return true;
}

void ACinematicActor::ProcessSkipCinematic()
{
	UCinematicManagerComponent* Manager = GetOwnManager();
	const int32 State = Manager != nullptr ? Manager->GetState() : ECinematicManagerState::Idle;
	if (Manager == nullptr || Manager->GetPendingState() != 0 || (State != ECinematicManagerState::SkipFadeOut && State != ECinematicManagerState::SkipHold))
	{
		return;
	}
	// Leaves a state pending, so a repeated call before the manager takes it up returns at the
	// check above and does not tell the relay twice.
	Manager->SetPendingState(ECinematicManagerState::Skipping);
	if (!bOnlyInteractingPlayer)
	{
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this); IsValid(Relay))
		{
			Relay->ServerSkipCinematic();
		}
	}
}

void ACinematicActor::ContinueCinematic()
{
	if (GetUsableManager() == nullptr)
	{
		return;
	}
	// Cleared for any usable manager, even if this cinematic is not in the Skipping state; only
	// the return to Running needs that.
	bSkipped = false;
	UCinematicManagerComponent* Manager = GetOwnManager();
	if (Manager != nullptr && Manager->GetState() == ECinematicManagerState::Skipping)
	{
		Manager->SetCinematicState(ECinematicManagerState::Running);
	}
}

void ACinematicActor::EndCinematic()
{
	UCinematicManagerComponent* Manager = GetUsableManager();
	if (Manager == nullptr)
	{
		return;
	}
	// An end counts only while running, held for a skip or skipping. During setup or a fade the
	// request changes no state.
	const int32 State = Manager->GetState();
	if (Manager->CinematicActor == this
		&& (State == ECinematicManagerState::Running || State == ECinematicManagerState::SkipHold || State == ECinematicManagerState::Skipping))
	{
		int32 Next = ECinematicManagerState::Finished;
		if (Manager->WasCinematicSkipped())
		{
			// A skipped cinematic gets no stop fade-out, and either fade-in duration is enough.
			// With the defaults, stop -1 and skip 0.5, the next state is StopFadeIn.
			if (bStopFadeInEnabled && (FadeStopInDuration >= 0.f || (bSkipFadeInEnabled && FadeSkipInDuration >= 0.f)))
			{
				Next = ECinematicManagerState::StopFadeIn;
			}
		}
		else if (FadeStopOutDuration >= 0.f)
		{
			// The fade-out comes first when both stop fades are set. With both at the default -1
			// neither branch is taken and Next stays Finished.
			Next = ECinematicManagerState::StopFadeOut;
		}
		else if (bStopFadeInEnabled && FadeStopInDuration >= 0.f)
		{
			Next = ECinematicManagerState::StopFadeIn;
		}
		Manager->SetPendingState(Next);
	}
	if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Manager->GetOwner()))
	{
		// Outside the state check on purpose of order: the controller's flag is switched off for
		// any usable manager, even if the end itself was not accepted.
		Controller->SetMovementClientAuthorative(false);
	}
}

void ACinematicActor::ImmediatelyCompleteCinematic()
{
	if (UCinematicManagerComponent* Manager = GetUsableManager())
	{
		// Bypasses the pending states and their fades. The cinematic passes itself, as the manager
		// may be running a different one.
		Manager->HandleCinematicFinished(this);
	}
}

void ACinematicActor::CinematicEvent(FName EventName)
{
	OnCinematicEvent.Broadcast(this, EventName);
}

void ACinematicActor::SetSetupComplete(bool bNewComplete)
{
	if (UCinematicManagerComponent* Manager = GetOwnManager())
	{
		Manager->SetSetupComplete(bNewComplete);
	}
}

void ACinematicActor::DisableStartAndStopFades()
{
	// Negative durations make EndCinematic leave the stop fades out. The values are overwritten
	// for good, so later runs of this actor use them as well.
	FadeStartOutDuration = -1.f;
	FadeStartInDuration = -1.f;
	FadeStopOutDuration = -1.f;
	FadeStopInDuration = -1.f;
	FadeStartInSleep = 0.f;
	FadeSkipOutDuration = 0.5f;
	FadeSkipInDuration = 0.5f;
}

bool ACinematicActor::IsCinematicRunning() const
{
	// Looks at ownership and not at the state, so setup and the fades count as running too.
	return GetOwnManager() != nullptr;
}

bool ACinematicActor::IsCinematicSkipping() const
{
	const UCinematicManagerComponent* Manager = GetUsableManager();
	// Asks the manager whichever cinematic it runs, so the answer is about the player's manager
	// and not this actor alone.
	return Manager != nullptr && Manager->IsCinematicSkipping();
}

bool ACinematicActor::IsCinematicTriggerable() const
{
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return true;
	}
	// Each machine reads the flag for its own role: with bHostTriggerable false and
	// bClientTriggerable true, the host gets false and the client true.
	return UCorvainMultiplayerStatics::IsHostingMultiplayer(this) ? bHostTriggerable : bClientTriggerable;
}

bool ACinematicActor::IsCinematicTriggerableMPCheck() const
{
	if (bOnlyInteractingPlayer || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return true;
	}
	const APlayerCharacter* Host = UCorvainGameplayStatics::GetServerPlayerCharacter(this);
	const APlayerCharacter* Client = UCorvainGameplayStatics::GetClientPlayerCharacter(this);
	// Both characters must exist before their readiness is asked, so a partner who has not spawned
	// yet blocks the start.
	if (!IsValid(Host) || !IsValid(Client) || !UCinematicPlayerStateComponent::IsPlayerReadyForCinematic(Host)
		|| !UCinematicPlayerStateComponent::IsPlayerReadyForCinematic(Client))
	{
		return false;
	}
	if (!bBothPlayersAliveRequired)
	{
		return true;
	}
	const auto IsAlive = [](const APlayerCharacter* Player) { return Player->GetHealthComponent()->IsAlive(); };
	// Reached only with both characters valid, which the lambda relies on. One dead player is
	// enough to answer false.
	return IsAlive(Host) && IsAlive(Client);
}
