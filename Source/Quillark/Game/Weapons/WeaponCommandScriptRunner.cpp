/*
 * Hands out weapon script runners from one block of reusable slots and falls back to the heap when
 * the block is full. Create takes the lowest free slot, wipes it with ResetWeaponState and wraps
 * it in a shared pointer whose deleter gives the slot back. ReleasePool lets go of the block,
 * which then deletes itself when its last runner returns. The pool and its counters are plain
 * globals without a lock, so creating runners and dropping their last references belong on one
 * thread. The remaining methods keep the bullets and the bullet manager a running script works
 * with.
 */
#include "Game/Weapons/WeaponCommandScriptRunner.h"

#include "CommandScriptManager.h"
#include "Game/Bullets/BulletManager.h"
#include "ZRNReachableManager.h"

#include <new>

namespace
{
	// One bit for each slot, so 2048 / 64 = 32 words. PoolSize has to stay a multiple of 64, as
	// the division would drop the slots of a partial last word.
	constexpr int32 PoolWords = FWeaponCommandScriptRunner::PoolSize / 64;

	// One block of pooled runners with its used-slot bits. A pool the game instance let go of
	// lives on until its last runner comes back.
	struct FWeaponRunnerPool
	{
		FWeaponCommandScriptRunner* Slots = nullptr;
		uint64 Used[PoolWords] = {};
		int32 NumOut = 0;
		bool bReleased = false;

		FWeaponRunnerPool()
		{
			// Raw aligned storage, since the runners are constructed in place below. The
			// destructor has to end each one by hand and free the block with the matching aligned
			// delete.
			Slots = static_cast<FWeaponCommandScriptRunner*>(::operator new(sizeof(FWeaponCommandScriptRunner) * FWeaponCommandScriptRunner::PoolSize,
				std::align_val_t(alignof(FWeaponCommandScriptRunner))));
			for (int32 Index = 0; Index < FWeaponCommandScriptRunner::PoolSize; ++Index)
			{
				new (&Slots[Index]) FWeaponCommandScriptRunner(FCommandScriptContext(), nullptr, 0, -1);
			}
		}

		~FWeaponRunnerPool()
		{
			for (int32 Index = 0; Index < FWeaponCommandScriptRunner::PoolSize; ++Index)
			{
				Slots[Index].~FWeaponCommandScriptRunner();
			}
			::operator delete(Slots, std::align_val_t(alignof(FWeaponCommandScriptRunner)));
		}

		int32 TakeLowestFree()
		{
			for (int32 Word = 0; Word < PoolWords; ++Word)
			{
				// A full word must be skipped: the bit search below is undefined for zero.
				if (Used[Word] != ~uint64(0))
				{
					// The lowest zero bit of the word is the free slot. With bits 0, 1 and 3 used,
					// the lowest set bit of the inverse is 2. In word 1 with its first six bits
					// used, the result is 1 * 64 + 6 = 70.
					const int32 Bit = __builtin_ctzll(~Used[Word]);
					Used[Word] |= uint64(1) << Bit;
					++NumOut;
					return Word * 64 + Bit;
				}
			}
			return INDEX_NONE;
		}
	};

	FWeaponRunnerPool* GRunnerPool = nullptr;
	int32 GNumLiveRunners = 0;

	struct FReturnToPool
	{
		// The deleter keeps its own pool pointer because GRunnerPool may already be null or point
		// to a newer pool when the runner comes back.
		FWeaponRunnerPool* Pool;
		int32 Slot;
		void operator()(FCommandScriptRunner* Runner) const
		{
			// The runner stays in place for the next one of its slot; only what it shares goes.
			Runner->Data.Reset();
			Pool->Used[Slot / 64] &= ~(uint64(1) << (Slot % 64));
			--Pool->NumOut;
			--GNumLiveRunners;
			// Must come last: deleting the pool also destroys this runner, along with the bits and
			// count changed above.
			if (Pool->bReleased && Pool->NumOut == 0)
			{
				delete Pool;
			}
		}
	};

	struct FDeleteFromHeap
	{
		void operator()(FCommandScriptRunner* Runner) const
		{
			delete Runner;
			--GNumLiveRunners;
		}
	};

	// A pool still held when the module unloads goes with it, once nothing is out.
	struct FPoolAtUnload
	{
		~FPoolAtUnload()
		{
			// With runners still out the block is left alone, because their deleters will write to
			// it.
			if (GRunnerPool && GRunnerPool->NumOut == 0)
			{
				delete GRunnerPool;
				GRunnerPool = nullptr;
			}
		}
	};
	FPoolAtUnload PoolAtUnload;
}

bool FWeaponCommandScriptRunner::FTrackedBullet::HasAnySlot() const
{
	for (const uint16 Start : EventStarts)
	{
		if (Start != 0)
		{
			return true;
		}
	}
	return false;
}

FWeaponCommandScriptRunner::FWeaponCommandScriptRunner(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second)
	: FCommandScriptRunner(InContext, InData, First, Second)
{
}

TSharedPtr<FCommandScriptRunner> FWeaponCommandScriptRunner::Create(const FCommandScriptContext& Context, const TSharedPtr<const FCommandScriptData>& Data, int32 First,
	int32 Second)
{
	if (!GRunnerPool)
	{
		GRunnerPool = new FWeaponRunnerPool();
	}
	// Raised for pooled and heap runners alike; each of the two deleters lowers it once.
	++GNumLiveRunners;
	const int32 Slot = GRunnerPool->TakeLowestFree();
	if (Slot == INDEX_NONE)
	{
		FWeaponCommandScriptRunner* Runner = new FWeaponCommandScriptRunner(Context, Data, First, Second);
		Runner->PoolSlot = INDEX_NONE;
		return TSharedPtr<FCommandScriptRunner>(MakeShareable(static_cast<FCommandScriptRunner*>(Runner), FDeleteFromHeap()));
	}
	FWeaponCommandScriptRunner* Runner = &GRunnerPool->Slots[Slot];
	Runner->ResetWeaponState(Context, Data, First, Second);
	Runner->PoolSlot = Slot;
	return TSharedPtr<FCommandScriptRunner>(MakeShareable(static_cast<FCommandScriptRunner*>(Runner), FReturnToPool{GRunnerPool, Slot}));
}

int32 FWeaponCommandScriptRunner::GetNumLiveRunners() { return GNumLiveRunners; }
// Counts the current pool only. Runners still out of a released pool show in GetNumLiveRunners but
// not here.
int32 FWeaponCommandScriptRunner::GetNumPooledRunners() { return GRunnerPool ? GRunnerPool->NumOut : 0; }
bool FWeaponCommandScriptRunner::HasPool() { return GRunnerPool != nullptr; }

void FWeaponCommandScriptRunner::ReleasePool()
{
	if (!GRunnerPool)
	{
		return;
	}
	if (GRunnerPool->NumOut == 0)
	{
		delete GRunnerPool;
	}
	else
	{
		GRunnerPool->bReleased = true;
	}
	// Cleared in both cases, so the next Create builds a fresh pool even while the old one is
	// still draining.
	GRunnerPool = nullptr;
}

// A pooled runner is constructed once, when its pool is built, so what the slot's previous script
// left behind has to be cleared here before reuse.
void FWeaponCommandScriptRunner::ResetWeaponState(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second)
{
	Reset(InContext, InData, First, Second);
	LoopCounters.Reset();
	TrackedBullets.Reset();
	CachedBulletClass = nullptr;
	CachedBulletManager.Reset();
	// The version needs no special value: with the cached manager null, the next lookup goes to
	// the registry anyway.
	CachedBulletManagerVersion = 0;
	HomingTarget.Reset();
	ParentTransform = FTransform::Identity;
	WeaponTransform = FTransform::Identity;
	OrgAimRotation = FQuat::Identity;
	HitNormal = FVector::ZeroVector;
	TransformStack.Reset();
	ScriptRotation = FQuat::Identity;
	ScriptPosition = FVector::ZeroVector;
	SpreadOnBullet = FVector2D::ZeroVector;
	bIgnoreTransformPitch = false;
	bIgnoreTransformRoll = false;
	bStopWithOwner = true;
	bNewStreamOfBullets = false;
	MainBullet = FBulletInstance::FBulletID();
	AttachedBullet = FBulletInstance::FBulletID();
	LastSpawnedBullet = FBulletInstance::FBulletID();
	LastSpawnedTransform = FTransform::Identity;
}

FBulletInstance* FWeaponCommandScriptRunner::GetCurrentBullet() const
{
	if (FBulletInstance* Last = LastSpawnedBullet.Get())
	{
		return Last;
	}
	return AttachedBullet.Get();
}

FWeaponCommandScriptRunner::FTrackedBullet& FWeaponCommandScriptRunner::AddTrackedBullet(const FBulletInstance::FBulletID& Bullet, FTrackedBullet::ETrackedReason Reason,
	uint16 EventStart)
{
	// The last entry is shared when it is for the same bullet and this reason is still unset.
	// Death at 12 and then Bounce at 30 fill one entry; a second Death at 40 opens another.
	// Earlier entries are not searched, and a start of 0 counts as unset.
	if (TrackedBullets.Num() == 0 || TrackedBullets.Last().Bullet.ID != Bullet.ID || TrackedBullets.Last().Bullet.Get() != Bullet.Get()
		|| TrackedBullets.Last().EventStarts[Reason] != 0)
	{
		FTrackedBullet& Added = TrackedBullets.AddDefaulted_GetRef();
		Added.Bullet = Bullet;
	}
	FTrackedBullet& Entry = TrackedBullets.Last();
	Entry.EventStarts[Reason] = EventStart;
	// Points into the array, so it is good only until the next entry is added.
	return Entry;
}

ABulletManager* FWeaponCommandScriptRunner::FindBulletManager()
{
	const UObject* ScriptManager = Context.Manager.Get();
	if (!ScriptManager)
	{
		return nullptr;
	}
	// Read before the lookup: if the registry changes during it, the stored version is already old
	// and the next call asks again.
	const uint32 Version = UZRNReachableManager::GetEntriesVersion();
	if (ABulletManager* Cached = CachedBulletManager.Get(); Cached && CachedBulletManagerVersion == Version)
	{
		return Cached;
	}
	ABulletManager* Found = ABulletManager::Get(ScriptManager);
	// Only the registry says when its answer changes: a manager found by searching the world
	// (before its begin play registered it) is looked up again next time.
	const UZRNReachableManager* Registry = UZRNReachableManager::TryGetInstance(ScriptManager);
	const bool bRegistered = Found && Registry && Registry->GetReachable(ABulletManager::StaticClass()) == Found;
	CachedBulletManager = bRegistered ? Found : nullptr;
	CachedBulletManagerVersion = Version;
	return Found;
}
