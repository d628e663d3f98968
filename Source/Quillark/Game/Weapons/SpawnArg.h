#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/Class.h"
#include "SpawnArg.generated.h"

class FJsonObject;
class FJsonValue;
class UPackageMap;
class UStruct;

// The kind of a spawn argument; stored as a 32-bit integer.
enum class ESpawnArgType : int32
{
	Invalid = 0,
	RandomRange = 1,
	RandomChoice = 2,
	Number = 3,
	Nested = 4,
	Bool = 5,
	String = 6,
	List = 7,
};

/*
 * A named, typed value that data files attach to a class to configure the objects of that class
 * when they are spawned: a constant, a random range, a random choice among the children, a text,
 * a list, or nested arguments for a referenced object or struct. The name is the target
 * property's, optionally with an element index ("UpgradeSlots[0]"). Children of RandomChoice and
 * List arguments carry the parent's name; children of Nested arguments their own.
 *
 * Applying writes the target's reflected properties by name and never fails loudly: a missing
 * property, a null target or a combination that does not fit leaves the target unchanged (with
 * a warning where content would want one). Every random part of one application draws from one
 * fraction of its seed, so the same seed gives the same values on every machine.
 *
 * On the network an argument travels whole (all six fields, children recursively, at most
 * MaxNetDepth levels and MaxNetArgs arguments); a value outside those limits, of an unknown type
 * or with a string longer than the engine's limit is refused whole.
 */
USTRUCT()
struct QUILLARK_API FSpawnArg
{
	GENERATED_BODY()

	static constexpr int32 MaxNetDepth = 8;
	static constexpr int32 MaxNetArgs = 1024;
	// JSON nested deeper than this becomes an Invalid argument.
	static constexpr int32 MaxJsonDepth = 32;
	// The most elements an argument may resize an array to, or fill a list with.
	static constexpr int32 MaxArrayNum = 65536;

	FSpawnArg() = default;
	// From one JSON value (the grammar in SpawnArgJson.cpp); a bad value gives an Invalid argument.
	static FSpawnArg FromJsonValue(FName InName, const TSharedPtr<FJsonValue>& JsonValue) { return FSpawnArg(InName, JsonValue); }
	FSpawnArg(FName InName, const TSharedPtr<FJsonValue>& JsonValue);
	FSpawnArg(const FString& InName, const TSharedPtr<FJsonValue>& JsonValue);

	// Applies to a live object with a seed from the performance counter; nothing for a dead one.
	void ApplyToObject(UObject* Object) const;
	void ApplyToObjectWithSeed(UObject* Object, uint32 Seed) const;
	// Applies to memory laid out as Type: an object with its class, or a struct's memory with its
	// script struct. Nothing when either is null.
	void ApplyToContainer(void* Container, const UStruct* Type, uint32 Seed) const;

	bool NetSerialize(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess);

	// The archive form kept with a saved weapon: the name, the type (int32), the two numbers
	// (double), the string value, then the children as a count-prefixed array of the same.
	// Reading refuses an unknown type, a string longer than MaxArchiveStringLength and more than
	// MaxNetDepth levels or MaxNetArgs arguments in one array: the archive is marked failed and
	// the arguments read are emptied.
	static constexpr int32 MaxArchiveStringLength = 4096;
	static void SerializeArray(FArchive& Ar, TArray<FSpawnArg>& Args);

	bool operator==(const FSpawnArg& Other) const;
	bool operator!=(const FSpawnArg& Other) const { return !(*this == Other); }

	FName Name;
	ESpawnArgType Type = ESpawnArgType::Invalid;
	double Value = 0.0;
	double MaxValue = 0.0;
	FString StringValue;
	TArray<FSpawnArg> Children;

private:
	FSpawnArg(FName InName, const TSharedPtr<FJsonValue>& JsonValue, int32 Depth);
	void ReadJson(const TSharedPtr<FJsonValue>& JsonValue, int32 Depth);
};

template <>
struct TStructOpsTypeTraits<FSpawnArg> : public TStructOpsTypeTraitsBase2<FSpawnArg>
{
	enum
	{
		WithNetSerializer = true,
	};
};

// The first argument whose name equals Name exactly (an index suffix is part of the name), or null.
QUILLARK_API const FSpawnArg* FindSpawnArg(const TArray<FSpawnArg>& Args, FName Name);

// Fixes the random parts of Source into Out (emptied first) with a seed from the performance
// counter. TargetType (may be null) is the class the arguments are meant for: values meant for
// integer properties are rounded, nested arguments resolve against the referenced classes.
QUILLARK_API void ApplySpawnArgs(TArray<FSpawnArg>& Out, const TArray<FSpawnArg>& Source, const UStruct* TargetType);
QUILLARK_API void ApplySpawnArgsWithSeed(TArray<FSpawnArg>& Out, const TArray<FSpawnArg>& Source, uint32 Seed, const UStruct* TargetType);

// Splits an index suffix off Name ("Slots[2]" becomes "Slots", answering 2); -1 and Name unchanged
// when there is none.
QUILLARK_API int32 ParseSpawnArgIndex(FName& Name);

// A key beginning "BP_" (any case) names a Blueprint's generated class: the same with "_C" appended.
QUILLARK_API FName SpawnArgClassKey(const FString& Key);

// Fills a class table from a JSON object of class name -> { property name -> value }, each key
// made by SpawnArgClassKey; members naming the same key share one array, in file order. Members
// that are not objects are skipped.
QUILLARK_API void ReadSpawnArgsFromJsonObject(const FJsonObject& Object, TMap<FName, TArray<FSpawnArg>>& Out);
