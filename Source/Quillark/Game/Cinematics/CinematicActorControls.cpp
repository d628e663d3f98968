// The controls a running cinematic's content calls: its sequences, the running player's camera
// and view, the start fade-in lock and the latent glide of an actor to a mark.
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicInterpolateAction.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicSequenceComponent.h"
#include "GameFramework/PlayerController.h"

namespace
{
// The requests of InterpolateToLocationAndRotation's ActionType.
constexpr uint8 InterpolateMove = 0;
constexpr uint8 InterpolateStop = 1;
constexpr uint8 InterpolateReturn = 2;

// False for null too, so callers can pass a pointer they have not checked. The second test also
// rejects an actor whose destruction has begun.
bool IsLive(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}
}

void ACinematicActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A cinematic that goes away while it runs never completes: the world must not stay at
	// normal speed for good.
	if (bHoldsTimeDilationOff)
	{
		// Completion lets go of the same hold in HandleCompleteCinematic. The flag keeps a
		// cinematic that holds nothing from touching the world's time dilation here.
		SetWorldTimeDilationDisabled(false);
	}
	Super::EndPlay(EndPlayReason);
}

APlayerController* ACinematicActor::GetPlayerController() const
{
	// The controller is not stored but read from the manager's owner, so it turns null once
	// HandleCompleteCinematic clears the manager. The cast also answers null when the owner is no
	// player controller.
	return CinematicManagerComponent != nullptr ? Cast<APlayerController>(CinematicManagerComponent->GetOwner()) : nullptr;
}

APlayerCameraManager* ACinematicActor::GetPlayerCameraManager() const
{
	const APlayerController* Controller = GetPlayerController();
	return Controller != nullptr ? Controller->PlayerCameraManager : nullptr;
}

bool ACinematicActor::AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor)
{
	// The sequence controls from here to GetSequencePlaybackPercentage hand the call to
	// SequenceComponent. An actor without one answers false, null or zero, or does nothing, so
	// content may call them regardless.
	return SequenceComponent != nullptr && SequenceComponent->AddSequenceBinding(SequenceActor, BindingName, Actor);
}

bool ACinematicActor::IsSequencePlaying(ALevelSequenceActor* SequenceActor) const
{
	return SequenceComponent != nullptr && SequenceComponent->IsSequencePlaying(SequenceActor);
}

bool ACinematicActor::IsSequencePlaybackEndWithin(ALevelSequenceActor* SequenceActor, float Duration) const
{
	return SequenceComponent != nullptr && SequenceComponent->IsSequencePlaybackEndWithin(SequenceActor, Duration);
}

void ACinematicActor::StopSequence(ALevelSequenceActor* SequenceActor)
{
	if (SequenceComponent != nullptr)
	{
		SequenceComponent->StopSequence(SequenceActor);
	}
}

ALevelSequenceActor* ACinematicActor::SpawnSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, const TArray<FCinematicSequenceBinding>& Bindings, const TArray<AActor*>& EventReceivers)
{
	return SequenceComponent != nullptr ? SequenceComponent->SpawnSequence(LevelSequence, Bindings, EventReceivers) : nullptr;
}

ALevelSequenceActor* ACinematicActor::StartSequence(TSoftObjectPtr<ULevelSequence> LevelSequence, ASequenceCinematicPlayer* Player)
{
	return SequenceComponent != nullptr ? SequenceComponent->StartSequence(LevelSequence, Player) : nullptr;
}

void ACinematicActor::StartSequenceByActor(ALevelSequenceActor* SequenceActor, ASequenceCinematicPlayer* Player)
{
	if (SequenceComponent != nullptr)
	{
		SequenceComponent->StartSequenceByActor(SequenceActor, Player);
	}
}

ALevelSequenceActor* ACinematicActor::StartSequenceByTag(FName SequenceTag, ASequenceCinematicPlayer* Player)
{
	return SequenceComponent != nullptr ? SequenceComponent->StartSequenceByTag(SequenceTag, Player) : nullptr;
}

bool ACinematicActor::EndSequence(ALevelSequenceActor* SequenceActor)
{
	return SequenceComponent != nullptr && SequenceComponent->EndSequence(SequenceActor);
}

float ACinematicActor::GetSequencePlaybackPercentage(ALevelSequenceActor* SequenceActor) const
{
	// Zero is also the answer without a sequence component, so it does not prove that a sequence
	// stands at its start.
	return SequenceComponent != nullptr ? SequenceComponent->GetSequencePlaybackPercentage(SequenceActor) : 0.f;
}

void ACinematicActor::PlayerCameraFadeIn(float Duration)
{
	APlayerCameraManager* Camera = GetPlayerCameraManager();
	if (IsLive(Camera))
	{
		// Alpha 1 is full black and 0 the clear picture: with a Duration of 2 the screen is half
		// black after one second. The two flags leave the audio alone and drop the fade at its
		// end.
		Camera->StartCameraFade(1.f, 0.f, Duration, FLinearColor::Black, false, false);
	}
}

void ACinematicActor::PlayerCameraFadeOut(float Duration)
{
	APlayerCameraManager* Camera = GetPlayerCameraManager();
	if (IsLive(Camera))
	{
		// The last flag holds the fade at alpha 1. Without it the picture would jump back as soon
		// as the fade-out ended.
		Camera->StartCameraFade(0.f, 1.f, Duration, FLinearColor::Black, false, true);
	}
}

void ACinematicActor::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	APlayerController* Controller = GetPlayerController();
	if (IsLive(NewViewTarget) && IsLive(Controller))
	{
		Controller->SetViewTarget(NewViewTarget, TransitionParams);
	}
}

void ACinematicActor::LockStartFadeIn()
{
	// The stored manager may be running another cinematic, so the pointer alone gives no right to
	// its lock.
	if (CinematicManagerComponent != nullptr && CinematicManagerComponent->CinematicActor == this)
	{
		CinematicManagerComponent->SetStartFadeInLocked(true);
	}
}

void ACinematicActor::UnlockStartFadeIn()
{
	// Asking for an existing lock makes a second unlock harmless: it cannot start another fade-in
	// over a picture already shown. The lock comes off before FadeIn is called.
	if (CinematicManagerComponent != nullptr && CinematicManagerComponent->CinematicActor == this && CinematicManagerComponent->IsStartFadeInLocked())
	{
		CinematicManagerComponent->SetStartFadeInLocked(false);
		CinematicManagerComponent->FadeIn();
	}
}

void ACinematicActor::InterpolateToLocationAndRotation(AActor* Actor, const FVector& Location, const FRotator& Rotation, float Duration, uint8 EaseType, uint8 ActionType,
	FLatentActionInfo LatentInfo)
{
	UWorld* World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(this, EGetWorldErrorMode::LogAndReturnNull) : GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FLatentActionManager& Manager = World->GetLatentActionManager();
	// The callback target and UUID identify the calling Blueprint node, so a node finds only its
	// own glide. Two nodes can therefore run glides side by side.
	FCinematicInterpolateAction* Action = Manager.FindExistingAction<FCinematicInterpolateAction>(LatentInfo.CallbackTarget, LatentInfo.UUID);
	if (Action != nullptr && ActionType == InterpolateStop)
	{
		// Handled ahead of the actor check below, so a glide can be stopped even when the Actor
		// pin is null or its actor is being destroyed.
		Action->Stop();
		return;
	}
	// Every other request starts from where the actor stands: without a live actor there is
	// nothing to glide, and its output never fires.
	if (!IsLive(Actor))
	{
		return;
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	// An actor without a root component has no transform, so the world origin and a zero rotation
	// stand in for it.
	const FVector CurrentLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FRotator CurrentRotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	if (Action != nullptr)
	{
		if (ActionType == InterpolateMove)
		{
			// The running action is reused with a new start, target and duration. Actor and
			// EaseType of this call are not passed to it.
			Action->Restart(CurrentLocation, CurrentRotation, Location, Rotation, Duration);
		}
		else if (ActionType == InterpolateReturn)
		{
			// Only the present place is passed, because the action itself knows where it began and
			// how long it has run. A glide of 3 seconds sent back after 1 second takes 1 second to
			// return.
			Action->Return(CurrentLocation, CurrentRotation);
		}
		return;
	}
	// With no glide of this node running, a stop or return request adds no action, so the node's
	// latent output does not fire.
	if (ActionType == InterpolateMove)
	{
		// The latent action manager owns the new action from here on and deletes it when it is
		// done, so nothing here may keep or free the pointer.
		Manager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID,
			new FCinematicInterpolateAction(Actor, CurrentLocation, CurrentRotation, Location, Rotation, Duration, EaseType, LatentInfo));
	}
}
