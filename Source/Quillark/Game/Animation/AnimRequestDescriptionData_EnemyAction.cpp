/*
 * Creates enemy action descriptions at run time and prints them as text.
 */
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"

UAnimRequestDescriptionData_EnemyAction* UAnimRequestDescriptionData_EnemyAction::Create(UObject* Outer, EAnimationRequestType InRequestType, int32 InIndex)
{
	// Outer does not keep the new object alive, so the caller must hold it in a reference the
	// garbage collector sees.
	UAnimRequestDescriptionData_EnemyAction* Description = NewObject<UAnimRequestDescriptionData_EnemyAction>(Outer);
	Description->RequestType = InRequestType;
	Description->Index = InIndex;
	return Description;
}

FString UAnimRequestDescriptionData_EnemyAction::ToString_Implementation() const
{
	const UEnum* Enum = StaticEnum<EAnimationRequestType>();
	const int64 Value = static_cast<int64>(RequestType);
	// The check comes first so that an unknown value gives an empty name while the index is still
	// printed.
	const FString Name = Enum->IsValidEnumValue(Value) ? Enum->GetNameStringByValue(Value) : FString();
	return FString::Printf(TEXT("%s : %i"), *Name, Index);
}
