#pragma once

#include "CoreMinimal.h"
#include "Net/DataBunch.h"
#include "Private/Net/RepStateBlock.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class FRepLayout;
struct FRepCheck;
struct FRepLayoutCmd;
class UNetConnection;
class UObject;
struct FNetPropertyNote;
struct FRepObjectState;

// How received state was taken.
enum class ENetApplyResult : uint8
{
	Applied,
	// Well-formed but refused (an undefined enum value, a subobject that cannot be made).
	Rejected,
	// The peer sent what it never would: the connection closes.
	Malformed,
};

/*
 * One replicated actor on one connection, with its replicated subobjects.
 * On the server it sends the actor's open (class, id and initial state, reliably) and then,
 * once the client has it, the properties that changed since they were last sent, per
 * connection and per replication condition. On a client it applies what arrives: every
 * property of one update first, then the rep-notifies of that update.
 */
class ENGINE_API UActorChannel
{
public:
	UActorChannel(UNetConnection* InConnection, uint32 InNetId, AActor* InActor);
	~UActorChannel();
	UActorChannel(const UActorChannel&) = delete;
	UActorChannel& operator=(const UActorChannel&) = delete;

	UNetConnection* Connection = nullptr;
	uint32 NetId = 0;

	AActor* GetActor() const;
	bool IsOpenSent() const { return OpenSeq != 0; }
	bool IsOpenAcked() const;

	// Server: the open on the first call; later the changes, when bSendUpdates.
	void ReplicateActor(bool bSendUpdates);
	// Called from AActor::ReplicateSubobjects: Obj travels with this pass. Inline: the pass asks
	// it of every replicated component of every actor each frame.
	bool ReplicateSubobject(UObject* Obj, FOutBunch& Bunch, const FReplicationFlags& RepFlags)
	{
		if (!IsValid(Obj) || Obj == Bunch.Owner)
		{
			return false;
		}
		// Not searched for here: most frames the channel finds the list the same as its shadows,
		// which hold each object once, and only otherwise skips an object listed twice.
		Bunch.Subobjects.Add(Obj);
		return true;
	}
	// Server: a packet carrying these properties was lost; they go out again.
	void PropertiesLost(const FNetPropertyNote& Note);
	// Server: every property of the actor and its subobjects goes out again with the next update.
	void ForgetSentState();
	// Server: the flags of the actor for this channel's connection.
	FReplicationFlags MakeReplicationFlags() const;

	// Client: state of an open or update.
	ENetApplyResult ApplyState(TArray<FRepObjectState>& States);
	// Client: applies values that named objects which have arrived since.
	void RetryUnmapped();
	bool HasUnmapped() const { return !Unmapped.IsEmpty(); }
	// Client: the server removed a subobject.
	void RemoveSubobject(uint16 SubId);

private:
	struct FShadow;
	struct FCollectPass;
	struct FStagedValue;
	struct FPendingValue
	{
		FWeakObjectPtr Object;
		uint16 RepIndex = 0;
		TArray<uint8> Bytes;
	};

	using FSubobjectList = TArray<UObject*, TInlineAllocator<16>>;
	void OpenOnClient(const FReplicationFlags& Flags, const FSubobjectList& Subobjects);
	void SendUpdates(const FReplicationFlags& Flags);
	void SyncSubobjects(AActor* Owner, const FSubobjectList& Subobjects);
	// Whether the shadows past the actor's are those of Subobjects in their order (so Subobjects
	// lists none twice); resolves each one's object for the pass on the way.
	bool ResolveSameSubobjects(const FSubobjectList& Subobjects);
	FShadow& AddShadow(UObject* Object, uint16 SubId);
	// Adds to OutState what of the shadow's object (resolved for the pass) differs from what was
	// sent, noting each in Note when given.
	void CollectChanges(FShadow& Shadow, FCollectPass& Pass, FNetPropertyNote* Note, FRepObjectState& OutState);
	// Sends what changed of a step that did not compare unchanged as a whole: its one value, or
	// those of its run that compare changed one by one.
	void CollectCheckValues(FShadow& Shadow, const FRepCheck& Check, FCollectPass& Pass, FNetPropertyNote* Note, FRepObjectState& OutState);
	// Serializes a value found changed and adds it to OutState when its bytes differ from what was sent.
	void SendChangedValue(FShadow& Shadow, const FRepLayoutCmd& Cmd, int32 Index, const void* Value, FCollectPass& Pass, FNetPropertyNote* Note, FRepObjectState& OutState);
	FShadow* FindShadow(uint16 SubId);
	FShadow* FindShadow(const UObject* Object);
	uint8 GetClientRole(const FReplicationFlags& Flags) const;

	UObject* ResolveObject(const FRepObjectState& State) const;
	UObject* CreateSubobject(const FRepObjectState& State);
	// The object at a subobject's name relative to the actor ("Name" or "Component.Name"), or null.
	static UObject* FindByRelativeName(AActor* Owner, const FString& Name);
	// Frees Name in Outer for a replicated subobject; false when an object there keeps it.
	bool YieldNameToReplicated(UObject* Outer, FName Name) const;
	ENetApplyResult StageValues(UObject* Object, const FRepLayout& Layout, const FRepObjectState& State, int32 StateIndex, TArray<FStagedValue>& OutStaged);
	void CommitValues(TArray<FStagedValue>& Staged);
	void RememberUnmapped(UObject* Object, uint16 RepIndex, const TArray<uint8>& Bytes, bool bUnmapped);

	TWeakObjectPtr<AActor> Actor;
	uint32 OpenSeq = 0;
	TArray<FShadow*> Shadows;
	int32 LastSentRole = -1;
	TArray<FPendingValue> Unmapped;
};
