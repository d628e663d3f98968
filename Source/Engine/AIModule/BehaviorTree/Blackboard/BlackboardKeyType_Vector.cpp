/*
 * Implements a blackboard key type whose values are vectors kept in memory owned by the caller,
 * with a vector of extreme components marking a key that is not set.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"

#include <cfloat>

// The origin is a valid location, so FLT_MAX in every component stands for unset.
// UBlackboardComponent::IsVectorValueSet relies on this value.
const UBlackboardKeyType_Vector::FDataType UBlackboardKeyType_Vector::InvalidValue = FVector(FLT_MAX);

UBlackboardKeyType_Vector::UBlackboardKeyType_Vector()
{
	Init();
}

UBlackboardKeyType_Vector::UBlackboardKeyType_Vector(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Vector::Init()
{
	SetValueType(InvalidValue);
	SupportedOp = EBlackboardKeyOperation::Basic;
}

FVector UBlackboardKeyType_Vector::GetValue(const UBlackboardKeyType_Vector* KeyOb, const uint8* RawData)
{
	const FVector& Value = StoredValue<FVector>(RawData);
	return Value;
}

bool UBlackboardKeyType_Vector::SetValue(UBlackboardKeyType_Vector* KeyOb, uint8* RawData, const FVector& Value)
{
	return AssignValue(RawData, FVector(Value));
}

FString UBlackboardKeyType_Vector::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const FVector& Value = StoredValue<FVector>(MemoryBlock);
	return Value == InvalidValue ? FString(TEXT("(invalid)")) : Value.ToString();
}
