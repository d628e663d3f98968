// The gameplay statics' game transition screen: start, ready, locks and the critical transition lock.
#include "CorvainGameplayStatics.h"

#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "TimeDilationManagerComponent.h"

#include <limits>

namespace
{
	// The process's entry on the world track and the manager it lives on.
	struct FGlobalTimeDilationHandle
	{
		int32 Handle = -1;
		TWeakObjectPtr<UTimeDilationManagerComponent> Manager;
	};

	FGlobalTimeDilationHandle& GlobalTimeDilation()
	{
		static FGlobalTimeDilationHandle Handle;
		return Handle;
	}

	UGameTransitionScreenComponent* FindScreen(const UObject* WorldContextObject)
	{
		UGameTransitionScreenComponent* Screen = UGameTransitionScreenComponent::Get(WorldContextObject);
		return IsValid(Screen) ? Screen : nullptr;
	}
}

UGameTransitionScreenComponent* UCorvainGameplayStatics::GetGameTransitionScreen(UObject* WorldContextObject)
{
	return UGameTransitionScreenComponent::Get(WorldContextObject);
}

bool UCorvainGameplayStatics::IsGameTransitionScreenActive(UObject* WorldContextObject)
{
	const UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject);
	return Screen != nullptr && Screen->IsActive();
}

void UCorvainGameplayStatics::StartGameTransitionScreen(UObject* WorldContextObject, EGameTransitionMode InMode, UBiomeConfig* InBiomeConfig)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->StartTransition(InMode, InBiomeConfig);
	}
}

void UCorvainGameplayStatics::SetGameTransitionScreenReady(UObject* WorldContextObject, bool bReady)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->SetReady(bReady);
	}
}

void UCorvainGameplayStatics::LockGameTransitionScreen(UObject* WorldContextObject)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->LockTransition();
	}
}

void UCorvainGameplayStatics::UnlockGameTransitionScreen(UObject* WorldContextObject)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->UnlockTransition();
	}
}

void UCorvainGameplayStatics::TryAcquireCriticalTransitionLock(const UObject* WorldContextObject, FName TransitionName, ECorvainFunctionResult& OutResult)
{
	OutResult = ECorvainFunctionResult::Success;
	if (!UCorvainMultiplayerStatics::IsMultiplayer(WorldContextObject))
	{
		return;
	}
	if (!UCorvainMultiplayerStatics::IsHostingMultiplayer(WorldContextObject))
	{
		// Clients follow the host's transitions.
		OutResult = ECorvainFunctionResult::Failure;
		return;
	}
	ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	if (GameState == nullptr)
	{
		return;
	}
	if (GameState->CriticalTransitionMutex.IsNone() || GameState->CriticalTransitionMutex == TransitionName)
	{
		GameState->CriticalTransitionMutex = TransitionName;
		return;
	}
	OutResult = ECorvainFunctionResult::Failure;
}

void UCorvainGameplayStatics::ReleaseCriticalTransitionLock(const UObject* WorldContextObject, FName TransitionName)
{
	ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	if (GameState != nullptr && GameState->CriticalTransitionMutex == TransitionName)
	{
		GameState->CriticalTransitionMutex = NAME_None;
	}
}

FInteractionArgs UCorvainGameplayStatics::InteractEmpty()
{
	return FInteractionArgs();
}

FInteractionArgs UCorvainGameplayStatics::InteractPrompt(const FText& Info)
{
	return FInteractionArgs::MakePrompt(Info);
}

FInteractionArgs UCorvainGameplayStatics::InteractBlocked(const FText& Info)
{
	return FInteractionArgs::MakeBlocked(Info, false);
}

float UCorvainGameplayStatics::BadInteractScore()
{
	return std::numeric_limits<float>::min();
}

float UCorvainGameplayStatics::CorvainGetGlobalTimeDilation(const UObject* WorldContextObject)
{
	const UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(WorldContextObject);
	return Manager != nullptr ? Manager->GetTrackTimeDilation(FTransientTimeDilation::WorldTrackName) : 1.f;
}

void UCorvainGameplayStatics::CorvainSetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
	UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(WorldContextObject);
	if (Manager == nullptr)
	{
		return;
	}
	FGlobalTimeDilationHandle& Global = GlobalTimeDilation();
	// A handle of another manager (the last level's) means nothing to this one.
	if (Global.Handle >= 0 && Global.Manager.Get() == Manager && Manager->UpdateTimeDilation(Global.Handle, TimeDilation))
	{
		return;
	}
	FTransientTimeDilation Entry;
	Entry.Track = FTransientTimeDilation::WorldTrackName;
	Entry.BlendInTime = 0.f;
	Entry.HoldTime = -1.f;
	Entry.BlendOutTime = 0.f;
	Global.Handle = Manager->PushTimeDilation(Entry);
	Global.Manager = Manager;
	Manager->UpdateTimeDilation(Global.Handle, TimeDilation);
}
