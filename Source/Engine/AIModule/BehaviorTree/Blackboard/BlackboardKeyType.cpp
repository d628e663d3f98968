/*
 * Handles a key's value through the function table and unset value that a subclass registers with
 * SetValueType, so this code never needs to know the stored C++ type. InitializeMemory must run
 * before any other call on a block and FreeMemory ends its use. A type that registered nothing has
 * a null ValueOps: its memory is left alone and it reads as empty. The static test helpers turn
 * comparisons and strings into answers for subclasses.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

UBlackboardKeyType::UBlackboardKeyType() = default;

UBlackboardKeyType::UBlackboardKeyType(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

void UBlackboardKeyType::InitializeMemory(uint8* MemoryBlock) const
{
	if (ValueOps != nullptr)
	{
		// Constructs in place without destroying what was there, so calling it on a live value
		// would skip that value's destructor.
		ValueOps->Initialize(MemoryBlock, UnsetValue);
	}
}

void UBlackboardKeyType::FreeMemory(uint8* MemoryBlock) const
{
	if (ValueOps != nullptr)
	{
		ValueOps->Free(MemoryBlock);
	}
}

bool UBlackboardKeyType::Clear(uint8* MemoryBlock) const
{
	return ValueOps != nullptr && ValueOps->Assign(MemoryBlock, UnsetValue);
}

bool UBlackboardKeyType::IsEmpty(const uint8* MemoryBlock) const
{
	// Emptiness is equality with the unset value, so writing that value on purpose, such as 0 to
	// an enum key, also tests as not set.
	return ValueOps == nullptr || ValueOps->Equals(MemoryBlock, UnsetValue);
}

EBlackboardCompare::Type UBlackboardKeyType::CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
	const uint8* OtherMemoryBlock) const
{
	// The classes must match exactly because Equals reads both blocks as this type's stored type.
	const bool bSameType = ValueOps != nullptr && OtherKeyOb != nullptr && OtherKeyOb->GetClass() == GetClass();
	return bSameType && ValueOps->Equals(MemoryBlock, OtherMemoryBlock) ? EBlackboardCompare::Equal : EBlackboardCompare::NotEqual;
}

bool UBlackboardKeyType::TestBasicOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EBasicKeyOperation::Type Op) const
{
	const bool bSet = !IsEmpty(MemoryBlock);
	return Op == EBasicKeyOperation::Set ? bSet : !bSet;
}

bool UBlackboardKeyType::TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
	float OtherFloatValue) const
{
	return false;
}

bool UBlackboardKeyType::TestTextOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, ETextKeyOperation::Type Op, const FString& OtherString) const
{
	return false;
}

FString UBlackboardKeyType::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	return FString();
}

FString UBlackboardKeyType::DescribeSelf() const
{
	FString Name = GetClass()->GetName();
	Name.RemoveFromStart(TEXT("BlackboardKeyType_"));
	return Name;
}

bool UBlackboardKeyType::IsAllowedByFilter(const UBlackboardKeyType* FilterOb) const
{
	return FilterOb != nullptr && FilterOb->GetClass() == GetClass();
}

bool UBlackboardKeyType::TestArithmeticResult(EBlackboardCompare::Type Comparison, EArithmeticKeyOperation::Type Op)
{
	// Expects an ordered comparison. NotEqual and Greater are both 1, so an unordered NotEqual
	// would answer true to Greater and false to LessOrEqual.
	switch (Op)
	{
	case EArithmeticKeyOperation::Equal:
		return Comparison == EBlackboardCompare::Equal;
	case EArithmeticKeyOperation::NotEqual:
		return Comparison != EBlackboardCompare::Equal;
	case EArithmeticKeyOperation::Less:
		return Comparison == EBlackboardCompare::Less;
	case EArithmeticKeyOperation::LessOrEqual:
		return Comparison != EBlackboardCompare::Greater;
	case EArithmeticKeyOperation::Greater:
		return Comparison == EBlackboardCompare::Greater;
	case EArithmeticKeyOperation::GreaterOrEqual:
		return Comparison != EBlackboardCompare::Less;
	}
	return false;
}

bool UBlackboardKeyType::TestTextResult(const FString& Value, ETextKeyOperation::Type Op, const FString& Operand)
{
	switch (Op)
	{
	case ETextKeyOperation::Equal:
		return Value == Operand;
	case ETextKeyOperation::NotEqual:
		return Value != Operand;
	case ETextKeyOperation::Contain:
		// Contains ignores case by default, like the equality cases: "Patrol" contains "TROL".
		return Value.Contains(Operand);
	case ETextKeyOperation::NotContain:
		return !Value.Contains(Operand);
	}
	return false;
}
