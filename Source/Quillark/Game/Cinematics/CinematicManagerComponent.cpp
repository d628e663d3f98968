#include "Game/Cinematics/CinematicManagerComponent.h"

#include "CorvainNames.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicFeatureComponent.h"
#include "Game/Cinematics/CinematicObjectInterface.h"
#include "Game/Cinematics/CinematicWrapperComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Say/SayManagerComponent.h"
#include "Game/Social/ServerRelay.h"
#include "KZWParticleBlueprintLibrary.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	const FLinearColor FadeColour = FLinearColor::Black;
}

const TCHAR* ECinematicManagerState::ToString(int32 State)
{
	static const TCHAR* const Names[] = {TEXT("Idle"), TEXT("Preparing"), TEXT("StartFadeOut"), TEXT("Setup"), TEXT("Running"), TEXT("SkipFadeOut"),
		TEXT("SkipHold"), TEXT("Skipping"), TEXT("StopFadeOut"), TEXT("StopFadeIn"), TEXT("Finished")};
	return State >= 0 && State < static_cast<int32>(UE_ARRAY_COUNT(Names)) ? Names[State] : TEXT("Unknown");
}

UCinematicManagerComponent::UCinematicManagerComponent()
	: bCinematicModeActive(false)
	, bPrepared(false)
	, bCinematicWasSkipped(false)
	, bStartFadeInLocked(false)
	, bSetupComplete(false)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UCinematicManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	FadeTimer = FMath::Max(FadeTimer - DeltaTime, -1.f);
	TickState(DeltaTime);
}

void UCinematicManagerComponent::TickState(float DeltaTime)
{
	switch (State)
	{
	case ECinematicManagerState::Idle:
	case ECinematicManagerState::Skipping:
	case ECinematicManagerState::SkipHold:
		ApplyPendingState();
		break;
	case ECinematicManagerState::StartFadeOut:
		if (FadeTimer < 0.f)
		{
			SetCinematicState(ECinematicManagerState::Setup);
		}
		break;
	case ECinematicManagerState::Setup:
		if (bSetupComplete)
		{
			SetCinematicState(ECinematicManagerState::Running);
		}
		break;
	case ECinematicManagerState::Running:
		if (ACinematicActor* Cinematic = GetLiveCinematic())
		{
			Cinematic->HandleTickCinematic(DeltaTime);
			ApplyPendingState();
			break;
		}
		// The cinematic went away while it ran.
		State = ECinematicManagerState::Finished;
		FadeTimer = -1.f;
		StopCinematic();
		FinishCinematic(false);
		break;
	case ECinematicManagerState::SkipFadeOut:
		if (FadeTimer < 0.f)
		{
			SetCinematicState(ECinematicManagerState::SkipHold);
		}
		break;
	case ECinematicManagerState::StopFadeOut:
		if (FadeTimer < 0.f)
		{
			StopCinematic();
			const ACinematicActor* Cinematic = GetLiveCinematic();
			const bool bFadeIn = Cinematic != nullptr && Cinematic->bStopFadeInEnabled && Cinematic->FadeStopInDuration >= 0.f;
			SetCinematicState(bFadeIn ? ECinematicManagerState::StopFadeIn : ECinematicManagerState::Finished);
		}
		break;
	case ECinematicManagerState::StopFadeIn:
		if (FadeTimer < 0.f)
		{
			SetCinematicState(ECinematicManagerState::Finished);
		}
		break;
	default:
		break;
	}
}

bool UCinematicManagerComponent::ApplyPendingState()
{
	if (PendingState == 0)
	{
		return false;
	}
	const int32 Next = PendingState;
	PendingState = 0;
	SetCinematicState(Next);
	return true;
}

void UCinematicManagerComponent::SetCinematicState(int32 NewState)
{
	const int32 OldState = State;
	State = NewState;
	FadeTimer = -1.f;
	ACinematicActor* Cinematic = GetLiveCinematic();
	switch (NewState)
	{
	case ECinematicManagerState::Preparing:
		FadeOut(PrepareFadeDuration);
		break;
	case ECinematicManagerState::StartFadeOut:
		FadeOut(Cinematic != nullptr ? Cinematic->FadeStartOutDuration : 0.f);
		break;
	case ECinematicManagerState::SkipFadeOut:
		FadeOut(Cinematic != nullptr ? Cinematic->FadeSkipOutDuration : 0.f);
		break;
	case ECinematicManagerState::StopFadeOut:
		FadeOut(Cinematic != nullptr ? Cinematic->FadeStopOutDuration : 0.f);
		break;
	case ECinematicManagerState::Setup:
		if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetOwner()))
		{
			Controller->SetMovementClientAuthorative(true);
		}
		bSetupComplete = true;
		if (Cinematic != nullptr)
		{
			Cinematic->HandleSetupCinematic();
		}
		break;
	case ECinematicManagerState::Running:
		EnterRunning(OldState);
		break;
	case ECinematicManagerState::Skipping:
		bCinematicWasSkipped = true;
		ForEachCinematicObject([Cinematic](UObject* Object) { ICinematicObjectInterface::Execute_SkipCinematic(Object, Cinematic); });
		if (Cinematic != nullptr)
		{
			Cinematic->HandleSkipCinematic();
		}
		OnCinematicSkip.Broadcast(this);
		break;
	case ECinematicManagerState::StopFadeIn:
		EnterStopFadeIn(OldState);
		break;
	case ECinematicManagerState::Finished:
		if (OldState == ECinematicManagerState::Running || OldState == ECinematicManagerState::Skipping)
		{
			StopCinematic();
		}
		FinishCinematic(false);
		break;
	default:
		break;
	}
}

void UCinematicManagerComponent::EnterRunning(int32 OldState)
{
	bCinematicWasSkipped = false;
	ACinematicActor* Cinematic = GetLiveCinematic();
	if (OldState == ECinematicManagerState::Idle || OldState == ECinematicManagerState::StartFadeOut || OldState == ECinematicManagerState::Setup)
	{
		UKZWParticleBlueprintLibrary::SetKZWParticleGlobalInt(this, CorvainCinematicsNames::CinematicMode, 1);
		ForEachCinematicObject([Cinematic](UObject* Object) { ICinematicObjectInterface::Execute_RunCinematic(Object, Cinematic); });
		if (Cinematic != nullptr)
		{
			Cinematic->HandleRunCinematic();
		}
		OnCinematicRun.Broadcast(this);
		FadeIn();
	}
	else if (OldState == ECinematicManagerState::Skipping && Cinematic != nullptr && Cinematic->bSkipFadeInEnabled && Cinematic->FadeSkipInDuration >= 0.f)
	{
		// The actor continued after a skip.
		UZRNScreenBlueprintLibrary::FadeInScreen(this, Cinematic->FadeSkipInDuration, 0.f);
	}
}

void UCinematicManagerComponent::EnterStopFadeIn(int32 OldState)
{
	if (OldState == ECinematicManagerState::Running || OldState == ECinematicManagerState::Skipping)
	{
		StopCinematic();
	}
	const ACinematicActor* Cinematic = GetLiveCinematic();
	float Duration = -1.f;
	if (Cinematic != nullptr && Cinematic->bStopFadeInEnabled && Cinematic->FadeStopInDuration >= 0.f)
	{
		Duration = Cinematic->FadeStopInDuration;
	}
	else if (Cinematic != nullptr && Cinematic->bSkipFadeInEnabled)
	{
		Duration = Cinematic->FadeSkipInDuration;
	}
	FadeTimer = Duration;
	// The screen library takes a negative time as an immediate fade-in.
	UZRNScreenBlueprintLibrary::FadeInScreen(this, Duration, 0.f);
}

void UCinematicManagerComponent::FadeOut(float Duration)
{
	FadeTimer = Duration;
	UZRNScreenBlueprintLibrary::FadeOutScreen(this, Duration, 0.f, FadeColour);
}

void UCinematicManagerComponent::FadeIn()
{
	const ACinematicActor* Cinematic = GetLiveCinematic();
	if (State != ECinematicManagerState::Running || bStartFadeInLocked || Cinematic == nullptr)
	{
		return;
	}
	if (Cinematic->FadeStartInDuration >= 0.f)
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(this, Cinematic->FadeStartInDuration, Cinematic->FadeStartInSleep);
	}
}

bool UCinematicManagerComponent::PrepareCinematic(float FadeDuration)
{
	if (IsCinematicRunning())
	{
		return false;
	}
	bPrepared = true;
	State = ECinematicManagerState::Preparing;
	PrepareFadeDuration = FMath::Max(FadeDuration, 0.f);
	FadeTimer = PrepareFadeDuration;
	UZRNScreenBlueprintLibrary::FadeOutScreen(this, PrepareFadeDuration, 0.f, FadeColour);
	SetComponentTickEnabled(true);
	return true;
}

void UCinematicManagerComponent::BeginCinematic(ACinematicActor* Cinematic)
{
	CinematicActor = Cinematic;
	CinematicActorName = Cinematic != nullptr ? Cinematic->GetName() : FString();
	GatherCinematicObjects();
	State = ECinematicManagerState::Idle;
	ForEachCinematicObject([Cinematic](UObject* Object) { ICinematicObjectInterface::Execute_PreStartCinematic(Object, Cinematic); });
	SetCinematicModeEnabled(true);
	if (bPrepared)
	{
		// The screen is dark already.
		PendingState = ECinematicManagerState::Setup;
	}
	else if (Cinematic != nullptr)
	{
		SetCinematicState(Cinematic->FadeStartOutDuration < 0.f ? ECinematicManagerState::Setup : ECinematicManagerState::StartFadeOut);
	}
	SetComponentTickEnabled(true);
}

void UCinematicManagerComponent::GatherCinematicObjects()
{
	CinematicObjects.Reset();
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->GetClass()->ImplementsInterface(UCinematicObjectInterface::StaticClass()))
		{
			CinematicObjects.Add(*It);
		}
		for (UActorComponent* Component : It->GetComponents())
		{
			if (Component != nullptr && Component->GetClass()->ImplementsInterface(UCinematicObjectInterface::StaticClass()))
			{
				CinematicObjects.Add(Component);
			}
		}
	}
}

void UCinematicManagerComponent::ForEachCinematicObject(TFunctionRef<void(UObject*)> Visit) const
{
	const UWorld* World = GetWorld();
	// A listener may change the list as it is told.
	const TArray<UObject*> Objects = CinematicObjects;
	for (UObject* Object : Objects)
	{
		if (IsValid(Object) && Object->GetWorld() == World)
		{
			Visit(Object);
		}
	}
}

void UCinematicManagerComponent::SetCinematicModeEnabled(bool bEnabled)
{
	const ACinematicActor* Cinematic = GetLiveCinematic();
	if (bCinematicModeActive == bEnabled)
	{
		return;
	}
	if (Cinematic == nullptr)
	{
		// A cinematic destroyed while it ran must not leave the player locked in its mode.
		if (!bEnabled)
		{
			bCinematicModeActive = false;
			ApplyCinematicMode(false);
		}
		return;
	}
	if (!Cinematic->bCinematicMode)
	{
		return;
	}
	bCinematicModeActive = bEnabled;
	if (bEnabled)
	{
		AppliedMode = {Cinematic->bHidePlayer, Cinematic->bHideHud, Cinematic->bDisableMovementInput, Cinematic->bDisableLookInput, Cinematic->bDisablePlayerCollision};
	}
	ApplyCinematicMode(bEnabled);
}

void UCinematicManagerComponent::ApplyCinematicMode(bool bEnabled)
{
	APlayerController* Controller = GetPlayerController();
	if (GetWorld() == nullptr || Controller == nullptr)
	{
		return;
	}
	Controller->SetCinematicMode(bEnabled, AppliedMode.bHidePlayer, AppliedMode.bAffectsHud, AppliedMode.bDisableMovement, AppliedMode.bDisableLook);
	APlayerCharacter* Character = Cast<APlayerCharacter>(Controller->GetPawn());
	if (IsValid(Character) && AppliedMode.bDisableCollision)
	{
		Character->SetCollision(!bEnabled);
	}
}

void UCinematicManagerComponent::StopCinematic()
{
	UKZWParticleBlueprintLibrary::SetKZWParticleGlobalInt(this, CorvainCinematicsNames::CinematicMode, 0);
	ACinematicActor* Cinematic = GetLiveCinematic();
	if (Cinematic != nullptr)
	{
		Cinematic->HandleStopCinematic();
	}
	ForEachCinematicObject([Cinematic](UObject* Object) { ICinematicObjectInterface::Execute_StopCinematic(Object, Cinematic); });
	SetCinematicModeEnabled(false);
	if (Cinematic != nullptr && IsValid(Cinematic))
	{
		Cinematic->OnCinematicStop.Broadcast(Cinematic);
		if (Cinematic->WrapperComponent != nullptr)
		{
			Cinematic->WrapperComponent->BroadcastCinematicStop();
		}
	}
	OnCinematicStop.Broadcast(this);
}

void UCinematicManagerComponent::FinishCinematic(bool bImmediate)
{
	ACinematicActor* Cinematic = GetLiveCinematic();
	if (Cinematic != nullptr)
	{
		Cinematic->HandleCompleteCinematic();
		if (!Cinematic->bOnlyInteractingPlayer)
		{
			if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this); IsValid(Relay))
			{
				const APlayerController* Controller = GetPlayerController();
				APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
				Relay->ServerCinematicEventEnded(Player, Cinematic->bStartedByLocalPlayer);
			}
		}
	}
	CinematicActor = nullptr;
	CinematicActorName.Reset();
	CinematicObjects.Reset();
	bPrepared = false;
	bCinematicWasSkipped = false;
	PendingState = 0;
	PrepareFadeDuration = -1.f;
	const UWorld* World = GetWorld();
	LastCinematicEndTime = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	SetComponentTickEnabled(false);
	if (Cinematic != nullptr)
	{
		if (bImmediate)
		{
			Cinematic->OnCinematicCompleteImmediate.Broadcast(Cinematic);
		}
		Cinematic->OnCinematicComplete.Broadcast(Cinematic, bImmediate);
		if (Cinematic->bDestroyWhenComplete)
		{
			Cinematic->Destroy();
		}
	}
	OnCinematicComplete.Broadcast(this);
}

void UCinematicManagerComponent::HandleCinematicFinished(ACinematicActor* Cinematic)
{
	if (Cinematic == nullptr || Cinematic != CinematicActor)
	{
		return;
	}
	bCinematicWasSkipped = false;
	State = ECinematicManagerState::Finished;
	PendingState = 0;
	if (USayManagerComponent* Say = USayManagerComponent::Get(this))
	{
		Say->StopCinematicSequences(Cinematic);
	}
	APlayerController* Controller = GetPlayerController();
	StopCinematic();
	FinishCinematic(true);
	APlayerCharacter* Character = IsValid(Controller) ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
	if (IsValid(Character))
	{
		// The camera snaps back to the player at once.
		Controller->SetViewTarget(Controller);
		Controller->SetViewTarget(Character);
	}
}

APlayerController* UCinematicManagerComponent::GetPlayerController() const
{
	return Cast<APlayerController>(GetOwner());
}

ACinematicActor* UCinematicManagerComponent::GetLiveCinematic() const
{
	return IsValid(CinematicActor) ? CinematicActor : nullptr;
}

bool UCinematicManagerComponent::IsCinematicRunning() const
{
	return IsValid(CinematicActor);
}

bool UCinematicManagerComponent::IsCinematicSkippable() const
{
	const ACinematicActor* Cinematic = GetLiveCinematic();
	if (State != ECinematicManagerState::Running || Cinematic == nullptr || !Cinematic->bCinematicSkippable)
	{
		return false;
	}
	for (const UCinematicFeatureComponent* Feature : Cinematic->GetFeatureComponents())
	{
		if (IsValid(Feature) && !Feature->IsSkippable())
		{
			return false;
		}
	}
	return true;
}

bool UCinematicManagerComponent::IsCinematicSkipping() const
{
	return State == ECinematicManagerState::SkipFadeOut || State == ECinematicManagerState::SkipHold || State == ECinematicManagerState::Skipping;
}

bool UCinematicManagerComponent::SkipCinematic(bool bForceNotSkippable)
{
	const ACinematicActor* Cinematic = GetLiveCinematic();
	if (IsCinematicSkipping() || (!bForceNotSkippable && !IsCinematicSkippable()) || Cinematic == nullptr)
	{
		return false;
	}
	PendingState = Cinematic->FadeSkipOutDuration < 0.f ? ECinematicManagerState::SkipHold : ECinematicManagerState::SkipFadeOut;
	return true;
}

bool UCinematicManagerComponent::IsCinematicRunningOrEndedWithin(float Seconds) const
{
	if (IsCinematicRunning())
	{
		return true;
	}
	const UWorld* World = GetWorld();
	if (World == nullptr || LastCinematicEndTime < 0.f)
	{
		return false;
	}
	return World->GetTimeSeconds() - LastCinematicEndTime <= FMath::Max(Seconds, World->GetDeltaSeconds() + 0.0001f);
}
