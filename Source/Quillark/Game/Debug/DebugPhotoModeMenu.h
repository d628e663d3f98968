#pragma once

#include "CoreMinimal.h"
#include "UI/PhotoModeMenu.h"
#include "DebugPhotoModeMenu.generated.h"

class APhotoModeActor;
class UTextBlock;
class UVerticalBox;
class UWidget;

// Content's logic of the photo mode screen until content scripts exist: it spawns the photo
// camera where the player's view is when the screen opens and destroys it when the screen goes;
// two tabs of settings (camera: field of view and roll; lens: depth-of-field strength and focal
// distance), up and down pick a setting, left and right change it by the accelerated slider step;
// the toggles show and hide the adjustments, the grid and the whole screen; the photo key takes
// the picture; the exit bar fills while "MenuBackOut" is held.
UCLASS(Blueprintable)
class QUILLARK_API UDebugPhotoModeMenu : public UPhotoModeMenu
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, Category = "PhotoMode")
	TSubclassOf<APhotoModeActor> PhotoModeActorClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "PhotoMode", meta = (BindWidgetOptional))
	UVerticalBox* CameraTab = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "PhotoMode", meta = (BindWidgetOptional))
	UVerticalBox* LensTab = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "PhotoMode", meta = (BindWidgetOptional))
	UWidget* ExitBar = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "PhotoMode", meta = (BindWidgetOptional))
	UWidget* Adjustments = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "PhotoMode", meta = (BindWidgetOptional))
	UWidget* Grid = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "PhotoMode", meta = (BindWidgetOptional))
	UWidget* Logo = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "PhotoMode", meta = (BindWidgetOptional))
	UTextBlock* SettingLabel = nullptr;
	// The exit bar's width when full.
	UPROPERTY(EditDefaultsOnly, Category = "PhotoMode")
	float ExitBarWidth = 400.f;

	static void InstallContentLogic();

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeDestroyScreen() override;

	APhotoModeActor* GetCamera() const { return Camera; }
	// The setting of the shown tab that left and right change.
	FString DescribeSetting() const;

private:
	void SpawnCamera();
	void StepSetting(int32 Direction);
	void SelectSetting(int32 Direction);
	void SelectTab(int32 Direction);
	void ResetTab();
	void ShowState();
	void StartPhoto();
	void UpdateExitBar();

	UPROPERTY(Transient)
	APhotoModeActor* Camera = nullptr;
	float Roll = 0.f;
};
