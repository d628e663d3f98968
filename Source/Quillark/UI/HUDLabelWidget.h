#pragma once

#include "CoreMinimal.h"
#include "Game/Components/HUDDetailsData.h"
#include "Layout/Margin.h"
#include "UI/CorvainWidgetBase.h"
#include "HUDLabelWidget.generated.h"

class AActor;
class APlayerCharacter;
class UAnimatedLabelContainerWidget;

// Runs when the label gives the widget its target; the widget's frame binds it.
DECLARE_DYNAMIC_DELEGATE_ThreeParams(FHUDLabelTargetSetSignature, UObject*, TargetObject, AActor*, LabelOwner, APlayerCharacter*, PlayerCharacter);

/*
 * The content of a world label: it shows the details of the thing labelled (content draws them)
 * and answers the label's placement questions (its size, a static place, margins, a last say on
 * the position). It sits inside an animated label container, its frame.
 */
UCLASS(Blueprintable)
class QUILLARK_API UHUDLabelWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// The nearest animated container above it; null when none.
	UFUNCTION(BlueprintPure, Category = "Label")
	UAnimatedLabelContainerWidget* GetContainerWidget() const;
	UFUNCTION(BlueprintPure, Category = "Label")
	UObject* GetTargetActor() const { return TargetActor; }
	UFUNCTION(BlueprintPure, Category = "Label")
	APlayerCharacter* GetPlayerCharacter() const { return PlrCharacter; }
	UFUNCTION(BlueprintCallable, Category = "Label")
	void SetContainerBorderColor(FLinearColor LinearColor);
	UFUNCTION(BlueprintCallable, Category = "Label")
	void SetContainerHeadingText(const FText& Text);

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Label")
	FVector2D GetLabelDesiredSize() const;
	virtual FVector2D GetLabelDesiredSize_Implementation() const { return GetDesiredSize(); }
	// Asked by the label after it clamped the position into the margins.
	UFUNCTION(BlueprintNativeEvent, Category = "Label")
	FVector2D GetPositionOverride(FVector2D Position, FVector2D ScreenSize);
	virtual FVector2D GetPositionOverride_Implementation(FVector2D Position, FVector2D ScreenSize) { return Position; }
	UFUNCTION(BlueprintNativeEvent, Category = "Label")
	bool HasStaticPosition();
	virtual bool HasStaticPosition_Implementation() { return false; }
	virtual void SetupLabel(const FHUDDetailsData& Details) { ReceiveSetupLabel(Details); }

	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void GetMarginOverride(FMargin& Margin);
	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void ReceiveSetupLabel(const FHUDDetailsData& Details);
	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void ReceiveSetTargetObject(UObject* InTargetObject, AActor* LabelOwner, APlayerCharacter* PlayerCharacter);
	// The HUD asks every label to take its colours again (the colour settings changed).
	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void ReceiveUpdateColors();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Label")
	void SetPromptVisibility(bool bEnable);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Label")
	void ApplyCursedMode(bool bCursed);

	// Set by content.
	UPROPERTY(Transient, Instanced, BlueprintReadWrite, Category = "Label")
	UObject* CurrentPrompt = nullptr;
	// Set by the label.
	UPROPERTY(Transient)
	UObject* TargetActor = nullptr;
	UPROPERTY(Transient)
	APlayerCharacter* PlrCharacter = nullptr;

	FHUDLabelTargetSetSignature TargetSetCallback;
};
