/*
 * Implements a blackboard key type whose values are rotators kept in memory owned by the caller,
 * with a rotator of extreme components marking a key that is not set.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Rotator.h"

#include <cfloat>

// A zero rotator is a real orientation, so FLT_MAX in all three components stands for unset.
// GetValue returns it as it is, so callers need to compare with InvalidValue before doing
// arithmetic on the result.
const UBlackboardKeyType_Rotator::FDataType UBlackboardKeyType_Rotator::InvalidValue = FRotator(FLT_MAX, FLT_MAX, FLT_MAX);

UBlackboardKeyType_Rotator::UBlackboardKeyType_Rotator()
{
	Init();
}

UBlackboardKeyType_Rotator::UBlackboardKeyType_Rotator(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Rotator::Init()
{
	SetValueType(InvalidValue);
	SupportedOp = EBlackboardKeyOperation::Basic;
}

FRotator UBlackboardKeyType_Rotator::GetValue(const UBlackboardKeyType_Rotator* KeyOb, const uint8* RawData)
{
	const FRotator& Value = StoredValue<FRotator>(RawData);
	return Value;
}

bool UBlackboardKeyType_Rotator::SetValue(UBlackboardKeyType_Rotator* KeyOb, uint8* RawData, const FRotator& Value)
{
	return AssignValue(RawData, FRotator(Value));
}

FString UBlackboardKeyType_Rotator::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const FRotator& Value = StoredValue<FRotator>(MemoryBlock);
	return Value == InvalidValue ? FString(TEXT("(invalid)")) : Value.ToString();
}
