/*
 * Turns player ids into text and back, for login options and for the network, and compares them by
 * value. Text from either source passes through MakeId, which checks both parts before it builds
 * an id object and gives an empty id when a check fails.
 */
#include "GameFramework/OnlineReplStructs.h"

#include "Serialization/Archive.h"

namespace
{
	bool IsIdCharacter(TCHAR Char)
	{
		return FChar::IsAlnum(Char) || Char == TEXT('_') || Char == TEXT('-') || Char == TEXT('.');
	}

	bool IsAcceptablePart(const FString& Text, int32 MaxLength)
	{
		if (Text.IsEmpty() || Text.Len() > MaxLength)
		{
			return false;
		}
		for (const TCHAR Char : Text)
		{
			if (!IsIdCharacter(Char))
			{
				return false;
			}
		}
		return true;
	}

	FUniqueNetIdRepl MakeId(const FString& Type, const FString& Id)
	{
		if (!IsAcceptablePart(Type, FUniqueNetIdRepl::MaxTypeLength) || !IsAcceptablePart(Id, FUniqueNetIdRepl::MaxIdLength))
		{
			return FUniqueNetIdRepl();
		}
		return FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(Id, FName(*Type)));
	}
}

FUniqueNetIdRepl FUniqueNetIdRepl::FromLoginOption(const FString& Option)
{
	FString Type;
	FString Id;
	// "A:b:c" splits at the first colon into "A" and "b:c"; the second colon then fails the
	// character check in MakeId.
	if (!Option.Split(TEXT(":"), &Type, &Id))
	{
		return FUniqueNetIdRepl();
	}
	return MakeId(Type, Id);
}

FString FUniqueNetIdRepl::ToLoginOption() const
{
	return IsValid() ? FString::Printf(TEXT("%s:%s"), *GetType().ToString(), *ToString()) : FString();
}

bool FUniqueNetIdRepl::operator==(const FUniqueNetIdRepl& Other) const
{
	// Two values without an id object are equal, and one without never equals one with.
	if (!UniqueNetId.IsValid() || !Other.UniqueNetId.IsValid())
	{
		return UniqueNetId.IsValid() == Other.UniqueNetId.IsValid();
	}
	return *UniqueNetId == *Other.UniqueNetId;
}

bool FUniqueNetIdRepl::NetSerialize(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess)
{
	bOutSuccess = true;
	FString Type = IsValid() ? GetType().ToString() : FString();
	FString Id = IsValid() ? ToString() : FString();
	Ar << Type;
	Ar << Id;
	if (!Ar.IsLoading())
	{
		return true;
	}
	if (Ar.IsError())
	{
		return false;
	}
	// Two empty strings are how an invalid id is written, so they clear the held id instead of
	// being refused.
	if (Type.IsEmpty() && Id.IsEmpty())
	{
		UniqueNetId.Reset();
		return true;
	}
	const FUniqueNetIdRepl Read = MakeId(Type, Id);
	if (!Read.IsValid())
	{
		bOutSuccess = false;
		return true;
	}
	// A value equal to the held one keeps the held object: identity means "the same player".
	if (!(Read == *this))
	{
		UniqueNetId = Read.UniqueNetId;
	}
	return true;
}
