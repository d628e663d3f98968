/*
 * Implements a blackboard key type whose values are FStrings constructed in memory owned by the
 * caller. Conditions on it are text tests run directly on the stored string.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"

const UBlackboardKeyType_String::FDataType UBlackboardKeyType_String::InvalidValue = FString();

UBlackboardKeyType_String::UBlackboardKeyType_String()
{
	Init();
}

UBlackboardKeyType_String::UBlackboardKeyType_String(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_String::Init()
{
	SetValueType(InvalidValue);
	SupportedOp = EBlackboardKeyOperation::Text;
}

FString UBlackboardKeyType_String::GetValue(const UBlackboardKeyType_String* KeyOb, const uint8* RawData)
{
	// The reference points into the value memory; returning by value gives the caller a copy that
	// outlives later changes to the key.
	const FString& Value = StoredValue<FString>(RawData);
	return Value;
}

bool UBlackboardKeyType_String::SetValue(UBlackboardKeyType_String* KeyOb, uint8* RawData, const FString& Value)
{
	// An FString owns a heap buffer, so the memory must already hold a constructed string before
	// one is assigned over it.
	return AssignValue(RawData, FString(Value));
}

bool UBlackboardKeyType_String::TestTextOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, ETextKeyOperation::Type Op, const FString& OtherString) const
{
	const FString& Value = StoredValue<FString>(MemoryBlock);
	return TestTextResult(Value, Op, OtherString);
}

FString UBlackboardKeyType_String::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const FString& Value = StoredValue<FString>(MemoryBlock);
	return Value;
}
