#include "UI/ActorAdornmentWidget.h"

#include "GameFramework/Actor.h"

FVector UActorAdornmentWidget::GetPointerWorldLocation() const
{
	return !WorldPosition.IsZero() || !IsValid(AdornedActor) ? WorldPosition : AdornedActor->GetActorLocation();
}
