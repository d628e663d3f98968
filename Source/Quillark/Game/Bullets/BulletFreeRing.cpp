/*
 * Passes bullet references from one producer to one consumer without a lock, each side advancing
 * its own index only after its slot work is done. Empty also advances the read index, so it
 * belongs to the consumer's side.
 */
#include "Game/Bullets/BulletFreeRing.h"

#include "Game/Bullets/BulletInstance.h"

FBulletFreeRing::FBulletFreeRing()
{
	Slots.SetNum(NumSlots);
}

uint32 FBulletFreeRing::Load(const std::atomic<uint32>& Index)
{
	// A compare-exchange that never changes the value reads it with full ordering.
	std::atomic<uint32>& Mutable = const_cast<std::atomic<uint32>&>(Index);
	uint32 Value = 0;
	Mutable.compare_exchange_strong(Value, 0);
	return Value;
}

bool FBulletFreeRing::Enqueue(FRef Ref)
{
	const uint32 Write = Load(WriteIndex);
	const uint32 Read = Load(ReadIndex);
	// With Write 4095 and Read 0, (4095 + 1) & 4095 is 0: full.
	if (((Write + 1) & IndexMask) == Read)
	{
		return false;
	}
	Slots[Write & IndexMask] = MoveTemp(Ref);
	WriteIndex.exchange((Write + 1) & IndexMask);
	return true;
}

bool FBulletFreeRing::Dequeue(FRef& OutRef)
{
	const uint32 Read = Load(ReadIndex);
	const uint32 Write = Load(WriteIndex);
	if (Read == Write)
	{
		return false;
	}
	OutRef = MoveTemp(Slots[Read & IndexMask]);
	Slots[Read & IndexMask].Reset();
	ReadIndex.exchange((Read + 1) & IndexMask);
	return true;
}

void FBulletFreeRing::Empty()
{
	FRef Dropped;
	while (Dequeue(Dropped))
	{
		Dropped.Reset();
	}
	ReadIndex.exchange(Load(WriteIndex));
}

int32 FBulletFreeRing::Num() const
{
	// The mask undoes unsigned wrap: Write 2 and Read 4094 give 4.
	return static_cast<int32>((Load(WriteIndex) - Load(ReadIndex)) & IndexMask);
}
