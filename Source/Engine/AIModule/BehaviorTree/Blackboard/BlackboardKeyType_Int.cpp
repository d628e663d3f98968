/*
 * Implements a blackboard key type whose values are 32-bit integers kept in memory owned by the
 * caller. Comparing two keys and testing against a constant both use CompareOrdered on the stored
 * integers, with no tolerance of the kind float keys have.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"

const UBlackboardKeyType_Int::FDataType UBlackboardKeyType_Int::InvalidValue = 0;

UBlackboardKeyType_Int::UBlackboardKeyType_Int()
{
	Init();
}

UBlackboardKeyType_Int::UBlackboardKeyType_Int(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Int::Init()
{
	SetValueType(InvalidValue);
	SupportedOp = EBlackboardKeyOperation::Arithmetic;
}

int32 UBlackboardKeyType_Int::GetValue(const UBlackboardKeyType_Int* KeyOb, const uint8* RawData)
{
	const int32& Value = StoredValue<int32>(RawData);
	return Value;
}

bool UBlackboardKeyType_Int::SetValue(UBlackboardKeyType_Int* KeyOb, uint8* RawData, int32 Value)
{
	return AssignValue(RawData, int32(Value));
}

EBlackboardCompare::Type UBlackboardKeyType_Int::CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
	const uint8* OtherMemoryBlock) const
{
	// Without this check the other key's bytes could be read as an integer when they hold
	// something else, so a different class counts as NotEqual.
	if (OtherKeyOb == nullptr || OtherKeyOb->GetClass() != GetClass())
	{
		return EBlackboardCompare::NotEqual;
	}
	return CompareOrdered(StoredValue<int32>(MemoryBlock), StoredValue<int32>(OtherMemoryBlock));
}

bool UBlackboardKeyType_Int::TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
	float OtherFloatValue) const
{
	// The order of stored value and operand matters: a stored 3 tested against 5 is Less, and Op
	// is then judged on that result. OtherFloatValue is ignored.
	return TestArithmeticResult(CompareOrdered(StoredValue<int32>(MemoryBlock), OtherIntValue), Op);
}

FString UBlackboardKeyType_Int::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const int32& Value = StoredValue<int32>(MemoryBlock);
	return FString::Printf(TEXT("%d"), Value);
}
