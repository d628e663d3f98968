#include "UObject/FieldMetaData.h"

#include "HAL/CriticalSection.h"
#include "Misc/ScopeLock.h"

namespace
{
FCriticalSection& GetResolveLock()
{
	static FCriticalSection Lock;
	return Lock;
}
}

void FFieldMetaData::AddNative(UE::CoreUObject::Private::FMetaDataParams Pairs)
{
	if (Pairs.size() == 0)
	{
		return;
	}
	// Registration runs before anything can query the field, so it takes no lock.
	Pending.Reserve(Pending.Num() + static_cast<int32>(Pairs.size()));
	for (const UE::CoreUObject::Private::FMetaDataPairParam& Pair : Pairs)
	{
		Pending.Add(Pair);
	}
	bPending.store(true, std::memory_order_release);
}

// Pairs registered before this value are applied first, so it wins over them as it did when
// every pair was applied at registration.
void FFieldMetaData::Set(const FName& Key, const FString& Value)
{
	GetMap();
	Map.Add(Key, Value);
}

void FFieldMetaData::ResolvePending() const
{
	FScopeLock Guard(&GetResolveLock());
	if (!bPending.load(std::memory_order_relaxed))
	{
		return;
	}
	for (const UE::CoreUObject::Private::FMetaDataPairParam& Pair : Pending)
	{
		Map.Add(FName(Pair.Key), FString(Pair.Value));
	}
	Pending.Empty();
	bPending.store(false, std::memory_order_release);
}
