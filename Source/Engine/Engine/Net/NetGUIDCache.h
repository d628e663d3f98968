#pragma once

#include "CoreMinimal.h"
#include "Private/Net/NetPropertySerializer.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UObject;

// A network object: a replicated actor, or one of its replicated subobjects (SubId > 0).
struct FNetObjectRef
{
	uint32 NetId = 0;
	uint16 SubId = 0;

	bool IsValid() const { return NetId != 0; }
	bool operator==(const FNetObjectRef& Other) const { return NetId == Other.NetId && SubId == Other.SubId; }
};

/*
 * The network ids of one net driver. The server hands them out; a client learns them from the
 * actors and subobjects it is sent. References to network objects travel by id, classes and
 * other objects outside any world by path; anything else travels as null.
 */
class ENGINE_API FNetGUIDCache : public INetObjectResolver
{
public:
	static constexpr uint16 MaxSubobjects = 0xFFFE;

	// Server side: the actor's id, given on first use.
	uint32 AssignActorId(AActor* Actor);
	// Server side: the subobject's id within its actor's entry, given on first use; 0 when full.
	uint16 AssignSubobjectId(uint32 NetId, UObject* Subobject);

	// Client side: binds ids the server chose. False when the id is already taken by another live object.
	bool RegisterActor(uint32 NetId, AActor* Actor);
	bool RegisterSubobject(uint32 NetId, uint16 SubId, UObject* Subobject);
	void RemoveSubobject(uint32 NetId, uint16 SubId);
	void RemoveActor(uint32 NetId);

	AActor* FindActor(uint32 NetId) const;
	UObject* FindObject(const FNetObjectRef& Ref) const;
	FNetObjectRef FindRef(const UObject* Object) const;
	bool IsKnown(const FNetObjectRef& Ref) const { return FindObject(Ref) != nullptr; }

	virtual void WriteObjectRef(FNetPacketWriter& Writer, UObject* Object) override;
	virtual UObject* ReadObjectRef(FNetPacketReader& Reader, bool& bOutUnmapped) override;

	// Changes whenever an object gains or loses its id here, so what a reference to it writes may
	// have changed.
	uint32 GetRefGeneration() const { return RefGeneration; }

	// Objects with a path the peer can find without a network id.
	static bool IsStableByPath(const UObject* Object);

private:
	struct FActorEntry
	{
		TWeakObjectPtr<AActor> Actor;
		TArray<FWeakObjectPtr> Subobjects;
	};
	struct FRefEntry
	{
		FWeakObjectPtr Object;
		FNetObjectRef Ref;
	};

	void AddRef(const UObject* Object, const FNetObjectRef& Ref);

	TMap<uint32, FActorEntry> Actors;
	TMap<const UObject*, FRefEntry> Refs;
	uint32 NextActorId = 1;
	uint32 RefGeneration = 0;
};
