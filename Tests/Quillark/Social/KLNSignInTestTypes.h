/*
 * Lets a test drive the sign-in page directly and see how often it raises its two update events,
 * by watching the calls that pass through ProcessEvent.
 */
#pragma once

#include "CoreMinimal.h"
#include "UI/Social/KLNSignInWidget.h"
#include "UObject/Class.h"
#include "KLNSignInTestTypes.generated.h"

// The sign-in page with what content calls opened up and its two events counted.
UCLASS()
class UKLNTestSignInWidget : public UKLNSignInWidget
{
	GENERATED_BODY()

public:
	using UKLNSignInWidget::NativeConstruct;
	using UKLNSignInWidget::NativeDestruct;
	using UKLNSignInWidget::StartKLNLink;
	using UKLNSignInWidget::StartKLNUnlink;
	using UKLNSignInWidget::UpdateQRCode;

	virtual void ProcessEvent(UFunction* Function, void* Parms) override
	{
		const FName Name = Function != nullptr ? Function->GetFName() : NAME_None;
		// Only the function's name is looked at, and the call goes on to the base unchanged, so
		// counting does not alter what the page does.
		ButtonStateEvents += Name == TEXT("UpdateLinkButtonState") ? 1 : 0;
		QRImageEvents += Name == TEXT("UpdateLinkQRImage") ? 1 : 0;
		Super::ProcessEvent(Function, Parms);
	}

	int32 ButtonStateEvents = 0;
	int32 QRImageEvents = 0;
};
