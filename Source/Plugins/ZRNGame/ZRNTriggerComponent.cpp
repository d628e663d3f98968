/*
 * Looks up the trigger shape by scanning the owner's primitive components on each call, so a
 * changed ShapeName takes effect at the next call.
 */
#include "ZRNTriggerComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

UPrimitiveComponent* UZRNTriggerComponent::GetShapeComponent() const
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr || ShapeName.IsNone())
	{
		return nullptr;
	}
	TArray<UPrimitiveComponent*> Shapes;
	Owner->GetComponents(Shapes);
	for (UPrimitiveComponent* Shape : Shapes)
	{
		if (Shape->GetFName() == ShapeName)
		{
			return Shape;
		}
	}
	return nullptr;
}
