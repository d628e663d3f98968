#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SubclassOf.h"
#include "ZRNScreenEntry.h"
#include "ZRNScreenManager.generated.h"

class APlayerController;
class UZRNScreenWidget;

DECLARE_LOG_CATEGORY_EXTERN(LogZRNScreen, Log, All);

/*
 * The stack of screens shown in one world, the newest on top, each on the viewport above the HUD
 * (z-order ScreenZOrderBase and up). The screens' hooks run in the order UZRNScreenWidget gives;
 * transitions and ticks run on the world's real time, so a paused game still opens and closes its
 * menus. A world makes the class that SetManagerClass chose (the game chooses its own at start).
 */
UCLASS()
class ZRNSCREEN_API UZRNScreenManager : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	static constexpr int32 ScreenZOrderBase = 10;

	// The context world's screen manager; null without a world.
	static UZRNScreenManager* TryGetInstance(const UObject* WorldContextObject);
	// The class every world makes from now on; null goes back to this one.
	static void SetManagerClass(TSubclassOf<UZRNScreenManager> ManagerClass);
	static UClass* GetManagerClass();

	virtual void Initialize() override;
	virtual void Deinitialize() override;

	// Makes a screen of the class for the controller (the world's first local player without
	// one) and shows it on top; null for no class or an abstract one.
	UZRNScreenWidget* PushScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer = nullptr);
	// The two halves of PushScreenByClass: a screen made (not shown) so its content can be set
	// before it enters, then shown on top; a screen already on the stack is not pushed again.
	UZRNScreenWidget* CreateScreen(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer = nullptr) const;
	void PushScreen(UZRNScreenWidget* Screen);
	// Pops down to and with the screen named Name (at most Count screens, -1 any) and pushes a
	// screen of the class in its place.
	UZRNScreenWidget* ReplaceScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer, FName Name, int32 Count = -1);
	// Takes the screen off the stack wherever it is (its exit transition still plays).
	void PopScreen(UZRNScreenWidget* Screen);
	// Pops from the top down to and with the first screen named Name, at most Count (-1 any);
	// nothing when no screen has that name.
	void PopScreenUntilName(FName Name, int32 Count = -1);
	// Empties the stack; bImmediate also ends the exit transitions at once.
	void PopAllScreens(bool bImmediate);

	// The top entry; an invalid one with an empty stack.
	FZRNScreenEntry GetTopmostScreen() const;
	// The newest screen of the class (or a subclass) on the stack, or null.
	UZRNScreenWidget* GetScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass) const;
	bool HasScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass) const { return GetScreenByClass(ScreenClass) != nullptr; }
	// The newest entry whose screen goes by Name (GetScreenName); an invalid one when none does.
	FZRNScreenEntry GetScreenByName(FName Name) const;
	bool HasScreen(const UZRNScreenWidget* Screen) const;
	// A screen is still in its enter transition.
	bool HasScreenPending() const;
	// A screen on the stack asks for the game to pause.
	bool IsGamePaused() const;
	int32 GetNumScreens() const { return Entries.Num(); }
	// Drops entries whose screen was destroyed behind the stack's back; true when all were live.
	bool CheckScreen();
	// Runs ApplyGameParameters as the stack does after each change.
	void ReapplyGameParameters() { ApplyGameParameters(true, true, true, true); }
	// What the last application decided.
	bool HasPausedGame() const { return bPausedGame; }
	bool HasPausedAudio() const { return bPausedAudio; }

	// Fades the screen to Colour (out) or back to the picture (in) over Duration real seconds
	// after Delay, from whatever it shows at the call; a duration of 0 or less takes effect
	// once the delay is over, at once without one.
	void FadeOut(float Duration, float Delay, const FLinearColor& Colour);
	void FadeIn(float Duration, float Delay);
	// How much of the screen the fade covers now: 0 the picture, 1 all fade colour.
	float GetFadeAlpha() const;
	FLinearColor GetFadeColour() const { return FadeColour; }


protected:
	// Applies the stack's wishes to the game: with bAllowGamePause the game pauses while
	// IsGamePaused, with bAllowAudioPause the sounds pause with it, with bSetInputMode the top
	// screen gets the owning player's focus, with bShowMouseCursor the player's cursor shows while a
	// screen is up. Only what the stack itself paused is unpaused.
	virtual void ApplyGameParameters(bool bAllowGamePause, bool bAllowAudioPause, bool bSetInputMode, bool bShowMouseCursor);

private:
	// Runs transitions and screen ticks after the world's actors, on the real time that passed
	// since the last frame (also while paused).
	void HandleWorldPostActorTick(UWorld* TickedWorld, ELevelTick TickType, float DeltaSeconds);
	void EnterEntry(FZRNScreenEntry& Entry, bool bFreshEntry);
	void ExitEntry(FZRNScreenEntry& Entry);
	void FinishEnterTransition(FZRNScreenEntry& Entry);
	void DestroyScreen(UZRNScreenWidget* Screen);
	void TickTransitions(float DeltaTime);
	void StartFade(float ToAlpha, float Duration, float Delay);
	double Now() const;

	float FadeFromAlpha = 0.f;
	float FadeToAlpha = 0.f;
	float FadeDuration = 0.f;
	double FadeStart = 0.0;
	FLinearColor FadeColour = FLinearColor::Black;
	double LastTickTime = -1.0;
	FDelegateHandle PostActorTickHandle;
	bool bPausedGame = false;
	bool bPausedAudio = false;
	bool bShowedCursor = false;

	UPROPERTY(Transient)
	TArray<FZRNScreenEntry> Entries;

	// Popped screens still in their exit transition, with the real time it ends.
	struct FClosingScreen
	{
		TWeakObjectPtr<UZRNScreenWidget> Screen;
		double EndTime = 0.0;
	};
	TArray<FClosingScreen> Closing;
	UPROPERTY(Transient)
	TArray<UZRNScreenWidget*> ClosingScreens;
};
