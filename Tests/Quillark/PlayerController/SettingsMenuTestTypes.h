#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Components/WidgetSwitcher.h"
#include "UI/BasePreviewSampleWidget.h"
#include "UI/SysSettingsTab.h"
#include "UI/SystemSettingBase.h"
#include "UI/SystemSettingsMenu.h"
#include "ZRNSaveGame.h"
#include "SettingsMenuTestTypes.generated.h"

// A setting (or vertical tab, or tab button) that takes the focus.
UCLASS()
class USettingsTestSetting : public USystemSettingBase
{
	GENERATED_BODY()

public:
	USettingsTestSetting() { SetIsFocusable(true); }
	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override { return FVector2D(100.f, 40.f); }
};

// A page item that cannot take the focus: a header.
UCLASS()
class USettingsTestHeader : public UUserWidget
{
	GENERATED_BODY()

public:
	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override { return FVector2D(100.f, 40.f); }
};

// A tab page whose panels the test builds.
UCLASS()
class USettingsTestTab : public USysSettingsTab
{
	GENERATED_BODY()

public:
	void SetPanels(UPanelWidget* LeftPanel, UWidgetSwitcher* Pages)
	{
		LeftHandVBox = LeftPanel;
		VerticalOptionSwitcher = Pages;
	}
	void SetVerticalTabIndex(int32 Index) { VerticalTabIndex = Index; }
	UPanelWidget* GetLeftPanel() const { return LeftHandVBox; }
	UWidgetSwitcher* GetPages() const { return VerticalOptionSwitcher; }
	using USysSettingsTab::NativeOnPreviewMouseButtonDown;
};

UCLASS()
class USettingsTestMenu : public USystemSettingsMenu
{
	GENERATED_BODY()

public:
	using USystemSettingsMenu::NativeOnKeyDown;
	using USystemSettingsMenu::NativeOnKeyUp;
	using USystemSettingsMenu::OnShoulderLeft;
	using USystemSettingsMenu::OnShoulderRight;
};

UCLASS()
class USettingsTestPreview : public UBasePreviewSampleWidget
{
	GENERATED_BODY()
};

// Records the save game's write requests and the menu's shoulder broadcasts.
UCLASS()
class USettingsTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleDirty(ESavePriority SavePriority) { Requests.Add(int32(SavePriority)); }
	UFUNCTION()
	void HandleShoulder(bool bIsShoulderLeft, int32 OldTab) { Shoulders.Add(FString::Printf(TEXT("%s from %d"), bIsShoulderLeft ? TEXT("left") : TEXT("right"), OldTab)); }

	TArray<int32> Requests;
	TArray<FString> Shoulders;
};
