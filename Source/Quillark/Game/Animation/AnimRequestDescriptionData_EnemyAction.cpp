#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"

UAnimRequestDescriptionData_EnemyAction* UAnimRequestDescriptionData_EnemyAction::Create(UObject* Outer, EAnimationRequestType InRequestType, int32 InIndex)
{
	UAnimRequestDescriptionData_EnemyAction* Description = NewObject<UAnimRequestDescriptionData_EnemyAction>(Outer);
	Description->RequestType = InRequestType;
	Description->Index = InIndex;
	return Description;
}
