/*
 * Static screen functions for Blueprint and game code. Stack and fade calls look up the context
 * world's UZRNScreenManager and do nothing, or return a neutral value, when there is none. The
 * loading screen and the fading flag have no manager behind them: they live in file-level
 * variables shared by all worlds of the process, so their state outlasts a change of world.
 */
#include "ZRNScreenBlueprintLibrary.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Components/Widget.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"
#include "ZRNUserWidget.h"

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
	// An unlock without a lock stays at 0 instead of going to -1, where it would cancel out the
	// next LockLoadingScreen.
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
	const UZRNScreenWidget* Top = Screens != nullptr ? Screens->GetTopmostScreen().Screen : nullptr;
	if (Top == nullptr)
	{
		return NAME_None;
	}
	FString Name = Top->GetClass()->GetName();
	// Classes generated from Blueprints end in "_C": "Menu_C" gives "Menu", while a native class
	// name without the suffix stays as it is.
	Name.RemoveFromEnd(TEXT("_C"));
	return FName(*Name);
}

int32 UZRNScreenBlueprintLibrary::GetLoadingScreenLockCount()
{
	return GLoadingScreenLocks;
}

void UZRNScreenBlueprintLibrary::PopAllScreens(const UObject* WorldContextObject, bool bImmediate)
{
	// Counted before the manager is looked up, so requests made without a world count too.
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
	// A flag set only through SetScreenFading; FadeOutScreen and FadeInScreen do not touch it, and
	// GetScreenFadeAlpha does not read it.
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

namespace
{
	FZRNLoadingScreenProperties GLoadingScreen;
	int32 GLoadingScreens = 0;

	// The user widget whose tree holds the widget (its outer chain: tree, then widget).
	UUserWidget* OwnerOf(const UWidget* Widget)
	{
		const UWidgetTree* Tree = Widget != nullptr ? Cast<UWidgetTree>(Widget->GetOuter()) : nullptr;
		// Null when the widget was not made inside a widget tree, which ends an upward walk there.
		return Tree != nullptr ? Cast<UUserWidget>(Tree->GetOuter()) : nullptr;
	}
}

void UZRNScreenBlueprintLibrary::RemoveFromParentInHierarchy(UWidget* Widget, UObject* Object)
{
	if (Widget == nullptr)
	{
		return;
	}
	// Unbinding comes before the removal, so the object's handlers are already gone when the
	// widget leaves its parent.
	UZRNGameBlueprintLibrary::UnbindAllEvents(Widget, Object);
	if (const UUserWidget* User = Cast<UUserWidget>(Widget); User != nullptr && User->WidgetTree != nullptr)
	{
		User->WidgetTree->ForEachWidget([Object](UWidget* Child) { UZRNGameBlueprintLibrary::UnbindAllEvents(Child, Object); });
	}
	Widget->RemoveFromParent();
}

// Climbs one step at a time, starting above the widget, so the widget itself is never the answer.
// For a button in a box that is the root of user widget A, itself in a panel of B, the walk is
// box, A, panel, B.
UZRNUserWidget* UZRNScreenBlueprintLibrary::GetZRNWidgetAncestorOfClass(UWidget* Widget, TSubclassOf<UZRNUserWidget> WidgetClass)
{
	// Bounded by the depth of real trees: a cycle of outers cannot happen, but a corrupt one
	// must not hang the game.
	constexpr int32 MaxDepth = 256;
	const UWidget* Current = Widget;
	for (int32 Depth = 0; Current != nullptr && WidgetClass.Get() != nullptr && Depth < MaxDepth; ++Depth)
	{
		const UWidget* Next = Current->GetParent();
		if (Next == nullptr)
		{
			// The root of a tree has no parent panel, so the walk crosses to the user widget that
			// owns the tree.
			Next = OwnerOf(Current);
		}
		if (Next != nullptr && Next->IsA(WidgetClass.Get()))
		{
			// The walk uses const pointers; callers get a mutable widget because they passed one
			// in.
			return const_cast<UZRNUserWidget*>(Cast<UZRNUserWidget>(Next));
		}
		Current = Next;
	}
	return nullptr;
}

void UZRNScreenBlueprintLibrary::ShowLoadingScreen(const UObject* WorldContextObject, const FZRNLoadingScreenProperties& Properties)
{
	// Only records the request: it takes no lock, so IsLoadingScreenVisible is unaffected, and a
	// later call overwrites the properties.
	GLoadingScreen = Properties;
	++GLoadingScreens;
}

FZRNLoadingScreenProperties UZRNScreenBlueprintLibrary::GetLoadingScreen()
{
	return GLoadingScreen;
}

int32 UZRNScreenBlueprintLibrary::GetLoadingScreenCount()
{
	return GLoadingScreens;
}
