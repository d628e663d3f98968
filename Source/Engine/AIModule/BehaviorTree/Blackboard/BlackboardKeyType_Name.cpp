/*
 * Implements a blackboard key type whose values are FNames kept in memory owned by the caller.
 * Conditions on it are text tests, for which the name is first turned into a string.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"

const UBlackboardKeyType_Name::FDataType UBlackboardKeyType_Name::InvalidValue = NAME_None;

UBlackboardKeyType_Name::UBlackboardKeyType_Name()
{
	Init();
}

UBlackboardKeyType_Name::UBlackboardKeyType_Name(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Name::Init()
{
	SetValueType(InvalidValue);
	// Text matches the override of TestTextOperation; this type overrides no arithmetic test.
	SupportedOp = EBlackboardKeyOperation::Text;
}

FName UBlackboardKeyType_Name::GetValue(const UBlackboardKeyType_Name* KeyOb, const uint8* RawData)
{
	const FName& Value = StoredValue<FName>(RawData);
	return Value;
}

bool UBlackboardKeyType_Name::SetValue(UBlackboardKeyType_Name* KeyOb, uint8* RawData, FName Value)
{
	return AssignValue(RawData, FName(Value));
}

bool UBlackboardKeyType_Name::TestTextOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, ETextKeyOperation::Type Op, const FString& OtherString) const
{
	const FName& Value = StoredValue<FName>(MemoryBlock);
	// An unset key holds NAME_None, whose text is "None", so the test runs against that word and
	// not against nothing.
	return TestTextResult(Value.ToString(), Op, OtherString);
}

FString UBlackboardKeyType_Name::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const FName& Value = StoredValue<FName>(MemoryBlock);
	return Value.ToString();
}
