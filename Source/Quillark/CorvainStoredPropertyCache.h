#pragma once

#include "CoreMinimal.h"
#include "CorvainValueComparison.h"
#include "UObject/WeakObjectPtr.h"

#include <string_view>

class FProperty;
class UClass;
class UStruct;

// The stored properties of each struct or class the object-graph archives meet, with their names,
// worked out once per type for the whole process: a level change writes and reads dozens of
// objects of one class, and listing and naming its properties again for every object cost far
// more than the values themselves. What is cached follows from the type alone, so every archive
// still writes and reads exactly the bytes it would without it.
//
// One cache object serves one archive: it remembers the entries it has fetched, and fetches an
// entry from the process-wide store (under a lock, as archives may run on worker threads) only the
// first time the archive meets a type.
class FCorvainStoredPropertyCache
{
public:
	// Which of the stream's forms a property's values take, by the property's exact class.
	enum class EValueKind : uint8
	{
		Class,
		Object,
		WeakObject,
		Array,
		Set,
		Map,
		Struct,
		// A number held exactly as the archive writes it (native order, ElementSize bytes):
		// every integer and floating-point property but the byte one, which may name an enum.
		Raw,
		// A bool, written as one byte 0 or 1.
		Bool,
		Plain,
	};

	// Whether values of a kind can hold an object reference (and so a forward reference).
	static bool CanHoldReference(EValueKind Kind)
	{
		return Kind != EValueKind::Raw && Kind != EValueKind::Bool && Kind != EValueKind::Plain && Kind != EValueKind::Class;
	}

	struct FEntry
	{
		// The type the entry describes; a type destroyed and another made at its address is
		// told apart by this and gets an entry of its own.
		TWeakObjectPtr<const UStruct> Type;
		TArray<FProperty*> Properties;
		TArray<FString> Names;
		// Each name as the archive writes a string (length with the terminator, characters,
		// terminator); empty for a name that is not plain 7-bit text, which takes the string path.
		TArray<TArray<uint8>> EncodedNames;
		TArray<EValueKind> Kinds;
		// The steps that compare each stored property's value with another (a default, say).
		TArray<TArray<FCorvainValueComparison>> Comparisons;
		// The stored properties [First, End) of a few in a row, and the steps that compare all
		// their values in two containers of the type at once: most values are their defaults,
		// and a run found equal needs none of its members compared one by one.
		struct FComparisonRun
		{
			int32 First = 0;
			int32 End = 0;
			TArray<FCorvainValueComparison> Steps;
		};
		TArray<FComparisonRun> ComparisonRuns;
		// Classes an object reference of the stored properties can hold (through containers
		// too), and the struct types of the values nested in them, whose own references count.
		TArray<const UClass*> ReferencedClasses;
		TArray<const UStruct*> NestedStructs;
		// ReferencedClasses of the type and of every struct nested in it at any depth, worked
		// out on first request (see GetAllReferencedClasses).
		mutable TArray<const UClass*> AllReferencedClasses;
		mutable bool bAllReferencedClassesReady = false;
	};

	// The entry stays valid while its type exists.
	const FEntry& Get(const UStruct* Struct);

	// The classes an object reference anywhere in Struct's stored values can hold, through
	// nested structs too: a reader meets the same few types in every graph, so the walk over
	// their nested structs is done once for the process.
	const TArray<const UClass*>& GetAllReferencedClasses(const UStruct* Struct);

	// The stored property of Struct called Name, or null. The writer puts members in property
	// order, so the one at ExpectedIndex is tried first; any other spelling of a stored name
	// still finds its property.
	const FProperty* Find(const UStruct* Struct, const FString& Name, int32 ExpectedIndex);

	// The form of any property's values (a member's is also in its entry's Kinds).
	EValueKind GetValueKind(const FProperty* Property);

	// A name as the archive writes its text, when that text is plain 7-bit: the same name always
	// writes the same bytes, so each is encoded once for the process. Null for any other text,
	// which takes the string's own way. The bytes stay valid for the process.
	static const TArray<uint8>* FindEncodedName(FName Name);

	// The name a string of the archive's text form makes (its characters and terminator, without
	// the length), when that text was met before; the same bytes always make the same name.
	// OutStoredText is the store's own copy of the text, valid for the process.
	static bool FindNameByText(std::string_view Text, FName& OutName, std::string_view& OutStoredText);
	static std::string_view AddNameByText(std::string_view Text, FName Name);

private:
	static const FEntry& GetShared(const UStruct* Struct);
	// The shared entry through the calling thread's own memo of it, which needs no lock.
	static const FEntry& GetForThread(const UStruct* Struct);

	// The entries this archive fetched: a graph meets a few types, found faster by a walk.
	TArray<TPair<const UStruct*, const FEntry*>, TInlineAllocator<16>> Entries;
	TMap<const FProperty*, EValueKind> ValueKinds;
};
