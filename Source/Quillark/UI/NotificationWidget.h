#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "NotificationWidget.generated.h"

class UUserWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FNotificationVisibilityChangeHandledSignature, bool, bVisible);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FNotificationCompleteSignature, UUserWidget*, Widget);

/*
 * A notice the HUD queues and shows one at a time (a partner joined or left, a comms message, a
 * warning); content subclasses it for each kind and says when it is done with NotificationComplete,
 * which lets the queue move on.
 */
UCLASS(Blueprintable)
class QUILLARK_API UNotificationWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// Seconds the notice stays; content scales it by the HUD's duration modifier.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	float Duration = 2.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Notification")
	float InitialDelay = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	FText FrameHeadingTextOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Notification")
	bool bIsWarning = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Notification")
	bool bIsCelebration = false;

	UPROPERTY(BlueprintAssignable, Category = "Notification")
	FNotificationVisibilityChangeHandledSignature OnNotificationVisibilityChangeHandled;
	UPROPERTY(Transient)
	FNotificationCompleteSignature OnNotificationComplete;

	// Reports the notice done once: the bindings go with the first report.
	UFUNCTION(BlueprintCallable, Category = "Notification")
	void NotificationComplete();
	UFUNCTION(BlueprintCallable, Category = "Notification")
	void BroadcastNotificationVisibilityChangeHandled(bool bVisible);

	UFUNCTION(BlueprintNativeEvent, Category = "Notification")
	void NotificationVisibilityChanged(bool bVisible);
	virtual void NotificationVisibilityChanged_Implementation(bool bVisible);
	UFUNCTION(BlueprintNativeEvent, Category = "Notification")
	void GetStyleOverride(bool& bActive, FLinearColor& FrameColor, FLinearColor& BackgroundColor);
	virtual void GetStyleOverride_Implementation(bool& bActive, FLinearColor& FrameColor, FLinearColor& BackgroundColor);
	UFUNCTION(BlueprintImplementableEvent, Category = "Notification")
	void SetNotificationMessage(const FText& Message);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Notification")
	void NotificationAppearing();
};
