#pragma once

#include "CoreMinimal.h"
#include "UI/ActorAdornmentWidget.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "DeadPlayerActorAdornmentWidget.generated.h"

class APlayerCharacter;
class APlayerCharacterReviveInteractor;
class UCanvasPanel;
class UCorvainTutorialWidget;
class UProgressBar;
class URichTextBlock;
class UWidgetAnimation;

/*
 * The marker over a downed co-op partner, an adornment of the partner's revive interactor that
 * aims itself at the top of the partner's capsule. Off screen an arrow turns towards the partner;
 * near and on screen a box opens with the title, and with the revive part while the local player
 * can revive. It fades with the interactor's active flag and shrinks with distance. The first
 * time a partner lies downed it shows the revive tutorial.
 */
UCLASS(Blueprintable)
class QUILLARK_API UDeadPlayerActorAdornmentWidget : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UDeadPlayerActorAdornmentWidget();

	virtual void Update_Implementation(float DeltaTime) override;

	// Written by the revive interactor from its own active flag.
	bool bActive = false;
	bool IsExpanded() const { return bExpanded; }
	bool IsReviveShown() const { return bReviveShown; }
	float GetCachedDistance() const { return CachedDistance; }

protected:
	virtual void NativeConstruct() override;
	virtual void OnAnimationFinished(const UWidgetAnimation* Animation) override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetOptional))
	UWidget* Arrow = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetOptional))
	UCanvasPanel* CanvasPanel_Expanded = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetOptional))
	UCanvasPanel* CanvasPanel_Revive = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetOptional))
	UProgressBar* ProgressBar_Revive = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetOptional))
	URichTextBlock* RichText_Title = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Anim_Pulse = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Anim_BoxOpen = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Anim_ReviveOpen = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment")
	FText Text_Title;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment")
	FText Text_Revive;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment")
	FString TitleTextStyle;
	// Nearer than this (and on screen) the box opens.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment")
	float ExpandedRange = 3000.f;
	// From ExpandedRange to here the widget shrinks from 1 to MinimumScale.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment")
	float MinimumScaleRange = 5000.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment")
	float MinimumScale = 0.6f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adornment")
	TSoftClassPtr<UCorvainTutorialWidget> ReviveTutorialClass;

private:
	UFUNCTION()
	void UpdateReviveState(bool bIsReviving, APlayerCharacter* BeingRevived, float ReviveProgress);

	void UpdateArrow(float DeltaTime);
	void UpdateExpandedState();
	void UpdateTargetPoint();
	void SetTitle(const FText& Text);

	bool bExpanded = false;
	bool bReviveShown = false;
	float CachedDistance = 0.f;
	TWeakObjectPtr<APlayerCharacterReviveInteractor> ReviveInteractor;
};
