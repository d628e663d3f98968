#include "ZRNScreenBlueprintLibrary.h"

#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

namespace
{
int32 GLoadingScreenLocks = 0;
int32 GPopAllScreensRequests = 0;
}

void UZRNScreenBlueprintLibrary::LockLoadingScreen()
{
	++GLoadingScreenLocks;
}

void UZRNScreenBlueprintLibrary::UnlockLoadingScreen()
{
	GLoadingScreenLocks = FMath::Max(0, GLoadingScreenLocks - 1);
}

bool UZRNScreenBlueprintLibrary::IsLoadingScreenLocked()
{
	return GLoadingScreenLocks > 0;
}

bool UZRNScreenBlueprintLibrary::IsLoadingScreenVisible()
{
	return IsLoadingScreenLocked();
}

FName UZRNScreenBlueprintLibrary::GetTopScreenName(const UObject* WorldContextObject)
{
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(WorldContextObject);
	const UZRNScreenWidget* Top = Screens != nullptr ? Screens->GetTopScreen() : nullptr;
	if (Top == nullptr)
	{
		return NAME_None;
	}
	FString Name = Top->GetClass()->GetName();
	Name.RemoveFromEnd(TEXT("_C"));
	return FName(*Name);
}

int32 UZRNScreenBlueprintLibrary::GetLoadingScreenLockCount()
{
	return GLoadingScreenLocks;
}

void UZRNScreenBlueprintLibrary::PopAllScreens(const UObject* WorldContextObject, bool bImmediate)
{
	++GPopAllScreensRequests;
	if (UZRNScreenManager* Manager = UZRNScreenManager::TryGetInstance(WorldContextObject))
	{
		Manager->PopAllScreens(bImmediate);
	}
}

int32 UZRNScreenBlueprintLibrary::GetPopAllScreensCount()
{
	return GPopAllScreensRequests;
}

void UZRNScreenBlueprintLibrary::ResetPopAllScreensCount()
{
	GPopAllScreensRequests = 0;
}

namespace
{
	bool GScreenFading = false;
}

bool UZRNScreenBlueprintLibrary::IsScreenFading()
{
	return GScreenFading;
}

void UZRNScreenBlueprintLibrary::SetScreenFading(bool bFading)
{
	GScreenFading = bFading;
}

void UZRNScreenBlueprintLibrary::FadeOutScreen(const UObject* WorldContextObject, float Duration, float Delay, FLinearColor Colour)
{
	if (UZRNScreenManager* Manager = UZRNScreenManager::TryGetInstance(WorldContextObject))
	{
		Manager->FadeOut(Duration, Delay, Colour);
	}
}

void UZRNScreenBlueprintLibrary::FadeInScreen(const UObject* WorldContextObject, float Duration, float Delay)
{
	if (UZRNScreenManager* Manager = UZRNScreenManager::TryGetInstance(WorldContextObject))
	{
		Manager->FadeIn(Duration, Delay);
	}
}

float UZRNScreenBlueprintLibrary::GetScreenFadeAlpha(const UObject* WorldContextObject)
{
	const UZRNScreenManager* Manager = UZRNScreenManager::TryGetInstance(WorldContextObject);
	return Manager != nullptr ? Manager->GetFadeAlpha() : 0.f;
}
