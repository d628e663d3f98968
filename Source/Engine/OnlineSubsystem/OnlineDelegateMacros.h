#pragma once

#include "CoreMinimal.h"

/*
 * The notifications of the online interfaces: each is a multicast delegate F<Name> (declared
 * beside the interface, with F<Name>Delegate its single binding) that the interface holds and
 * offers as Add<Name>Delegate_Handle, Clear<Name>Delegate_Handle, Clear<Name>Delegates (all of
 * one object), Trigger<Name>Delegates and Is<Name>Bound. A broadcast calls the last binding
 * first, skips bindings whose object is gone and drops them afterwards; a handler may add or
 * remove bindings while it runs (an added one is first called by the next broadcast).
 *
 * The player form keeps one list per local user and ignores users outside 0..MaxPlayers-1.
 */
#define DEFINE_ONLINE_DELEGATE(DelegateName) \
public: \
	FDelegateHandle Add##DelegateName##Delegate_Handle(const F##DelegateName##Delegate& Delegate) \
	{ \
		return DelegateName##Delegates.Add(Delegate); \
	} \
	void Clear##DelegateName##Delegate_Handle(FDelegateHandle& Handle) \
	{ \
		DelegateName##Delegates.Remove(Handle); \
		Handle.Reset(); \
	} \
	void Clear##DelegateName##Delegates(const void* Object) { DelegateName##Delegates.RemoveAll(Object); } \
	template <typename... ArgTypes> \
	void Trigger##DelegateName##Delegates(ArgTypes&&... Args) \
	{ \
		DelegateName##Delegates.Broadcast(Forward<ArgTypes>(Args)...); \
	} \
	bool Is##DelegateName##Bound() const { return DelegateName##Delegates.IsBound(); } \
\
protected: \
	F##DelegateName DelegateName##Delegates; \
\
public:

#define DEFINE_ONLINE_PLAYER_DELEGATE(MaxPlayers, DelegateName) \
public: \
	FDelegateHandle Add##DelegateName##Delegate_Handle(int32 LocalUserNum, const F##DelegateName##Delegate& Delegate) \
	{ \
		return LocalUserNum >= 0 && LocalUserNum < (MaxPlayers) ? DelegateName##Delegates[LocalUserNum].Add(Delegate) : FDelegateHandle(); \
	} \
	void Clear##DelegateName##Delegate_Handle(int32 LocalUserNum, FDelegateHandle& Handle) \
	{ \
		if (LocalUserNum >= 0 && LocalUserNum < (MaxPlayers)) \
		{ \
			DelegateName##Delegates[LocalUserNum].Remove(Handle); \
		} \
		Handle.Reset(); \
	} \
	template <typename... ArgTypes> \
	void Trigger##DelegateName##Delegates(int32 LocalUserNum, ArgTypes&&... Args) \
	{ \
		if (LocalUserNum >= 0 && LocalUserNum < (MaxPlayers)) \
		{ \
			DelegateName##Delegates[LocalUserNum].Broadcast(LocalUserNum, Forward<ArgTypes>(Args)...); \
		} \
	} \
	bool Is##DelegateName##Bound(int32 LocalUserNum) const \
	{ \
		return LocalUserNum >= 0 && LocalUserNum < (MaxPlayers) && DelegateName##Delegates[LocalUserNum].IsBound(); \
	} \
\
protected: \
	F##DelegateName DelegateName##Delegates[MaxPlayers]; \
\
public:
