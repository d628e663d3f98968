/*
 * Turns key events and ticks into photo mode's actions, most of which are events that content
 * implements. A key press marks the exit hold or raises a navigation event, the tick adds up the
 * hold time, and a key release closes, toggles, resets or asks for the photo. Entering the screen
 * records which of the exit and toggle keys are already down, and the release handlers use those
 * flags up. A screenshot request keeps a delegate handle from asking until the engine reports back
 * or the screen is destroyed. The logo helpers share the last scale and slider values, so a change
 * of one can reapply the other.
 */
#include "UI/PhotoModeMenu.h"

#include "Blueprint/WidgetLayoutLibrary.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/VerticalBox.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Input/Events.h"
#include "Quillark.h"
#include "Engine/UnrealClient.h"
#include "ZRNGameInstance.h"
#include "ZRNInputBlueprintLibrary.h"

const FName UPhotoModeMenu::CloseMenu_ActionName(TEXT("MenuBackOut"));
const FName UPhotoModeMenu::MenuNavigateTabLeft_ActionName(TEXT("MenuNavigateTabLeft"));
const FName UPhotoModeMenu::MenuNavigateTabRight_ActionName(TEXT("MenuNavigateTabRight"));
const FName UPhotoModeMenu::PhotoModeNavigateLeft_ActionName(TEXT("PhotoModeNavigateLeft"));
const FName UPhotoModeMenu::PhotoModeNavigateRight_ActionName(TEXT("PhotoModeNavigateRight"));
const FName UPhotoModeMenu::PhotoModeNavigateUp_ActionName(TEXT("PhotoModeNavigateUp"));
const FName UPhotoModeMenu::PhotoModeNavigateDown_ActionName(TEXT("PhotoModeNavigateDown"));
const FName UPhotoModeMenu::PhotoModeReset_ActionName(TEXT("PhotoModeReset"));
const FName UPhotoModeMenu::TakePhoto_ActionName(TEXT("PhotoModeTakePhoto"));
const FName UPhotoModeMenu::ToggleAdjustments_ActionName(TEXT("PhotoModeToggleAdjustments"));
const FName UPhotoModeMenu::ToggleGrid_ActionName(TEXT("PhotoModeToggleGrid"));
const FName UPhotoModeMenu::ToggleUi_ActionName(TEXT("PhotoModeToggleUI"));

namespace
{
	const TCHAR* const ScreenshotBaseName = TEXT("QuillarkScreenshot");
	// Slider acceleration: a tier a spacing of repeats, each doubling the step of the one below.
	constexpr int32 TopTierFactor = 4;
	constexpr int32 MiddleTierFactor = 2;
}

// Photo mode pauses the effects update rather than switching it off, so the picture keeps them.
UPhotoModeMenu::UPhotoModeMenu()
{
	bPauseEffectsUpdate = true;
	bDisableEffectsUpdate = false;
	// One null entry keeps index 0 valid: the tab count starts at 1 and the selected tab reads as
	// null until content fills the array.
	SelectableTabs.Add(nullptr);
}

bool UPhotoModeMenu::IsTimeDilationModeEnabled() const
{
	// Entering and leaving both ask this, so the answer has to stay the same while the screen is
	// up; otherwise the saved dilation and the restored one do not pair up.
	return bTimeDilationMode && !GetPauseGame();
}

void UPhotoModeMenu::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	if (IsTimeDilationModeEnabled())
	{
		// Read before the next line overwrites it; leaving the screen puts this value back.
		SavedTimeDilation = GetTimeDilation();
		SetTimeDilation(TimeDilationValue);
	}
	if (UZRNGameInstance* GameInstance = UZRNGameInstance::TryGetInstance(this))
	{
		GameInstance->SetIsPhotoModeEnabled(true);
	}
	CheckForHeldInputs();
}

void UPhotoModeMenu::NativeExitScreen(const FZRNScreenEntry& Entry)
{
	Super::NativeExitScreen(Entry);
	if (IsTimeDilationModeEnabled())
	{
		SetTimeDilation(SavedTimeDilation);
	}
	if (UZRNGameInstance* GameInstance = UZRNGameInstance::TryGetInstance(this))
	{
		GameInstance->SetIsPhotoModeEnabled(false);
	}
}

// A screen gone before the engine served its picture leaves no binding to a dead screen.
void UPhotoModeMenu::NativeDestroyScreen()
{
	UnbindScreenshot();
	Super::NativeDestroyScreen();
}

// The release of a key that was down when the screen opened (the key that opened it, say) must
// not leave or toggle at once.
void UPhotoModeMenu::CheckForHeldInputs()
{
	const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (Controller == nullptr)
	{
		// Without a controller the four flags keep their earlier values.
		return;
	}
	// True when at least one key mapped to the action is down at this moment.
	const auto AnyKeyDown = [Controller](FName Action) {
		TArray<FKey> Keys;
		UZRNInputBlueprintLibrary::GetZRNInputActionKeys(Action, Keys, true, true, true);
		return Keys.ContainsByPredicate([Controller](const FKey& Key) { return Controller->IsInputKeyDown(Key); });
	};
	bSuppressExitRelease = AnyKeyDown(CloseMenu_ActionName);
	bSuppressAdjustmentsToggle = AnyKeyDown(ToggleAdjustments_ActionName);
	bSuppressGridToggle = AnyKeyDown(ToggleGrid_ActionName);
	bSuppressUIToggle = AnyKeyDown(ToggleUi_ActionName);
}

void UPhotoModeMenu::NativeTickScreen(float DeltaTime, bool bTopmost)
{
	Super::NativeTickScreen(DeltaTime, bTopmost);
	if (bScreenshotInProgress)
	{
		// A hold does not build up while a picture is being taken; it counts again from zero
		// afterwards.
		ExitProgress = 0.f;
		UpdateExitWidget();
		// Asked again because UpdateExitWidget runs content, which can clear the flag; the hold
		// then counts in this same tick.
		if (bScreenshotInProgress)
		{
			return;
		}
	}
	if (bSuppressExitRelease || !bExitInputHeld)
	{
		return;
	}
	// Reaching the timer does not close the screen, it only stops the count; EndHoldExit closes on
	// release. With a timer of 2, a progress of 1.99 plus a tick of 0.02 ends at 2.01.
	if (ExitProgress < ExitTimer)
	{
		ExitProgress += DeltaTime;
		UpdateExitWidget();
	}
}

FReply UPhotoModeMenu::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	ReportInputType(InKeyEvent.GetKey());
	if (UCorvainHelperLibrary::IsBoundForInputAction(InKeyEvent, CloseMenu_ActionName))
	{
		bExitInputHeld = true;
	}
	// With the adjustments hidden there is nothing to navigate, so these keys raise no event.
	if (!bAdjustmentsHidden)
	{
		RaiseNavigationEvent(InKeyEvent);
	}
	// Unhandled even when a key was used, so the event goes on to the parent widgets.
	return FReply::Unhandled();
}

void UPhotoModeMenu::RaiseNavigationEvent(const FKeyEvent& KeyEvent)
{
	// The first match ends the search, so the row order decides when one key is bound to two of
	// these actions.
	const struct
	{
		FName Action;
		void (UPhotoModeMenu::*Event)();
	} Events[] = {
		{PhotoModeNavigateLeft_ActionName, &UPhotoModeMenu::InputLeft},
		{PhotoModeNavigateRight_ActionName, &UPhotoModeMenu::InputRight},
		{PhotoModeNavigateDown_ActionName, &UPhotoModeMenu::InputDown},
		{PhotoModeNavigateUp_ActionName, &UPhotoModeMenu::InputUp},
		{MenuNavigateTabLeft_ActionName, &UPhotoModeMenu::InputTabLeft},
		{MenuNavigateTabRight_ActionName, &UPhotoModeMenu::InputTabRight},
	};
	for (const auto& Entry : Events)
	{
		if (UCorvainHelperLibrary::IsBoundForInputAction(KeyEvent, Entry.Action))
		{
			(this->*Entry.Event)();
			return;
		}
	}
}

bool UPhotoModeMenu::ConsumeSuppressed(bool& bSuppressed)
{
	const bool bWas = bSuppressed;
	bSuppressed = false;
	return bWas;
}

FReply UPhotoModeMenu::NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	const auto Is = [&InKeyEvent](FName Action) { return UCorvainHelperLibrary::IsBoundForInputAction(InKeyEvent, Action); };
	// One release triggers at most one branch, so the order of the tests matters for a key bound
	// to several actions.
	if (Is(ToggleUi_ActionName))
	{
		if (!ConsumeSuppressed(bSuppressUIToggle))
		{
			ActionToggleUI();
		}
	}
	else if (Is(CloseMenu_ActionName))
	{
		EndHoldExit();
	}
	else if (Is(ToggleAdjustments_ActionName))
	{
		if (!ConsumeSuppressed(bSuppressAdjustmentsToggle))
		{
			ActionToggleAdjustments();
		}
	}
	else if (Is(ToggleGrid_ActionName))
	{
		if (!ConsumeSuppressed(bSuppressGridToggle))
		{
			ActionToggleGrid();
		}
	}
	else if (Is(PhotoModeReset_ActionName))
	{
		ActionResetCurrentTabSettings();
	}
	else if (Is(PhotoModeNavigateLeft_ActionName) || Is(PhotoModeNavigateRight_ActionName))
	{
		// The next press starts again from the slowest tier of GetSliderSpeed.
		SelectionAccelerationLoop = 0;
	}
	else if (Is(TakePhoto_ActionName))
	{
		StartScreenshot();
	}
	return FReply::Unhandled();
}

void UPhotoModeMenu::EndHoldExit()
{
	// A suppressed release only spends the flag, a full hold closes, and an early release does
	// neither. The hold is cleared in all three cases: letting go after 1.5 of 2 seconds starts
	// over from 0.
	if (bSuppressExitRelease)
	{
		bSuppressExitRelease = false;
	}
	else if (ExitProgress >= ExitTimer)
	{
		InputAction_CloseMenu();
	}
	bExitInputHeld = false;
	ExitProgress = 0.f;
	UpdateExitWidget();
}

// One request at a time: a second binding would raise the finished event twice for one picture.
FText UPhotoModeMenu::TakeScreenShot()
{
	if (ScreenshotRequestHandle.IsValid())
	{
		UE_LOG(LogQuillark, Warning, TEXT("PhotoMode: a screenshot is already being taken"));
		return FText::GetEmpty();
	}
	// Asked before binding, so a refused request leaves no handle behind to block the next one.
	if (!FScreenshotRequest::RequestScreenshot(ScreenshotBaseName, true, true))
	{
		return FText::GetEmpty();
	}
	// The delegate is shared by the whole engine, so the handle is kept to remove just this
	// binding later.
	ScreenshotRequestHandle = FScreenshotRequest::OnScreenshotRequestProcessed().AddUObject(this, &UPhotoModeMenu::ScreenshotFinished);
	return FText::FromString(FScreenshotRequest::GetFilename());
}

void UPhotoModeMenu::ScreenshotFinished()
{
	// Unbound before content hears of it, so content can ask for another picture from inside the
	// event.
	UnbindScreenshot();
	ScreenshotFinishedBP();
}

void UPhotoModeMenu::UnbindScreenshot()
{
	if (ScreenshotRequestHandle.IsValid())
	{
		FScreenshotRequest::OnScreenshotRequestProcessed().Remove(ScreenshotRequestHandle);
		ScreenshotRequestHandle.Reset();
	}
}

int32 UPhotoModeMenu::GetSliderSpeed() const
{
	const int32 Spacing = AccelerationTierSpacing;
	const int32 Repeats = SelectionAccelerationLoop;
	// Tested from the top tier down, with strict comparisons. With a spacing of 10 and a step of
	// 3, repeats 0 to 10 give 0, 11 to 20 give 3, 21 to 30 give 6, and 31 upwards give 12.
	if (Repeats > 3 * Spacing)
	{
		return TopTierFactor * AccelerationTierSpeedStep;
	}
	if (Repeats > 2 * Spacing)
	{
		return MiddleTierFactor * AccelerationTierSpeedStep;
	}
	return Repeats > Spacing ? AccelerationTierSpeedStep : 0;
}

FVector2D UPhotoModeMenu::GetScreenSize() const
{
	if (GetOwningLocalPlayer() == nullptr)
	{
		return FVector2D::ZeroVector;
	}
	UPhotoModeMenu* Self = const_cast<UPhotoModeMenu*>(this);
	// Dividing by the viewport scale turns pixels into the units canvas slots use: 3840 x 2160 at
	// scale 2 gives 1920 x 1080.
	return UWidgetLayoutLibrary::GetViewportSize(Self) / UWidgetLayoutLibrary::GetViewportScale(this);
}

void UPhotoModeMenu::SetLogoPosition(UWidget* Canvas, FVector2D SliderValues, FVector2D LogoBounds)
{
	// Stored even when there is no canvas slot, because SetLogoScale reuses it.
	LogoSliderValues = SliderValues;
	UCanvasPanelSlot* CanvasSlot = Canvas != nullptr ? Cast<UCanvasPanelSlot>(Canvas->Slot) : nullptr;
	if (CanvasSlot == nullptr)
	{
		return;
	}
	const FVector2D Screen = GetScreenSize();
	const float Width = LogoScaleFactor * LogoBounds.X;
	const float Height = LogoScaleFactor * LogoBounds.Y;
	// Treats the position as the logo's middle, so sliders from 0 to 1 keep it inside the screen.
	// On a 1920 wide screen with a 400 wide logo, 0.15 gives 200 + 1520 * 0.15 = 428.
	CanvasSlot->SetPosition(FVector2D(Width / 2.f + (Screen.X - Width) * SliderValues.X, Height / 2.f + (Screen.Y - Height) * SliderValues.Y));
}

void UPhotoModeMenu::SetLogoScale(UWidget* Canvas, float Scale, FVector2D LogoBounds)
{
	LogoScaleFactor = Scale + 1.f;
	UCanvasPanelSlot* CanvasSlot = Canvas != nullptr ? Cast<UCanvasPanelSlot>(Canvas->Slot) : nullptr;
	if (CanvasSlot != nullptr)
	{
		// Scale 0 gives LogoScaleMin and scale 1 gives the sum of both values; 0.5 with 2000 and
		// 150 gives 1150.
		const float Side = Scale * LogoScaleMax + LogoScaleMin;
		CanvasSlot->SetSize(FVector2D(Side, Side));
	}
	// Has to follow the new factor, since the room left for the logo depends on its scaled bounds.
	SetLogoPosition(Canvas, LogoSliderValues, LogoBounds);
}

FVector2D UPhotoModeMenu::GetAdjustedLogoPosition(FVector2D Position, FVector2D LogoBounds) const
{
	const FVector2D Screen = GetScreenSize();
	const float HalfWidth = LogoScaleFactor * LogoBounds.X / 2.f;
	const float HalfHeight = LogoScaleFactor * LogoBounds.Y / 2.f;
	// Right and bottom are corrected before left and top, so a logo larger than the screen ends up
	// aligned to the left and top edges. With a width of 1920 and a half width of 200, X 1800
	// becomes 1720 and X 100 becomes 200.
	if (Screen.X < HalfWidth + Position.X)
	{
		Position.X = Screen.X - HalfWidth;
	}
	if (HalfHeight + Position.Y > Screen.Y)
	{
		Position.Y = Screen.Y - HalfHeight;
	}
	if (Position.X - HalfWidth < 0.f)
	{
		Position.X = HalfWidth;
	}
	if (Position.Y - HalfHeight < 0.f)
	{
		Position.Y = HalfHeight;
	}
	return Position;
}
