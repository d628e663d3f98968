#include "UI/NetworkErrorTutorialWidget.h"

#include "Input/Events.h"
#include "ZRNScreenManager.h"

FReply UNetworkErrorTutorialWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	static const FKey ConfirmKeys[] = {FKey(TEXT("Enter")), FKey(TEXT("SpaceBar")), FKey(TEXT("Gamepad_FaceButton_Bottom"))};
	for (const FKey& Key : ConfirmKeys)
	{
		if (InKeyEvent.GetKey() == Key)
		{
			if (UZRNScreenManager* Manager = GetScreenManager())
			{
				Manager->PopScreen(this);
			}
			return FReply::Handled();
		}
	}
	return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
}
