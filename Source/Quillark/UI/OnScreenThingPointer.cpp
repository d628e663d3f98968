#include "UI/OnScreenThingPointer.h"

#include "GameFramework/Actor.h"
#include "UI/GameHUDWidget.h"

FVector UOnScreenThingPointer::GetPointerWorldLocation() const
{
	return IsValid(TargetActor) ? TargetActor->GetActorLocation() : TargetPoint;
}

void UOnScreenThingPointer::RemoveFromParent()
{
	if (ParentWidget != nullptr)
	{
		ParentWidget->Pointers.Remove(this);
		ParentWidget = nullptr;
	}
}
