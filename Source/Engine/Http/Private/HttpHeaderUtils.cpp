/*
 * Linear searches over header lists and query strings; the first match wins.
 */
#include "HttpHeaderUtils.h"

namespace HttpHeaderUtils
{
FString Find(const TArray<TPair<FString, FString>>& Headers, const FString& Name)
{
	for (const TPair<FString, FString>& Header : Headers)
	{
		if (Header.Key.Equals(Name, ESearchCase::IgnoreCase))
		{
			return Header.Value;
		}
	}
	return FString();
}

TArray<FString> Format(const TArray<TPair<FString, FString>>& Headers)
{
	TArray<FString> Lines;
	for (const TPair<FString, FString>& Header : Headers)
	{
		Lines.Add(Header.Key + TEXT(": ") + Header.Value);
	}
	return Lines;
}

FString GetURLParameter(const FString& URL, const FString& Name)
{
	int32 QueryStart = INDEX_NONE;
	if (!URL.FindChar('?', QueryStart))
	{
		return FString();
	}
	TArray<FString> Pairs;
	// In "?a=1&b&c=x=y", "a" gives "1" and "c" gives "x=y", as the cut is at the first '='. "b"
	// has no '=' and gives an empty value, the same as a missing parameter.
	URL.Mid(QueryStart + 1).ParseIntoArray(Pairs, TEXT("&"), true);
	for (const FString& Pair : Pairs)
	{
		FString Key;
		FString Value;
		if (!Pair.Split(TEXT("="), &Key, &Value))
		{
			Key = Pair;
		}
		if (Key == Name)
		{
			return Value;
		}
	}
	return FString();
}
}
