#include "UI/HUDLabel.h"

void UHUDLabel::UpdateWidget()
{
	if (!IsValid(LabelWidget))
	{
		return;
	}
	OnWidgetUpdated.Broadcast();
}
