/*
 * Flattens a property into a short list of comparison steps that Identical can later run over two
 * raw values. AddSteps walks the property's elements and descends into structs that have no native
 * comparison, while ElementMethod picks how one element is compared and JoinStep folds a neighbour
 * into the step before it. Steps are appended to the caller's array, so properties added one after
 * another in offset order can share a step.
 */
#include "CorvainValueComparison.h"

#include "UObject/BoolProperty.h"
#include "UObject/ClassProperty.h"
#include "UObject/EnumProperty.h"
#include "UObject/NameProperty.h"
#include "UObject/NumericProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/ScriptStruct.h"
#include "UObject/StructProperty.h"

namespace
{
	// A name is its comparison index and number, nothing else: equal names have equal bytes.
	static_assert(sizeof(FName) == sizeof(uint32) + sizeof(int32), "a name compares by its bytes");

	// The properties whose Identical is equality of their value's bytes.
	bool ComparesByBytes(const FProperty* Property)
	{
		// The step takes its size from the enum property, so the underlying number must have the
		// same size before its byte rule can stand in for the enum's.
		if (const FEnumProperty* Enum = ExactCastField<FEnumProperty>(Property))
		{
			const FNumericProperty* Underlying = Enum->GetUnderlyingProperty();
			return Underlying != nullptr && Underlying->IsInteger() && Underlying->ElementSize == Enum->ElementSize && ComparesByBytes(Underlying);
		}
		// Exact casts on purpose: a subclass may override Identical, so it must fall through to
		// the method that asks the property.
		return ExactCastField<FIntProperty>(Property) || ExactCastField<FInt8Property>(Property) || ExactCastField<FInt16Property>(Property)
			|| ExactCastField<FInt64Property>(Property) || ExactCastField<FByteProperty>(Property) || ExactCastField<FUInt16Property>(Property)
			|| ExactCastField<FUInt32Property>(Property) || ExactCastField<FUInt64Property>(Property) || ExactCastField<FNameProperty>(Property)
			|| ExactCastField<FObjectProperty>(Property) || ExactCastField<FClassProperty>(Property);
	}

	// Sizes 1, 2, 4 and 8 compare as one integer load. Any other size, such as 12 after a join,
	// goes through memcmp and relies on the step's Size.
	FCorvainValueComparison::EMethod BytesMethod(int32 Size)
	{
		using EMethod = FCorvainValueComparison::EMethod;
		switch (Size)
		{
		case 1:
			return EMethod::Bytes1;
		case 2:
			return EMethod::Bytes2;
		case 4:
			return EMethod::Bytes4;
		case 8:
			return EMethod::Bytes8;
		default:
			return EMethod::Bytes;
		}
	}

	// The method for one element of Property; Property when the property must be asked.
	FCorvainValueComparison::EMethod ElementMethod(const FProperty* Property)
	{
		using EMethod = FCorvainValueComparison::EMethod;
		if (ComparesByBytes(Property))
		{
			return BytesMethod(Property->ElementSize);
		}
		if (ExactCastField<FFloatProperty>(Property))
		{
			return EMethod::Float;
		}
		if (ExactCastField<FDoubleProperty>(Property))
		{
			return EMethod::Double;
		}
		if (ExactCastField<FBoolProperty>(Property))
		{
			return EMethod::Bool;
		}
		// Whatever is left, including a struct with a native comparison, is asked through its own
		// Identical.
		return EMethod::Property;
	}

	bool ComparesBytes(FCorvainValueComparison::EMethod Method)
	{
		using EMethod = FCorvainValueComparison::EMethod;
		return Method == EMethod::Bytes1 || Method == EMethod::Bytes2 || Method == EMethod::Bytes4 || Method == EMethod::Bytes8 || Method == EMethod::Bytes;
	}

	bool ComparesFloats(FCorvainValueComparison::EMethod Method)
	{
		return Method == FCorvainValueComparison::EMethod::Float || Method == FCorvainValueComparison::EMethod::Floats;
	}

	// Extends Last over the Size bytes at Offset when they follow it directly and compare the
	// same way: bytes side by side are one run of bytes, floats one run of floats.
	bool JoinStep(FCorvainValueComparison& Last, FCorvainValueComparison::EMethod Method, int32 Offset, int32 Size)
	{
		// Only exact neighbours join, since a gap may hold padding or a member that must not be
		// compared. A step at 8 of size 4 takes in offset 12 but not 16.
		if (Last.Offset + Last.Size != Offset)
		{
			return false;
		}
		if (ComparesBytes(Last.Method) && ComparesBytes(Method))
		{
			Last.Size += Size;
			// The method follows the grown size: two 4-byte integers become Bytes8, and a third
			// makes 12 bytes and turns it into Bytes. Last.Property still names the first
			// property, which is harmless as byte steps never read it.
			Last.Method = BytesMethod(Last.Size);
			return true;
		}
		if (ComparesFloats(Last.Method) && ComparesFloats(Method))
		{
			Last.Size += Size;
			// Floats stay apart from bytes even when adjacent, because their equality is not
			// equality of bits.
			Last.Method = FCorvainValueComparison::EMethod::Floats;
			return true;
		}
		return false;
	}

	// A struct compared member by member: one without a native comparison of its own.
	const UScriptStruct* MemberwiseStruct(const FProperty* Property)
	{
		const FStructProperty* StructProperty = ExactCastField<FStructProperty>(Property);
		return StructProperty != nullptr && StructProperty->Struct != nullptr && !StructProperty->Struct->HasNativeIdentical() ? StructProperty->Struct : nullptr;
	}
}

void FCorvainValueComparison::AddSteps(const FProperty* Property, int32 Base, TArray<FCorvainValueComparison>& OutSteps)
{
	const UScriptStruct* Struct = MemberwiseStruct(Property);
	const EMethod Method = ElementMethod(Property);
	// An int32[3] at Base 16 gives offsets 16, 20 and 24: the first adds a step and the others
	// join it, leaving one step of 12 bytes.
	for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
	{
		const int32 At = Base + Element * Property->ElementSize;
		if (Struct != nullptr)
		{
			// A struct that lists no members adds no step, so two values of it count as identical.
			for (const FProperty* Member : Struct->GetProperties())
			{
				// A member's offset counts from its struct, so the element's own position is
				// added. Flattened this way, members can join across the struct's boundary.
				AddSteps(Member, At + Member->GetOffset_ForInternal(), OutSteps);
			}
			continue;
		}
		// The last step may come from an earlier call with the same array, so steps do not map one
		// to one to properties.
		if (OutSteps.Num() > 0 && JoinStep(OutSteps.Last(), Method, At, Property->ElementSize))
		{
			continue;
		}
		FCorvainValueComparison& Step = OutSteps.AddDefaulted_GetRef();
		Step.Property = Property;
		Step.Offset = At;
		Step.Size = Property->ElementSize;
		Step.Method = Method;
		if (const FBoolProperty* Bool = ExactCastField<FBoolProperty>(Property))
		{
			// Bitfield bools can share a byte, so each keeps its own step and mask and the
			// neighbouring bits are ignored.
			Step.BoolMask = Bool->GetFieldMask();
		}
	}
}

// A and B already include the step's Offset and point at one element, as AddSteps gives every
// array element its own step. The property must outlive the steps that point to it.
bool FCorvainValueComparison::IdenticalByProperty(const uint8* A, const uint8* B) const
{
	return Property->Identical(A, B);
}
