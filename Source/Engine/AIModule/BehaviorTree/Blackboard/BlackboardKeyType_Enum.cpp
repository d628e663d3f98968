/*
 * Stores an enum value as one byte and compares it as a number, which gives enum keys an order and
 * arithmetic tests. EnumType supplies names for descriptions and decides which filters match;
 * reading, writing and comparing ignore it.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Enum.h"

#include "UObject/Enum.h"

const UBlackboardKeyType_Enum::FDataType UBlackboardKeyType_Enum::InvalidValue = 0;

UBlackboardKeyType_Enum::UBlackboardKeyType_Enum()
{
	Init();
}

UBlackboardKeyType_Enum::UBlackboardKeyType_Enum(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Enum::Init()
{
	SetValueType(InvalidValue);
	SupportedOp = EBlackboardKeyOperation::Arithmetic;
}

uint8 UBlackboardKeyType_Enum::GetValue(const UBlackboardKeyType_Enum* KeyOb, const uint8* RawData)
{
	const uint8& Value = StoredValue<uint8>(RawData);
	return Value;
}

bool UBlackboardKeyType_Enum::SetValue(UBlackboardKeyType_Enum* KeyOb, uint8* RawData, uint8 Value)
{
	return AssignValue(RawData, uint8(Value));
}

EBlackboardCompare::Type UBlackboardKeyType_Enum::CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
	const uint8* OtherMemoryBlock) const
{
	// Only the key class is checked, so keys of two different enums still compare by their
	// numbers.
	if (OtherKeyOb == nullptr || OtherKeyOb->GetClass() != GetClass())
	{
		return EBlackboardCompare::NotEqual;
	}
	return CompareOrdered(StoredValue<uint8>(MemoryBlock), StoredValue<uint8>(OtherMemoryBlock));
}

bool UBlackboardKeyType_Enum::TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
	float OtherFloatValue) const
{
	// Both sides are widened to int32 so the operand isn't cut to a byte: a stored 44 against 300
	// is Less, whereas 300 as a byte would be 44 and Equal. The float operand is ignored.
	return TestArithmeticResult(CompareOrdered<int32>(StoredValue<uint8>(MemoryBlock), OtherIntValue), Op);
}

FString UBlackboardKeyType_Enum::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const uint8& Value = StoredValue<uint8>(MemoryBlock);
	// Without an enum to look names up in, the number itself is shown.
	return EnumType != nullptr ? EnumType->GetNameStringByValue(Value) : FString::Printf(TEXT("%d"), Value);
}

FString UBlackboardKeyType_Enum::DescribeSelf() const
{
	return FString::Printf(TEXT("Enum (%s)"), EnumType != nullptr ? *EnumType->GetName() : TEXT("None"));
}

bool UBlackboardKeyType_Enum::IsAllowedByFilter(const UBlackboardKeyType* FilterOb) const
{
	const UBlackboardKeyType_Enum* Filter = Cast<UBlackboardKeyType_Enum>(FilterOb);
	// Enums have no inheritance, so the match is exact. A key without an EnumType passes only a
	// filter that has none either.
	return Filter != nullptr && (Filter->EnumType == nullptr || Filter->EnumType == EnumType);
}
