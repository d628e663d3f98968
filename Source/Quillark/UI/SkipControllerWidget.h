#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"
#include "ZRNUserWidget.h"
#include "SkipControllerWidget.generated.h"

struct FCinematicSkipRequest;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSkipControllerWidgetSignature, class USkipControllerWidget*, SkipController);

/*
 * The hold-to-skip prompt: every 1/30 s it runs its owning player's skip request (while enabled,
 * and able to trigger while skippable) and hands its Blueprint the held state, the trigger, the
 * percent held and the prompt's opacity; OnSkip fires once per skip.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API USkipControllerWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	USkipControllerWidget();
	virtual ~USkipControllerWidget() override;

	UPROPERTY(EditDefaultsOnly, Category = "Skip")
	float SkipDuration = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Skip")
	bool bSkipEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Skip")
	bool bSkippable = false;
	UPROPERTY(BlueprintAssignable, Category = "Skip")
	FSkipControllerWidgetSignature OnSkip;

	const FCinematicSkipRequest* GetSkipRequest() const { return SkipRequest.Get(); }
	virtual bool DelayTick(float DeltaTime) override;

protected:
	UFUNCTION(BlueprintImplementableEvent, Category = "Skip")
	void ReceiveUpdateSkipState(bool bActive, bool bTriggered, float Percent, float Opacity);

	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;

private:
	TUniquePtr<FCinematicSkipRequest> SkipRequest;
};
