#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "ZRNScreenBlueprintLibrary.generated.h"

class UUserWidget;
class UWidget;
class UZRNUserWidget;

// What a loading screen shows: the place being loaded and how long it stays at least.
USTRUCT(BlueprintType)
struct ZRNSCREEN_API FZRNLoadingScreenProperties
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Screen")
	FName Name;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Screen")
	float Time = 0.f;
};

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

	// Takes the widget off its parent (or the viewport) after unbinding it and every user widget
	// of its tree from the object's dynamic delegates; nothing for a null widget.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Screen")
	static void RemoveFromParentInHierarchy(UWidget* Widget, UObject* Object);
	// The nearest user widget of the class (or a subclass) above the widget: through the panels
	// of its tree, then the tree's owner and on up. Null without one.
	UFUNCTION(BlueprintPure, Category = "ZRN|Screen")
	static UZRNUserWidget* GetZRNWidgetAncestorOfClass(UWidget* Widget, TSubclassOf<UZRNUserWidget> WidgetClass);
	// Raises the loading screen with the properties; headless it is recorded (GetLoadingScreen).
	UFUNCTION(BlueprintCallable, Category = "ZRN|Screen", meta = (WorldContext = "WorldContextObject"))
	static void ShowLoadingScreen(const UObject* WorldContextObject, const FZRNLoadingScreenProperties& Properties);
	// The last loading screen shown and how many were.
	static FZRNLoadingScreenProperties GetLoadingScreen();
	static int32 GetLoadingScreenCount();

	static int32 GetPopAllScreensCount();
	static void ResetPopAllScreensCount();
};
