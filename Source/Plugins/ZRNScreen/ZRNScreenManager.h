#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SubclassOf.h"
#include "ZRNScreenManager.generated.h"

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
	// Takes the screen off the stack wherever it is.
	void PopScreen(UZRNScreenWidget* Screen);

	// Whether a screen of the class (or a subclass) is on the stack.
	bool HasScreenByClass(TSubclassOf<UZRNScreenWidget> ScreenClass) const;

private:
	UPROPERTY()
	TArray<UZRNScreenWidget*> Screens;
};
