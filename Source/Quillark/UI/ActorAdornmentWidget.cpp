/*
 * Aims the pointer at WorldPosition when that is non-zero or the adorned actor is invalid,
 * otherwise at the actor's location.
 */
#include "UI/ActorAdornmentWidget.h"

#include "GameFramework/Actor.h"

void UActorAdornmentWidget::Update_Implementation(float DeltaTime)
{
	TargetPoint = !WorldPosition.IsZero() || !IsValid(AdornedActor) ? WorldPosition : AdornedActor->GetActorLocation();
	TargetActor = AdornedActor;
}
