#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UI/CorvainWidgetBase.h"
#include "AnimatedLabelContainerWidget.generated.h"

class AActor;
class APlayerCharacter;
class UConnectorLine;
class UHUDLabelWidget;

/*
 * The animated frame a world label shows in: it fades in and out (content animates it) and holds
 * the label's content widget, whose target it hears of through the content's target-set
 * callback, and whose colours and heading the content may set on it.
 */
UCLASS(Blueprintable)
class QUILLARK_API UAnimatedLabelContainerWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// The label makes a connector of this class beside the frame when set.
	UPROPERTY(EditDefaultsOnly, Category = "Label")
	TSubclassOf<UConnectorLine> ConnectorClass;
	// How long the label waits after a hide before it collapses the frame.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Label")
	float TotalFadeOutTime = 0.f;

	UFUNCTION(BlueprintPure, Category = "Label")
	UHUDLabelWidget* GetContentWidget() const { return ContentWidget; }
	// The frame takes the new content and hears of its targets (the old one's are no longer its).
	UFUNCTION(BlueprintCallable, Category = "Label")
	void SetContentWidget(UHUDLabelWidget* LabelWidget);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Label")
	void NotifyContentWidgetChanged();
	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void ReceiveSetTargetObject(UObject* TargetObject, AActor* LabelOwner, APlayerCharacter* PlayerCharacter);

	// The colour settings changed (the game HUD widget tells every frame).
	void UpdateColors();
	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void ReceiveUpdateColors();
	// What the content asks of its frame.
	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void SetContentBorderColor(FLinearColor LinearColor);
	UFUNCTION(BlueprintImplementableEvent, Category = "Label")
	void SetContentHeadingText(const FText& Text);

protected:
	UFUNCTION()
	void TargetObjectSet(UObject* TargetObject, AActor* LabelOwner, APlayerCharacter* PlayerCharacter);

	UPROPERTY(Transient, Instanced)
	UHUDLabelWidget* ContentWidget = nullptr;
};
