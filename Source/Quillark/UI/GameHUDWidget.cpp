#include "UI/GameHUDWidget.h"

#include "UI/OnScreenThingPointer.h"

UOnScreenThingPointer* UGameHUDWidget::AddOnScreenThingPointer(TSubclassOf<UOnScreenThingPointer> PointerClass)
{
	if (PointerClass.Get() == nullptr)
	{
		return nullptr;
	}
	UOnScreenThingPointer* Pointer = NewObject<UOnScreenThingPointer>(this, PointerClass.Get());
	Pointer->ParentWidget = this;
	Pointers.Add(Pointer);
	return Pointer;
}
