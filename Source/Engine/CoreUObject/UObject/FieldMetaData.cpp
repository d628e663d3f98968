#include "UObject/FieldMetaData.h"

#include "HAL/CriticalSection.h"
#include "Misc/AssertionMacros.h"
#include "Misc/ScopeLock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
FCriticalSection& GetResolveLock()
{
	static FCriticalSection Lock;
	return Lock;
}

using UE::CoreUObject::Private::FMetaDataPairParam;

// Room for pairs, handed out in runs that stay where they are for the life of the process.
// Fields register from whichever thread loads their module, so handing out takes a lock.
class FPendingPairStore
{
public:
	// Never destroyed: fields of any module may be registered or read during static destruction.
	static FPendingPairStore& Get()
	{
		static FPendingPairStore* Store = new FPendingPairStore();
		return *Store;
	}

	FMetaDataPairParam* Allocate(int32 Num)
	{
		std::lock_guard Guard(Lock);
		if (Num > BlockPairs / 4)
		{
			// A rare long run gets a block of its own instead of wasting the current one's rest.
			return NewBlock(Num);
		}
		if (Num > Left)
		{
			Next = NewBlock(BlockPairs);
			Left = BlockPairs;
		}
		FMetaDataPairParam* Run = Next;
		Next += Num;
		Left -= Num;
		return Run;
	}

private:
	static constexpr int32 BlockPairs = 4096;

	// Under the lock. Every block stays listed: the store holds them, even those whose fields
	// have all been read or gone away.
	FMetaDataPairParam* NewBlock(int32 Num)
	{
		FMetaDataPairParam* Block = static_cast<FMetaDataPairParam*>(std::malloc(sizeof(FMetaDataPairParam) * SIZE_T(Num)));
		check(Block != nullptr);
		Blocks.push_back(Block);
		return Block;
	}

	std::vector<FMetaDataPairParam*> Blocks;
	std::mutex Lock;
	FMetaDataPairParam* Next = nullptr;
	int32 Left = 0;
};
}

void FFieldMetaData::AddNative(UE::CoreUObject::Private::FMetaDataParams Pairs)
{
	if (Pairs.size() == 0)
	{
		return;
	}
	// Registration runs before anything can query the field, so it takes no lock of the field's.
	const int32 Added = static_cast<int32>(Pairs.size());
	FMetaDataPairParam* Stored = FPendingPairStore::Get().Allocate(NumPending + Added);
	if (NumPending > 0)
	{
		// A field registered in parts: the earlier run is copied ahead of the new pairs and left.
		std::memcpy(Stored, Pending, sizeof(FMetaDataPairParam) * SIZE_T(NumPending));
	}
	std::copy(Pairs.begin(), Pairs.end(), Stored + NumPending);
	Pending = Stored;
	NumPending += Added;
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
	for (int32 Index = 0; Index < NumPending; ++Index)
	{
		Map.Add(FName(Pending[Index].Key), FString(Pending[Index].Value));
	}
	Pending = nullptr;
	NumPending = 0;
	bPending.store(false, std::memory_order_release);
}
