#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ZRNScreenBlueprintLibrary.generated.h"

// The in-house screen functions. The loading screen stays up while anyone holds a lock on it.
UCLASS()
class ZRNSCREEN_API UZRNScreenBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "ZRN|Screen")
	static void LockLoadingScreen();

	// Releases one lock; never below none.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Screen")
	static void UnlockLoadingScreen();

	UFUNCTION(BlueprintPure, Category = "ZRN|Screen")
	static bool IsLoadingScreenLocked();

	static int32 GetLoadingScreenLockCount();

	// Whether a loading screen shows: here, while anyone holds a lock on it.
	UFUNCTION(BlueprintPure, Category = "ZRN|Screen")
	static bool IsLoadingScreenVisible();

	// The name of the top screen of the context world's stack (its class's, without a content
	// class's "_C"); None without a screen or a world.
	static FName GetTopScreenName(const UObject* WorldContextObject);

	// Closes every screen of the context world's stack (bImmediate skips the screens' closing
	// transitions); nothing to close without a world. Every request is counted.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Screen", meta = (WorldContext = "WorldContextObject"))
	static void PopAllScreens(const UObject* WorldContextObject, bool bImmediate);

	// Whether a screen fade runs. Headless nothing fades unless the game says so.
	UFUNCTION(BlueprintPure, Category = "ZRN|Screen")
	static bool IsScreenFading();
	static void SetScreenFading(bool bFading);

	// The context world's screen fade (UZRNScreenManager::FadeOut and FadeIn); nothing without a
	// world.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Screen", meta = (WorldContext = "WorldContextObject"))
	static void FadeOutScreen(const UObject* WorldContextObject, float Duration, float Delay, FLinearColor Colour);
	UFUNCTION(BlueprintCallable, Category = "ZRN|Screen", meta = (WorldContext = "WorldContextObject"))
	static void FadeInScreen(const UObject* WorldContextObject, float Duration, float Delay);
	// What the context world's player sees of the fade: 0 the picture, 1 all fade colour.
	UFUNCTION(BlueprintPure, Category = "ZRN|Screen", meta = (WorldContext = "WorldContextObject"))
	static float GetScreenFadeAlpha(const UObject* WorldContextObject);

	static int32 GetPopAllScreensCount();
	static void ResetPopAllScreensCount();
};
