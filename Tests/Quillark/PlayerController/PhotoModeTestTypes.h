#pragma once

#include "CoreMinimal.h"
#include "UI/PhotoModeInterface.h"
#include "UI/PhotoModeMenu.h"
#include "PhotoModeTestTypes.generated.h"

class UWidget;

// A photo mode screen that counts content's events (through script overrides the tests install)
// and opens up the helpers content reaches.
UCLASS()
class UTestPhotoModeMenu : public UPhotoModeMenu, public IPhotoModeInterface
{
	GENERATED_BODY()

public:
	UTestPhotoModeMenu() { bIsFocusable = true; }

	virtual void SetEnteredState_Implementation(bool EnteredFromSystemMenu) override { EnteredStates.Add(EnteredFromSystemMenu); }

	static void CountEvents();
	int32 Count(const TCHAR* Event) const { return Events.FindRef(Event); }

	void SetAdjustmentsHidden(bool bHidden) { bAdjustmentsHidden = bHidden; }
	void SetAccelerationRepeats(int32 Repeats) { SelectionAccelerationLoop = Repeats; }
	int32 SliderSpeed() const { return GetSliderSpeed(); }
	void Scale(UWidget* Logo, float Value, FVector2D Bounds) { SetLogoScale(Logo, Value, Bounds); }

	TMap<FString, int32> Events;
	TArray<bool> EnteredStates;
};
