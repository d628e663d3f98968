#include "UI/OverlayHUD_Base.h"

#include "UI/OnScreenThingPointer.h"

UOnScreenThingPointer* UOverlayHUD_Base::AddOnScreenThingPointerAdvanced(TSubclassOf<UOnScreenThingPointer> TargetClass, FVector TargetPoint, AActor* TargetActor)
{
	if (TargetClass.Get() == nullptr)
	{
		return nullptr;
	}
	UOnScreenThingPointer* Pointer = NewObject<UOnScreenThingPointer>(this, TargetClass.Get());
	Pointer->TargetPoint = TargetPoint;
	Pointer->TargetActor = TargetActor;
	Pointers.Add(Pointer);
	return Pointer;
}
