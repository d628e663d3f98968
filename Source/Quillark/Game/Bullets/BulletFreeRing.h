#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

#include <atomic>

struct FBulletInstance;

/*
 * The free bullet records: a ring of shared references for one producer and one consumer,
 * possibly on different threads. The indices are atomic and always kept masked; one slot stays
 * empty so that a full ring can be told from an empty one, so it holds at most NumSlots - 1.
 */
class QUILLARK_API FBulletFreeRing
{
public:
	using FRef = TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>;

	static constexpr uint32 NumSlots = 4096;
	static constexpr uint32 IndexMask = NumSlots - 1;

	FBulletFreeRing();

	// False (and the reference dropped) when the ring is full.
	bool Enqueue(FRef Ref);
	// Moves the oldest reference out; false when the ring is empty.
	bool Dequeue(FRef& OutRef);
	// Drops every reference and leaves the ring empty.
	void Empty();
	int32 Num() const;

private:
	static uint32 Load(const std::atomic<uint32>& Index);

	TArray<FRef> Slots;
	std::atomic<uint32> ReadIndex{0};
	std::atomic<uint32> WriteIndex{0};
};
