#pragma once

#include "CoreMinimal.h"

class FNumericProperty;
class FProperty;
class UStruct;
struct FSpawnArg;

// How spawn arguments see and write the reflected properties of their targets.
namespace SpawnArgProperties
{
	// The kinds a String argument may set: everything for a property or an indexed element; for
	// the elements of a List only strings, names, classes and enums.
	enum class EStringTargets : uint8
	{
		All,
		List,
	};

	// The property as an int or float property that holds no enum, or null.
	const FNumericProperty* AsPlainNumber(const FProperty* Property);
	// An enum property, or a byte property holding an enum.
	bool IsEnum(const FProperty* Property);
	// Sets an enum property to Value when the enum defines it; false (unchanged) otherwise.
	bool SetEnumValue(const FProperty* Property, void* Value, int64 EnumValue);
	// Exactly an object property: not a class, soft or weak reference.
	bool IsExactlyObjectProperty(const FProperty* Property);

	// Sets the value of Property at Value from text, by the property's kind. False when the kind
	// is none the targets allow; true when it is one, even when the text names nothing the
	// property accepts (an unknown class or enum entry leaves the value unchanged).
	bool SetFromString(const FProperty* Property, void* Value, const FString& String, EStringTargets Targets);
	// One element of a List: a String child sets the string, name, class and enum kinds; any other
	// child or kind leaves the element at its default.
	void SetListElement(const FProperty* Element, void* Value, const FSpawnArg& Child);

	// The property named Name among Type's properties, inherited ones included, or null.
	const FProperty* FindSpawnArgProperty(const UStruct* Type, FName Name);

	// The first fraction in [0, 1) of the engine's random stream seeded with Seed.
	QUILLARK_API float DrawSpawnArgFraction(uint32 Seed);
}
