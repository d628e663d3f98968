/*
 * Stores a plain bool whose unset value is false, leaving construction, clearing and the set test
 * to the base class. As a result, "is set" means the same as "is true".
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"

const UBlackboardKeyType_Bool::FDataType UBlackboardKeyType_Bool::InvalidValue = false;

UBlackboardKeyType_Bool::UBlackboardKeyType_Bool()
{
	Init();
}

UBlackboardKeyType_Bool::UBlackboardKeyType_Bool(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Bool::Init()
{
	SetValueType(InvalidValue);
	SupportedOp = EBlackboardKeyOperation::Basic;
}

bool UBlackboardKeyType_Bool::GetValue(const UBlackboardKeyType_Bool* KeyOb, const uint8* RawData)
{
	const bool& Value = StoredValue<bool>(RawData);
	return Value;
}

bool UBlackboardKeyType_Bool::SetValue(UBlackboardKeyType_Bool* KeyOb, uint8* RawData, bool Value)
{
	// Reports a change only when the value differs: writing false to a fresh key returns false,
	// because it already holds false.
	return AssignValue(RawData, bool(Value));
}

FString UBlackboardKeyType_Bool::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const bool& Value = StoredValue<bool>(MemoryBlock);
	return Value ? TEXT("true") : TEXT("false");
}
