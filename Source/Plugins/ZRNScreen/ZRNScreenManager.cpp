#include "ZRNScreenManager.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "ZRNScreenWidget.h"

UZRNScreenManager* UZRNScreenManager::TryGetInstance(const UObject* WorldContextObject)
{
	UWorld* World = GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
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
