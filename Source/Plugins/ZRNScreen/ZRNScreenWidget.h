#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenEntry.h"
#include "ZRNUserWidget.h"
#include "ZRNScreenWidget.generated.h"

class APlayerController;
class UZRNScreenManager;
class UZRNScreenWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FZRNScreenExitSignature, UZRNScreenWidget*, Screen, FName, NextScreenName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FZRNScreenDestroyedSignature, UZRNScreenWidget*, Screen);

/*
 * A screen of the screen stack: a menu or an overlay that the screen manager shows over the HUD.
 * Its life on the stack, each hook once in this order:
 * - pushed: NativeEnterScreen(entry, true), then NativeBeginEnterTransition(entry, true); a
 *   duration above 0 keeps it pending until NativeEndEnterTransition, else that runs at once;
 * - covered by a newer screen: NativeExitScreen; uncovered again: NativeEnterScreen(entry, false)
 *   and its transition again;
 * - popped: NativeExitScreen (when entered), NativeBeginExitTransition, the exit event, then once
 *   the exit transition is over NativeDestroyScreen and the destroyed event.
 * NativeTickScreen runs each frame for every screen on the stack, on real time.
 */
UCLASS(Blueprintable)
class ZRNSCREEN_API UZRNScreenWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	// The name the stack knows it by (PopScreenUntilName); the class name without a set one.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Screen")
	FName ScreenName;
	// While on the stack the game is paused (the screen manager decides how, see
	// UZRNScreenManager::ApplyGameParameters).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Screen")
	bool bPauseGame = false;
	// The first screen of the game (the boot screen): menus skip their per-opening work for it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Screen")
	bool bFirstScreen = false;

	UPROPERTY(BlueprintAssignable, Category = "Screen")
	FZRNScreenExitSignature OnScreenExit;
	UPROPERTY(BlueprintAssignable, Category = "Screen")
	FZRNScreenDestroyedSignature OnScreenDestroyed;

	FName GetScreenName() const;
	UFUNCTION(BlueprintCallable, Category = "Screen")
	void SetPauseGame(bool bInPauseGame);
	bool GetPauseGame() const { return bPauseGame; }
	UFUNCTION(BlueprintPure, Category = "Screen")
	bool IsTopmostScreen() const;
	// Pops from the top down to and with the screen named Name (None: this screen), at most Count
	// screens (-1 or 0: any).
	UFUNCTION(BlueprintCallable, Category = "Screen")
	void PopScreenUntilName(FName Name, int32 Count = -1);
	// The stack applies its pause and input state again (after the game's situation changed).
	UFUNCTION(BlueprintCallable, Category = "Screen")
	void ReapplyGameParameters();
	UZRNScreenManager* GetScreenManager() const;

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) {}
	virtual void NativeExitScreen(const FZRNScreenEntry& Entry) {}
	virtual void NativeTickScreen(float DeltaTime, bool bTopmost) {}
	virtual void NativeDestroyScreen() {}
	// Seconds the transition takes; 0 or less for none.
	virtual float NativeBeginEnterTransition(const FZRNScreenEntry& Entry, bool bTransition) { return 0.f; }
	virtual float NativeBeginExitTransition(const FZRNScreenEntry& Entry, bool bTransition) { return 0.f; }
	virtual void NativeEndEnterTransition() {}
};
