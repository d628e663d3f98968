#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "SystemSettingsTypes.generated.h"

class UWidget;

// Which preview panel explains a setting.
UENUM(BlueprintType)
enum class PreviewPanelType : uint8
{
	Preview_Default = 0,
	Preview_ButtonMapping = 1,
	Preview_KeyboardButtonMapping = 2,
	Preview_Subtitles = 3,
	Preview_ColourBlindness = 4,
	Preview_UI = 5,
	Preview_DynamicRange = 6,
	Preview_ControllerSetup = 7,
	Preview_Crosshair = 8,
	Preview_AltFireIndicator = 9,
	Preview_Graphics = 10,
	Preview_BootGraphics = 11,
	Preview_Language = 12,
	MAX = 13,
};

// How the preview panel shows while a setting has the focus.
UENUM(BlueprintType)
enum class E_RequiredPreviewState : uint8
{
	Visible = 0,
	Hidden = 1,
	Collapsed = 2,
};

// The items of one content page of a settings tab, in focus order.
USTRUCT(BlueprintType)
struct QUILLARK_API FSettingPage
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	TArray<UWidget*> SettingItems;
};

// A language the settings offer.
USTRUCT(BlueprintType)
struct QUILLARK_API FGameLanguageDataTableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FText OptionText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FText PreviewText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FString LanguageCode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FString LocaleCode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FName Font;
};

// The panel shown for one preview type.
USTRUCT(BlueprintType)
struct QUILLARK_API FPreviewPanelsDataTableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	PreviewPanelType Type = PreviewPanelType::Preview_Default;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	UClass* PreviewSampleObject = nullptr;
};
