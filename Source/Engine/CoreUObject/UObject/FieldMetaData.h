#pragma once

#include "CoreMinimal.h"

#include <atomic>
#include <initializer_list>

namespace UE::CoreUObject::Private
{
	// One metadata pair as the generated registration code names it: string literals of the
	// registering module.
	struct FMetaDataPairParam
	{
		const TCHAR* Key;
		const TCHAR* Value;
	};
	using FMetaDataParams = std::initializer_list<FMetaDataPairParam>;
}

// The metadata of a reflected type, function or property (its specifiers and meta=(...)). The
// pairs its registration names are kept as the literals they are and become names and strings
// at the first query: start-up registers some 30,000 pairs, and a run reads a few dozen. The
// literals live in the module that registered the field, which the field never outlives. A
// query may come from any thread; the first one turns the pairs into the map under a lock.
class COREUOBJECT_API FFieldMetaData
{
public:
	FFieldMetaData() = default;
	FFieldMetaData(const FFieldMetaData&) = delete;
	FFieldMetaData& operator=(const FFieldMetaData&) = delete;

	// Registration: the pairs, in order (a later pair with a key already set replaces it).
	void AddNative(UE::CoreUObject::Private::FMetaDataParams Pairs);
	void Set(const FName& Key, const FString& Value);
	const FString* Find(const FName& Key) const { return GetMap().Find(Key); }
	bool Contains(const FName& Key) const { return GetMap().Contains(Key); }
	const TMap<FName, FString>& GetMap() const
	{
		if (bPending.load(std::memory_order_acquire))
		{
			ResolvePending();
		}
		return Map;
	}

private:
	void ResolvePending() const;

	mutable TMap<FName, FString> Map;
	// Copies of the registered pairs, packed with every other field's into blocks that are never
	// freed: one allocation a field cost start-up more than the copies.
	mutable const UE::CoreUObject::Private::FMetaDataPairParam* Pending = nullptr;
	mutable int32 NumPending = 0;
	mutable std::atomic<bool> bPending = false;
};
