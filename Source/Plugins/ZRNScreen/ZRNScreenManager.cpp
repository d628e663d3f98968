#include "ZRNScreenManager.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "ZRNScreenWidget.h"

UZRNScreenManager* UZRNScreenManager::TryGetInstance(const UObject* WorldContextObject)
{
	if (WorldContextObject == nullptr)
	{
		return nullptr;
	}
	UWorld* World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : WorldContextObject->GetWorld();
	return World ? World->GetSubsystem<UZRNScreenManager>() : nullptr;
}

UZRNScreenWidget* UZRNScreenManager::PushScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass)
{
	UZRNScreenWidget* Screen = CreateScreen(ScreenClass, nullptr);
	PushScreen(Screen);
	return Screen;
}

UZRNScreenWidget* UZRNScreenManager::CreateScreen(TSubclassOf<UZRNScreenWidget> ScreenClass, APlayerController* OwningPlayer)
{
	if (ScreenClass.Get() == nullptr || ScreenClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UZRNScreenWidget* Screen = NewObject<UZRNScreenWidget>(this, ScreenClass.Get());
	Screen->OwningPlayer = OwningPlayer;
	return Screen;
}

void UZRNScreenManager::PushScreen(UZRNScreenWidget* Screen)
{
	if (Screen != nullptr && !Screens.Contains(Screen))
	{
		Screens.Add(Screen);
	}
}

void UZRNScreenManager::PopScreen(UZRNScreenWidget* Screen)
{
	Screens.Remove(Screen);
}

void UZRNScreenManager::PopAllScreens(bool bImmediate)
{
	(void)bImmediate;
	Screens.Reset();
}

bool UZRNScreenManager::HasScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass) const
{
	return ScreenClass.Get() != nullptr && Screens.ContainsByPredicate([&ScreenClass](const UZRNScreenWidget* Screen) { return Screen && Screen->IsA(ScreenClass.Get()); });
}

void UZRNScreenManager::FadeOut(float Duration, float Delay, const FLinearColor& Colour)
{
	StartFade(1.f, Duration, Delay);
	FadeColour = Colour;
}

void UZRNScreenManager::FadeIn(float Duration, float Delay)
{
	StartFade(0.f, Duration, Delay);
}

// A fade picks up from what the screen shows, so a fade in during a fade out turns back
// without a jump.
void UZRNScreenManager::StartFade(float ToAlpha, float Duration, float Delay)
{
	FadeFromAlpha = GetFadeAlpha();
	FadeToAlpha = ToAlpha;
	FadeDuration = FMath::IsFinite(Duration) ? FMath::Max(Duration, 0.f) : 0.f;
	FadeStart = Now() + (FMath::IsFinite(Delay) ? FMath::Max(Delay, 0.f) : 0.f);
}

float UZRNScreenManager::GetFadeAlpha() const
{
	const double Elapsed = Now() - FadeStart;
	if (Elapsed < 0.0)
	{
		return FadeFromAlpha;
	}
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
