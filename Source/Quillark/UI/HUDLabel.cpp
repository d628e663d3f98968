#include "UI/HUDLabel.h"

#include "UI/HUDLabelWidget.h"

void UHUDLabel::UpdateWidget()
{
	if (!IsValid(LabelWidget))
	{
		return;
	}
	OnWidgetUpdated.Broadcast();
}

void UHUDLabel::SetLabelWidgetClass(TSubclassOf<UHUDLabelWidget> Class)
{
	LabelWidgetClass = Class;
	LabelWidget = Class.Get() != nullptr && !Class->HasAnyClassFlags(CLASS_Abstract) ? NewObject<UHUDLabelWidget>(this, Class.Get()) : nullptr;
}
