#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SubclassOf.h"
#include "ZRNScreenManager.generated.h"

class APlayerController;
class UZRNScreenWidget;

// The stack of screens shown in one world, the newest on top.
UCLASS()
class ZRNSCREEN_API UZRNScreenManager : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The context world's screen manager; null without a world.
	static UZRNScreenManager* TryGetInstance(const UObject* WorldContextObject);

	// Shows a new screen of the class on top; null for no class or an abstract one.
	UZRNScreenWidget* PushScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass);
	// A screen of the class for the player, not shown yet: the caller fills it, then pushes it.
	// Null for no class or an abstract one.
	UZRNScreenWidget* CreateScreen(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer);
	// Shows a screen made by CreateScreen on top; nothing for null or one already shown.
	void PushScreen(UZRNScreenWidget* Screen);
	// Takes the screen off the stack wherever it is.
	void PopScreen(UZRNScreenWidget* Screen);
	// Empties the stack. The screens have no closing animation here, so bImmediate changes nothing.
	void PopAllScreens(bool bImmediate);
	// The screen on top, or null with none.
	UZRNScreenWidget* GetTopScreen() const { return Screens.Num() > 0 ? Screens.Last() : nullptr; }

	// Whether a screen of the class (or a subclass) is on the stack.
	bool HasScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass) const;
	// Whether the screen is on the stack.
	bool HasScreen(const UZRNScreenWidget* Screen) const { return Screen != nullptr && Screens.Contains(Screen); }

	// Fades the screen to Colour (out) or back to the picture (in) over Duration real seconds
	// after Delay, from whatever it shows at the call; a duration of 0 or less takes effect
	// once the delay is over, at once without one.
	void FadeOut(float Duration, float Delay, const FLinearColor& Colour);
	void FadeIn(float Duration, float Delay);
	// How much of the screen the fade covers now: 0 the picture, 1 all fade colour.
	float GetFadeAlpha() const;
	FLinearColor GetFadeColour() const { return FadeColour; }

private:
	void StartFade(float ToAlpha, float Duration, float Delay);
	double Now() const;

	float FadeFromAlpha = 0.f;
	float FadeToAlpha = 0.f;
	float FadeDuration = 0.f;
	double FadeStart = 0.0;
	FLinearColor FadeColour = FLinearColor::Black;

	UPROPERTY()
	TArray<UZRNScreenWidget*> Screens;
};
