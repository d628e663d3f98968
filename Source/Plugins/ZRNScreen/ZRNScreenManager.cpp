/*
 * Keeps one world's stack of screens and drives their life through the screens' own hooks.
 * PushScreen exits the old top and enters the new one; PopScreen exits a screen, plays its exit
 * transition and enters the one uncovered. Popped screens wait in Closing until TickTransitions
 * destroys them. Each stack change ends with ReapplyGameParameters, which brings pause, cursor and
 * input in line with the stack. Fades are separate: they are computed from the clock on request
 * and need no tick.
 */
#include "ZRNScreenManager.h"

#include "Blueprint/WidgetBlueprintLibrary.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "ZRNScreenWidget.h"

DEFINE_LOG_CATEGORY(LogZRNScreen);

namespace
{
	// Weak, so it does not keep the class loaded; once the class is gone, GetManagerClass falls
	// back to the base class.
	TWeakObjectPtr<UClass> GManagerClass;
}

UZRNScreenManager* UZRNScreenManager::TryGetInstance(const UObject* WorldContextObject)
{
	if (WorldContextObject == nullptr)
	{
		return nullptr;
	}
	UWorld* World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : WorldContextObject->GetWorld();
	return World ? Cast<UZRNScreenManager>(World->GetSubsystemBase(GetManagerClass())) : nullptr;
}

void UZRNScreenManager::SetManagerClass(TSubclassOf<UZRNScreenManager> ManagerClass)
{
	GManagerClass = ManagerClass.Get();
}

UClass* UZRNScreenManager::GetManagerClass()
{
	UClass* Class = GManagerClass.Get();
	return Class != nullptr ? Class : UZRNScreenManager::StaticClass();
}

void UZRNScreenManager::Initialize()
{
	Super::Initialize();
	// This delegate fires for every world, so the handler filters by world, and the handle is kept
	// for Deinitialize to unbind.
	PostActorTickHandle = FWorldDelegates::OnWorldPostActorTick.AddUObject(this, &UZRNScreenManager::HandleWorldPostActorTick);
}

void UZRNScreenManager::Deinitialize()
{
	FWorldDelegates::OnWorldPostActorTick.Remove(PostActorTickHandle);
	// The stack is dropped without running exit or destroy hooks on the screens.
	Entries.Reset();
	Closing.Reset();
	ClosingScreens.Reset();
	Super::Deinitialize();
}

UZRNScreenWidget* UZRNScreenManager::PushScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer)
{
	UZRNScreenWidget* Screen = CreateScreen(ScreenClass, OwningPlayer);
	// CreateScreen may return null; PushScreen ignores that, and the caller gets the null back.
	PushScreen(Screen);
	return Screen;
}

UZRNScreenWidget* UZRNScreenManager::CreateScreen(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer) const
{
	UWorld* World = GetWorld();
	if (ScreenClass.Get() == nullptr || ScreenClass->HasAnyClassFlags(CLASS_Abstract) || World == nullptr)
	{
		return nullptr;
	}
	return OwningPlayer != nullptr ? CreateWidget<UZRNScreenWidget>(OwningPlayer, ScreenClass.Get()) : CreateWidget<UZRNScreenWidget>(World, ScreenClass.Get());
}

void UZRNScreenManager::PushScreen(UZRNScreenWidget* Screen)
{
	if (!IsValid(Screen) || HasScreen(Screen))
	{
		return;
	}
	if (Entries.Num() > 0)
	{
		// The covered screen stays on the stack with its flags cleared, which is how PopScreen
		// later knows to enter it again.
		ExitEntry(Entries.Last());
	}
	FZRNScreenEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Screen = Screen;
	if (GEngine != nullptr && GEngine->GameViewport != nullptr)
	{
		// The entry is already added, so the first screen gets z-order 10 and the third 12.
		// Without a game viewport the stack still works, only nothing is shown.
		Screen->AddToViewport(ScreenZOrderBase + Entries.Num() - 1);
	}
	UE_LOG(LogZRNScreen, Log, TEXT("Screens: push %s%s"), *Screen->GetClass()->GetName(), Screen->GetPauseGame() ? TEXT(" (paused)") : TEXT(""));
	EnterEntry(Entry, true);
	ReapplyGameParameters();
}

UZRNScreenWidget* UZRNScreenManager::ReplaceScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer, FName Name, int32 Count)
{
	// When no screen has the name, nothing is popped and the new screen simply goes on top.
	// Otherwise the screen uncovered by the pop is entered, then exited again by the push.
	PopScreenUntilName(Name, Count);
	return PushScreenByClass(ScreenClass, OwningPlayer);
}

void UZRNScreenManager::PopScreen(UZRNScreenWidget* Screen)
{
	const int32 Index = Entries.IndexOfByPredicate([Screen](const FZRNScreenEntry& Entry) { return Entry.Screen == Screen; });
	if (Screen == nullptr || Index == INDEX_NONE)
	{
		return;
	}
	const bool bWasTop = Index == Entries.Num() - 1;
	// A copy, because the hooks below still need the entry after RemoveAt has taken it out of the
	// array.
	FZRNScreenEntry Entry = Entries[Index];
	// The exit hook runs while the screen is still on the stack; the exit transition starts after
	// it has left.
	ExitEntry(Entry);
	Entries.RemoveAt(Index);
	UE_LOG(LogZRNScreen, Log, TEXT("Screens: pop %s"), *Screen->GetClass()->GetName());
	const float ExitDuration = IsValid(Screen) ? Screen->NativeBeginExitTransition(Entry, true) : 0.f;
	// Listeners learn which screen is uncovered; the name is None when the popped screen was not
	// on top or was the last one.
	const FName NextName = bWasTop && Entries.Num() > 0 && Entries.Last().IsValid() ? Entries.Last().Screen->GetScreenName() : NAME_None;
	if (IsValid(Screen))
	{
		Screen->OnScreenExit.Broadcast(Screen, NextName);
	}
	// A duration that is not finite would give no usable end time, so such a screen is destroyed
	// at once, as with no transition.
	if (ExitDuration > 0.f && FMath::IsFinite(ExitDuration))
	{
		Closing.Add({Screen, Now() + ExitDuration});
		// Closing holds only a weak pointer; this reflected array keeps the screen from being
		// garbage collected while its transition plays.
		ClosingScreens.Add(Screen);
	}
	else
	{
		DestroyScreen(Screen);
	}
	// Hooks and listeners above may have pushed a screen, which is then already entered or
	// pending; the flags keep it from being entered twice.
	if (bWasTop && Entries.Num() > 0 && !Entries.Last().bEntered && !Entries.Last().bPending)
	{
		EnterEntry(Entries.Last(), false);
	}
	ReapplyGameParameters();
}

void UZRNScreenManager::PopScreenUntilName(FName Name, int32 Count)
{
	// Searches from the top, so with duplicate names the newest one is the target. In a stack A,
	// B, C, D the name B gives index 1 and D, C and B are popped; with Count 2 only D and C are.
	const int32 Index = Entries.FindLastByPredicate([Name](const FZRNScreenEntry& Entry) { return Entry.IsValid() && Entry.Screen->GetScreenName() == Name; });
	if (Index == INDEX_NONE)
	{
		return;
	}
	// The limit is fixed before the first pop, so screens pushed by hooks on the way cannot keep
	// the loop running.
	const int32 Limit = Count < 0 ? Entries.Num() : Count;
	for (int32 Popped = 0; Popped < Limit && Entries.Num() > Index; ++Popped)
	{
		PopScreen(Entries.Last().Screen);
	}
}

void UZRNScreenManager::PopAllScreens(bool bImmediate)
{
	// Bounded: each pop takes one entry off, whatever the hooks push meanwhile stays.
	for (int32 Left = Entries.Num(); Left > 0 && Entries.Num() > 0; --Left)
	{
		PopScreen(Entries.Last().Screen);
	}
	if (!bImmediate)
	{
		return;
	}
	// Moved to a local array because destroying a screen notifies listeners, which may pop further
	// screens and add to Closing during the loop. It includes screens popped before this call.
	TArray<FClosingScreen> Ending = MoveTemp(Closing);
	Closing.Reset();
	for (const FClosingScreen& Screen : Ending)
	{
		DestroyScreen(Screen.Screen.Get());
	}
}

FZRNScreenEntry UZRNScreenManager::GetTopmostScreen() const
{
	return Entries.Num() > 0 ? Entries.Last() : FZRNScreenEntry();
}

FZRNScreenEntry UZRNScreenManager::GetScreenByName(FName Name) const
{
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (Entries[Index].IsValid() && Entries[Index].Screen->GetScreenName() == Name)
		{
			return Entries[Index];
		}
	}
	return FZRNScreenEntry();
}

UZRNScreenWidget* UZRNScreenManager::GetScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass) const
{
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (Entries[Index].IsA(ScreenClass.Get()))
		{
			return Entries[Index].Screen;
		}
	}
	return nullptr;
}

bool UZRNScreenManager::HasScreen(const UZRNScreenWidget* Screen) const
{
	return Screen != nullptr && Entries.ContainsByPredicate([Screen](const FZRNScreenEntry& Entry) { return Entry.Screen == Screen; });
}

bool UZRNScreenManager::HasScreenPending() const
{
	return Entries.ContainsByPredicate([](const FZRNScreenEntry& Entry) { return Entry.bPending; });
}

bool UZRNScreenManager::IsGamePaused() const
{
	// Covered screens count too, so a pausing menu keeps its wish under a dialog that does not
	// pause. This is the wish, not the world's actual pause state.
	return Entries.ContainsByPredicate([](const FZRNScreenEntry& Entry) { return Entry.IsValid() && Entry.Screen->GetPauseGame(); });
}

bool UZRNScreenManager::CheckScreen()
{
	const int32 Dropped = Entries.RemoveAll([](const FZRNScreenEntry& Entry) { return !Entry.IsValid(); });
	if (Dropped > 0)
	{
		ReapplyGameParameters();
	}
	return Dropped == 0;
}

// Runs the enter hook, then starts the transition. A positive, finite duration leaves the entry
// pending for TickTransitions to count down; otherwise it finishes here, so the end hook runs on
// both routes.
void UZRNScreenManager::EnterEntry(FZRNScreenEntry& Entry, bool bFreshEntry)
{
	UZRNScreenWidget* Screen = Entry.Screen;
	if (!IsValid(Screen))
	{
		return;
	}
	Screen->NativeEnterScreen(Entry, bFreshEntry);
	const float Duration = Screen->NativeBeginEnterTransition(Entry, true);
	if (Duration > 0.f && FMath::IsFinite(Duration))
	{
		Entry.bPending = true;
		Entry.EnterTransitionLeft = Duration;
		return;
	}
	FinishEnterTransition(Entry);
}

void UZRNScreenManager::FinishEnterTransition(FZRNScreenEntry& Entry)
{
	// The flags are settled before the hook, so a hook that asks HasScreenPending no longer finds
	// this entry pending.
	Entry.bPending = false;
	Entry.EnterTransitionLeft = 0.f;
	Entry.bEntered = true;
	if (IsValid(Entry.Screen))
	{
		Entry.Screen->NativeEndEnterTransition();
	}
}

void UZRNScreenManager::ExitEntry(FZRNScreenEntry& Entry)
{
	// Pairs each exit with an enter: popping a covered screen, which was exited when it was
	// covered, does not run the exit hook again.
	const bool bWasIn = Entry.bEntered || Entry.bPending;
	Entry.bEntered = false;
	Entry.bPending = false;
	Entry.EnterTransitionLeft = 0.f;
	if (bWasIn && IsValid(Entry.Screen))
	{
		Entry.Screen->NativeExitScreen(Entry);
	}
}

void UZRNScreenManager::DestroyScreen(UZRNScreenWidget* Screen)
{
	ClosingScreens.Remove(Screen);
	if (!IsValid(Screen))
	{
		return;
	}
	Screen->NativeDestroyScreen();
	// Listeners are told after the screen's own hook but before it leaves its parent.
	Screen->OnScreenDestroyed.Broadcast(Screen);
	Screen->RemoveFromParent();
}

void UZRNScreenManager::ApplyGameParameters(bool bAllowGamePause, bool bAllowAudioPause, bool bSetInputMode, bool bShowMouseCursor)
{
	UWorld* World = GetWorld();
	APlayerController* Player = World != nullptr ? UGameplayStatics::GetPlayerController(World, 0) : nullptr;
	const bool bWantPause = bAllowGamePause && IsGamePaused();
	// Acts only when the wish differs from what the stack last achieved, and unpauses only if the
	// world is still paused.
	if (bWantPause != bPausedGame && Player != nullptr && (bWantPause || World->IsPaused()))
	{
		Player->SetPause(bWantPause);
	}
	// Records the outcome rather than the wish: if the pause was refused, this stays false and the
	// next stack change tries again.
	bPausedGame = bWantPause && World != nullptr && World->IsPaused();
	bPausedAudio = bAllowAudioPause && bPausedGame;
	UZRNScreenWidget* Top = GetTopmostScreen().Get();
	// The cursor is given back only when the stack showed it: the game may show it itself.
	if (Player != nullptr && bShowMouseCursor && (Top != nullptr || bShowedCursor))
	{
		Player->bShowMouseCursor = Top != nullptr;
		bShowedCursor = Top != nullptr;
	}
	// Focus can only go to a focusable screen that is on the viewport, so a stack running without
	// one skips this.
	if (Player != nullptr && bSetInputMode && Top != nullptr && Top->IsInViewport() && Top->IsFocusable())
	{
		UWidgetBlueprintLibrary::SetInputMode_GameAndUIEx(Player, Top);
	}
}

void UZRNScreenManager::HandleWorldPostActorTick(UWorld* TickedWorld, ELevelTick TickType, float DeltaSeconds)
{
	if (TickedWorld != GetWorld())
	{
		return;
	}
	const double Time = Now();
	// The first tick has no earlier time to subtract, marked by the initial -1, and uses the
	// engine's delta.
	const float RealDelta = LastTickTime < 0.0 ? DeltaSeconds : static_cast<float>(Time - LastTickTime);
	// Updated even with an empty stack, so a screen pushed after a long idle spell does not
	// receive the whole gap as one step.
	LastTickTime = Time;
	if (Entries.Num() > 0 || Closing.Num() > 0)
	{
		TickTransitions(RealDelta);
	}
}

void UZRNScreenManager::TickTransitions(float DeltaTime)
{
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		FZRNScreenEntry& Entry = Entries[Index];
		if (Entry.bPending)
		{
			// With 0.25 seconds left and frames of 0.1, the rest goes 0.15, 0.05, -0.05, and the
			// transition ends on the third frame.
			Entry.EnterTransitionLeft -= DeltaTime;
			if (Entry.EnterTransitionLeft <= 0.f)
			{
				FinishEnterTransition(Entry);
			}
		}
	}
	// Ticks a copy, since a screen's tick may push or pop. Screens popped meanwhile are skipped by
	// HasScreen, new ones wait for the next frame, and the last argument marks the top as it was
	// at this copy.
	const TArray<FZRNScreenEntry> Ticking = Entries;
	for (int32 Index = 0; Index < Ticking.Num(); ++Index)
	{
		if (Ticking[Index].IsValid() && HasScreen(Ticking[Index].Screen))
		{
			Ticking[Index].Screen->NativeTickScreen(DeltaTime, Index == Ticking.Num() - 1);
		}
	}
	const double Time = Now();
	// Backwards, so RemoveAt shifts only entries that were already looked at.
	for (int32 Index = Closing.Num() - 1; Index >= 0; --Index)
	{
		if (Closing[Index].EndTime <= Time)
		{
			UZRNScreenWidget* Screen = Closing[Index].Screen.Get();
			Closing.RemoveAt(Index);
			DestroyScreen(Screen);
		}
	}
}

void UZRNScreenManager::FadeOut(float Duration, float Delay, const FLinearColor& Colour)
{
	StartFade(1.f, Duration, Delay);
	FadeColour = Colour;
}

void UZRNScreenManager::FadeIn(float Duration, float Delay)
{
	// FadeColour is left alone, so the picture returns out of the colour of the last fade out.
	StartFade(0.f, Duration, Delay);
}

// A fade picks up from what the screen shows, so a fade in during a fade out turns back
// without a jump.
void UZRNScreenManager::StartFade(float ToAlpha, float Duration, float Delay)
{
	// Must come first, because GetFadeAlpha reads the fields overwritten below. One second into a
	// two-second fade out it gives 0.5, and a fade in then runs from 0.5 to 0 over its own full
	// duration.
	FadeFromAlpha = GetFadeAlpha();
	FadeToAlpha = ToAlpha;
	FadeDuration = FMath::IsFinite(Duration) ? FMath::Max(Duration, 0.f) : 0.f;
	FadeStart = Now() + (FMath::IsFinite(Delay) ? FMath::Max(Delay, 0.f) : 0.f);
}

float UZRNScreenManager::GetFadeAlpha() const
{
	// A fade from 0 to 1 called at time 10 with delay 1 and duration 2 starts at 11: it gives 0 at
	// 10.5, 0.25 at 11.5 and 1 from 13 on.
	const double Elapsed = Now() - FadeStart;
	if (Elapsed < 0.0)
	{
		return FadeFromAlpha;
	}
	// Also keeps a zero duration away from the division below.
	if (FadeDuration <= 0.f || Elapsed >= FadeDuration)
	{
		return FadeToAlpha;
	}
	return FMath::Lerp(FadeFromAlpha, FadeToAlpha, static_cast<float>(Elapsed / FadeDuration));
}

// Screen fades run in real time: slow motion does not hold the screen black.
double UZRNScreenManager::Now() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetRealTimeSeconds() : 0.0;
}
