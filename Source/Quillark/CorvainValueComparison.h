#pragma once

#include "CoreMinimal.h"

#include <cstring>

class FProperty;

// One step of telling two values of a property apart, worked out once per property so that a
// writer of changes can tell a value from its default without a virtual call per member and
// struct field. A property's steps always answer as its own Identical does (element by element
// over its ArrayDim): integers, enums, names and plain object references compare by their bytes,
// floating-point numbers by ==, so -0 equals 0 and NaN equals nothing, bools by their bit, structs
// without a native comparison member by member (transient ones too); anything else asks the
// property.
struct QUILLARK_API FCorvainValueComparison
{
	enum class EMethod : uint8
	{
		Bytes1,
		Bytes2,
		Bytes4,
		Bytes8,
		Bytes,
		Float,
		// Size / 4 floats side by side.
		Floats,
		Double,
		Bool,
		Property,
	};

	// Appends the steps that compare a whole value of Property (every element), at Base bytes
	// from the value's first element. A step that takes up where the last one ends joins it
	// when both compare bytes, or both floats.
	static void AddSteps(const FProperty* Property, int32 Base, TArray<FCorvainValueComparison>& OutSteps);

	// Whether the values at A and B are identical, by the steps of their property.
	static bool Identical(const TArray<FCorvainValueComparison>& Steps, const void* A, const void* B)
	{
		for (const FCorvainValueComparison& Step : Steps)
		{
			if (!Step.Identical((const uint8*)A + Step.Offset, (const uint8*)B + Step.Offset))
			{
				return false;
			}
		}
		return true;
	}

	const FProperty* Property = nullptr;
	int32 Offset = 0;
	int32 Size = 0;
	EMethod Method = EMethod::Property;
	uint8 BoolMask = 0;

private:
	template <typename T>
	static bool Same(const uint8* A, const uint8* B)
	{
		T Left;
		T Right;
		std::memcpy(&Left, A, sizeof(T));
		std::memcpy(&Right, B, sizeof(T));
		return Left == Right;
	}

	bool Identical(const uint8* A, const uint8* B) const
	{
		switch (Method)
		{
		case EMethod::Bytes1:
			return *A == *B;
		case EMethod::Bytes2:
			return Same<uint16>(A, B);
		case EMethod::Bytes4:
			return Same<uint32>(A, B);
		case EMethod::Bytes8:
			return Same<uint64>(A, B);
		case EMethod::Bytes:
			return std::memcmp(A, B, (size_t)Size) == 0;
		case EMethod::Float:
			return Same<float>(A, B);
		case EMethod::Floats:
			for (int32 At = 0; At < Size; At += (int32)sizeof(float))
			{
				if (!Same<float>(A + At, B + At))
				{
					return false;
				}
			}
			return true;
		case EMethod::Double:
			return Same<double>(A, B);
		case EMethod::Bool:
			return ((*A & BoolMask) != 0) == ((*B & BoolMask) != 0);
		case EMethod::Property:
			break;
		}
		return IdenticalByProperty(A, B);
	}

	bool IdenticalByProperty(const uint8* A, const uint8* B) const;
};
