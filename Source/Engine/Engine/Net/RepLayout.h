#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"
#include "UObject/ObjectMacros.h"

class FNetValueKey;
class FProperty;
class UClass;
class UFunction;
class UObject;

// How one replicated property element of a class is sent.
struct FRepLayoutCmd
{
	const FProperty* Property = nullptr;
	int32 ArrayIndex = 0;
	ELifetimeCondition Condition = COND_None;
	ELifetimeRepNotifyCondition NotifyCondition = REPNOTIFY_OnChanged;
	UFunction* RepNotify = nullptr;
	// Registered in GetLifetimeReplicatedProps, able to travel, and not one of the roles
	// (those travel in the channel's own header).
	bool bEnabled = false;
	// For a value whose net bytes follow from its own bytes (UE::Net::IsPlainNetValue): where a
	// channel keeps the bytes it last compared, so an unchanged value is found by comparing them
	// instead of serializing it. INDEX_NONE for the others, which are serialized to compare.
	int32 PlainOffset = INDEX_NONE;
	// For the other enabled values: what decides their net bytes, compared instead of serializing
	// them (FNetValueKey); null where the value has no key and is serialized to compare.
	const FNetValueKey* Key = nullptr;
	// For a value that is one object reference: where a channel keeps its key (FNetRefKey) among
	// the kept plain bytes, so it is compared inline; INDEX_NONE for the others.
	int32 RefKeyOffset = INDEX_NONE;
	// For another key of a fixed size (FNetValueKey::GetFixedSize): where a channel keeps it among
	// the kept plain bytes, beside the values it is read with; INDEX_NONE for the others.
	int32 KeyOffset = INDEX_NONE;
	// Where the element lies in its object and its size, kept here so the server, which reads
	// every replicated property of every actor each frame, need not reach the property for them.
	int32 ValueOffset = 0;
	int32 ValueSize = 0;

	void* GetValue(UObject* Object) const { return reinterpret_cast<uint8*>(Object) + ValueOffset; }
	const void* GetValue(const UObject* Object) const { return reinterpret_cast<const uint8*>(Object) + ValueOffset; }
};

// One step of the server's comparison of an object with what a channel last sent of it: a run
// of plain values (FRepLayoutCmd::PlainOffset) that lie back to back both in the object and in
// the channel's kept bytes, compared as one block, or one other value.
struct FRepCheck
{
	// The command, or the first of the run.
	uint16 Index = 0;
	// The commands of the run; 0 for a value that is not plain.
	uint16 NumPlain = 0;
	// A value that is one object reference, compared with its key kept at PlainOffset.
	bool bReference = false;
	// For a run: where it lies in the object and in the kept bytes, and its size. For a
	// reference: where it lies in the object and where its key is kept. For a key of a fixed
	// size: where it is kept and its size.
	int32 ValueOffset = 0;
	int32 PlainOffset = 0;
	int32 Size = 0;
	// The step's commands as bits by rep index, so whether all of them are settled is one test
	// of a channel's mask of unsettled ones; 0 when one of them lies past the mask's 64 bits.
	uint64 CmdMask = 0;
};

// The replicated properties of one class, indexed by rep index, built once from the class
// default object's GetLifetimeReplicatedProps.
class ENGINE_API FRepLayout
{
public:
	FRepLayout();
	~FRepLayout();
	FRepLayout(const FRepLayout&) = delete;
	FRepLayout& operator=(const FRepLayout&) = delete;

	static const FRepLayout& Get(const UClass* Class);

	const TArray<FRepLayoutCmd>& GetCmds() const { return Cmds; }
	// The path an open names the class by.
	const FString& GetClassPath() const { return ClassPath; }
	bool IsValidIndex(int32 RepIndex) const { return Cmds.IsValidIndex(RepIndex) && Cmds[RepIndex].bEnabled; }
	// Bytes of the enabled plain values together (FRepLayoutCmd::PlainOffset), followed by the
	// keys of the single references (FRepLayoutCmd::RefKeyOffset) and the other keys of a fixed
	// size (FRepLayoutCmd::KeyOffset).
	int32 GetPlainSize() const { return PlainSize; }
	// The enabled commands whose condition lets them go to a connection with these flags, in
	// rep-index order: the server walks them for every replicated object every frame, so the
	// conditions are settled once per class instead of once per property and frame.
	const TArray<uint16>& GetAllowedCmds(bool bNetInitial, bool bNetOwner, bool bNetSimulated) const
	{
		return AllowedCmds[FlagsIndex(bNetInitial, bNetOwner, bNetSimulated)];
	}
	// The same commands as the comparison walks them, runs of plain values merged; by the flags'
	// index (FlagsIndex), which a pass over many objects works out once.
	const TArray<FRepCheck>& GetChecks(int32 InFlagsIndex) const { return Checks[InFlagsIndex]; }
	const TArray<FRepCheck>& GetChecks(bool bNetInitial, bool bNetOwner, bool bNetSimulated) const
	{
		return Checks[FlagsIndex(bNetInitial, bNetOwner, bNetSimulated)];
	}
	static int32 FlagsIndex(bool bNetInitial, bool bNetOwner, bool bNetSimulated)
	{
		return (bNetInitial ? 1 : 0) | (bNetOwner ? 2 : 0) | (bNetSimulated ? 4 : 0);
	}

	// Remote functions of the class by a stable index (inherited ones first), so calls travel
	// by number. FindRemoteFunction returns the class's own version of the function.
	int32 GetRemoteFunctionIndex(const UFunction* Function) const;
	UFunction* FindRemoteFunction(int32 Index) const;
	int32 NumRemoteFunctions() const { return RemoteFunctions.Num(); }

private:
	void Build(const UClass* Class);
	void BuildRemoteFunctions(const UClass* Class);
	void BuildAllowedCmds();
	void BuildChecks(int32 Flags);

	TArray<FRepLayoutCmd> Cmds;
	TArray<TUniquePtr<FNetValueKey>> Keys;
	int32 PlainSize = 0;
	// By the flags' bits: initial 1, owner 2, simulated 4.
	TArray<uint16> AllowedCmds[8];
	TArray<FRepCheck> Checks[8];
	FString ClassPath;
	TArray<UFunction*> RemoteFunctions;
	TMap<FName, int32> RemoteFunctionIndices;
};

namespace UE::Net
{
	// Whether a property with Condition goes to a connection described by the flags.
	ENGINE_API bool ConditionAllows(ELifetimeCondition Condition, bool bNetInitial, bool bNetOwner, bool bNetSimulated);
	// The class an open names by its path (FRepLayout::GetClassPath), or null; a content class
	// ("/Game/...") not loaded yet is loaded from its file. Each class is searched for once; a
	// path that names no class is searched for every time, so the names a peer invents are
	// never kept.
	ENGINE_API UClass* FindClassByPath(const FString& ClassPath);
}
