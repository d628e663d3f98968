#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"

class FProperty;
class UStruct;

// The stored properties of each struct or class that one object-graph archive meets, with their
// names, worked out once per type: a graph holds hundreds of values of a handful of types, and
// listing and naming the properties again for every value cost more than the values themselves.
class FCorvainStoredPropertyCache
{
public:
	struct FEntry
	{
		TArray<FProperty*> Properties;
		TArray<FString> Names;
		// Each name as the archive writes a string (length with the terminator, characters,
		// terminator); empty for a name that is not plain 7-bit text, which takes the string path.
		TArray<TArray<uint8>> EncodedNames;
	};

	// The entry stays valid for the cache's life, also while other types are added.
	const FEntry& Get(const UStruct* Struct);

	// The stored property of Struct called Name, or null. The writer puts members in property
	// order, so the one at ExpectedIndex is tried first; any other spelling of a stored name
	// still finds its property.
	const FProperty* Find(const UStruct* Struct, const FString& Name, int32 ExpectedIndex);

	// Which of the stream's forms a property's values take, by the property's exact class,
	// worked out once per property instead of by a chain of casts for every value.
	enum class EValueKind : uint8
	{
		Class,
		Object,
		WeakObject,
		Array,
		Set,
		Map,
		Struct,
		Plain,
	};
	EValueKind GetValueKind(const FProperty* Property);

private:
	TMap<const UStruct*, TUniquePtr<FEntry>> Entries;
	TMap<const FProperty*, EValueKind> ValueKinds;
};
