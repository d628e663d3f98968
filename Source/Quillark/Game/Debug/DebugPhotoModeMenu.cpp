/*
 * Turns the photo mode screen's input events into settings of a camera actor it spawns, and
 * redraws the menu after each change. InstallContentLogic binds the event names to the methods;
 * NativeEnterScreen makes the camera and NativeDestroyScreen ends it. The selected tab and setting
 * indices decide which value a step changes and which one the label describes, so StepSetting,
 * DescribeSetting and ResetTab must agree on what each index means.
 */
#include "Game/Debug/DebugPhotoModeMenu.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Quillark.h"
#include "UI/PhotoMode/PhotoModeActor.h"

namespace
{
	// Both the wrap in SelectSetting and the first-or-second choice in the setting methods depend
	// on there being two settings a tab.
	constexpr int32 SettingsPerTab = 2;
	constexpr int32 MaxDepthOfFieldIntensity = 10;
	constexpr int32 MinFieldOfView = 5;
	constexpr int32 MaxFieldOfView = 170;
	constexpr float FocalDistanceStep = 50.f;
	constexpr float RollStep = 5.f;

	void ShowIf(UWidget* Widget, bool bShown)
	{
		if (Widget != nullptr)
		{
			Widget->SetVisibility(bShown ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
	}

	using FMenuAction = void (*)(UDebugPhotoModeMenu&);
}

void UDebugPhotoModeMenu::InstallContentLogic()
{
	UClass* Class = StaticClass();
	// The actions are plain function pointers, so the lambdas passed in must capture nothing; each
	// reaches its menu through the argument.
	const auto On = [Class](const TCHAR* Event, FMenuAction Action) {
		Class->SetScriptOverride(Event, [Action](UObject* Self, void*) { Action(*static_cast<UDebugPhotoModeMenu*>(Self)); });
	};
	On(TEXT("InputLeft"), [](UDebugPhotoModeMenu& Menu) { Menu.StepSetting(-1); });
	On(TEXT("InputRight"), [](UDebugPhotoModeMenu& Menu) { Menu.StepSetting(1); });
	On(TEXT("InputUp"), [](UDebugPhotoModeMenu& Menu) { Menu.SelectSetting(-1); });
	On(TEXT("InputDown"), [](UDebugPhotoModeMenu& Menu) { Menu.SelectSetting(1); });
	On(TEXT("InputTabLeft"), [](UDebugPhotoModeMenu& Menu) { Menu.SelectTab(-1); });
	On(TEXT("InputTabRight"), [](UDebugPhotoModeMenu& Menu) { Menu.SelectTab(1); });
	On(TEXT("ActionResetCurrentTabSettings"), [](UDebugPhotoModeMenu& Menu) { Menu.ResetTab(); });
	On(TEXT("ActionToggleAdjustments"), [](UDebugPhotoModeMenu& Menu) { Menu.bAdjustmentsHidden = !Menu.bAdjustmentsHidden; Menu.ShowState(); });
	On(TEXT("ActionToggleGrid"), [](UDebugPhotoModeMenu& Menu) { Menu.bGridHidden = !Menu.bGridHidden; Menu.ShowState(); });
	On(TEXT("ActionToggleUI"), [](UDebugPhotoModeMenu& Menu) { Menu.bUIHidden = !Menu.bUIHidden; Menu.ShowState(); });
	On(TEXT("StartScreenshot"), [](UDebugPhotoModeMenu& Menu) { Menu.StartPhoto(); });
	// Ends the state StartPhoto began.
	On(TEXT("ScreenshotFinishedBP"), [](UDebugPhotoModeMenu& Menu) { Menu.bScreenshotInProgress = false; });
	On(TEXT("UpdateExitWidget"), [](UDebugPhotoModeMenu& Menu) { Menu.UpdateExitBar(); });
}

void UDebugPhotoModeMenu::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	// The screen can be entered more than once, so the list is rebuilt. Its order matters: index 0
	// is the camera tab and index 1 the lens tab.
	SelectableTabs.Reset();
	SelectableTabs.Add(CameraTab);
	SelectableTabs.Add(LensTab);
	// An entry that is not fresh keeps the camera and the settings already made on it.
	if (bFreshEntry)
	{
		SpawnCamera();
	}
	// The screen's keys come to it through the focus; what it leaves goes on to the camera.
	SetUserFocus(GetOwningPlayer());
	ShowState();
	UpdateExitBar();
}

// The camera goes with the screen: its end hands the player's view and input back.
void UDebugPhotoModeMenu::NativeDestroyScreen()
{
	if (IsValid(Camera))
	{
		Camera->Destroy();
		// Read after the camera's Destroy, so the line names the actor the view ended up on.
		const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
		const AActor* View = Controller != nullptr ? Controller->GetViewTarget() : nullptr;
		UE_LOG(LogQuillark, Log, TEXT("PhotoMode: the view is back on %s"), View != nullptr ? *View->GetName() : TEXT("nothing"));
	}
	Camera = nullptr;
	Super::NativeDestroyScreen();
}

void UDebugPhotoModeMenu::SpawnCamera()
{
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	UWorld* World = GetWorld();
	// Without a controller, world or camera class no camera is made; the other methods check for
	// that and the menu still shows.
	if (Controller == nullptr || World == nullptr || PhotoModeActorClass.Get() == nullptr)
	{
		return;
	}
	const AActor* Before = Controller->GetViewTarget();
	UE_LOG(LogQuillark, Log, TEXT("PhotoMode: the view was on %s"), Before != nullptr ? *Before->GetName() : TEXT("nothing"));
	const APlayerCameraManager* View = Controller->PlayerCameraManager;
	const FVector Location = View != nullptr ? View->GetCameraLocation() : FVector::ZeroVector;
	const FRotator Rotation = View != nullptr ? View->GetCameraRotation() : FRotator::ZeroRotator;
	// The camera starts where the player was looking, but level: only pitch and yaw are taken
	// over.
	Camera = World->SpawnActor<APhotoModeActor>(PhotoModeActorClass.Get(), Location, FRotator(Rotation.Pitch, Rotation.Yaw, 0.f));
	if (Camera != nullptr)
	{
		Camera->UpdateCameraSettings();
	}
}

// Tab 0 holds field of view and roll, the other depth of field and focal distance. Without a
// camera the text is empty, which blanks the label.
FString UDebugPhotoModeMenu::DescribeSetting() const
{
	if (!IsValid(Camera))
	{
		return FString();
	}
	const bool bFirst = SelectedSettingIndex == 0;
	if (SelectedTabIndex == 0)
	{
		return bFirst ? FString::Printf(TEXT("Field of view: %d"), Camera->FieldOfView) : FString::Printf(TEXT("Roll: %.0f"), Roll);
	}
	return bFirst ? FString::Printf(TEXT("Depth of field: %d"), Camera->DepthOfFieldIntensity) : FString::Printf(TEXT("Focal distance: %.0f"), Camera->DepthOfFieldDistance);
}

// Each press while the key repeats counts toward the slider's acceleration; a release resets it.
void UDebugPhotoModeMenu::StepSetting(int32 Direction)
{
	if (!IsValid(Camera))
	{
		return;
	}
	// Counted before the speed is read for this press.
	++SelectionAccelerationLoop;
	// At least 1, so a slider speed of 0 still moves the value. A speed of 3 to the left gives -3,
	// which is -15 on the roll or -150 on the focal distance.
	const int32 Step = Direction * FMath::Max(1, GetSliderSpeed());
	const bool bFirst = SelectedSettingIndex == 0;
	if (SelectedTabIndex == 0 && bFirst)
	{
		Camera->FieldOfView = FMath::Clamp(Camera->FieldOfView + Step, MinFieldOfView, MaxFieldOfView);
	}
	else if (SelectedTabIndex == 0)
	{
		// Roll is kept in the menu and pushed to the camera. It stops at either end instead of
		// wrapping: 178 plus one step stays at 180.
		Roll = FMath::Clamp(Roll + Step * RollStep, -180.f, 180.f);
		Camera->SetRollValue(Roll);
	}
	else if (bFirst)
	{
		Camera->DepthOfFieldIntensity = FMath::Clamp(Camera->DepthOfFieldIntensity + Step, 0, MaxDepthOfFieldIntensity);
	}
	else
	{
		// Only the near end is bounded; the distance has no upper limit here.
		Camera->DepthOfFieldDistance = FMath::Max(0.f, Camera->DepthOfFieldDistance + Step * FocalDistanceStep);
	}
	Camera->UpdateCameraSettings();
	ShowState();
}

void UDebugPhotoModeMenu::SelectSetting(int32 Direction)
{
	// The count is added because % keeps the sign in C++: going up from 0 gives (0 - 1 + 2) % 2 =
	// 1 instead of -1.
	SelectedSettingIndex = (SelectedSettingIndex + Direction + SettingsPerTab) % SettingsPerTab;
	ShowState();
}

void UDebugPhotoModeMenu::SelectTab(int32 Direction)
{
	// At least 1, so the remainder below never divides by zero.
	const int32 Count = FMath::Max(1, GetTabCount());
	SelectedTabIndex = (SelectedTabIndex + Direction + Count) % Count;
	// A new tab starts on its first setting.
	SelectedSettingIndex = 0;
	ShowState();
}

void UDebugPhotoModeMenu::ResetTab()
{
	if (!IsValid(Camera))
	{
		return;
	}
	const APhotoModeActor* Defaults = GetDefault<APhotoModeActor>();
	// Only the shown tab's two values go back; the other tab keeps what was set.
	if (SelectedTabIndex == 0)
	{
		Camera->FieldOfView = Defaults->FieldOfView;
		Roll = 0.f;
		Camera->SetRollValue(Roll);
	}
	else
	{
		Camera->DepthOfFieldIntensity = Defaults->DepthOfFieldIntensity;
		Camera->DepthOfFieldDistance = Defaults->DepthOfFieldDistance;
	}
	Camera->UpdateCameraSettings();
	ShowState();
}

void UDebugPhotoModeMenu::ShowState()
{
	// Hiding the UI overrides the other two flags without changing them, so showing it again
	// brings back the adjustments and grid as they were.
	ShowIf(Adjustments, !bUIHidden && !bAdjustmentsHidden);
	ShowIf(Grid, !bUIHidden && !bGridHidden);
	ShowIf(Logo, !bUIHidden);
	ShowIf(ExitBar, !bUIHidden);
	for (int32 Index = 0; Index < SelectableTabs.Num(); ++Index)
	{
		// A tab missing from the layout is a null entry that ShowIf skips, so the indices of the
		// rest hold.
		ShowIf(SelectableTabs[Index], Index == SelectedTabIndex);
	}
	if (SettingLabel != nullptr)
	{
		SettingLabel->SetText(FText::FromString(DescribeSetting()));
	}
}

void UDebugPhotoModeMenu::StartPhoto()
{
	if (IsValid(Camera))
	{
		const FVector At = Camera->GetActorLocation();
		UE_LOG(LogQuillark, Log, TEXT("PhotoMode: photo from (%.0f, %.0f, %.0f), %.0f from the player, %s"), At.X, At.Y, At.Z,
			FVector::Dist(At, Camera->GetAnchorLocation()), *DescribeSetting());
	}
	// Raised before the call, so a finish event that comes during it is not overwritten
	// afterwards.
	bScreenshotInProgress = true;
	const FText File = TakeScreenShot();
	// An empty result is taken to mean that no photo is under way, so the flag is lowered here
	// instead of waiting for the finish event.
	if (File.IsEmpty())
	{
		bScreenshotInProgress = false;
	}
}

void UDebugPhotoModeMenu::UpdateExitBar()
{
	UCanvasPanelSlot* BarSlot = ExitBar != nullptr ? Cast<UCanvasPanelSlot>(ExitBar->Slot) : nullptr;
	if (BarSlot != nullptr)
	{
		// Only the width follows the progress, the height is kept: a full width of 200 at 0.25
		// gives 50. The clamp holds the bar between empty and full.
		BarSlot->SetSize(FVector2D(ExitBarWidth * FMath::Clamp(GetExitProgress(), 0.f, 1.f), BarSlot->GetSize().Y));
	}
}
