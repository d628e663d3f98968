/*
 * Starts a cinematic, either on this machine alone or through the server relay in a multiplayer
 * game. A local start first passes CheckStart, which finds the player's cinematic manager, gathers
 * the active feature components and remembers its verdict. StartLocally relies on that manager and
 * feature list, so it must only follow a Startable verdict. It then informs the wrapper, the
 * manager, the features, the delegates and finally the registered cinematic objects, in that
 * order.
 */
#include "Game/Cinematics/CinematicActor.h"

#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicFeatureComponent.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicObjectInterface.h"
#include "Game/Cinematics/CinematicWrapperComponent.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Components/SceneComponent.h"
#include "Game/Cinematics/CinematicSequenceComponent.h"
#include "TimeDilationManagerComponent.h"

namespace
{
	const FName CinematicTimeDilationName(TEXT("Cinematic"));
}

ACinematicActor::ACinematicActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	WrapperComponent = CreateDefaultSubobject<UCinematicWrapperComponent>(TEXT("Wrapper"));
	bCanBeDamaged = false;
}

void ACinematicActor::BeginPlay()
{
	Super::BeginPlay();
	SequenceComponent = FindComponentByClass<UCinematicSequenceComponent>();
	SetActorsHidden(VisibleCinematicActors, true);
	SetActorsHidden(HiddenCinematicActors, false);
	bWasClientWhenStarted = UCorvainMultiplayerStatics::IsMultiplayerClient(this);
}

void ACinematicActor::Reset()
{
	Super::Reset();
	bSkipped = false;
	bStopFadeInEnabled = true;
	bSkipFadeInEnabled = true;
	// Back at 0, a run-once cinematic passes the RunCount test in CheckStart again.
	RunCount = 0;
	CompleteCount = 0;
}

bool ACinematicActor::StartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor)
{
	if (bOnlyInteractingPlayer || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return LocalStartCinematic(InPlayerController, InInitiatorActor, true);
	}
	// The host decides and starts it on every machine: true says the request was sent.
	if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
	{
		Relay->ServerCinematicEventTriggered(this, InPlayerController, true);
	}
	return true;
}

bool ACinematicActor::StartCinematicFromController(AController* InController)
{
	APlayerController* Player = Cast<APlayerController>(InController);
	// A controller that is not a player's starts nothing and gives false.
	return Player != nullptr && StartCinematic(Player, Player->GetPawn());
}

ECinematicStartCheck ACinematicActor::CheckStart(APlayerController* InPlayerController, AActor* InInitiatorActor, bool bRunConditions)
{
	if (!IsValid(InPlayerController))
	{
		return ECinematicStartCheck::Refused;
	}
	// Set before IsAnotherCinematicRunning, which uses the manager without a null check.
	CinematicManagerComponent = InPlayerController->FindComponentByClass<UCinematicManagerComponent>();
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (CinematicManagerComponent == nullptr || (GameState != nullptr && GameState->GetCurrentGameState() == EGameState::Restarting)
		|| (!bAllowDuringJoining && UCorvainMultiplayerStatics::IsJoiningOnlineSession(this, false)))
	{
		return ECinematicStartCheck::Refused;
	}
	// Asked before the remembered verdict is used, because the call can also end a running
	// single-player-only cinematic.
	const bool bAnotherRuns = IsAnotherCinematicRunning();
	if (LastStartCheck != ECinematicStartCheck::NotChecked)
	{
		// A repeated check behind another cinematic is Refused rather than Blocked, so the
		// cannot-start events are not raised again.
		return bAnotherRuns ? ECinematicStartCheck::Refused : LastStartCheck;
	}
	// Needed even if the start is then blocked, since LocalStartCinematic tells these features
	// about it.
	GatherFeatureComponents();
	ECinematicStartCheck Result = ECinematicStartCheck::Startable;
	if (bAnotherRuns)
	{
		Result = ECinematicStartCheck::Blocked;
	}
	else if (bRunConditions && (!bCinematicEnabled || (bCinematicRunOnce && RunCount > 0) || !CanStartCinematic()))
	{
		// With bRunConditions false these three conditions are skipped, but another running
		// cinematic still blocks.
		Result = ECinematicStartCheck::Blocked;
	}
	LastStartCheck = Result;
	return Result;
}

bool ACinematicActor::IsAnotherCinematicRunning() const
{
	if (!CinematicManagerComponent->IsCinematicRunning())
	{
		return false;
	}
	ACinematicActor* Running = CinematicManagerComponent->CinematicActor;
	if (IsValid(Running) && Running->bOnlyInteractingPlayer && !bOnlyInteractingPlayer)
	{
		// A cinematic for the interacting player only gives way to one that is not so limited: it
		// is finished here and no longer counts as running.
		CinematicManagerComponent->HandleCinematicFinished(Running);
		return false;
	}
	return true;
}

void ACinematicActor::GatherFeatureComponents()
{
	FeatureComponents.Reset();
	for (UActorComponent* Component : GetComponents())
	{
		UCinematicFeatureComponent* Feature = Cast<UCinematicFeatureComponent>(Component);
		if (Feature != nullptr && Feature->IsActive())
		{
			FeatureComponents.Add(Feature);
		}
	}
	// Lower StartPriority starts first, and equal priorities keep the order in which the
	// components were found.
	FeatureComponents.StableSort([](const UCinematicFeatureComponent& A, const UCinematicFeatureComponent& B) { return A.StartPriority < B.StartPriority; });
}

bool ACinematicActor::LocalStartCinematic(APlayerController* InPlayerController, AActor* InInitiatorActor, bool bRunConditions)
{
	switch (CheckStart(InPlayerController, InInitiatorActor, bRunConditions))
	{
	case ECinematicStartCheck::Blocked:
		// Only Blocked is announced; Refused ends in a silent false.
		ReceiveCannotStartCinematic(InPlayerController, InInitiatorActor);
		for (UCinematicFeatureComponent* Feature : FeatureComponents)
		{
			Feature->CannotStartCinematic(InPlayerController, InInitiatorActor);
		}
		return false;
	case ECinematicStartCheck::Startable:
		StartLocally(InInitiatorActor);
		return true;
	default:
		return false;
	}
}

void ACinematicActor::StartLocally(AActor* InInitiatorActor)
{
	++RunCount;
	bSkipped = false;
	InitiatorActor = InInitiatorActor;
	WrapperComponent->BroadcastCinematicPreStart();
	CinematicManagerComponent->BeginCinematic(this);
	for (UCinematicFeatureComponent* Feature : FeatureComponents)
	{
		Feature->StartCinematic();
	}
	ReceiveStartCinematic();
	SetWorldTimeDilationDisabled(true);
	OnCinematicStart.Broadcast(this);
	WrapperComponent->BroadcastCinematicStart();
	// The callbacks above may have ended this cinematic or begun another, so the objects and the
	// manager's listeners are told only if it is still the current one.
	if (CinematicManagerComponent != nullptr && CinematicManagerComponent->CinematicActor == this)
	{
		TellCinematicObjects();
		CinematicManagerComponent->OnCinematicStart.Broadcast(CinematicManagerComponent);
	}
}

void ACinematicActor::TellCinematicObjects()
{
	const UWorld* World = CinematicManagerComponent != nullptr ? CinematicManagerComponent->GetWorld() : nullptr;
	// A listener may change the list as it is told.
	const TArray<UObject*> Objects = CinematicManagerComponent->CinematicObjects;
	for (UObject* Object : Objects)
	{
		// Objects that are no longer valid or belong to another world are passed over.
		if (IsValid(Object) && Object->GetWorld() == World)
		{
			ICinematicObjectInterface::Execute_StartCinematic(Object, this);
		}
	}
}

void ACinematicActor::SetWorldTimeDilationDisabled(bool bDisabled)
{
	if (UTimeDilationManagerComponent* TimeDilation = UTimeDilationManagerComponent::TryGetInstance(this))
	{
		// The same name is used to switch dilation off and on again, so both calls address the
		// same entry.
		TimeDilation->SetTimeDilationDisabled(CinematicTimeDilationName, bDisabled);
	}
	bHoldsTimeDilationOff = bDisabled;
}

ACharacter* ACinematicActor::GetInitiatorCharacter() const
{
	// Null when there is no initiator or it is not a character.
	return Cast<ACharacter>(InitiatorActor);
}
