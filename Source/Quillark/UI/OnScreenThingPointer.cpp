#include "UI/OnScreenThingPointer.h"

#include "UI/GameHUDWidget.h"

void UOnScreenThingPointer::RemoveFromParent()
{
	if (ParentWidget != nullptr)
	{
		ParentWidget->Pointers.Remove(this);
		ParentWidget = nullptr;
	}
}
