/*
 * Implements a blackboard key type whose values are floats. The key object describes the type,
 * while each value lives in a memory block owned by the caller and is reached through the raw
 * pointer passed in. Comparisons between two keys and tests against a constant both go through
 * CompareFloats, so they share one tolerance.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"

namespace
{
// Within KINDA_SMALL_NUMBER counts as equal, so that values that went through arithmetic
// still compare equal to the constant they should be.
EBlackboardCompare::Type CompareFloats(float A, float B)
{
	// KINDA_SMALL_NUMBER is 0.0001, so 0.3 against 0.30005 is Equal while 0.3 against 0.31 goes on
	// to the ordering below and gives Less.
	if (FMath::Abs(A - B) < KINDA_SMALL_NUMBER)
	{
		return EBlackboardCompare::Equal;
	}
	return A < B ? EBlackboardCompare::Less : EBlackboardCompare::Greater;
}
}

const UBlackboardKeyType_Float::FDataType UBlackboardKeyType_Float::InvalidValue = 0.f;

UBlackboardKeyType_Float::UBlackboardKeyType_Float()
{
	Init();
}

UBlackboardKeyType_Float::UBlackboardKeyType_Float(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Float::Init()
{
	SetValueType(InvalidValue);
	SupportedOp = EBlackboardKeyOperation::Arithmetic;
}

float UBlackboardKeyType_Float::GetValue(const UBlackboardKeyType_Float* KeyOb, const uint8* RawData)
{
	const float& Value = StoredValue<float>(RawData);
	return Value;
}

bool UBlackboardKeyType_Float::SetValue(UBlackboardKeyType_Float* KeyOb, uint8* RawData, float Value)
{
	return AssignValue(RawData, float(Value));
}

EBlackboardCompare::Type UBlackboardKeyType_Float::CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
	const uint8* OtherMemoryBlock) const
{
	// The other block may only be read as a float when its key has exactly this class.
	if (OtherKeyOb == nullptr || OtherKeyOb->GetClass() != GetClass())
	{
		return EBlackboardCompare::NotEqual;
	}
	return CompareFloats(StoredValue<float>(MemoryBlock), StoredValue<float>(OtherMemoryBlock));
}

bool UBlackboardKeyType_Float::TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
	float OtherFloatValue) const
{
	// Only the float operand counts; OtherIntValue is ignored for this type.
	return TestArithmeticResult(CompareFloats(StoredValue<float>(MemoryBlock), OtherFloatValue), Op);
}

FString UBlackboardKeyType_Float::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const float& Value = StoredValue<float>(MemoryBlock);
	return FString::Printf(TEXT("%f"), Value);
}
