#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

#include <cstring>

class FNetGUIDCache;
class FProperty;
struct FScriptArrayOps;

/*
 * What decides how one object reference travels: the object's table slot, its serial number and
 * whether it is valid, with the reference epoch (FNetValueKey::MakeRefEpoch) it was taken in. A
 * value that is one reference, the commonest key, keeps this fixed-size record beside the plain
 * values of its channel's shadow, and is compared inline instead of walking a key.
 */
struct FNetRefKey
{
	uint64 Epoch = 0;
	int32 Slot = INDEX_NONE;
	int32 Serial = 0;
	uint8 bValid = 0;

	// The key of a reference to Object; false when Object is not null and names no live object
	// of the table, which has no key.
	static FORCEINLINE bool Make(const UObject* Object, uint64 RefEpoch, FNetRefKey& Out)
	{
		Out.Epoch = RefEpoch;
		Out.Slot = INDEX_NONE;
		Out.Serial = 0;
		Out.bValid = 0;
		if (Object == nullptr)
		{
			return true;
		}
		// The object's table entry, looked up once for what a weak pointer to it holds and for
		// IsValid, which would each look it up again.
		FUObjectArray* Table = UE::CoreUObject::Private::GObjectTable;
		const FUObjectItem* Item = Table != nullptr ? Table->IndexToItem(Object->GetInternalIndex()) : nullptr;
		if (Item == nullptr || Item->Object != Object)
		{
			return false;
		}
		Out.Slot = Object->GetInternalIndex();
		Out.Serial = Item->SerialNumber;
		Out.bValid = Item->HasAnyFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable) ? 0 : 1;
		return true;
	}

	// Whether a reference to Object still has the key kept at Kept (as Make wrote it, copied there).
	static FORCEINLINE bool Matches(const uint8* Kept, const UObject* Object, uint64 RefEpoch)
	{
		FNetRefKey Key;
		FNetRefKey Now;
		std::memcpy(&Key, Kept, sizeof(FNetRefKey));
		return Key.Epoch == RefEpoch && Make(Object, RefEpoch, Now) && Key.Slot == Now.Slot && Key.Serial == Now.Serial && Key.bValid == Now.bValid;
	}
};

/*
 * What decides the net bytes of one replicated value that is not plain (UE::Net::IsPlainNetValue):
 * a struct holding references or strings, an array, a reference, a string. A server channel keeps
 * the key of each such value beside the bytes it last serialized to, and compares the key instead
 * of serializing the value again: most of them are unchanged most frames.
 *
 * The key holds the bytes of plain parts, the characters of strings, the element count of arrays,
 * the display string of texts (what a text travels as), the path of soft references and, for
 * every object reference, the object's table slot, serial
 * number and validity. How a reference travels also depends on the ids the peer was given and on
 * objects' names, so a key with references starts with the reference epoch the caller passes: the
 * driver's id generation and the object table's rename count. Equal keys mean equal net bytes; a
 * differing key only means the value is serialized and compared as before.
 */
class ENGINE_API FNetValueKey
{
public:
	FNetValueKey() = default;
	~FNetValueKey();
	FNetValueKey(const FNetValueKey&) = delete;
	FNetValueKey& operator=(const FNetValueKey&) = delete;

	// The key of one element of Property; null when a part of it has none (a struct whose own
	// serializer writes more than its bytes).
	static TUniquePtr<FNetValueKey> Make(const FProperty* Property);

	// What references depend on besides the objects themselves: Guids' id generation and the
	// object table's rename count.
	static uint64 MakeRefEpoch(const FNetGUIDCache& Guids);

	// Whether the element at Value still has Key (as Store wrote it, with the same epoch).
	bool Matches(const void* Value, const TArray<uint8>& Key, uint64 RefEpoch) const { return Matches(Value, Key.GetData(), Key.Num(), RefEpoch); }
	bool Matches(const void* Value, const uint8* Key, int32 KeySize, uint64 RefEpoch) const;
	// The same for a key of a fixed size (GetFixedSize) at Key, compared in one tight loop.
	bool MatchesFixed(const void* Value, const uint8* Key, uint64 RefEpoch) const;
	// Writes the key of the element at Value; false (Key then matches nothing) when a reference
	// names no live object of the table.
	bool Store(const void* Value, TArray<uint8>& OutKey, uint64 RefEpoch) const;
	// The whole value is one object reference: its key is an FNetRefKey.
	bool IsSingleObject() const { return bSingleObject; }
	// The size every key Store writes has when the value holds no strings, texts, arrays or
	// weak or soft references; INDEX_NONE for the others.
	int32 GetFixedSize() const { return FixedSize; }

private:
	enum class EStep : uint8
	{
		Bytes,
		String,
		Text,
		Object,
		WeakObject,
		SoftObject,
		Array,
	};
	struct FStep
	{
		EStep Kind = EStep::Bytes;
		int32 Offset = 0;
		// Bytes: the run's length; Array: the size of one element.
		int32 Size = 0;
		// Array: the key of one element.
		const FNetValueKey* Element = nullptr;
		const FScriptArrayOps* ArrayOps = nullptr;
		// Array: its elements are plain bytes, compared as one block.
		bool bFlatElements = false;
		// Array: each element is one object reference, keyed without a walk of its own.
		bool bObjectElements = false;
	};

	bool AddSteps(const FProperty* Property, int32 Offset);
	void AddBytes(int32 Offset, int32 Size);
	// One Bytes step over the whole element: an array of them compares as one block.
	bool IsFlat(int32 ElementSize) const;
	template <typename TSink>
	bool Visit(const uint8* Value, TSink& Sink) const;

	TArray<FStep> Steps;
	TArray<TUniquePtr<FNetValueKey>> Elements;
	bool bReferences = false;
	// The whole value is one object reference, the commonest key: compared without the walk.
	bool bSingleObject = false;
	int32 FixedSize = INDEX_NONE;
};
